/*
 * Tests the holiday registration window, whose two tabs share one holiday table: fixed holidays
 * are keyed by "^^^^" and month and day, movable ones by a full date. The fixture pins the clock
 * and seeds two fixed holidays and a movable one before a test opens the window. The tests fill a
 * tab's boxes, save, delete or clear by button or key, and compare the lists with the table.
 * Commands act on the tab that is showing, so a test of the movable tab has to switch to it first.
 */
#include "masterdata/ui/uitestsupport.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/frm_w_data_holiday.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace orv::app;

using uitest::press;

namespace {

// Expected when a command finds no holiday name; a single space counts as no name, just like an
// empty box.
const QString kNoName = QStringLiteral("공휴명칭을 입력 하세요");

// The base's holiday table with two fixed holidays and one movable one.
template <typename Base>
class HolidayWindowFixture : public WindowFixture<Base, frm_W_Data_Holiday>
{
protected:
    // Adds the application's tables to the inherited ones, so that they exist by the time SetUp
    // inserts its rows.
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return WindowFixture<Base, frm_W_Data_Holiday>::initialTables() << orv::app::tables();
    }
    using MasterdataFixture<Base>::u;
    using WindowFixture<Base, frm_W_Data_Holiday>::w;

    void SetUp() override
    {
        MasterdataFixture<Base>::SetUp();
        if (this->IsSkipped())
            return;
        // Whatever the window takes from today's date is then the same on each run.
        Clock::setFixed(QDateTime(QDate(2005, 9, 1), QTime(9, 0)));
        // The four carets stand where a year would be, so "^^^^0101" recurs yearly while
        // "20050918" is one day in 2005.
        this->exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES (?, ?), (?, ?), (?, ?)",
                       {"^^^^0101", u("신정"), "20050918", u("추석"), "^^^^1225", u("성탄절")}));
    }
    // One "date=name" string for each row of a tab's list. The fixed tab shows its key without the
    // carets, so "^^^^0101" appears as "0101=신정".
    QStringList listed(int tab) const
    {
        QStringList out;
        for (int r = 1; r <= w->Sp_W_Holiday[tab]->MaxRows(); ++r)
            out << w->Sp_W_Holiday[tab]->text(r, 1) + QLatin1Char('=') + w->Sp_W_Holiday[tab]->text(r, 2);
        return out;
    }
    // The table itself, as "key|name" strings in key order, for checks that must not depend on
    // what the lists show.
    QStringList holidays() { return this->rows(Sql("SELECT ymd_t, nm_t FROM holiday ORDER BY ymd_t"), {"ymd_t", "nm_t"}); }
};

using HolidayWindow = HolidayWindowFixture<DbTest>;

TEST_P(HolidayWindow, ListsSplitIntoTheTwoTabs)
{
    frm_W_Data_Holiday &d = open();
    EXPECT_EQ(d.windowTitle(), u("공휴일 등록"));
    EXPECT_EQ(d.Tab_W_Holiday->tabText(0), u("고정 공휴일 등록"));
    EXPECT_EQ(d.Tab_W_Holiday->tabText(1), u("유동 공휴일 등록"));
    EXPECT_EQ(d.Sp_W_Holiday[0]->text(0, 1), u("일  자"));
    EXPECT_EQ(d.Sp_W_Holiday[0]->text(0, 2), u("공 휴 명"));
    EXPECT_EQ(listed(0), (QStringList{u("0101=신정"), u("1225=성탄절")}));
    EXPECT_EQ(listed(1), QStringList{u("20050918=추석")});
    uitest::shot(&d, "holiday-window.png");
}

TEST_P(HolidayWindow, FixedTabSavesTheYearlyKeyOfADayOfTheYear)
{
    frm_W_Data_Holiday &d = open();
    // The mask adds the dash: "0505" reads back as "05-05" from the box, while fixedDate() gives
    // the bare digits.
    d.Mask_W_In->setText(QStringLiteral("0505"));
    EXPECT_EQ(d.Mask_W_In->text(), QStringLiteral("05-05"));
    d.Text_W_In[0]->setText(u("어린이날"));
    press(d.Text_W_In[0], Qt::Key_Insert);
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(listed(0), (QStringList{u("0101=신정"), u("0505=어린이날"), u("1225=성탄절")}));
    EXPECT_EQ(d.fixedDate(), QStringLiteral("0505")) << "the boxes keep their contents";

    // A day no year has, typed into the box, is refused naming the box.
    d.Mask_W_In->clear();
    d.Mask_W_In->setFocus();
    // Typed key by key, as the text has to pass the box's own key handling. "1345" would be day 45
    // of month 13.
    QTest::keyClicks(d.Mask_W_In, QStringLiteral("1345"));
    press(d.Mask_W_In, Qt::Key_Insert);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("공휴 일자에는 월일을 "))) << msgs->texts().at(0).toStdString();
    EXPECT_FALSE(holidays().contains(u("^^^^1345|어린이날")));
    msgs->clear();

    d.Text_W_In[0]->setText(u("어린이 날"));
    // The box still holds the refused day, so the date has to be entered again before the save.
    d.Mask_W_In->setText(QStringLiteral("0505"));
    d.Ribbon_W_Command[0]->click();
    // The same key is saved a second time with a differently spaced name, and one row remains with
    // the new name.
    EXPECT_EQ(holidays().filter(QStringLiteral("^^^^0505")), QStringList{u("^^^^0505|어린이 날")}) << "replaced, not added";
}

TEST_P(HolidayWindow, MovableTabSavesTheDatedKey)
{
    frm_W_Data_Holiday &d = open();
    d.Tab_W_Holiday->setCurrentIndex(1);
    d.DateCombo_W_Holiday->setDate(QDate(2005, 10, 3));
    d.Text_W_In[1]->setText(u("개천절"));
    d.Ribbon_W_Command[0]->click();
    EXPECT_EQ(listed(1), (QStringList{u("20050918=추석"), u("20051003=개천절")}));
    // The fixed list keeps its two rows: a save on the movable tab adds nothing to it.
    EXPECT_EQ(listed(0).size(), 2);
}

TEST_P(HolidayWindow, AFailedSaveShowsTheErrorAndKeepsTheListsAFailedDeleteReloadsThem)
{
    frm_W_Data_Holiday &d = open();
    // Dropped after open(), so the lists are already filled and a reload can be told from no
    // reload.
    exec(Sql("DROP TABLE holiday"));
    d.Mask_W_In->setText(QStringLiteral("0505"));
    d.Text_W_In[0]->setText(u("어린이날"));
    d.Ribbon_W_Command[0]->click();
    ASSERT_EQ(msgs->shown().size(), 1) << "the database's first error";
    EXPECT_EQ(msgs->shown().at(0).style, Msg::OKOnly);
    EXPECT_FALSE(msgs->shown().at(0).text.isEmpty());
    EXPECT_EQ(listed(0), (QStringList{u("0101=신정"), u("1225=성탄절")})) << "not reloaded";

    // The delete fails too, but the window goes on to reload both lists from the missing table,
    // which leaves them empty. The count of 2 includes the box from the failed save, since msgs
    // was not cleared.
    d.Ribbon_W_Command[1]->click();
    EXPECT_GE(msgs->shown().size(), 2);
    EXPECT_TRUE(listed(0).isEmpty()) << "reloaded all the same";
    EXPECT_TRUE(listed(1).isEmpty());
}

struct FixedCase {
    const char *name;
    // Also used directly as the index into Ribbon_W_Command.
    int command; // 0 save, 1 delete
    const char *typed;
    const char *nm;
    bool message;
    // Rows left in the whole table, both tabs together; the fixture starts with 3.
    int rows;
};

// A date of fewer than four digits is passed over silently even with a name given. A delete needs
// some name but matches by date alone: "아무이름" still removes 0101, leaving 2 rows. A day without a
// holiday deletes nothing and says nothing.
const FixedCase kFixed[] = {
    {"save_three_digits_does_nothing", 0, "050", "어린이날", false, 3},
    {"delete_three_digits_does_nothing", 1, "010", "신정", false, 3},
    {"save_without_a_name", 0, "0505", "", true, 3},
    {"delete_without_a_name_asks_for_it", 1, "0101", " ", true, 3},
    {"delete_without_a_question", 1, "0101", "아무이름", false, 2},
    {"delete_of_a_day_without_holiday", 1, "0202", "없음", false, 3},
};

class HolidayFixedCommands : public HolidayWindowFixture<DbCaseTest<FixedCase>>
{
};

TEST_P(HolidayFixedCommands, KeysAndMessages)
{
    const FixedCase &c = row();
    frm_W_Data_Holiday &d = open();
    d.Mask_W_In->setText(QString::fromUtf8(c.typed));
    d.Text_W_In[0]->setText(u(c.nm));
    d.Ribbon_W_Command[c.command]->click();
    if (c.message) {
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_EQ(msgs->shown().at(0).text, kNoName);
        EXPECT_EQ(msgs->shown().at(0).title, u("정보 누락"));
        EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);
    } else {
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(column(Sql("SELECT ymd_t FROM holiday"), "ymd_t").size(), c.rows);
    // The two lists together must account for the whole table: 2 + 1 rows at the start, 1 + 1 once
    // 0101 is deleted.
    EXPECT_EQ(d.Sp_W_Holiday[0]->MaxRows() + d.Sp_W_Holiday[1]->MaxRows(), c.rows) << "the lists show the table";
}

ORV_DB_CASE_TEST_SUITE(HolidayFixedCommands, kFixed);

TEST_P(HolidayWindow, MovableDeleteAndRowClicksAndClear)
{
    frm_W_Data_Holiday &d = open();
    // View rows count from 0, so row 1 is the second fixed holiday, 1225.
    uitest::clickRow(d.listView(0), 1);
    EXPECT_EQ(d.fixedDate(), QStringLiteral("1225"));
    EXPECT_EQ(d.Text_W_In[0]->text(), u("성탄절"));
    d.Tab_W_Holiday->setCurrentIndex(1);
    uitest::clickRow(d.listView(1), 0);
    EXPECT_EQ(d.DateCombo_W_Holiday->date(), QDate(2005, 9, 18));
    EXPECT_EQ(d.Text_W_In[1]->text(), u("추석"));

    // Unlike the disease window, this one deletes at once on F12.
    press(d.Text_W_In[1], Qt::Key_F12);
    EXPECT_TRUE(msgs->texts().isEmpty()) << "no question";
    EXPECT_TRUE(listed(1).isEmpty());
    EXPECT_EQ(listed(0).size(), 2);

    press(d.Text_W_In[1], Qt::Key_F10);
    EXPECT_EQ(d.Text_W_In[1]->text(), QString());
    EXPECT_EQ(d.DateCombo_W_Holiday->date(), QDate(2005, 9, 18)) << "the date stays";
    EXPECT_EQ(d.fixedDate(), QStringLiteral("1225")) << "the other tab is left alone";
    d.Tab_W_Holiday->setCurrentIndex(0);
    // On the fixed tab Clear empties the date as well as the name, whereas on the movable tab the
    // date stays.
    d.Ribbon_W_Command[2]->click();
    EXPECT_EQ(d.fixedDate(), QString());
    EXPECT_EQ(d.Text_W_In[0]->text(), QString());
}

ORV_DB_TEST_SUITE(HolidayWindow);

} // namespace
