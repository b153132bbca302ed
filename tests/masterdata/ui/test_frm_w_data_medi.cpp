/*
 * Exercises the drug and fee master window, in which an item code has several versions, each valid
 * from its own start date. The fixture pins the clock between two versions of A100 and seeds its
 * dose bands, ingredients, linked items and consignment numbers; a test opens the window, loads a
 * code with enterCode(), changes something and then reads both the screen and the tables. Most
 * tests use the recorded messages in msgs. Those about a dose left in its editor install a real
 * modal box instead, since focus and event order matter there. Settings that shape the window are
 * set before open().
 */
#include "masterdata/ui/uitestsupport.h"

#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "masterdata/ui/drugsearchpanel.h"
#include "masterdata/ui/frm_w_data_medi.h"
#include "masterdata/ui/masterdatawindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QRadioButton>
#include <QTimer>

#include <memory>

using namespace orv::app;

using uitest::press;

namespace {

// Pairs by position with the 37 values a100() returns; a column added, dropped or moved here needs
// the same change there.
const QStringList kVersionColumns{"ymd_t",        "code_t",        "codey_t",     "nmk_t",       "nme_t",
                                  "bunhounung_i", "bunsungbun_t",  "nmoffice_t",  "unitmeyak_t", "unitjoje_t",
                                  "jogunjoje_t",  "jogunchonggu_t", "jegojukjungsu_s", "deche_i", "junmun_i",
                                  "mymedi_i",     "bunbohum_i",    "bunhakjang_i", "bunwonnewe_i", "bunchonggu_i",
                                  "bunilban_i",   "bunmayak_i",    "priceje_s",   "priceheng_s", "priceil_s",
                                  "pricesan_s",   "priceja_s",     "pricegan_s",  "codemediadd1_t", "codedisadd1_t",
                                  "askgigan_s",   "askweek_s",     "askmonth_s",  "agewt_i",     "dursw_t",
                                  "durage_i",     "duragesw_i"};

// One full version of A100. Date, Korean name and material price are the parts that differ, so a
// test can tell by them which version was loaded; the rest is fixed and is compared with the
// screen in the load test.
QVariantList a100(const char *ymd, const char *nmk, double priceJe)
{
    return {ymd,  "A100", "Y100", QString::fromUtf8(nmk), "Aspirin", 114, "101301ATB", QString::fromUtf8("한국제약"),
            "BOX", "T",   ">1",   ">=1", 100.0, 1, 0, 1, 1, 2, 3, 1, 3, 0, priceJe, 0.0, 100.0, 60.0, 70.0, 80.0,
            "B200", "J20.9", 3.0, 0.0, 10.0, 1, "Y", 3, 3};
}

// Shared by the single tests and by several case suites, which differ just in the parameter type
// their base carries.
template <typename Base>
class MediWindowFixture : public WindowFixture<Base, frm_W_Data_Medi>
{
protected:
    using MasterdataFixture<Base>::u;
    using WindowFixture<Base, frm_W_Data_Medi>::w;

    void SetUp() override
    {
        MasterdataFixture<Base>::SetUp();
        if (this->IsSkipped())
            return;
        // The day before A100's second version starts: on 20050731 the version of 20050101 is the
        // valid one, and that of 20050801 begins tomorrow.
        Clock::setFixed(QDateTime(QDate(2005, 7, 31), QTime(9, 0)));
        // The tests that switch department settings change Kwa(1), in step with this index.
        Setup_Rec().User.UserKwaTabIndex = 1;
        this->exec(Sql::insert(QStringLiteral("medi"), kVersionColumns, a100("20050101", "아스피린정", 50)));
        this->exec(Sql::insert(QStringLiteral("medi"), kVersionColumns, a100("20050801", "아스피린정(신)", 55)));
        // The item A100 links to, which lets the name beside the link box be checked, and also a
        // second code for the searches.
        this->addMedi(QStringLiteral("B200"), QStringLiteral("20050101"), QStringLiteral("Y200"), u("타이레놀"),
                      QStringLiteral("Tylenol"), {"bunbohum_i", "priceje_s"}, {3, 30.0});
        // Has no version that has begun yet, for the case in which a known code still loads
        // nothing.
        this->addMedi(QStringLiteral("FUT1"), QStringLiteral("20050801"), QStringLiteral("Y900"), u("미래약"));
        // Dose bands hang on the code and row number and carry no date, so the versions of A100
        // share these two.
        this->exec(Sql("INSERT INTO mediagewt (code_t, row_i, agewt_s, dos_s, day_s, yb_t, wonnewe_i)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?)",
                       {"A100", 1, 5.0, 1.0, 3.0, "TID", 0, "A100", 2, 12.0, 2.0, 3.0, "BID", 1}));
        addSuTak("20050101", 1, "11111111");
        this->addDis("J20.9", "AB1", "급성 기관지염", "Acute bronchitis");
        // Two ingredients under one code: the combo of distinct codes gets one entry, while the
        // ingredient grid gets two rows.
        this->exec(Sql("INSERT INTO sungbun (id, code, nmunit) VALUES (?, ?, ?), (?, ?, ?)",
                       {1, "101301ATB", u("아스피린 100mg"), 2, "101301ATB", u("아스피린 500mg")}));
        this->exec(Sql("INSERT INTO yakjebun (nm) VALUES (?)", {u("114해열.진통.소염제")}));
    }
    // Consignment numbers, unlike dose bands, belong to one version: the key is start date, code
    // and department position.
    void addSuTak(const char *ymd, int position, const QString &number)
    {
        this->exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
                       {ymd, "A100", position, number}));
    }
    // Enter in the code box starts the lookup. The version valid today is loaded, and after a hit
    // the focus has moved on to the next box.
    void enterCode(const QString &code)
    {
        w->Text_W_In[0]->setFocus();
        w->Text_W_In[0]->setText(code);
        press(w->Text_W_In[0], Qt::Key_Return);
    }
    // A100 loaded into the active window and `text` typed over its first
    // dose band's dose, the editor left open; null when none opened.
    QPointer<QLineEdit> typeIntoFirstBand(const QString &text)
    {
        this->open();
        enterCode(QStringLiteral("A100"));
        // Keys reach the cell editor reliably only in the active window. When activation fails,
        // the null returned makes the caller's ASSERT stop the test.
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return {};
        // Model index (0, 1) is the same cell as text(1, 2) of the spread: first band, second
        // column, the dose.
        return orvtest::typeIntoOpenCell(w->view("Sp_W_In"), w->Sp_W_In->index(0, 1), text);
    }
    // A100's dose bands as stored, "row|dose".
    QStringList storedDoses()
    {
        return this->rows(Sql("SELECT row_i, dos_s FROM mediagewt WHERE code_t = ? ORDER BY row_i", {"A100"}),
                          {"row_i", "dos_s"});
    }
    // Start dates in ascending order; an empty list means the code has no version at all.
    QStringList versions(const QString &code)
    {
        return this->column(Sql("SELECT ymd_t FROM medi WHERE code_t = ? ORDER BY ymd_t", {code}), "ymd_t");
    }
    // "position|number" of a version's consignment rows.
    QStringList suTak(const char *ymd)
    {
        return this->rows(Sql("SELECT kwa_i, sutakhosno_t FROM medisutakkwa WHERE code_t = ? AND ymd_t = ? ORDER BY kwa_i",
                              {"A100", ymd}),
                          {"kwa_i", "sutakhosno_t"});
    }
    // Spread columns count from 1 to MaxCols(), so the strings line up with the visible columns.
    QStringList gridRow(const SpreadModel &grid, int row) const
    {
        QStringList out;
        for (int c = 1; c <= grid.MaxCols(); ++c)
            out << grid.text(row, c);
        return out;
    }
    // The same for one column, from row 1 down, leaving out the heading in row 0.
    QStringList listColumn(const SpreadModel &grid, int col) const
    {
        QStringList out;
        for (int r = 1; r <= grid.MaxRows(); ++r)
            out << grid.text(r, col);
        return out;
    }
};

using MediWindow = MediWindowFixture<DbTest>;

TEST_P(MediWindow, OpensWithItsListsAndControls)
{
    frm_W_Data_Medi &d = open();
    // The title names the connected database, so the expected text is put together at run time.
    EXPECT_EQ(d.windowTitle(), u(" 약품, 수가 등록(") + AdoEngine().Dbname_T() + QLatin1Char(')'));
    EXPECT_EQ(d.Combo_W_In[5]->count(), 76);
    EXPECT_EQ(d.Combo_W_In[8]->count(), 9);
    EXPECT_EQ(d.Combo_W_In[0]->itemText(0), u("114해열.진통.소염제"));
    EXPECT_EQ(d.Combo_W_In[1]->count(), 1) << "distinct ingredient codes";
    EXPECT_EQ(d.Combo_W_In[2]->count(), 0);
    EXPECT_EQ(d.Combo_W_In[11]->itemText(2), u("2. 월미만"));
    EXPECT_EQ(d.Sp_W_List->MaxCols(), 22);
    EXPECT_EQ(d.Sp_W_MediList->MaxCols(), 23);
    EXPECT_EQ(d.Sp_W_MediList->text(0, 12), u("제약회사/수탁검사"));
    EXPECT_EQ(d.Sp_W_In->MaxRows(), 20);
    EXPECT_EQ(d.Sp_W_In->text(0, 5), QStringLiteral("Ps  "));
    EXPECT_FALSE(d.view("Sp_W_Sutak")->isVisible()) << "hidden unless consignments are claimed by department";
    EXPECT_EQ(d.Text_W_In[4]->toolTip(), u("[ Ex) '>1'반올림, '>=1'수렴 ]"));
    uitest::expectCodeBoxHoldsTenBytes(d.Text_W_In[0]);
    // A new entry starts with today's date, which is the pinned one.
    EXPECT_EQ(d.DateCombo_W_In->date(), QDate(2005, 7, 31));
    EXPECT_TRUE(d.Option_W_In[0]->isChecked());
    const QStringList captions{u("저  장 (Ins)"), u("삭  제 (F12)"), QStringLiteral("Clear (F10)"), u("종  료 (Esc)"),
                               u("병용금기약품")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_%1").arg(i))->text(), captions[i]);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(d.findChild<QPushButton *>(QStringLiteral("Ribbon_W_HeadCom_%1").arg(i)));
}

TEST_P(MediWindow, CodeEnterLoadsTheVersionValidToday)
{
    frm_W_Data_Medi &d = open();
    // The code is entered in lower case, and the box later shows it as "A100".
    enterCode(QStringLiteral("a100"));
    EXPECT_EQ(d.DateCombo_W_In->date(), QDate(2005, 1, 1)) << "the version of 20050801 starts tomorrow";
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[1]);
    QStringList texts;
    // The boxes in this list are those the seeded version fills or shows as zero. A price of 0
    // reads "0" in box 8, while the 0 stored in askweek_s leaves box 19 empty.
    for (int box : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 18, 19, 20, 21})
        texts << d.Text_W_In[box]->text();
    EXPECT_EQ(texts, (QStringList{"A100", "Y100", "Aspirin", u("아스피린정"), ">1", ">=1", "100", "50", "0", "100",
                                  "B200", "J20.9", "3", "", "10", "3"}));
    QStringList lists;
    for (QComboBox *box : d.Combo_W_In)
        lists << box->currentText();
    // The first five combos are compared by text, as they hold names and codes; the ones after
    // them stand for numbered classes and are compared by index.
    EXPECT_EQ(lists.mid(0, 5), (QStringList{"114", "101301ATB", u("한국제약"), "BOX", "T"}));
    EXPECT_EQ(d.Combo_W_In[5]->currentIndex(), 1);
    EXPECT_EQ(d.Combo_W_In[6]->currentIndex(), 2);
    EXPECT_EQ(d.Label2->text(), d.Combo_W_In[6]->itemText(2));
    EXPECT_EQ(d.Combo_W_In[11]->currentIndex(), 3);
    EXPECT_EQ(QList<bool>({d.Check_W_In[0]->isChecked(), d.Check_W_In[1]->isChecked(), d.Check_W_In[2]->isChecked(),
                           d.Check_W_In[3]->isChecked()}),
              (QList<bool>{true, false, true, true}));
    EXPECT_EQ(d.Label_W_In[0]->text(), u("타이레놀"));
    EXPECT_EQ(d.Label_W_In[1]->text(), QString()) << "a linked item that does not exist shows no name";
    EXPECT_EQ(d.Label_W_In[3]->text(), u("급성 기관지염"));
    EXPECT_TRUE(d.Option_W_In[1]->isChecked());
    // Doubles are shown without a needless fraction: 5.0 is "5". Bands without a stored row stay
    // blank, as row 3 shows.
    EXPECT_EQ(gridRow(*d.Sp_W_In, 1), (QStringList{"5", "1", "3", "TID", "0"}));
    EXPECT_EQ(gridRow(*d.Sp_W_In, 2), (QStringList{"12", "2", "3", "BID", "1"}));
    EXPECT_EQ(gridRow(*d.Sp_W_In, 3), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(listColumn(*d.Sp_W_SungBun, 1), (QStringList{u("아스피린 100mg"), u("아스피린 500mg")}));
    EXPECT_EQ(gridRow(*d.Sp_W_Sutak, 1), (QStringList{u("01.내과"), "11111111"}));
    EXPECT_EQ(listColumn(*d.Sp_W_List, 1), (QStringList{"20050801", "20050101"})) << "newest first";
    uitest::shot(&d, "drug-master-window.png");

    // The code exists, but its one version begins on 20050801. The entry boxes are emptied and the
    // date goes back to today, while the versions list still shows A100's.
    enterCode(QStringLiteral("FUT1"));
    EXPECT_EQ(d.Text_W_In[0]->text(), QStringLiteral("FUT1")) << "only a version starting tomorrow: nothing loaded";
    EXPECT_EQ(d.Text_W_In[3]->text(), QString());
    EXPECT_EQ(d.DateCombo_W_In->date(), QDate(2005, 7, 31));
    EXPECT_EQ(listColumn(*d.Sp_W_List, 1), (QStringList{"20050801", "20050101"})) << "the versions list stays";
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(MediWindow, ARowOfEitherListLoadsThatExactVersion)
{
    frm_W_Data_Medi &d = open();
    enterCode(QStringLiteral("A100"));
    // Row 0 is the newest version, 20050801. Choosing it loads it although it is not valid yet,
    // which a lookup by code would not do.
    uitest::clickRow(d.view("Sp_W_List"), 0);
    EXPECT_EQ(d.DateCombo_W_In->date(), QDate(2005, 8, 1));
    EXPECT_EQ(d.Text_W_In[3]->text(), u("아스피린정(신)"));
    EXPECT_EQ(d.Text_W_In[7]->text(), QStringLiteral("55"));

    d.search()->Check_W_Search[0]->setChecked(true);
    // A lower-case "b" is enough to find B200, the one seeded item whose code fits.
    d.search()->Text_W_Search[0]->setText(QStringLiteral("b"));
    press(d.search()->Text_W_Search[0], Qt::Key_Return);
    ASSERT_EQ(d.Sp_W_MediList->MaxRows(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.view("Sp_W_MediList"));
    uitest::clickRow(d.view("Sp_W_MediList"), 0);
    EXPECT_EQ(d.Text_W_In[0]->text(), QStringLiteral("B200"));
    EXPECT_EQ(d.Text_W_In[3]->text(), u("타이레놀"));
    // The versions list now belongs to the item chosen in the search list, no longer to A100.
    EXPECT_EQ(listColumn(*d.Sp_W_List, 2), QStringList{"B200"});
}

TEST_P(MediWindow, SearchListHeadingsSort)
{
    frm_W_Data_Medi &d = open();
    d.search()->Check_W_Search[0]->setChecked(true);
    // 린 occurs in both versions of A100 and not in 타이레놀, so the result has two rows with different
    // prices, 50 and 55, to sort.
    d.search()->Text_W_Search[2]->setText(u("린"));
    press(d.search()->Text_W_Search[2], Qt::Key_Return);
    ASSERT_EQ(d.Sp_W_MediList->MaxRows(), 2);
    QHeaderView *heading = d.view("Sp_W_MediList")->horizontalHeader();
    // Header sections count from 0 and spread columns from 1: section 12 is column 13, the price.
    // A click sorts ascending.
    emit heading->sectionClicked(12);
    EXPECT_EQ(listColumn(*d.Sp_W_MediList, 13), (QStringList{"50", "55"}));
    // A point 5 pixels inside the section and halfway down the heading.
    const QPoint priceAt(heading->sectionViewportPosition(12) + 5, heading->height() / 2);
    // The right button sorts the other way. The event goes to the viewport, because that is the
    // widget in which a header view receives the mouse.
    uitest::mouse(heading->viewport(), QEvent::MouseButtonPress, priceAt, Qt::RightButton);
    EXPECT_EQ(listColumn(*d.Sp_W_MediList, 13), (QStringList{"55", "50"}));
}

TEST_P(MediWindow, SaveAddsAVersionBesideTheOldOnes)
{
    frm_W_Data_Medi &d = open();
    enterCode(QStringLiteral("A100"));
    // The start date is part of a version's key, so changing it before the save adds a version and
    // leaves the loaded one as it was.
    d.DateCombo_W_In->setDate(QDate(2005, 9, 1));
    // The unit word is dropped on saving, and 60 is stored.
    d.Text_W_In[7]->setText(QStringLiteral("60원"));
    d.Text_W_In[1]->setText(QStringLiteral("y100"));
    press(d.Text_W_In[7], Qt::Key_Insert);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(versions(QStringLiteral("A100")), (QStringList{"20050101", "20050801", "20050901"}));
    EXPECT_EQ(column(Sql("SELECT priceje_s FROM medi WHERE code_t = ? ORDER BY ymd_t", {"A100"}), "priceje_s"),
              (QStringList{"50", "55", "60"}));
    // Find_B fills the shared MediRec(), which the checks after it read, so it must succeed before
    // they mean anything.
    ASSERT_TRUE(MediRec().Find_B(QStringLiteral("20050901"), QStringLiteral("A100"), false, false));
    EXPECT_EQ(MediRec().CodeDisAdd1_T, QStringLiteral("J20.9"));
    EXPECT_EQ(MediRec().AgeWtCount_I, 2);
    EXPECT_EQ(MediRec().DurSw_T, QStringLiteral("Y"));
    EXPECT_EQ(MediRec().BunHouNung_I, 114);
    // The number entered for 20050101 is written again under the new start date.
    EXPECT_EQ(suTak("20050901"), QStringList{"1|11111111"});
    EXPECT_EQ(d.Text_W_In[0]->text(), QStringLiteral("A100")) << "the screen is cleared but for the item code";
    EXPECT_EQ(d.Text_W_In[3]->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[0]);
}

TEST_P(MediWindow, SaveWithOnlyTheNarcoticClassIsRefused)
{
    frm_W_Data_Medi &d = open();
    d.Text_W_In[0]->setText(QStringLiteral("N1"));
    d.Text_W_In[3]->setText(u("마약"));
    // The narcotic class is the one class chosen here; by itself it does not count as classifying
    // the item.
    d.Combo_W_In[10]->setCurrentIndex(1);
    d.Ribbon_W_Command[0]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("약품,수가 분류가 되어 있지 안습니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("분류 누락"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);
    EXPECT_TRUE(versions(QStringLiteral("N1")).isEmpty());
    EXPECT_EQ(d.Text_W_In[3]->text(), u("마약")) << "the screen is left as it was";
}

TEST_P(MediWindow, ClaimClassesWithoutACaptionAreRefused)
{
    frm_W_Data_Medi &d = open();
    d.Combo_W_In[8]->setCurrentIndex(5);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it to
    // set off the check.
    emit d.Combo_W_In[8]->activated(5);
    EXPECT_EQ(msgs->texts(), QStringList{u("없는 분류입니다!")});
    EXPECT_EQ(d.Combo_W_In[8]->currentIndex(), 0);
    d.Combo_W_In[8]->setCurrentIndex(7);
    emit d.Combo_W_In[8]->activated(7);
    // Still the one message from entry 5, so entry 7 was accepted without a new one.
    EXPECT_EQ(msgs->texts().size(), 1);
    EXPECT_EQ(d.Combo_W_In[8]->currentIndex(), 7);
}

struct MediDelete {
    const char *name;
    int answer;
    // Start dates of A100 left afterwards, in ascending order.
    QStringList remaining;
};

// Yes removes the version on the screen, 20050101, and not the other one of the same code.
const MediDelete kMediDeletes[] = {
    {"yes_deletes_the_version_shown", Msg::Yes, {"20050801"}},
    {"no_keeps_it", Msg::No, {"20050101", "20050801"}},
};

class MediWindowDeletes : public MediWindowFixture<DbCaseTest<MediDelete>>
{
};

TEST_P(MediWindowDeletes, DeleteAsksFirst)
{
    frm_W_Data_Medi &d = open();
    enterCode(QStringLiteral("A100"));
    // Must be queued before F12, as the question is answered inside the key press.
    msgs->answer(row().answer);
    press(d.Text_W_In[3], Qt::Key_F12);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("약품,수가 삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(versions(QStringLiteral("A100")), row().remaining);
    EXPECT_EQ(suTak("20050101"), QStringList{"1|11111111"}) << "the department numbers stay";
    // The screen is emptied after Yes and left alone after No.
    EXPECT_EQ(d.Text_W_In[3]->text().isEmpty(), row().answer == Msg::Yes);
}

ORV_DB_CASE_TEST_SUITE(MediWindowDeletes, kMediDeletes);

TEST_P(MediWindow, TwelveDepartmentsSurviveASaveOfTheVersion)
{
    // Set before open(), as the window decides while it is being shown whether the consignment
    // grid is visible.
    Setup_Rec().Kwa(1).Ask.SutakKwaAsk_B = true;
    // Takes out the fixture's number at position 1, which the loop writes anew.
    exec(Sql("DELETE FROM medisutakkwa"));
    QStringList stored;
    // Positions 1 to 11 and 27 make twelve rows, one more than the grid shows. The last one can
    // survive a save only if the window keeps what it does not display.
    for (int position : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 27}) {
        // Padded to two digits, so position 1 gives "H01" and position 27 gives "H27".
        const QString number = QStringLiteral("H%1").arg(position, 2, 10, QLatin1Char('0'));
        addSuTak("20050101", position, number);
        stored << QString::number(position) + QLatin1Char('|') + number;
    }
    frm_W_Data_Medi &d = open();
    EXPECT_TRUE(d.view("Sp_W_Sutak")->isVisible());
    enterCode(QStringLiteral("A100"));
    EXPECT_EQ(gridRow(*d.Sp_W_Sutak, 11), (QStringList{Class_W_Const::Item_Kwa_T(11), "H11"}))
        << "the first 11 departments are shown";
    d.Ribbon_W_Command[0]->click();
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(suTak("20050101"), stored) << "the twelfth, not shown, is kept";

    // The save has cleared the screen, so the version is loaded again before its grid is edited.
    enterCode(QStringLiteral("A100"));
    EXPECT_EQ(d.Sp_W_Sutak->text(1, 2), QStringLiteral("H01"));
    // Row 1 loses its department and row 2 its number; either is enough for a row to be left out
    // of the save.
    d.Sp_W_Sutak->setText(1, 1, u("00.구분없음"));
    d.Sp_W_Sutak->setText(2, 2, QStringLiteral("  "));
    d.Ribbon_W_Command[0]->click();
    // Drops positions 1 and 2 from the expected rows, which leaves 3 to 11 and the hidden 27.
    stored.removeFirst();
    stored.removeFirst();
    EXPECT_EQ(suTak("20050101"), stored) << "rows without a department or a number are not saved";
}

TEST_P(MediWindow, CertificationModeHidesTheLinkedDiagnosesAndSavesThemBack)
{
    // Set before the window exists, as it decides which boxes are shown.
    Setup_Rec().Kwa(1).Hos.AskSwVer_I = -1;
    frm_W_Data_Medi &d = open();
    for (int box : {16, 17})
        EXPECT_FALSE(d.Text_W_In[box]->isVisible()) << box;
    EXPECT_FALSE(d.Label_W_In[3]->isVisible());
    enterCode(QStringLiteral("A100"));
    d.Text_W_In[15]->setFocus();
    press(d.Text_W_In[15], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[18]) << "the hidden boxes are passed over";
    // Saved without touching the diagnoses. The hidden box must write back its loaded J20.9, or
    // the save would wipe a value the clerk cannot see.
    d.Ribbon_W_Command[0]->click();
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(column(Sql("SELECT codedisadd1_t FROM medi WHERE code_t = ? AND ymd_t = ?", {"A100", "20050101"}),
                     "codedisadd1_t"),
              QStringList{"J20.9"});
}

// One step of the field order: the widget that has the focus, the key, and the widget that should
// have it next. The same name twice means the key must not move the focus.
struct Move {
    const char *from; // objectName
    int key;
    const char *to;
};

// The field order: Enter and Down move on, Up moves back, with the exceptions.
const Move kFieldOrder[] = {
    {"Text_W_In_0", Qt::Key_Down, "Text_W_In_1"},     {"Text_W_In_0", Qt::Key_Up, "Text_W_In_0"},
    {"Text_W_In_1", Qt::Key_Return, "Text_W_In_2"},   {"Text_W_In_2", Qt::Key_Up, "Text_W_In_1"},
    {"Text_W_In_3", Qt::Key_Return, "Combo_W_In_0"},  {"Text_W_In_3", Qt::Key_Down, "Combo_W_In_0"},
    {"Text_W_In_3", Qt::Key_Up, "Text_W_In_2"},       {"Combo_W_In_0", Qt::Key_Return, "Combo_W_In_1"},
    {"Combo_W_In_1", Qt::Key_Return, "Combo_W_In_2"}, {"Combo_W_In_2", Qt::Key_Return, "Combo_W_In_3"},
    {"Combo_W_In_4", Qt::Key_Return, "Text_W_In_4"},  {"Text_W_In_4", Qt::Key_Return, "Text_W_In_5"},
    {"Text_W_In_4", Qt::Key_Up, "Combo_W_In_4"},      {"Text_W_In_6", Qt::Key_Return, "Check_W_In_0"},
    {"Text_W_In_6", Qt::Key_Down, "Check_W_In_0"},    {"Text_W_In_6", Qt::Key_Up, "Text_W_In_5"},
    {"Check_W_In_0", Qt::Key_Return, "Check_W_In_1"}, {"Check_W_In_0", Qt::Key_Down, "Check_W_In_1"},
    {"Check_W_In_1", Qt::Key_Return, "Combo_W_In_5"}, {"Check_W_In_1", Qt::Key_Down, "Combo_W_In_5"},
    {"Combo_W_In_5", Qt::Key_Return, "Combo_W_In_6"}, {"Combo_W_In_9", Qt::Key_Return, "Combo_W_In_10"},
    {"Combo_W_In_10", Qt::Key_Return, "Text_W_In_7"}, {"Text_W_In_7", Qt::Key_Down, "Text_W_In_8"},
    {"Text_W_In_7", Qt::Key_Up, "Combo_W_In_10"},     {"Text_W_In_12", Qt::Key_Return, "Text_W_In_13"},
    {"Text_W_In_13", Qt::Key_Return, "Text_W_In_14"}, {"Text_W_In_15", Qt::Key_Up, "Text_W_In_14"},
    {"Text_W_In_16", Qt::Key_Return, "Text_W_In_17"}, {"Text_W_In_17", Qt::Key_Down, "Text_W_In_18"},
    {"Text_W_In_20", Qt::Key_Return, "Sp_W_In"},      {"Text_W_In_20", Qt::Key_Down, "Sp_W_In"},
    {"Text_W_In_20", Qt::Key_Up, "Text_W_In_19"},     {"Text_W_In_21", Qt::Key_Return, "Text_W_In_21"},
    {"Text_W_In_21", Qt::Key_Down, "Text_W_In_21"},   {"Text_W_In_21", Qt::Key_Up, "Text_W_In_20"},
    {"Combo_W_In_11", Qt::Key_Return, "Combo_W_In_11"},
};

TEST_P(MediWindow, FieldOrder)
{
    frm_W_Data_Medi &d = open();
    for (const Move &m : kFieldOrder) {
        // Names are looked up at run time, so a misspelt or renamed widget is reported by the
        // ASSERT and not dereferenced.
        auto *from = d.findChild<QWidget *>(QLatin1String(m.from));
        auto *to = d.findChild<QWidget *>(QLatin1String(m.to));
        ASSERT_TRUE(from && to) << m.from << " " << m.to;
        from->setFocus();
        QWidget *focused = QApplication::focusWidget();
        // An editable combo or a grid may hand the focus to a child such as its line edit, so a
        // child of the named widget counts as the widget itself. The key then goes to whichever of
        // them really has the focus.
        ASSERT_TRUE(focused == from || from->isAncestorOf(focused)) << m.from;
        press(focused, m.key);
        focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == to || to->isAncestorOf(focused))
            << m.from << " key " << m.key << ": expected " << m.to << ", focus on "
            << (focused ? focused->objectName().toStdString() : "nothing");
    }
}

TEST_P(MediWindow, EnterInTheLinkBoxesShowsTheirNames)
{
    frm_W_Data_Medi &d = open();
    // The link boxes look up their name on Enter whatever the case of the code; box 14 belongs to
    // label 1 and box 17 to label 4.
    d.Text_W_In[14]->setText(QStringLiteral("b200"));
    d.Text_W_In[14]->setFocus();
    press(d.Text_W_In[14], Qt::Key_Return);
    EXPECT_EQ(d.Label_W_In[1]->text(), u("타이레놀"));
    // The diagnosis link also takes a code without its point: "j209" finds J20.9.
    d.Text_W_In[17]->setText(QStringLiteral("j209"));
    press(d.Text_W_In[17], Qt::Key_Return);
    EXPECT_EQ(d.Label_W_In[4]->text(), u("급성 기관지염"));
    d.Combo_W_In[1]->setEditText(QStringLiteral("101301atb"));
    d.Combo_W_In[1]->setFocus();
    // Sent to the focused widget, because inside an editable combo that is its line edit.
    press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.Sp_W_SungBun->MaxRows(), 2) << "Enter in the ingredient code refreshes its ingredients";
}

TEST_P(MediWindow, TitleCloseAsksAndEscClosesAtOnce)
{
    frm_W_Data_Medi &d = open();
    d.Ribbon_W_HeadCom[2]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("Orv Sql 약품,수가 등록를 종료합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("작업 종료"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_TRUE(d.isVisible()) << "No, the default, keeps it open";
    // close() asks the same question as the title bar button, so a Yes has to be waiting for it.
    msgs->answer(Msg::Yes);
    d.close();
    EXPECT_FALSE(d.isVisible());

    // Shown again to try the other way out: Esc closes the window without a question.
    uitest::showActive(&d);
    msgs->clear();
    press(d.Text_W_In[3], Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(MediWindow, PairsButtonOpensThePairsWindowModally)
{
    // Registers the windows by name, so that the button can have the pairs window created.
    orv::masterdata::registerWindows();
    frm_W_Data_Medi &d = open();
    QString opened;
    bool modal = false;
    // The click below does not return while the modal window is open. The timer fires inside that
    // window's event loop, notes what was opened and closes it, and without it the test would
    // hang. If no modal window appeared, opened stays empty and the check after the click fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            opened = m->objectName();
            modal = m->isModal();
            m->close();
        }
    });
    d.Ribbon_W_Command4->click();
    EXPECT_EQ(opened, QStringLiteral("frm_W_DurList"));
    EXPECT_TRUE(modal);
    // The window and the registrations are held outside the fixture, so the test removes both to
    // leave nothing behind for the tests after it.
    delete DeskRegistry::instance(QStringLiteral("frm_W_DurList"));
    for (const char *desk : {"frm_W_Data_Dis", "frm_W_Search_Medi", "Frm_Ingredient", "frm_W_Data_Medi", "frm_W_DurList",
                             "frm_W_Data_JoHap", "frm_W_Data_Post", "frm_W_Data_Holiday"})
        DeskRegistry::remove(QLatin1String(desk));
}


// Numbers typed into the boxes as a clerk types them: what reads as a number
// is stored as the number seen; inf, nan, a negative price, a value beyond
// any bill or beyond the age limit's column is refused where it was typed,
// naming the box, and nothing is stored.
struct MediNumber {
    const char *name;
    // Index into Text_W_In.
    int box;
    const char *typed; // UTF-8
    const char *column;
    const char *stored; // nullptr: refused
    // The field name the refusal must begin with; it stays empty for the accepted cases, which
    // show no message.
    const char *named = "";
};

// Separators, full-width digits and a trailing unit word are read as the number they show: "1,234"
// becomes 1234 and "１２" becomes 12. Exponent and hexadecimal forms, negative prices, nan and inf
// are refused, and so is a plain number that is too large for its field, such as 99999999 for the
// age limit.
const MediNumber kMediNumbers[] = {
    {"procedure_price_with_separators", 8, "1,234", "priceheng_s", "1234"},
    {"general_price_in_full_width_digits", 9, "１２", "priceil_s", "12"},
    {"price_with_a_unit_word", 7, "60원", "priceje_s", "60"},
    {"price_with_decimals", 12, "65.5", "pricegan_s", "65.5"},
    {"material_price_beyond_double", 7, "1e999", "priceje_s", nullptr, "재료가"},
    {"material_price_in_exponent_form", 7, "1e20", "priceje_s", nullptr, "재료가"},
    {"price_beyond_any_bill", 10, "1000000000000", "pricesan_s", nullptr, "산재가"},
    {"negative_general_price", 9, "-5", "priceil_s", nullptr, "일반가"},
    {"nan_price", 11, "nan", "priceja_s", nullptr, "자보가"},
    {"age_limit_beyond_its_column", 21, "99999999", "durage_i", nullptr, "연령금기나이"},
    {"age_limit", 21, "12", "durage_i", "12"},
    {"stock_level_hexadecimal", 6, "0x10", "jegojukjungsu_s", nullptr, "적정재고량"},
    {"claim_days_infinite", 18, "inf", "askgigan_s", nullptr, "적용유효기간"},
};

class MediWindowNumbers : public MediWindowFixture<DbCaseTest<MediNumber>>
{
};

TEST_P(MediWindowNumbers, TypedNumbersAreStoredAsSeenOrRefused)
{
    frm_W_Data_Medi &d = open();
    enterCode(QStringLiteral("B200"));
    // B200 has no version on this date, so a row found there afterwards can come from this save
    // alone, and no row proves that nothing was stored.
    d.DateCombo_W_In->setDate(QDate(2005, 9, 1));
    QLineEdit *box = d.Text_W_In[row().box];
    box->setFocus();
    box->clear();
    // Typed key by key, so that what the box itself does with keystrokes is part of the test.
    orvtest::typeText(box, QString::fromUtf8(row().typed));
    press(box, Qt::Key_Insert);
    // The column name is put into the text because a bound parameter can stand for a value but not
    // for a name; it comes from the case table above.
    const QStringList stored = column(
        Sql(QStringLiteral("SELECT %1 FROM medi WHERE code_t = ? AND ymd_t = ?").arg(QLatin1String(row().column)),
            {"B200", "20050901"}),
        row().column);
    if (row().stored) {
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(stored, QStringList{QString::fromLatin1(row().stored)});
        return;
    }
    // Waits for the refusal to be shown before the boxes are counted.
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u(row().named) + u("에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_EQ(msgs->shown().at(0).title, u("입력 확인"));
    EXPECT_TRUE(stored.isEmpty()) << "nothing stored";
    EXPECT_EQ(box->text(), QString::fromUtf8(row().typed)) << "the box stays as typed";
    EXPECT_TRUE(orvtest::focusComesTo(box));
    EXPECT_EQ(d.Text_W_In[3]->text(), u("타이레놀")) << "the screen stays";
}

ORV_DB_CASE_TEST_SUITE(MediWindowNumbers, kMediNumbers);

// The dose grid refuses an unreadable dose when Enter ends the edit, and a
// save refuses what went into a cell another way, with the cursor put there.
TEST_P(MediWindow, DoseGridRefusesWhatItCannotRead)
{
    frm_W_Data_Medi &d = open();
    enterCode(QStringLiteral("A100"));
    // A new start date, so that a save let through by mistake would show up as a third version.
    d.DateCombo_W_In->setDate(QDate(2005, 9, 1));
    SpreadView *grid = d.view("Sp_W_In");
    // "e300" is digits and an exponent mark with nothing in front, which is not read as a dose.
    orvtest::typeIntoCell(grid, 1, 2, QStringLiteral("e300"));
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("1일투약에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_TRUE(grid->editing()) << "the editor stays open with the text typed";
    EXPECT_EQ(d.Sp_W_In->text(1, 2), QStringLiteral("1")) << "the cell keeps its dose";
    // While a cell is being edited, its editor is the index widget of the current cell. Finding it
    // with the typed text shows that the refusal did not close it.
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("e300"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid->editing());
    EXPECT_EQ(d.Sp_W_In->text(1, 2), QStringLiteral("2.5")) << "a readable dose ends the edit";

    // Written straight into the cell with no editor, so the check at the end of an edit does not
    // see it and the one made on saving has to catch it.
    d.Sp_W_In->setText(2, 3, QStringLiteral("-5"));
    msgs->clear();
    press(d.Text_W_In[3], Qt::Key_Insert);
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("투여일수에는"))) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(versions(QStringLiteral("A100")), (QStringList{"20050101", "20050801"})) << "nothing saved";
    // Model index (1, 2) is text(2, 3) of the spread, the cell that was given -5.
    EXPECT_EQ(grid->currentIndex(), d.Sp_W_In->index(1, 2)) << "the cursor on the refused cell";
    EXPECT_EQ(d.Sp_W_In->text(2, 3), QStringLiteral("-5"));
}

ORV_DB_TEST_SUITE(MediWindow);

// The order matters: the test turns the value into an index into its keys array, so a new entry
// belongs at the same place in both.
enum class DoseEnd { Enter, Tab, SaveKey, DeleteKey };

// A refused dose and the key with which the clerk tries to leave it.
struct DoseRefusal {
    const char *name;
    const char *typed;
    DoseEnd end;
};

// Four kinds of text that are no dose (nan, a number beyond double, a negative one, a word) are
// each ended by Enter, Tab and the save key. Two of them are also ended by the delete key, which
// must neither delete the version nor drop the edit.
const DoseRefusal kDoseRefusals[] = {
    {"nan_by_enter", "nan", DoseEnd::Enter},           {"nan_by_tab", "nan", DoseEnd::Tab},
    {"nan_by_save_key", "nan", DoseEnd::SaveKey},      {"beyond_double_by_enter", "1e999", DoseEnd::Enter},
    {"beyond_double_by_tab", "1e999", DoseEnd::Tab},   {"beyond_double_by_save_key", "1e999", DoseEnd::SaveKey},
    {"negative_by_enter", "-5", DoseEnd::Enter},       {"negative_by_tab", "-5", DoseEnd::Tab},
    {"negative_by_save_key", "-5", DoseEnd::SaveKey},  {"word_by_enter", "abc", DoseEnd::Enter},
    {"word_by_tab", "abc", DoseEnd::Tab},              {"word_by_save_key", "abc", DoseEnd::SaveKey},
    {"nan_by_delete_key", "nan", DoseEnd::DeleteKey},  {"negative_by_delete_key", "-5", DoseEnd::DeleteKey},
};

class MediDoseRefusals : public MediWindowFixture<DbCaseTest<DoseRefusal>>
{
};

// A dose the grid refuses, however the edit ends (Ins saves, F12 deletes):
// told once in a real box, the window goes on, the dose stays in its
// editor, the cell keeps the stored dose and nothing is stored or deleted.
TEST_P(MediDoseRefusals, StayInTheirEditorAndNothingIsStored)
{
    // A real modal box takes the focus from the editor and gives it back, which the recorded
    // messages used elsewhere would not show.
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    // Read before anything is typed, to compare with the table at the end.
    const QStringList dosesBefore = storedDoses();
    frm_W_Data_Medi &d = open();
    enterCode(QStringLiteral("A100"));
    d.DateCombo_W_In->setDate(QDate(2005, 9, 1));
    SpreadView *grid = d.view("Sp_W_In");
    d.activateWindow();
    // Focus checks mean something only in the active window, so the test stops here if it does not
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    grid->setFocus();
    grid->setCurrentIndex(d.Sp_W_In->index(0, 1));
    // F2 opens the editor on the current cell, the dose of the first band.
    QTest::keyClick(grid, Qt::Key_F2);
    // The guarded pointer turns null if the editor is destroyed, so a later check fails cleanly
    // and does not touch a dead widget.
    const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(row().typed));
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Insert, Qt::Key_F12};
    // The enum's value picks the key: DoseEnd::SaveKey is 2, hence Insert.
    const Qt::Key key = keys[static_cast<int>(row().end)];

    QTest::keyClick(editor, key);

    ASSERT_TRUE(orvtest::boxesShown(boxes));
    ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
    // One refusal told once: the key press and the loss of focus to the box must not each report
    // it. value(0) gives an empty string when there is no text, so the next check fails without
    // going out of range.
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts().value(0).startsWith(u("1일투약에는"))) << boxes.texts().value(0).toStdString();
    EXPECT_EQ(boxes.tookTheFocus, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(editor->text(), QString::fromLatin1(row().typed)) << "the editor keeps what was typed";
    EXPECT_EQ(d.Sp_W_In->text(1, 2), QStringLiteral("1")) << "the cell keeps its dose";
    // The date was moved to 20050901, so a save would have added a version and a delete might have
    // removed one; both versions are still there.
    EXPECT_EQ(versions(QStringLiteral("A100")), (QStringList{"20050101", "20050801"})) << "nothing saved";
    EXPECT_EQ(storedDoses(), dosesBefore);
}

ORV_DB_CASE_TEST_SUITE(MediDoseRefusals, kDoseRefusals);

// A dose typed into a band's editor and left there as the window goes: by
// Esc, which closes it (its "종  료 (Esc)"), or by the title bar's close,
// whose question is answered Yes. The refused word, the readable number, and
// the word whose refusal Enter has asked for but not yet told.
enum class MediGoes { Esc, TitleBarClose };

struct EscapedDose {
    const char *name;
    const char *typed;
    // Enter is pressed before leaving, so the refusal has been asked for but may not have been
    // shown when the window goes.
    bool enterFirst;
    MediGoes leave = MediGoes::Esc;
};

// Leaving has to discard a readable dose just like an unreadable one: the 8 would be valid, yet it
// must not reach the cell or the table.
const EscapedDose kEscapedDoses[] = {
    {"word", "abc", false},
    {"number", "8", false},
    {"word_entered", "abc", true},
    {"number_title_bar_close", "8", false, MediGoes::TitleBarClose},
    {"word_title_bar_close", "abc", false, MediGoes::TitleBarClose},
};

class MediEscapedDoses : public MediWindowFixture<DbCaseTest<EscapedDose>>
{
};

// The window goes with no edit: shown again it has no editor open and
// tells nothing, the band shows its stored dose, and "저  장 (Ins)" stores
// the version as it was loaded, nothing of what was typed.
TEST_P(MediEscapedDoses, LeaveNothingToTheWindowShownAgain)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    const QStringList dosesBefore = storedDoses();
    // Opens the window and loads A100 as well, so w may be used once the editor is known to exist.
    const QPointer<QLineEdit> editor = typeIntoFirstBand(QString::fromLatin1(row().typed));
    ASSERT_TRUE(editor);
    frm_W_Data_Medi &d = *w;
    SpreadView *grid = d.view("Sp_W_In");
    if (row().enterFirst)
        QTest::keyClick(editor, Qt::Key_Return);
    // Messages expected over the whole test: none after Esc, and the closing question after the
    // title bar's close. A refusal shown late would make the lists differ.
    QStringList asked;
    if (row().leave == MediGoes::TitleBarClose) {
        // Queued before the click, as the question is answered before the click returns.
        boxes.answer(Msg::Yes);
        asked << u("Orv Sql 약품,수가 등록를 종료합니다.");
    }

    if (row().leave == MediGoes::Esc)
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        QTest::mouseClick(d.Ribbon_W_HeadCom[2], Qt::LeftButton);

    ASSERT_FALSE(d.isVisible()) << "the window closed";
    EXPECT_FALSE(grid->editing()) << "the edit went with the window";
    // Shows the same window again; d and grid stay in use after this call, so the window must not
    // be built anew.
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Lets work queued by the abandoned edit run now. A refusal still pending from before the
    // close would appear here and be caught by the comparison with asked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->editing()) << "shown again without the edit";
    EXPECT_EQ(d.Sp_W_In->text(1, 2), QStringLiteral("1")) << "the band's stored dose";
    EXPECT_EQ(boxes.texts(), asked);
    EXPECT_EQ(d.Text_W_In[3]->text(), u("아스피린정")) << "the version still on the screen";

    // Saves the reloaded screen under its own start date. If the typed dose had slipped into the
    // grid, the comparison of stored doses at the end would show it.
    press(d.Text_W_In[3], Qt::Key_Insert);

    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), asked);
    EXPECT_TRUE(d.Text_W_In[3]->text().isEmpty()) << "saved, and the screen cleared";
    EXPECT_EQ(storedDoses(), dosesBefore);
}

ORV_DB_CASE_TEST_SUITE(MediEscapedDoses, kEscapedDoses);

using MediClosing = MediWindowFixture<DbTest>;

// The title bar's "X" clicked while "8" is typed into a band's editor, its
// question answered 아니오: the window is as it was, the editor open with
// what was typed and the cursor in it, the band its stored dose, nothing
// stored.
TEST_P(MediClosing, NoToTheTitleBarsCloseKeepsTheTypedDose)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    const QStringList dosesBefore = storedDoses();
    const QPointer<QLineEdit> editor = typeIntoFirstBand(QStringLiteral("8"));
    ASSERT_TRUE(editor);
    frm_W_Data_Medi &d = *w;
    SpreadView *grid = d.view("Sp_W_In");
    // The box gives this answer as soon as the question appears, so it is set before the click.
    boxes.answer(Msg::No);

    QTest::mouseClick(d.Ribbon_W_HeadCom[2], Qt::LeftButton);

    ASSERT_TRUE(orvtest::boxesShown(boxes));
    EXPECT_EQ(boxes.texts(), QStringList{u("Orv Sql 약품,수가 등록를 종료합니다.")});
    EXPECT_TRUE(d.isVisible());
    // Checked again after the click, since the guarded pointer would be null if the close had
    // taken the editor with it.
    ASSERT_TRUE(editor) << "the editor still open";
    ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(editor->text(), QStringLiteral("8"));
    // The typed 8 is still in the editor alone; the cell has not taken it over.
    EXPECT_EQ(d.Sp_W_In->text(1, 2), QStringLiteral("1")) << "the band's stored dose";
    EXPECT_EQ(storedDoses(), dosesBefore);
}

ORV_DB_TEST_SUITE(MediClosing);

} // namespace
