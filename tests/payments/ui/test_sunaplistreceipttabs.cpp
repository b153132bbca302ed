/*
 * Checks the receipt pages of the payment list: the ledger lists and their sheets, editing a
 * receipt, simple receipts, certificates, the totals report and the handling of list grids. Ledger
 * list 0 feeds the landscape sheet 5 and list 1 the portrait sheet 6; the certificate is built
 * from the visits in sheet 7. Printer ports are files in the test's home folder, so port output
 * can be read back as bytes, while page output is counted in printerNames and printedPages(). Both
 * counts run on through a test, which makes the order of its steps matter.
 */
#include "payments/ui/sunaplistfixture.h"

#include "app/db/storedstamp.h"
#include "app/text/cp949.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "payments/lists/paymentlistwindow.h"
#include "payments/print/receipttexts.h"
#include "payments/receipts/receiptform.h"
#include "support/celltyping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// A file that cannot be opened reads as empty, so a missing port file fails the comparison instead
// of stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReceiptTabs : public orvtest::SuNapListDb<DbTest>
{
protected:
    // Stores a receipt as one head and one amount line, 12,000 at row 10, column 4. Both carry the
    // same chart number, date and receipt number, which tie the line to its head.
    void receiptRow(const char *chartNo, const char *ymd, int ysNo)
    {
        exec(Sql("INSERT INTO ys_head (chartno_t, ymd_t, kwa_i, ipwe_i, ysno_s, hecha_i, print_i, nm_t)"
                 " VALUES (?, ?, 1, 1, ?, 2, 1, ?)",
                 {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), ysNo, u("홍길동")}));
        exec(Sql("INSERT INTO ys_list (chartno_t, ymd_t, kwa_i, ipwe_i, ysno_s, row_i, col_i, price_s, text_t)"
                 " VALUES (?, ?, 1, 1, ?, 10, 4, 12000, ' ')",
                 {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), ysNo}));
    }
    // Points the user's LPT1 or LPT2 setting at a file and returns its path; any port but 1 means
    // LPT2. A port for which this is not called has no device, which some tests use on purpose.
    QString portFile(int port)
    {
        const QString path = home->path() + QStringLiteral("/lpt%1.txt").arg(port);
        (port == 1 ? Setup_Rec().User.Printer_LPT1_T : Setup_Rec().User.Printer_LPT2_T) = path;
        return path;
    }
    // The landscape receipt (sheet 5) shown, both copies holding amounts
    // that a change of the cell (34, 4) recomputes.
    frm_W_SuNapList &openLandscapeReceipt()
    {
        frm_W_SuNapList &w = open();
        SpreadModel &sheet = w.YoungSu[5];
        // The two copies lie side by side, seven columns apart: the amount at (34, 4) has its twin
        // at (34, 11).
        for (int e : {0, 7}) {
            sheet.setText(34, e + 4, QStringLiteral("3000"));
            sheet.setText(35, e + 4, QStringLiteral("10000"));
            sheet.setText(20, e + 5, QStringLiteral("2000"));
            sheet.setText(14, e + 7, QStringLiteral("0"));
        }
        // Both tabs are switched so that the sheet is really on screen, as an editor is opened in
        // it.
        w.Tab_M_Sunap->setCurrentIndex(1);
        w.SSActiveTabs1->setCurrentIndex(1);
        return w;
    }
    // A certificate visit list of `rows` visits, those in `ticked` ticked (all when empty).
    static void certificateVisits(SpreadModel &visits, int rows, QList<int> ticked)
    {
        // A list of 45 rows with 1, 2 and 3 ticked gives three ticked visits and 42 unticked ones.
        // Callers raise CertLoading_B around this call, because a changed tick otherwise rebuilds
        // the certificate.
        visits.setMaxRows(rows);
        for (int r = 1; r <= rows; ++r) {
            visits.setChecked(r, 1, ticked.isEmpty() || ticked.contains(r));
            visits.setText(r, 2, QStringLiteral("20050101"));
            visits.setText(r, 4, QStringLiteral("1000"));
        }
    }
};

} // namespace

TEST_P(ReceiptTabs, LedgerListsLoadFilterOpenAndDelete)
{
    receiptRow("1234", "20050801", 12);
    receiptRow("77", "20050802", 3);
    frm_W_SuNapList &w = open();
    ASSERT_EQ(w.IpYsList[0].MaxRows(), 2) << "loaded at the first activation";
    EXPECT_EQ(w.IpYsList[1].MaxRows(), 2) << "and mirrored";
    EXPECT_EQ(w.IpYsList[0].text(0, 1), u("발행일자"));
    // The newer receipt comes first: 77 of 2 August in row 1, 1234 of 1 August in row 2.
    EXPECT_EQ(w.IpYsList[0].text(1, 13), QStringLiteral("77"));

    w.Check_W_IpYS_New[1]->setChecked(true);
    EXPECT_EQ(w.IpYsList[1].MaxRows(), 0) << "personal with an empty chart number box";
    w.Mask_W_In->setText(QStringLiteral("1234"));
    // Setting a ticked box to ticked signals nothing in Qt, so it goes off and on again to filter
    // by the number just typed.
    w.Check_W_IpYS_New[1]->setChecked(false);
    w.Check_W_IpYS_New[1]->setChecked(true);
    ASSERT_EQ(w.IpYsList[1].MaxRows(), 1);

    // The signal is emitted directly with a 0-based index, so (0, 0) is row 1 of the personal list
    // and (1, 0) below is row 2 of the full list, both receipt 1234.
    emit w.Sp_W_IpYsList_New[1]->doubleClicked(w.IpYsList[1].index(0, 0));
    EXPECT_EQ(w.YoungSu[6].text(10, 4), QStringLiteral("12000"));
    EXPECT_EQ(w.YoungSu[6].text(0, 0), QStringLiteral("2"));
    EXPECT_EQ(w.YoungSu[6].text(0, 1), u("출력완료"));
    emit w.Sp_W_IpYsList_New[0]->doubleClicked(w.IpYsList[0].index(1, 0));
    EXPECT_EQ(w.YoungSu[5].text(10, 4), QStringLiteral("12000"));
    // Landscape holds two copies, so the one stored amount appears in column 4 and again in column
    // 11.
    EXPECT_EQ(w.YoungSu[5].text(10, 11), QStringLiteral("12000"));

    msgs->clear();
    msgs->answer(Msg::Yes);
    // setActiveCell() takes the column first, unlike text(): this is column 1, row 2, the receipt
    // 1234. Receipt 77 is the one that remains.
    w.IpYsList[0].setActiveCell(1, 2);
    w.Com_W_ipYs_Delete_New[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("영수증 발급대장을 삭제합니다?")});
    ASSERT_EQ(w.IpYsList[0].MaxRows(), 1);
    EXPECT_EQ(w.IpYsList[0].text(1, 13), QStringLiteral("77"));
    EXPECT_EQ(w.IpYsList[1].MaxRows(), 1) << "the copy follows";

    // With the lower reception level the delete stops before its question: the refusal is the
    // single message, no answer is queued, and the row stays.
    Pass().Pass_Jubsu_I = 1;
    msgs->clear();
    w.IpYsList[0].setActiveCell(1, 1);
    w.Com_W_ipYs_Delete_New[0]->click();
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});
    EXPECT_EQ(w.IpYsList[0].MaxRows(), 1);
}

// The ledger list was read with two receipts; another workstation then
// deleted the one the clerk deletes. The delete asks, then tells with one
// box that the receipts changed, deletes nothing else and lists again.
TEST_P(ReceiptTabs, ALedgerReceiptDeletedElsewhereIsRefusedAndListedAgain)
{
    receiptRow("1234", "20050801", 12);
    receiptRow("77", "20050802", 3);
    frm_W_SuNapList &w = open();
    ASSERT_EQ(w.IpYsList[0].MaxRows(), 2);
    // The rows go behind the window's back, so its grid still offers the receipt; the check of row
    // 2 below makes sure that the list is stale.
    orvtest::execElsewhere(db, {Sql("DELETE FROM ys_head WHERE chartno_t = '1234'"),
                                Sql("DELETE FROM ys_list WHERE chartno_t = '1234'")});
    msgs->clear();
    msgs->answer(Msg::Yes);
    w.IpYsList[0].setActiveCell(1, 2);
    ASSERT_EQ(w.IpYsList[0].text(2, 13), QStringLiteral("1234"));

    w.Com_W_ipYs_Delete_New[0]->click();

    // Exactly two boxes: the question, then the notice. The notice comes from
    // linesChangedElsewhere(), so its wording is not repeated here.
    EXPECT_EQ(msgs->texts(), (QStringList{u("영수증 발급대장을 삭제합니다?"),
                                          linesChangedElsewhere(u("영수증이")).text}));
    ASSERT_EQ(w.IpYsList[0].MaxRows(), 1) << "listed again";
    EXPECT_EQ(w.IpYsList[0].text(1, 13), QStringLiteral("77"));
    EXPECT_EQ(w.IpYsList[1].MaxRows(), 1) << "the copy follows";
}

TEST_P(ReceiptTabs, AnEditedCellRecomputesBothCopies)
{
    frm_W_SuNapList &w = openLandscapeReceipt();
    SpreadModel &sheet = w.YoungSu[5];
    SpreadView *view = w.Sp_W_YoungSu[5];
    // The 0-based index (33, 3) is cell (34, 4) of the model. A persistent editor is used because
    // indexWidget() can then hand it over for typing.
    const QModelIndex cell = sheet.index(33, 3);
    view->setCurrentIndex(cell);
    view->openPersistentEditor(cell);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("4000"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents(); // the delegate commits queued
    // The expected amounts agree with the inputs: 4000 + 10000 + 2000 = 16000 in row 10, and 4000
    // + 2000 = 6000 in row 12. Row 15 is the same, as row 14 holds 0. The edit in the left copy
    // must reach the right one too.
    for (int e : {0, 7}) {
        EXPECT_EQ(sheet.text(10, e + 7), QStringLiteral("16000")) << e;
        EXPECT_EQ(sheet.text(12, e + 7), QStringLiteral("6000")) << e;
        EXPECT_EQ(sheet.text(15, e + 7), QStringLiteral("6000")) << e;
    }
}

// An amount typed into the receipt sheet, no Enter, then "Exit(Esc)"
// clicked with the mouse: the window goes without the edit. Neither the
// cell nor the copies' totals took it, nothing is told, and the window shown
// again has no editor open.
TEST_P(ReceiptTabs, TheExitLeavesNoTypedAmountBehind)
{
    frm_W_SuNapList &w = openLandscapeReceipt();
    SpreadModel &sheet = w.YoungSu[5];
    // Typing and focus need an active window, so the test waits for it before opening the cell.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QStringList totals{sheet.text(10, 7), sheet.text(10, 14)};
    SpreadView *view = w.Sp_W_YoungSu[5];
    ASSERT_TRUE(orvtest::typeIntoOpenCell(view, sheet.index(33, 3), QStringLiteral("4000")));

    // A real mouse click instead of runCommand(), so that whatever the click does to the focus and
    // the open editor is part of the test.
    QTest::mouseClick(w.Ribbon_W_Command[frm_W_SuNapList::kExitCommand], Qt::LeftButton);

    ASSERT_FALSE(w.isVisible());
    EXPECT_FALSE(view->editing());
    EXPECT_EQ(sheet.text(34, 4), QStringLiteral("3000"));
    EXPECT_EQ(QStringList({sheet.text(10, 7), sheet.text(10, 14)}), totals) << "the copies not recomputed";
    // The window object is reused, so an editor left open would come back with it.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    EXPECT_FALSE(view->editing()) << "shown again without the edit";
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

TEST_P(ReceiptTabs, SimpleReceiptReportsOnlyAPrintThatWentOut)
{
    frm_W_SuNapList &w = open();
    w.YoungSu[0].setText(15, 2, u("진료비"));
    w.YoungSu[0].setText(15, 7, QStringLiteral("5000"));
    const QString done = u("영수증 출력완료");
    // The job counts are running totals, as printerNames is not cleared between the cases; choice
    // 9, the one that makes a page job, therefore comes last.
    struct {
        int choice;
        QStringList messages;
        int jobs;
    } cases[] = {{0, {done}, 0}, {1, {done}, 0}, {2, {}, 0}, {9, {done}, 1}};
    // Port 1 alone gets a file. Choice 2 goes to LPT2, which has none, and must give an error in
    // place of the done message.
    const QString lpt1 = portFile(1);
    for (const auto &c : cases) {
        msgs->clear();
        w.Cbo_M_YSPrint[0]->setCurrentIndex(c.choice);
        w.runCommand(3);
        if (c.choice == 2) {
            ASSERT_EQ(msgs->texts().size(), 1);
            EXPECT_TRUE(msgs->texts().at(0).startsWith(QStringLiteral("LPT2"))) << "the port without a device";
        } else {
            EXPECT_EQ(msgs->texts(), c.messages) << c.choice;
        }
        EXPECT_EQ(printerNames.size(), c.jobs) << c.choice;
    }
    // The port text is in code page 949 and has to be decoded before comparing; the amount 5000
    // comes out as 5,000.
    EXPECT_TRUE(Cp949::decode(fileBytes(lpt1)).contains(u("진료비           :       5,000원")));
}

TEST_P(ReceiptTabs, CertificatePagesAndPortText)
{
    frm_W_SuNapList &w = open();
    w.Cbo_M_YSPrint[2]->setCurrentIndex(9);
    w.runCommand(6);
    EXPECT_TRUE(msgs->texts().isEmpty()) << "no visits: nothing at all";
    EXPECT_TRUE(printerNames.isEmpty());

    // Raised while the list is filled and lowered before the command, so the ticks set by the test
    // do not rebuild the certificate one by one.
    w.CertLoading_B = true;
    certificateVisits(w.YoungSu[7], 45, {1, 2, 3});
    w.CertLoading_B = false;
    w.runCommand(6);
    EXPECT_EQ(msgs->texts(), QStringList{u("소득공제확인서 출력완료")});
    EXPECT_EQ(printerNames.size(), 1);
    // Three ticked visits fit on one page and one job goes out, yet the label counts 2 pages
    // because it is based on the 45 listed visits.
    EXPECT_EQ(w.YoungSu[3].text(3, 6), QStringLiteral("1 / 2")) << "unticked visits count in the total";

    w.CertLoading_B = true;
    certificateVisits(w.YoungSu[7], 85, {});
    w.CertLoading_B = false;
    w.Cbo_M_YSPrint[2]->setCurrentIndex(10);
    Setup_Rec().User.Printer_User1_T = QStringLiteral("Office1");
    w.runCommand(6);
    // mid(1) skips the job of the first run. The 85 ticked visits take three pages, and each goes
    // out as a job of its own to the first user printer.
    EXPECT_EQ(printerNames.mid(1), (QStringList{QStringLiteral("Office1"), QStringLiteral("Office1"),
                                                QStringLiteral("Office1")}));
    EXPECT_EQ(w.YoungSu[3].text(3, 6), QStringLiteral("3 / 3"));
    // One page from the first run and three from the second.
    EXPECT_EQ(printedPages(), 4);

    const QString lpt1 = portFile(1);
    w.Cbo_M_YSPrint[2]->setCurrentIndex(1);
    w.runCommand(6);
    // On a port the certificate is text made from sheet 4, compared byte for byte.
    EXPECT_EQ(fileBytes(lpt1), certificateText(w.YoungSu[4]));
}

TEST_P(ReceiptTabs, CertificateTicksRebuildExceptWhileTheListIsFilled)
{
    int rebuilds = 0;
    suNapListHooks().CertificateRebuild = [&rebuilds](frm_W_SuNapList &) { ++rebuilds; };
    frm_W_SuNapList &w = open();
    w.CertLoading_B = true;
    certificateVisits(w.YoungSu[7], 3, {});
    w.CertLoading_B = false;
    // Filling three rows with ticks changed cells too, but CertLoading_B kept the rebuild from
    // being called.
    EXPECT_EQ(rebuilds, 0);
    // Writes the check state through the model as a view does; index (1, 0) is the tick of row 2,
    // and one change gives one rebuild.
    w.YoungSu[7].setData(w.YoungSu[7].index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(rebuilds, 1);
}

TEST_P(ReceiptTabs, TotalsReportOnPageOrKeepCopyPort)
{
    visit("1234", "20050615", "09:00:00", 1);
    // Selects the keep-copy printer: 1 is LPT1, 2 is LPT2, and 9 stands for none at the end of
    // this test.
    Setup_Rec().User.Printer_BoKwan_I = 1;
    const QString lpt1 = portFile(1);
    frm_W_SuNapList &w = open();
    // Cancel prints nothing, No writes the keep copy to the port, and Yes prints the page. One
    // page job after all three answers shows that the first two made none.
    for (int answer : {Msg::Cancel, Msg::No, Msg::Yes}) {
        msgs->clear();
        msgs->answer(answer);
        w.runCommand(2);
        EXPECT_EQ(msgs->texts(), QStringList{u("수납집계를 출력합니다.\r\n일반프린터 : 예\r\n보관용프린터:아니오")});
    }
    EXPECT_EQ(printerNames, QStringList{QString()});
    EXPECT_EQ(printedPages(), 1);
    const QByteArray text = fileBytes(lpt1);
    EXPECT_TRUE(text.startsWith("2005-06-15~2005-06-15 "));
    // The length 3 is given because the sequence ends in a zero byte, at which a plain C string
    // would stop.
    EXPECT_TRUE(text.endsWith(QByteArray("\x1bP\0", 3)));

    // LPT2 has no file here, so the second message is the error that follows the question.
    Setup_Rec().User.Printer_BoKwan_I = 2;
    msgs->clear();
    msgs->answer(Msg::No);
    w.runCommand(2);
    ASSERT_EQ(msgs->texts().size(), 2) << "an unreachable keep-copy port says so";
    Setup_Rec().User.Printer_BoKwan_I = 9;
    msgs->clear();
    msgs->answer(Msg::No);
    w.runCommand(2);
    EXPECT_EQ(msgs->texts().size(), 1) << "no keep-copy printer: nothing";
}

TEST_P(ReceiptTabs, ListGridsSortSwitchHideAndHandBack)
{
    frm_W_SuNapList &w = open();
    SpreadModel &g = w.SuNap;
    // Three fixed rows and three data rows; the label in row 3 shows whether sorting touches the
    // fixed part.
    g.setMaxRows(6);
    g.setText(3, 1, u("총 실수입금 :"));
    const char *names[] = {"나", "가", "다"};
    const char *charts[] = {"1-23", "", "77"};
    for (int i = 0; i < 3; ++i) {
        g.setText(4 + i, 3, u(names[i]));
        g.setText(4 + i, 2, QLatin1String(charts[i]));
    }
    // Section 2 is column 3, the name. The click sorts upwards, and the call with true below turns
    // the order round.
    emit w.Sp_W_SuNap->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(g.text(4, 3), u("가"));
    EXPECT_EQ(g.text(6, 3), u("다"));
    EXPECT_EQ(g.text(3, 1), u("총 실수입금 :")) << "the totals rows stay";
    w.ListHeaderClick(w.Sp_W_SuNap, 3, true);
    EXPECT_EQ(g.text(4, 3), u("다"));

    auto *corner = w.Sp_W_SuNap->findChild<QAbstractButton *>(QStringLiteral("Sp_W_SuNap_Corner"));
    ASSERT_NE(corner, nullptr);
    // The first click on the corner shows the flag row for editing; the second hides the row
    // again, applies the flags and writes them to the file.
    corner->click();
    EXPECT_TRUE(w.listFlagsEdited(w.Sp_W_SuNap));
    EXPECT_FALSE(w.Sp_W_SuNap->isRowHidden(0));
    g.setText(1, 5, QStringLiteral("1"));
    corner->click();
    EXPECT_TRUE(w.Sp_W_SuNap->isColumnHidden(4));
    EXPECT_TRUE(w.Sp_W_SuNap->isRowHidden(0));
    EXPECT_EQ(fileBytes(home->path() + QStringLiteral("/ini/Sp_W_SuNap.txt")).split('\n').value(4),
              QByteArray("1\r"));
    w.close();
    frm_W_SuNapList &again = open();
    EXPECT_TRUE(again.SuNap.columnHidden(5)) << "hidden again after reopening";

    again.SuNap.setMaxRows(5);
    again.SuNap.setText(4, 2, QStringLiteral("1-23"));
    again.SuNap.setText(5, 2, QString());
    // Row 5 has no chart number and row 3 is a fixed row, so neither opens the menu.
    EXPECT_FALSE(again.ListRecordRightClick(again.Sp_W_SuNap, 5, QPoint()));
    EXPECT_FALSE(again.ListRecordRightClick(again.Sp_W_SuNap, 3, QPoint()));
    ASSERT_TRUE(again.ListRecordRightClick(again.Sp_W_SuNap, 4, QPoint()));
    // The chart number is handed over without its hyphen: 1-23 becomes 123.
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("123"));
    // The menu entry notes the tab the caller should go to and closes the window, so one choice
    // both selects and returns.
    again.MenuPersonTab->actions().at(1)->trigger();
    EXPECT_EQ(again.PersonTabindex, 3);
    EXPECT_FALSE(again.isVisible());

    frm_W_SuNapList &third = open();
    third.SuNap.setMaxRows(4);
    // Row 3 gets a chart number on purpose, to show that the row's position and not an empty
    // number keeps it from being handed over.
    third.SuNap.setText(3, 2, QStringLiteral("999"));
    third.SuNap.setText(4, 2, QStringLiteral("4-56"));
    // Cleared so that the 123 from the right click cannot be mistaken for a result of the double
    // click.
    Public_Dim().ChartNo_T.clear();
    third.ListRecordDoubleClick(3);
    EXPECT_TRUE(third.isVisible()) << "row 3 is a totals row";
    third.ListRecordDoubleClick(4);
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("456"));
    EXPECT_FALSE(third.isVisible());
}

// Page 1 of a grid print on an A4 picture.
QImage pagePicture(const SpreadModel &grid, const GridPrintOptions &options)
{
    // The picture is A4 at 100 pixels per inch, 8.27 by 11.69 inches, with the sides swapped for
    // landscape and a margin of 40 pixels.
    const bool landscape = options.orientation == QPageLayout::Landscape;
    QImage page(landscape ? 1169 : 827, landscape ? 827 : 1169, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    GridPrinter(grid, options).paintPage(p, page.rect().adjusted(40, 40, -40, -40), 1);
    return page;
}

TEST_P(ReceiptTabs, TodayPanelAndScreenshot)
{
    receiptRow("1234", "20050801", 12);
    for (int i = 0; i < 30; ++i)
        visit(QStringLiteral("C%1").arg(i).toLatin1().constData(), "20050615", "09:00:00", 1);
    frm_W_SuNapList &w = open();
    w.CertLoading_B = true;
    certificateVisits(w.YoungSu[7], 12, {});
    w.CertLoading_B = false;
    w.Cbo_M_YSPrint[2]->setCurrentIndex(9);
    w.runCommand(6);
    EXPECT_EQ(w.YoungSu[3].text(8, 2), QStringLiteral("20050101"));
    // Moved away from the test's day first, otherwise the double click on the panel would change
    // nothing that can be seen.
    w.DateCombo_W_Slip[0]->setDate(QDate(2005, 1, 1));
    w.DateCombo_W_Slip[2]->setDate(QDate(2005, 1, 1));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w.SSPanel1[0], &dbl);
    EXPECT_EQ(w.DateCombo_W_Slip[0]->date(), QDate(2005, 6, 15));
    EXPECT_EQ(w.DateCombo_W_Slip[2]->date(), QDate(2005, 6, 15));

    // The pictures are made just when this variable names a folder; a normal run ends here, and
    // nothing below is checked.
    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        w.Tab_M_Sunap->setCurrentIndex(1);
        w.SSActiveTabs1->setCurrentIndex(2);
        emit w.Sp_W_IpYsList_New[1]->doubleClicked(w.IpYsList[1].index(0, 0));
        w.resize(1400, 860);
        // Several rounds let events that cause further events, such as layout and repaint after
        // the resize, finish before the grab.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        w.grab().save(QDir(shots).filePath(QStringLiteral("payment-list-receipts.png")));
        pagePicture(w.YoungSu[3], {}).save(QDir(shots).filePath(QStringLiteral("payment-certificate-print.png")));
        GridPrintOptions report;
        report.border = report.colHeaders = report.rowHeaders = true;
        report.orientation = QPageLayout::Landscape;
        report.header = totalsReportHeader(u("김수납"), QStringLiteral("20050615"), QStringLiteral("20050615"),
                                           QDate(2005, 6, 15));
        report.footer = listReportFooter(1);
        pagePicture(w.SuNap, report).save(QDir(shots).filePath(QStringLiteral("payment-totals-report-print.png")));
    }
}

ORV_DB_TEST_SUITE(ReceiptTabs);
