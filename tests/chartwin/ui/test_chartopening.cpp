/*
 * Exercises the opening of a patient in the chart window, by chart number, waiting list, visit
 * tree or calendar, and what follows from it. The fixture's chart 100 has a visit on 2005-06-10;
 * tests add further visits or patients with SQL and then drive the window's handlers or send real
 * mouse and key events. Outcomes are checked in the widgets, in screen(), in shared records such
 * as ChartRec() and Bank_New(), in the tables and in a capture file. Two tests also bind a local
 * UDP socket to read what is sent to the waiting-room display. User options and setup values are
 * process-wide state, so they are set before the opening that reads them.
 */
#include "chart/support/chartdb.h"
#include "chart/support/openingfixture.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/modalbox.h"

#include "app/base/publicstate.h"
#include "app/organiser/subfunction_holidays.h"
#include "billing/billingschema.h"
#include "examdesks/examdesksschema.h"
#include "app/text/cp949.h"
#include "app/ui/spreadview.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chartwin/opening/patientopening.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUdpSocket>

#include <memory>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;

using orvtest::u;

namespace {

class ChartOpening : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the database and may skip the test.
        orvtest::OpenedPatientWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before going on.
        if (IsSkipped())
            return;
        // A file left by an earlier test would satisfy or spoil the checks on whether this opening
        // wrote one.
        QFile::remove(orv::chartwin::Opening::captureFile());
    }
    // Administration loads in two steps: Enter in the number box, then Enter in the date box. 13
    // is the key code of Enter.
    void openAdmin(ChartWindow &w, const QString &chartNo = QStringLiteral("100"))
    {
        w.chartNumberFocused();
        w.Mask_W_In[0]->setText(chartNo);
        w.Mask_W_In_KeyDown(0, 13);
        w.Mask_W_In[1]->setText(QStringLiteral("20050610"));
        w.Mask_W_In_KeyDown(1, 13);
    }
    // The complete window title for chart 100, compared exactly in both variants.
    const QString caption = u("OrvSql User : 김의사 | [홍길동] 기호(J2조합2) 증번호(222) Tel(02-123) Addr(12345)서울 1번지");
};

} // namespace

TEST_P(ChartOpening, ADateWithoutAChartTakesTheVisitKind)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    w.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    w.chartNumberFocused();
    // The date is set and shown before the number is entered, as Enter in the number box opens the
    // chart for the date on the screen.
    w.screen().DateCombo_W_Slip = QStringLiteral("20050612");
    w.showScreen();
    w.Mask_W_In[0]->setText(QStringLiteral("100"));
    w.Mask_W_In_KeyDown(0, 13);
    EXPECT_EQ(w.screen().Sp_W_Slip.text(1, 2), u("2005-06-12(공휴)")) << "a Sunday";
    // The fixture's visit is on Friday 2005-06-10 and the new date is Sunday 2005-06-12, so both
    // the gap and the holiday decide which entry is chosen.
    EXPECT_EQ(w.screen().Combo_W_Slip.at(1), 6) << "a return visit on a holiday, two days after the last";
}

TEST_P(ChartOpening, DoctorsChartOpensThePatient)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    // A leftover from a previous patient: opening a chart must reset it to 0, which is checked
    // below.
    orv::chart::Bank_New().No_I = 5;

    enterChartNumber(w);

    EXPECT_EQ(w.windowTitle(), caption);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(w.screen().Sp_W_Slip.text(1, 2), QStringLiteral("2005-06-10"));
    EXPECT_EQ(w.screen().Sp_W_Slip.text(3, 1), QStringLiteral("++A100~"));
    EXPECT_EQ(w.screen().Sp_W_Slip.text(1, 3), QString()) << "no chronic-disease codes, no counts";
    EXPECT_EQ(w.Text_W_In[1]->text(), u("환자메모"));
    EXPECT_TRUE(w.Text_W_OldMemo->toPlainText().startsWith(QStringLiteral("[ 2005-06-10 ] --------------------")));
    EXPECT_TRUE(w.menuActions.value(QStringLiteral("Menu_W_Insert_L"))->isEnabled());
    EXPECT_TRUE(w.Toolbar_W_Command->isEnabled());
    EXPECT_FALSE(w.Panel_W_Kwa->isEnabled());
    // The room menu counts from 0, so room 3 is entry 2.
    EXPECT_TRUE(w.Menu_W_DegiSilSel_S.at(2)->isChecked()) << "the visit's room 3";
    EXPECT_EQ(w.Panel_W_Chart.value(12)->text(), u("외래입원"));
    EXPECT_EQ(orv::chart::Bank_New().No_I, 0);
    QFile f(orv::chartwin::Opening::captureFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The capture file holds the chart number and the name, each ended by CR LF, with the name in
    // code page 949 and not UTF-8. Reading it in binary mode keeps the line ends visible to the
    // comparison.
    EXPECT_EQ(f.readAll(), QByteArray("100\r\n") + Cp949::encode(u("홍길동")) + "\r\n");
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
    orvtest::fillScreen(w, QSize(1600, 1000));
    orvtest::chartShot(&w, "chart-main-open.png");
}

TEST_P(ChartOpening, AdministrationChartOpensByChartNumberThenDate)
{
    ChartWindow &w = open(ChartVariant::Administration);

    openAdmin(w);

    EXPECT_EQ(w.windowTitle(), caption);
    EXPECT_EQ(w.Panel_W_Inf[4]->text(), QStringLiteral("15,000"));
    EXPECT_EQ(w.screen().Sp_W_Slip.text(5, 1), QStringLiteral("B200"));
    EXPECT_TRUE(w.menuActions.value(QStringLiteral("Menu_W_Insert_L"))->isEnabled());
    // Only the doctor's opening writes the capture file; this variant must leave it absent.
    EXPECT_FALSE(QFile::exists(orv::chartwin::Opening::captureFile()));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(ChartOpening, ChartNumberWithoutPatientOpensNothing)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    const QString before = w.windowTitle();

    // An unknown number is passed over silently: the title stays, no message appears and no
    // capture file is written, yet the menu and toolbar remain usable.
    enterChartNumber(w, QStringLiteral("999"));

    EXPECT_EQ(w.windowTitle(), before);
    EXPECT_TRUE(w.Panel_W_Inf[0]->text().isEmpty());
    EXPECT_TRUE(w.menuActions.value(QStringLiteral("Menu_W_Insert_L"))->isEnabled());
    EXPECT_TRUE(w.Toolbar_W_Command->isEnabled());
    EXPECT_FALSE(QFile::exists(orv::chartwin::Opening::captureFile()));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ChartOpening, BlankChartNumberOrOtherKeysDoNothing)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    w.Mask_W_In[0]->setText(QStringLiteral("100"));
    // 9 is the Tab key; a valid number is in the box, so only the key can be the reason that
    // nothing opens.
    w.Mask_W_In_KeyDown(0, 9);
    EXPECT_TRUE(w.Panel_W_Inf[0]->text().isEmpty());
    w.Mask_W_In[0]->setText(QStringLiteral("  "));
    // Now the key is Enter but the number is only spaces, which counts as blank.
    w.Mask_W_In_KeyDown(0, 13);
    EXPECT_TRUE(w.Panel_W_Inf[0]->text().isEmpty());
}

TEST_P(ChartOpening, CountsAndCursorByTheUserOptions)
{
    struct CursorRow {
        short start;
        const char *grid;
        int col, row;
    };
    // Start option 1 puts the cursor in the slip grid at column 2, row 2; option 2 in Sp_W_Dis at
    // column 1, row 1; option 0 in the slip grid at column 1, row 2.
    const CursorRow rows[] = {{1, "slip", 2, 2}, {2, "dis", 1, 1}, {0, "slip", 1, 2}};
    ChartWindow &w = open(ChartVariant::Doctor);
    Setup_Rec().User.Cho_PTCount_B = true;
    for (const CursorRow &r : rows) {
        // Changed with the window already open: the option is read at each opening of a patient,
        // so entering the same number again places the cursor anew.
        Setup_Rec().User.Cho_StartPosition_I = r.start;
        enterChartNumber(w);
        // Wrapped in QLatin1String to compare the text; comparing the const char pointers would
        // compare addresses.
        const SpreadModel &g = QLatin1String(r.grid) == QLatin1String("slip") ? w.screen().Sp_W_Slip : w.screen().Sp_W_Dis;
        EXPECT_EQ(g.activeCol(), r.col) << r.start;
        EXPECT_EQ(g.activeRow(), r.row) << r.start;
        EXPECT_EQ(w.screen().Sp_W_Slip.text(1, 5), QStringLiteral("PT:0"));
    }
}

TEST_P(ChartOpening, ChronicCountsOfTheYearAndMonth)
{
    // The counts appear only when chronic-disease codes are set up; without them the cell stays
    // empty, as the doctor's opening test checks.
    Setup_Rec().Kwa(1).Jin.ManSungCode_T = QStringLiteral("I10");
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, sw_etc5_i) "
             "VALUES ('100', '20050301', 1, 1, 1, 1)"));
    ChartWindow &w = open(ChartVariant::Doctor);

    enterChartNumber(w);
    // The count reads year/month. The visit of March 1 falls in 2005 but not in June, giving 1/0;
    // the one of June 2 added below raises both, giving 2/1.
    EXPECT_EQ(w.screen().Sp_W_Slip.text(1, 3), QStringLiteral("1/0"));

    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, sw_etc5_i) "
             "VALUES ('100', '20050602', 1, 1, 1, 1)"));
    enterChartNumber(w);
    EXPECT_EQ(w.screen().Sp_W_Slip.text(1, 3), QStringLiteral("2/1"));
}

TEST_P(ChartOpening, PatientMemosStoredOnLeavingTheBox)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);
    // The outer spaces must be trimmed, and the apostrophe must reach the table unchanged instead
    // of ending an SQL string.
    w.Text_W_In[1]->setText(QStringLiteral(" it's new "));

    w.memoLostFocus(1);

    EXPECT_EQ(w.Text_W_In[1]->text(), QStringLiteral("it's new"));
    EXPECT_EQ(orvtest::rows(Sql("SELECT memo_t FROM person WHERE chartno_t = '100'")).value(0), QStringLiteral("it's new"));
    // Box 1 belongs to memo_t alone; the other memo of the same person row must keep its value.
    EXPECT_EQ(orvtest::rows(Sql("SELECT memosend_t FROM person WHERE chartno_t = '100'")).value(0), u("전달메모"));
}

// Esc in a memo box asks to close the chart; the box of that question
// takes the focus, which is no leaving of the memo box: Cancel stores
// nothing. Leaving the box for another one of the window stores it.
TEST_P(ChartOpening, PatientMemoIsNotStoredByTheEscQuestion)
{
    auto boxes = std::make_unique<orvtest::ModalBox>();
    // Kept under its own type beside msgs, because tookTheFocus is read from ModalBox below. Both
    // pointers are taken before the move hands the ownership to Msg.
    orvtest::ModalBox *box = boxes.get();
    msgs = box;
    Msg::install(std::move(boxes));
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);
    const QStringList before = orvtest::rows(Sql("SELECT memo_t FROM person WHERE chartno_t = '100'"));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit *memo = w.Text_W_In[1];
    memo->setFocus(Qt::MouseFocusReason);
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("typed"));
    msgs->answer(Msg::Cancel);

    QTest::keyClick(memo, Qt::Key_Escape);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !msgs->shown().isEmpty(); }, 5000));
    EXPECT_EQ(msgs->texts(), QStringList{u("챠트를 종료합니다.")});
    // Proves that the question really took the focus from the memo box; otherwise the unchanged
    // memo would say nothing about the focus rule.
    EXPECT_EQ(box->tookTheFocus, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(orvtest::rows(Sql("SELECT memo_t FROM person WHERE chartno_t = '100'")), before);

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Real clicks move the focus into the memo and on to another box of the same window, so the
    // store comes from the focus change and not from a direct call of memoLostFocus().
    QTest::mouseClick(memo, Qt::LeftButton);
    ASSERT_TRUE(memo->hasFocus());
    QTest::mouseClick(w.Text_W_In[0], Qt::LeftButton);
    EXPECT_EQ(orvtest::rows(Sql("SELECT memo_t FROM person WHERE chartno_t = '100'")), QStringList{u("typed")});
    delete &w;
}

TEST_P(ChartOpening, WaitingListTabsDeleteAndRoomTransfer)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    EXPECT_EQ(w.Tab_W_DegiList->tabText(0), u("전1"));
    EXPECT_EQ(w.Tab_W_DegiList->tabText(1), u("대1"));
    ASSERT_EQ(w.screen().Sp_W_Degi.MaxRows(), 1);

    w.degiOpenRow(1);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    // The transfer writes the room to the visit and moves the menu's check mark from entry 2 (room
    // 3) to entry 4 (room 5).
    w.degiRoomTransfer(5);
    EXPECT_EQ(orvtest::rows(Sql("SELECT sil_i FROM list WHERE chartno_t = '100'")).value(0), QStringLiteral("5"));
    EXPECT_TRUE(w.Menu_W_DegiSilSel_S.at(4)->isChecked());
    EXPECT_FALSE(w.Menu_W_DegiSilSel_S.at(2)->isChecked());

    auto *view = w.grids.value(QStringLiteral("Sp_W_Degi"));
    view->setCurrentIndex(view->model()->index(0, 0));
    // First refused: the visit keeps sw_degi_i 1, and the refresh timer must be running again
    // after the question.
    msgs->answer(Msg::No);
    w.menuClicked(QStringLiteral("Menu_W_DegiDel_L"));
    EXPECT_EQ(orvtest::rows(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '100'")).value(0), QStringLiteral("1"));
    EXPECT_TRUE(w.Timer1->isActive());
    // The row is made current again before the second try, since the deletion acts on the list's
    // current row.
    view->setCurrentIndex(view->model()->index(0, 0));
    msgs->answer(Msg::Yes);
    w.menuClicked(QStringLiteral("Menu_W_DegiDel_L"));
    // Index 1 is the second question; the refused one is at index 0.
    EXPECT_EQ(msgs->texts().value(1), u("환자 홍길동을(를) 대기자에서 삭제합니다."));
    EXPECT_EQ(msgs->titles().value(1), u("대기자삭제"));
    // Deleting from the waiting list keeps the visit row and only changes its state from 1 to 3.
    // The row leaves the grid, and the tab's count drops from 1 to 0.
    EXPECT_EQ(orvtest::rows(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '100'")).value(0), QStringLiteral("3"));
    EXPECT_EQ(w.screen().Sp_W_Degi.MaxRows(), 0);
    EXPECT_EQ(w.Tab_W_DegiList->tabText(1), u("대0"));
}

TEST_P(ChartOpening, CallAndListReachTheDisplay)
{
    QUdpSocket display;
    // Port 0 lets the system choose a free port, which is then handed to the window as its display
    // port.
    ASSERT_TRUE(display.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    Setup_Rec().Kwa(1).Jin.Call_IP_Addr1_T = QStringLiteral("127.0.0.1");
    ChartWindow &w = open(ChartVariant::Doctor);
    w.displayPort = display.localPort();
    w.ComBo_W_Degi[1]->setCurrentIndex(3);
    w.WaitingList_Load();
    ASSERT_EQ(w.screen().Sp_W_Degi.MaxRows(), 1) << "room 3 lists the visit";

    w.degiOpenRow(1);

    QStringList got;
    // Waits up to two seconds for each datagram until two have come, then 50 ms more, so that a
    // surplus one would be caught by the size check.
    while (display.hasPendingDatagrams() || display.waitForReadyRead(got.size() < 2 ? 2000 : 50)) {
        QByteArray d(int(display.pendingDatagramSize()), '\0');
        display.readDatagram(d.data(), d.size());
        got << Cp949::decode(d);
    }
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got.at(0).contains(QStringLiteral("^List>"))) << got.at(0).toStdString();
    EXPECT_TRUE(got.at(1).contains(QStringLiteral("^Call^100^") + u("홍길동"))) << got.at(1).toStdString();
}

// The doctor opens 김영희 from row 2 of "전"; her visit's laboratory order,
// sent from another workstation, sorts her to the end of the list at the
// next read. She stays the current row there, and Enter in the list opens
// her, not the patient who took row 2. A list read again under the
// double click calls the patient opened, wherever the list now has him.
// Taken off the list elsewhere, she leaves no row current: Enter opens
// nobody and "대기자 삭제" asks about nobody.
TEST_P(ChartOpening, TheWaitingListReadAgainKeepsThePatientOpenedCurrent)
{
    auto boxes = std::make_unique<orvtest::ModalBox>();
    msgs = boxes.get();
    Msg::install(std::move(boxes));
    // Three more patients waiting after 홍길동 (09:00), in department 1, room 3.
    const char *const patients[][3] = {{"200", "김영희", "09:10"}, {"300", "박철수", "09:20"}, {"400", "이민수", "09:30"}};
    for (const auto &p : patients) {
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, '9001012234567')",
                 {QLatin1String(p[0]), QString::fromUtf8(p[1])}));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, sw_degi_i, timejubsu_t) "
                 "VALUES (?, '20050610', 1, 1, 3, ?, 1, ?)",
                 {QLatin1String(p[0]), QString::fromUtf8(p[1]), QLatin1String(p[2])}));
    }
    QUdpSocket display;
    ASSERT_TRUE(display.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    Setup_Rec().Kwa(1).Jin.Call_IP_Addr1_T = QStringLiteral("127.0.0.1");
    ChartWindow &w = open(ChartVariant::Doctor);
    w.displayPort = display.localPort();
    w.Tab_W_DegiList->setCurrentIndex(0);
    SpreadView *list = w.grids.value(QStringLiteral("Sp_W_Degi"));
    // Column 7 of the waiting grid holds the chart number, so this returns the patients in the
    // order shown.
    const auto listed = [&w] {
        QStringList out;
        for (int r = 1; r <= w.screen().Sp_W_Degi.MaxRows(); ++r)
            out << w.screen().Sp_W_Degi.text(r, 7).trimmed();
        return out;
    };
    ASSERT_EQ(listed(), QStringList({"100", "200", "300", "400"}));

    // 홍길동's laboratory order, sent meanwhile, is not on the screen yet.
    orvtest::execElsewhere(db, {Sql("UPDATE list SET SW_Lab_I = 1 WHERE chartno_t = '100'")});
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Computed once from the old layout: row index 1 is 김영희. After the list is read again, the
    // same point lies on chart 300, so looking the patient up by position would pick the wrong
    // one.
    const QPoint row2 = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("김영희"));
    // The order now moves 100 behind the three others, so 200 goes from row 2 to row 1 and the
    // active row has to follow her.
    ASSERT_EQ(listed(), QStringList({"200", "300", "400", "100"})) << "read again as she was opened";
    EXPECT_EQ(w.screen().Sp_W_Degi.activeRow(), 1);
    QStringList got;
    while (display.hasPendingDatagrams() || display.waitForReadyRead(got.isEmpty() ? 2000 : 50)) {
        QByteArray d(int(display.pendingDatagramSize()), '\0');
        display.readDatagram(d.data(), d.size());
        got << Cp949::decode(d);
    }
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got.at(0).contains(QStringLiteral("^Call^200^") + u("김영희"))) << got.at(0).toStdString();

    orvtest::execElsewhere(db, {Sql("UPDATE list SET SW_Lab_I = 1 WHERE chartno_t = '200'")});
    // The flag makes the timer handler read the list again; calling the handler directly avoids
    // waiting for the interval.
    PublicState::JubSu_Refresh_B = true;
    w.Timer1_Timer();
    ASSERT_EQ(listed(), QStringList({"300", "400", "100", "200"}));
    // Row 4 in the grid's count from 1 is index 3 in the view's count from 0; the model and the
    // view must agree, as Enter acts on the current row.
    EXPECT_EQ(w.screen().Sp_W_Degi.activeRow(), 4);
    EXPECT_EQ(list->currentIndex().row(), 3) << "the screen shows her row";
    list->setFocus();
    // Emptied so that the name can only come back through the opening that Enter causes.
    w.Panel_W_Inf[0]->clear();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("김영희")) << "Enter opens the patient picked";

    orvtest::execElsewhere(db, {Sql("DELETE FROM list WHERE chartno_t = '200'")});
    PublicState::JubSu_Refresh_B = true;
    w.Timer1_Timer();
    ASSERT_EQ(listed(), QStringList({"300", "400", "100"}));
    // 0 means that no row is active. Falling back to a neighbouring row would let Enter or the
    // delete command act on a different patient.
    EXPECT_EQ(w.screen().Sp_W_Degi.activeRowInGrid(), 0);
    EXPECT_FALSE(list->currentIndex().isValid());
    w.Panel_W_Inf[0]->clear();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), QString()) << "nobody opened";
    // Drops earlier messages, so the check below speaks only of the delete command.
    msgs->clear();
    w.menuClicked(QStringLiteral("Menu_W_DegiDel_L"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

TEST_P(ChartOpening, VisitTreeCalendarAndDayListOpen)
{
    // A second visit in the same month, on June 2, so the tree has one year with one month and two
    // days under it.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, bunchojejin_i, price_s_tot_s, sil_i) "
             "VALUES ('100', '20050602', 1, 2, 8, 1, 9000, 1)"));
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);

    ASSERT_EQ(w.Tree_W_List->topLevelItemCount(), 1);
    QTreeWidgetItem *year = w.Tree_W_List->topLevelItem(0);
    EXPECT_EQ(year->text(0), u("2005 년"));
    ASSERT_EQ(year->childCount(), 1);
    EXPECT_TRUE(year->child(0)->isExpanded());
    EXPECT_EQ(year->child(0)->childCount(), 2);
    // The days run from the latest to the earliest, so child 1 is June 2 and child 0 is June 10.
    EXPECT_TRUE(year->child(0)->child(1)->text(0).startsWith(QStringLiteral("02(1,1)")));
    int col = 0, row = 0;
    // Fills in the column first and then the row, while text() takes the row first.
    ASSERT_TRUE(Class_W_SubFunction::Calender_Day_Cell(w.screen().Sp_W_Cal, 2, col, row));
    EXPECT_EQ(w.screen().Sp_W_Cal.text(row, col), QStringLiteral("02") + u("초"));

    // The item carries the key of its visit in its user data; the visible label is not parsed.
    w.treeOpen(year->child(0)->child(1)->data(0, Qt::UserRole).toString());

    EXPECT_EQ(w.screen().DateCombo_W_Slip, QStringLiteral("20050602"));
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 2) << "class 8 is an inpatient class";
    EXPECT_EQ(ChartRec().List.Ymd_t, QStringLiteral("20050602"));
    EXPECT_EQ(ChartRec().List.IpWe_I, 2);

    // The same day reached through its calendar cell must lead to the same visit as the tree.
    w.calendarDoubleClick(col, row);
    EXPECT_EQ(ChartRec().List.Ymd_t, QStringLiteral("20050602"));
}

TEST_P(ChartOpening, CountsBox)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    w.patientCountsBox();
    EXPECT_EQ(msgs->titles().value(0), u("등록 환자 정보"));
    // The fixture registers a single patient, who is not counted as new on 2005-06-10.
    EXPECT_EQ(msgs->texts().value(0), u("총등록환자수 : 1명\n\n당일  신환수 : 0명(2005-06-10)"));
}

ORV_DB_TEST_SUITE(ChartOpening);
