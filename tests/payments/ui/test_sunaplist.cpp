/*
 * Drives the payment list window against a test database and checks access, hidden columns,
 * defaults, a handed-over patient, loading, switches, printing and unloading. A test first writes
 * what the window reads while opening (settings, files, rows), then calls open(), which returns
 * the shown window; rows added later tell a fresh load from a kept list. Grid models count rows
 * and columns from 1, with row 0 for headings, while the views and index() count from 0. Messages
 * and print jobs pile up in msgs and printerNames, so the tests clear or count them between steps.
 */
#include "payments/ui/sunaplistfixture.h"

#include "app/ui/spreadview.h"
#include "payments/ui/sunaplist/departmentroomtabs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {
using SuNapListWindow = orvtest::SuNapListDb<DbTest>;
} // namespace

// The window is built directly instead of through open(), because both ways of showing it are
// judged: exec() must return Rejected and show() must leave it hidden, with one message for each
// attempt.
TEST_P(SuNapListWindow, RefusedWithoutPaymentLevel)
{
    Pass().Pass_Sunap_I = 0;
    frm_W_SuNapList w;
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(msgs->texts(), QStringList{u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요")});
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});
    EXPECT_FALSE(w.isVisible());
    // Without this the second title would be appended to the first, and the check after show()
    // could not tell whether the refusal was given again.
    msgs->clear();
    w.show();
    EXPECT_FALSE(w.isVisible()) << "shown modeless by any window";
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});
}

// The hide flags of a grid's file hide its columns; with the totals hidden
// the totals rows are still written.
TEST_P(SuNapListWindow, HiddenColumnsAndHiddenTotals)
{
    const QString folder = home->path() + QStringLiteral("/ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile flags(folder + QStringLiteral("/Sp_W_Bank.txt"));
    ASSERT_TRUE(flags.open(QIODevice::WriteOnly));
    flags.write("0\n1\n0\n");
    flags.close();
    Setup_Rec().User.JubSu_SunapSumHide_B = true;
    visit("7", "20050615", "09:00:00", 1);
    frm_W_SuNapList &w = open();
    EXPECT_FALSE(w.Bank.columnHidden(1));
    EXPECT_TRUE(w.Bank.columnHidden(2));
    EXPECT_TRUE(w.Sp_W_Bank->isColumnHidden(1));
    // The flag from the file is also kept in grid row 1, in the column that it hides.
    EXPECT_EQ(w.Bank.text(1, 2), QStringLiteral("1"));
    EXPECT_FALSE(w.SuNap.columnHidden(2)) << "no file, all visible";
    // View rows 1 and 2 are model rows 2 and 3. The count of the one visit is still written to
    // model row 2 although nobody sees it.
    EXPECT_TRUE(w.Sp_W_SuNap->isRowHidden(1));
    EXPECT_TRUE(w.Sp_W_SuNap->isRowHidden(2));
    EXPECT_FALSE(w.Sp_W_SuNap->isRowHidden(0));
    EXPECT_EQ(w.SuNap.text(2, 7), QStringLiteral("1"));
    w.Tab_M_Sunap->setCurrentIndex(3);
    // Loading fills the grid anew, which must not bring the totals rows or the flagged column
    // back.
    w.runCommand(0);
    EXPECT_TRUE(w.Sp_W_Bank->isRowHidden(2)) << "after a load too";
    EXPECT_TRUE(w.Sp_W_Bank->isColumnHidden(1));
}

TEST_P(SuNapListWindow, LoadDefaultsAndControls)
{
    // The setting is taken over as an index into the receipt printer combos; 13 is the last index
    // of their 14 items.
    Setup_Rec().User.Printer_YoungSu_I = 13;
    frm_W_SuNapList &w = open();
    EXPECT_EQ(w.windowTitle(), u(" 수납집계현황표"));
    EXPECT_EQ(w.Combo_W_In->currentText(), u("32.외래만"));
    EXPECT_EQ(w.Combo_W_StTime[0]->currentText(), u("18시"));
    EXPECT_EQ(w.Combo_W_StTime[1]->currentText(), u("00분"));
    EXPECT_EQ(w.Combo_W_EdTime[0]->currentText(), u("07시"));
    EXPECT_EQ(w.Combo_W_EdTime[1]->currentText(), u("59분"));
    EXPECT_EQ(w.Combo_W_Nurse->currentText(), u("모두"));
    EXPECT_EQ(w.Combo_W_SuNapChk->currentText(), u("모두"));
    EXPECT_EQ(w.Combo_W_JangBuChk->currentText(), u("삭제 무"));
    for (QComboBox *c : w.Cbo_M_YSPrint) {
        EXPECT_EQ(c->count(), 14);
        EXPECT_EQ(c->currentIndex(), 13);
    }
    EXPECT_EQ(w.Combo_W_Kwa[0]->itemText(0), u("01.내과"));
    EXPECT_EQ(w.Tab_M_Sunap->count(), 4);
    EXPECT_EQ(w.SSActiveTabs1->count(), 4);
    EXPECT_EQ(w.Tab_W_Degi->departments()->tabText(1), u("01내과"));
    EXPECT_EQ(w.Tab_W_Bank->rooms()->count(), 3);
    EXPECT_FALSE(w.switchOn(w.Panel_W_ilBan));
    EXPECT_FALSE(w.Sp_W_YoungSu[2]->isVisibleTo(&w));
    EXPECT_EQ(w.YoungSu[5].text(3, 11), u("외래진료비 계산서ㆍ영수증 (공급자용)"));
    EXPECT_EQ(w.YoungSu[6].MaxCols(), 7);
    // The buttons are looked up by object name, numbers 0 to 15, so a renamed or dropped one fails
    // with its number.
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(w.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_%1").arg(i)), nullptr) << i;
    EXPECT_EQ(w.SuNap.text(0, 1), u("일  자"));
    EXPECT_EQ(w.Bank.text(0, 38), u("승인금액"));
    EXPECT_EQ(w.JangBu.text(0, 24), u("수납자"));
    EXPECT_FALSE(w.Loading_B);

    w.Tab_M_Sunap->setCurrentIndex(1);
    EXPECT_FALSE(w.Ribbon_W_Command[2]->isEnabled()) << "Print is off on the receipt page";
    w.Tab_M_Sunap->setCurrentIndex(3);
    EXPECT_TRUE(w.Ribbon_W_Command[2]->isEnabled());
}

// The handed-over patient fills the search and the visit list of the
// period from 1 January; the hand-over is cleared.
TEST_P(SuNapListWindow, FirstActivationWithAPatient)
{
    // Both visits lie on 1 March, long before the end date of 15 June. Patient 7 is found because
    // the start moves back to 1 January; patient 8 has the same visit and must be left out by the
    // chart number.
    visit("7", "20050301", "10:00:00", 1);
    visit("8", "20050301", "10:00:00", 1);
    Public_Dim().ChartNo_T = QStringLiteral("7");
    Public_Dim().Nm_T = u("홍길동");
    Public_Dim().JuMin_T = QStringLiteral("7001011234567");
    frm_W_SuNapList &w = open();
    EXPECT_EQ(w.Mask_W_In->text(), QStringLiteral("7"));
    EXPECT_EQ(w.Text_W_In->text(), u("홍길동"));
    EXPECT_EQ(w.PersonJuMin_T, QStringLiteral("7001011234567"));
    EXPECT_EQ(w.DateCombo_W_Slip[0]->date(), QDate(2005, 1, 1));
    EXPECT_EQ(w.DateCombo_W_Slip[4]->date(), QDate(2005, 1, 1));
    EXPECT_EQ(w.DateCombo_W_Slip[1]->date(), QDate(2005, 6, 15));
    EXPECT_EQ(listed(w.SuNap, 2), QStringList{"7"});
    EXPECT_TRUE(Public_Dim().ChartNo_T.isEmpty());
}

// Passbook payments open on the register; a hidden window shown again keeps
// its lists and does not load again.
TEST_P(SuNapListWindow, PassbookOpensTheRegisterAndStateIsKept)
{
    // With this setting the window opens on page 3, the register, instead of page 0.
    Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = true;
    payment("7", "20050615", "09:00:00", 1);
    frm_W_SuNapList &w = open();
    EXPECT_EQ(w.Tab_M_Sunap->currentIndex(), 3);
    EXPECT_EQ(listed(w.Bank, 4), QStringList{"7"});
    // Stored after the list was read: if show() loaded again, patient 8 would join the list. The
    // typed x does the same job for the search box.
    payment("8", "20050615", "09:10:00", 1);
    w.Mask_W_In->setText(QStringLiteral("x"));
    w.hide();
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(w.Bank, 4), QStringList{"7"});
    EXPECT_EQ(w.Mask_W_In->text(), QStringLiteral("x"));
}

// "Open" acts on a press only and loads the page's list; tabs reload
// the visit list and the ledger.
TEST_P(SuNapListWindow, OpenByPageAndTabs)
{
    // The payment also gives patient 7 a row in the visit list. Neither it nor the ledger row
    // belongs to room 1, which the room tabs below rely on.
    payment("7", "20050615", "09:00:00", 1, 1, 1, 2);
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, kwa_i, sil_i, timesunap_t, price_ipkum_s)"
             " VALUES (0, '20050615', 1, '7', 1, 2, '09:00:00', 1000)"));
    frm_W_SuNapList &w = open();
    EXPECT_EQ(listed(w.SuNap, 2), QStringList{"7"});
    w.Tab_M_Sunap->setCurrentIndex(3);
    // The button is checkable and click() flips it. Starting pressed it ends released and loads
    // nothing; starting released it ends pressed and loads, after which the window releases it
    // again.
    w.Ribbon_W_Command[0]->setChecked(true);
    w.Ribbon_W_Command[0]->click(); // leaves it released: nothing
    // The three rows are the fixed ones above the data, so a MaxRows() of 3 means an empty list.
    EXPECT_EQ(w.Bank.MaxRows(), 3);
    w.Ribbon_W_Command[0]->click();
    EXPECT_FALSE(w.Ribbon_W_Command[0]->isChecked());
    EXPECT_EQ(listed(w.Bank, 4), QStringList{"7"});
    w.Tab_M_Sunap->setCurrentIndex(2);
    w.Tab_W_JangBu->rooms()->setCurrentIndex(1);
    EXPECT_EQ(w.JangBu.MaxRows(), 3) << "room 1 lists nothing";
    w.Tab_W_JangBu->rooms()->setCurrentIndex(2);
    EXPECT_EQ(listed(w.JangBu, 3), QStringList{"7"});
    // Changing the room reloads the visit list at once, without "Open".
    w.Tab_W_Degi->rooms()->setCurrentIndex(1);
    EXPECT_EQ(w.SuNap.MaxRows(), 3);
}

// Switch panels toggle on a double click; "비급여" changes the visit list.
TEST_P(SuNapListWindow, SwitchPanels)
{
    frm_W_SuNapList &w = open();
    const QPointF centre = QRectF(w.Panel_W_Bi->rect()).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, centre, w.Panel_W_Bi->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Panel_W_Bi, &twice);
    EXPECT_TRUE(frm_W_SuNapList::switchOn(w.Panel_W_Bi));
    // currentFilter() reflects the panels at the time of the call, so no load is needed in
    // between. The general flag stays off, which shows that this panel does not set it.
    EXPECT_TRUE(w.currentFilter(w.Tab_W_Degi).nonCovered);
    EXPECT_FALSE(w.currentFilter(w.Tab_W_Degi).general);
    frm_W_SuNapList::setSwitch(w.Panel_W_Bi, false);
    EXPECT_FALSE(w.currentFilter(w.Tab_W_Degi).nonCovered);
}

// The register and ledger reports print every page with the page count.
TEST_P(SuNapListWindow, ReportsPrintToPdf)
{
    // 120 payments run the register past one page. The temporary byte array lives until payment()
    // returns, so constData() stays valid during the call.
    for (int i = 0; i < 120; ++i)
        payment(QStringLiteral("C%1").arg(i).toLatin1().constData(), "20050615", "09:00:00", 1);
    frm_W_SuNapList &w = open();
    w.Tab_M_Sunap->setCurrentIndex(3);
    w.runCommand(0);
    w.runCommand(2);
    // A report of several pages is one job and leaves one name; the empty name means the default
    // printer.
    ASSERT_EQ(printerNames, QStringList{QString()}) << "the program's default printer";
    EXPECT_GT(printedPages(), 1);
    w.Tab_M_Sunap->setCurrentIndex(2);
    w.runCommand(2);
    EXPECT_EQ(printerNames.size(), 2);
    w.Tab_M_Sunap->setCurrentIndex(1);
    w.runCommand(0);
    w.runCommand(12);
    EXPECT_EQ(printerNames.size(), 2) << "nothing on page 2, nothing for 양식저장";
}

// Check-box cells show the two pictures of the data folder when present.
TEST_P(SuNapListWindow, CheckBoxCellsShowThePictures)
{
    const QString folder = home->path() + QStringLiteral("/background");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Each picture is a single colour, so one pixel from the middle of a cell tells which of them
    // was drawn.
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/checkout.bmp")));
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/checkin.bmp")));
    // Opens the window on the register, so that its grid is visible and laid out when it is
    // grabbed.
    Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = true;
    payment("7", "20050615", "09:00:00", 1, 1, 1, 1, 1);
    frm_W_SuNapList &w = open();
    ASSERT_EQ(w.Tab_M_Sunap->currentIndex(), 3);
    QCoreApplication::processEvents();
    const QImage shown = w.Sp_W_Bank->viewport()->grab().toImage();
    // The grabbed image counts device pixels while visualRect() counts logical ones: at a ratio of
    // 2, a centre of (30, 50) is read at (60, 100).
    const qreal ratio = shown.devicePixelRatio();
    const auto at = [&](int col) {
        // Index row 3 is model row 4, the first payment below the three fixed rows.
        return shown.pixelColor(w.Sp_W_Bank->visualRect(w.Bank.index(3, col - 1)).center() * ratio);
    };
    EXPECT_EQ(at(1), QColor(Qt::red)) << "not deleted";
    EXPECT_EQ(at(2), QColor(Qt::blue)) << "paid";
}

// Esc and "Exit(Esc)" unload the window: shown again it loads afresh; the
// callers' properties reach its members.
TEST_P(SuNapListWindow, EscapeAndExitUnload)
{
    visit("7", "20050615", "09:00:00", 1);
    frm_W_SuNapList &w = open();
    // One property is written by name and read as a member, the next one the other way round, so
    // both directions are covered.
    w.setProperty("CallFromPerson", true);
    EXPECT_TRUE(w.CallFromPerson);
    w.PersonTabindex = 3;
    EXPECT_EQ(w.property("PersonTabindex").toInt(), 3);
    w.Mask_W_In->setText(QStringLiteral("x"));
    w.Tab_M_Sunap->setCurrentIndex(2);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible());
    // Unlike hide(), Esc resets what a caller has set, so the next showing starts without it.
    EXPECT_EQ(w.PersonTabindex, 0);
    // Added while the window is away: its presence in the list afterwards proves that show() read
    // the database again.
    visit("8", "20050615", "09:10:00", 1);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Mask_W_In->text(), QString());
    EXPECT_EQ(w.Tab_M_Sunap->currentIndex(), 0);
    // The same window object loads twice, so the combos must not be filled on top of their old
    // items; 34 would become 68.
    EXPECT_EQ(w.Combo_W_In->count(), 34) << "items once";
    EXPECT_EQ(w.Cbo_M_YSPrint[0]->count(), 14);
    EXPECT_EQ(listed(w.SuNap, 2), (QStringList{"7", "8"}));
    w.runCommand(1);
    EXPECT_FALSE(w.isVisible());
}

ORV_DB_TEST_SUITE(SuNapListWindow);
