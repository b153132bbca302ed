#include "screening/ui/screeningdesk.h"

#include "app/ui/spreadview.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningdesk::kToday;
using screeningtest::rowsOf;

namespace {

// The desk's fixture with a second screening of patient 100, today's (10
// January), with a finding row.
class ScreeningSave : public screeningdesk::ScreeningDesk
{
protected:
    void SetUp() override
    {
        ScreeningDesk::SetUp();
        if (IsSkipped())
            return;
        s_db = &db;
        exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "name_t", "jumin_t", "office_t", "ht_t"},
                         {"100", "20060110", u("홍길동"), "8001011234567", u("대한물산"), "165"}));
        exec(Sql::insert(QStringLiteral("totlab_add"), {"chartno_t", "ymd_t", "row_i", "nm_t", "text_t"},
                         {"100", "20060110", 1, u("흉부"), u("정상")}));
    }
    void TearDown() override
    {
        s_db = nullptr;
        ScreeningDesk::TearDown();
    }
    // The test's database, for a second workstation's connection.
    static inline const ConnectionSettings *s_db = nullptr;

    // The desk deleted, so that the next open() builds it afresh.
    static void closeDesk()
    {
        delete DeskRegistry::openInstance(screeningdesk::kScreeningDesk);
        DeskRegistry::remove(screeningdesk::kScreeningDesk);
        registerWindows();
    }

public:
    using ScreeningDesk::settle;
    // Everything a save writes, one line per row.
    static QStringList stored()
    {
        return rowsOf(Sql("SELECT 'head', chartno_t, ymd_t, name_t, office_t, ht_t FROM totlab_head UNION ALL "
                          "SELECT 'add', chartno_t, ymd_t, nm_t, text_t, '' FROM totlab_add UNION ALL "
                          "SELECT 'degi', chartno_t, ymd_t, nm_t, time_end_t, CAST(sw_degi_i AS varchar(4)) FROM totlab_degi "
                          "UNION ALL SELECT 'visit', chartno_t, ymd_t, nm_t, '', '' FROM list ORDER BY 1, 2, 3"));
    }
    // A click into the chart-number box, `text` typed over its text, and
    // Enter when `enter`.
    static void typeChartNo(frm_W_TotLab &d, const QString &text, bool enter)
    {
        QTest::mouseClick(d.Mask_W_In, Qt::LeftButton);
        settle();
        QTest::keyClick(d.Mask_W_In, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.Mask_W_In, text);
        if (enter)
            QTest::keyClick(d.Mask_W_In, Qt::Key_Return);
        settle();
    }
    // A height typed into the first basic-test box.
    static void typeHeight(frm_W_TotLab &d, const QString &text)
    {
        QTest::mouseClick(d.Text_W_Def[0], Qt::LeftButton);
        settle();
        QTest::keyClicks(d.Text_W_Def[0], text);
    }
    // The screening of 5 January opened from the index (its second line).
    static void openFifthFromTheIndex(frm_W_TotLab &d)
    {
        QTest::keyClick(&d, Qt::Key_F2);
        QTest::mouseClick(d.Com_W_AllLabList, Qt::LeftButton);
        settle();
        d.Sp_W_Ser->setCurrentIndex(d.Sp_W_Ser_Grid.index(1, 0));
        QTest::keyClick(d.Sp_W_Ser, Qt::Key_Return);
        settle();
    }
    // Another workstation stores height `height` into today's screening of
    // patient 100, on a connection of its own.
    static void storedElsewhere(const QString &height)
    {
        ASSERT_NE(s_db, nullptr);
        orvtest::execElsewhere(*s_db, {Sql("UPDATE totlab_head SET ht_t = ? WHERE chartno_t = '100' AND ymd_t = "
                                           "'20060110'",
                                           {height})});
    }
    // The day of the exam date typed over: a click on the day, its digits
    // selected, the new ones typed.
    static void typeDay(frm_W_TotLab &d, const QString &day)
    {
        QDateEdit *box = d.DateCombo_W_YMD;
        auto *text = box->findChild<QLineEdit *>();
        int x = text->width();
        while (x > 0 && text->cursorPositionAt(QPoint(x, text->height() / 2)) > box->text().size() - 1)
            --x;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        box->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(box, day);
        settle();
    }
};

// A screen that disagrees with what was read into it: how the clerk got
// there, the answer to a question, what the desk says and shows after the
// save, and whether the save wrote.
struct Disagreement {
    const char *name;
    std::function<void(frm_W_TotLab &)> steps;
    int answer;
    QStringList told;      // the messages' titles, in order
    const char *toldText;  // in the first message
    const char *chartNo;   // the chart-number box after the save
    QDate date;            // the exam date after the save
    const char *height;    // the first basic-test box after the save
    bool writes;
};

const Disagreement kDisagreements[] = {
    {"NumberTypedWithoutEnter",
     [](frm_W_TotLab &d) {
         ScreeningSave::typeChartNo(d, QStringLiteral("100"), false);
         ScreeningSave::typeHeight(d, QStringLiteral("180"));
     },
     Msg::Yes, {u("검진 저장")}, "챠트번호 100 의 검진을 불러오지 않았습니다", "100", kToday, "180", false},
    {"BoxClickedAfterALoad",
     [](frm_W_TotLab &d) {
         ScreeningSave::typeChartNo(d, QStringLiteral("100"), true);
         QTest::mouseClick(d.Text_W_Person[0], Qt::LeftButton);
         QTest::mouseClick(d.Mask_W_In, Qt::LeftButton);
         ScreeningSave::settle();
         ScreeningSave::typeHeight(d, QStringLiteral("180"));
     },
     Msg::Yes, {u("검진 저장")}, "챠트번호 100 의 검진을 불러오지 않았습니다", "100", kToday, "180", false},
    {"AnotherNumberTypedAfterALoad",
     [](frm_W_TotLab &d) {
         ScreeningSave::typeChartNo(d, QStringLiteral("100"), true);
         QTest::keyClick(d.Mask_W_In, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(d.Mask_W_In, QStringLiteral("200"));
     },
     Msg::Yes, {u("검진 저장")}, "화면의 검진은 챠트번호 100 홍길동 의 검진입니다", "200", kToday, "165", false},
    {"DateTypedOverToAStoredScreeningAnsweredNo",
     [](frm_W_TotLab &d) {
         ScreeningSave::openFifthFromTheIndex(d);
         ScreeningSave::typeDay(d, QStringLiteral("10"));
     },
     Msg::No, {u("같은 검진일 존재")}, "검진일 2006-01-10 에 저장된 검진이 있습니다 : 홍길동", "100", kToday, "172", false},
    {"DateTypedOverToAStoredScreeningAnsweredYes",
     [](frm_W_TotLab &d) {
         ScreeningSave::openFifthFromTheIndex(d);
         ScreeningSave::typeDay(d, QStringLiteral("10"));
     },
     Msg::Yes, {u("같은 검진일 존재"), QStringLiteral("Printing")}, "화면은 검진일 2006-01-05 로 불러온 검진입니다", "100",
     kToday, "172", true},
    {"StoredElsewhereSinceTheLoadAnsweredNoShowsTheStoredScreening",
     [](frm_W_TotLab &d) {
         ScreeningSave::typeChartNo(d, QStringLiteral("100"), true);
         ScreeningSave::storedElsewhere(QStringLiteral("171"));
         ScreeningSave::typeHeight(d, QStringLiteral("9"));
     },
     Msg::No, {u("다른 곳에서 바뀐 검진")}, "이 화면에 불러온 뒤 다른 곳에서 검진이 바뀌었습니다", "100", kToday, "171",
     false},
};

// Each case on a desk opened afresh; only the Yes over a stored screening
// writes.
TEST_P(ScreeningSave, AScreenThatDisagreesWithWhatWasReadIsSavedOnlyAsAsked)
{
    for (const Disagreement &c : kDisagreements) {
        SCOPED_TRACE(c.name);
        closeDesk();
        frm_W_TotLab &d = open();
        c.steps(d);
        ASSERT_EQ(d.Mask_W_In->text(), QLatin1String(c.chartNo));
        const QStringList before = stored();
        msgs->clear();
        msgs->answer(c.answer);
        msgs->answer(Msg::No);
        QTest::mouseClick(d.Com_W_TotLab[0], Qt::LeftButton);
        settle();
        EXPECT_EQ(msgs->titles(), c.told) << msgs->texts().join(u'|').toStdString();
        ASSERT_FALSE(msgs->texts().isEmpty());
        EXPECT_TRUE(msgs->texts().first().contains(u(c.toldText))) << msgs->texts().first().toStdString();
        EXPECT_EQ(d.Mask_W_In->text(), QLatin1String(c.chartNo)) << "the screen is kept, or the stored one shown";
        EXPECT_EQ(d.DateCombo_W_YMD->date(), c.date);
        EXPECT_EQ(d.Text_W_Def[0]->text(), QLatin1String(c.height));
        EXPECT_TRUE(d.Timer1->isActive());
        if (c.writes) {
            EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, office_t, ht_t FROM totlab_head ORDER BY ymd_t")),
                      QStringList({u("20060105|한국상사|172"), u("20060110|한국상사|172")}));
            EXPECT_TRUE(rowsOf(Sql("SELECT text_t FROM totlab_add")).isEmpty()) << "the screen holds no finding";
        } else {
            EXPECT_EQ(stored(), before);
        }
    }
}

ORV_DB_TEST_SUITE(ScreeningSave);

} // namespace
