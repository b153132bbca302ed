/*
 * Runs the ribbon commands of the payment list window, which arrive by number in runCommand. A
 * list load gathers the filter controls into one PaymentListFilter, fills the grid model from it
 * and then hides the totals rows. A formal receipt takes a longer way through printReceipt: right
 * to write, optional cash receipt approval, entry in the receipt ledger, then paper. Each of these
 * steps can end the command or feeds the next, so their order matters. Work on the other receipt
 * forms goes out through suNapListHooks, which is handed the window itself.
 */
#include "payments/ui/sunaplist/frm_w_sunaplist.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/grid/formpage.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "billing/print/receiptledgerhook.h"
#include "billing/receipts/receiptfreetext.h"
#include "payments/approval/approvaldialogrules.h"
#include "payments/approval/approvalservices.h"
#include "payments/desk/deskamounts.h"
#include "payments/lists/paymentlists.h"
#include "payments/lists/paymentlistwindow.h"
#include "payments/print/porttext.h"
#include "payments/ui/sunaplist/departmentroomtabs.h"
#include "payments/ui/sunaplist/sunaplisthooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::payments;

namespace {

// What commands 7 and 9 differ in.
struct ReceiptCommand {
    // Index into YoungSu. ReceiptLedgerStore adds 5 to ledgerIndex to find its sheet, so the two
    // fields must keep grid = 5 + ledgerIndex.
    int grid;
    int printerCombo;
    short approvalIndex;
    int ledgerIndex;
    // The start and end of the period, as indexes into DateCombo_W_Slip; they match the dates from
    // which currentForm fills the same sheet.
    int dates[2];
    // Besides the paper's orientation, this decides whether a supplier's copy is offered and
    // whether the title cell is rewritten before printing.
    bool portrait;
};

ReceiptCommand receiptCommand(int command)
{
    // Any number but 7 gets the values of command 9, so callers must pass one of these two.
    if (command == 7)
        return {5, 1, 0, 0, {4, 5}, false};
    return {6, 3, 3, 1, {6, 7}, true};
}

const QString kSheetTitleCell = QStringLiteral("외래 진료비 계산서ㆍ영수증(공급받는자용)");
const QString kSheetSupplierTitle = QStringLiteral("외래 진료비 계산서ㆍ영수증(공급자용)");
// Handed to the receipt printer as an argument, while the two titles above are written into the
// sheet's own cell.
const QString kPageSupplierTitle = QStringLiteral("외래 진료비 계산서.영수증(공급자용)");

// The common ending of printFormal and printReceipt. An early return in printReceipt skips it, so
// Program_I then keeps its former value.
void receiptPrinted()
{
    MsgBox(QStringLiteral("영수증 출력완료"), Msg::Information, QStringLiteral("확인"));
    Public_Dim().Program_I = 9;
}

} // namespace

// The three lists share the dates and the other controls; only the department and room come from
// the tabs passed in, so each list can stand on a department of its own. Times are cut to the
// first two characters of the combo text.
PaymentListFilter frm_W_SuNapList::currentFilter(const DepartmentRoomTabs *tabs) const
{
    const SetupRecord &rec = Setup_Rec();
    PaymentListFilter f;
    f.d0 = slipYmd(0);
    f.d1 = slipYmd(1);
    f.sunapLevel = Pass().Pass_Sunap_I;
    f.chartNo = Mask_W_In->text();
    f.timeWindow = Check_W_Check->isChecked();
    f.startHour = Combo_W_StTime[0]->currentText().left(2);
    f.startMinute = Combo_W_StTime[1]->currentText().left(2);
    f.endHour = Combo_W_EdTime[0]->currentText().left(2);
    f.endMinute = Combo_W_EdTime[1]->currentText().left(2);
    f.kwa = tabs->department();
    f.sil = tabs->room();
    f.collector = collectorOfItem(Combo_W_Nurse->currentText());
    f.paidIndex = Combo_W_SuNapChk->currentIndex();
    f.deletedIndex = Combo_W_JangBuChk->currentIndex();
    f.classIndex = Combo_W_In->currentIndex();
    f.general = switchOn(Panel_W_ilBan);
    f.nonCovered = switchOn(Panel_W_Bi);
    f.ipYsAfterSunap = rec.Kwa(rec.User.UserKwaTabIndex).Jin.IpYs_After_Sunap_B;
    return f;
}

// The breakdown hook comes last because it gets the window with SuNap already filled for the
// current filter.
void frm_W_SuNapList::VisitPaymentListLoad()
{
    orv::payments::VisitPaymentListLoad(SuNap, currentFilter(Tab_W_Degi));
    hideTotalsRows(Sp_W_SuNap);
    suNapListHooks().VisitPaymentBreakdown(*this);
}

void frm_W_SuNapList::LedgerLoad()
{
    orv::payments::LedgerLoad(JangBu, currentFilter(Tab_W_JangBu));
    hideTotalsRows(Sp_W_JangBu);
}

void frm_W_SuNapList::PaymentTransactionListLoad()
{
    orv::payments::PaymentTransactionListLoad(Bank, currentFilter(Tab_W_Bank));
    hideTotalsRows(Sp_W_Bank);
}

// The meaning of commands 0 and 2 depends on the page in front: 0 loads the list of page 1, 3 or
// 4, and 2 prints that page's report. On page 2 both do nothing. If an open cell edit cannot be
// ended, no command but the exit runs.
void frm_W_SuNapList::runCommand(int index)
{
    // The exit leaves an open cell edit to the window's going, which
    // cancels it; every other command first ends it.
    if (index != kExitCommand && !orv::app::endCellEdits(this))
        return;
    // Counted from 1 to agree with the page numbers; without a current tab this gives 0, which
    // matches no page.
    const int page = Tab_M_Sunap->currentIndex() + 1;
    SuNapListHooks &hooks = suNapListHooks();
    switch (index) {
    case 0:
        if (page == 1)
            VisitPaymentListLoad();
        else if (page == 3)
            LedgerLoad();
        else if (page == 4)
            PaymentTransactionListLoad();
        break;
    case kExitCommand:
        close();
        break;
    case 2:
        if (page == 4 || page == 3)
            printListReport(page == 4);
        else if (page == 1)
            hooks.TotalsReportPrint(*this);
        break;
    case 3:
        hooks.SimpleReceiptPrint(*this);
        Public_Dim().Program_I = 9;
        break;
    case 4:
        printFormal();
        break;
    case 5:
    case 8:
    case 10:
    case 11:
        hooks.ReceiptOpen(*this, index);
        break;
    case 6:
        hooks.TaxDeductionPrint(*this);
        break;
    case 7:
    case 9:
        printReceipt(index);
        break;
    case 15:
        Msg::show(Class_W_SubFunction::YS_TempText_Write(YoungSu[5]));
        break;
    default: // 12, 13, 14 "양식저장": no action
        break;
    }
}

// Prints the payment register (true) or the cash ledger (false) from the grid as it was last
// loaded; nothing is queried again, though the header takes the dates and collector the controls
// show now.
void frm_W_SuNapList::printListReport(bool registerReport)
{
    const SpreadModel &grid = registerReport ? Bank : JangBu;
    GridPrintOptions options;
    options.border = options.colHeaders = options.rowHeaders = true;
    options.header = listReportHeader(registerReport, collectorOfItem(Combo_W_Nurse->currentText()),
                                      slipYmd(0), slipYmd(1), Clock::today());
    std::unique_ptr<QPrinter> printer = suNapListHooks().pagePrinter(QString());
    // The footer needs the page count, which depends on the printer's paper. A first GridPrinter
    // therefore only counts, and a second one prints with the footer in place.
    options.footer = listReportFooter(GridPrinter(grid, options).pageCount(*printer));
    GridPrinter(grid, options).print(*printer);
}

bool frm_W_SuNapList::printSheet(const SpreadModel &sheet, const QString &printerName, bool landscape)
{
    const FormPrintOptions options{FormPrintOptions::Smart, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   false};
    std::unique_ptr<QPrinter> printer = suNapListHooks().pagePrinter(printerName);
    // The renderer's result is turned into success or failure here: zero or less counts as not
    // printed.
    return FormPageRenderer(sheet, options).print(*printer) > 0;
}

void frm_W_SuNapList::printFormal()
{
    printSheet(YoungSu[1], QString(), true);
    receiptPrinted();
}

// Index 0 stores sheet 5 and index 1 sheet 6. The right is tested here as well as in printReceipt,
// since storing can also be asked for without printing.
void frm_W_SuNapList::ReceiptLedgerStore(int index)
{
    if (!Msg::show(receptionWriteRight()))
        return;
    Msg::show(orv::billing::receiptLedger().Ys_Insert(YoungSu[5 + index], Class_W_Const::Chart_WeRe));
    suNapListHooks().ReceiptLedgerLoad(*this);
}

// Issues the receipt on sheet 5 (command 7) or 6 (command 9). The ledger entry is made before the
// printer is chosen, so a receipt whose print fails has already been through the store.
void frm_W_SuNapList::printReceipt(int command)
{
    const ReceiptCommand rc = receiptCommand(command);
    SpreadModel &sheet = YoungSu[rc.grid];
    if (!Msg::show(receptionWriteRight()))
        return;
    // A limit of 0 turns the cash receipt offer off. With a limit of 50000, a cash amount of 50000
    // brings the question and 49999 does not.
    const float offerFrom = Setup_Rec().User.AprEtc_ApprovalPrice;
    if (offerFrom != 0 && YsHyunkum_S >= offerFrom
        && MsgBox(QStringLiteral("현금영수증 [인증/취소]작업을 하시겠습니까?"),
                  Msg::YesNo | Msg::DefaultButton2 | Msg::Question, QStringLiteral("Print")) == Msg::Yes) {
        const CashReceiptVisit visit{YsChartNo_T, YsYmd_T, YsKwa_I, YsIpWe_I, PersonJuMin_T, float(YsHyunkum_S)};
        Msg::show(Cmd_H_Hyunkum_Click(rc.approvalIndex, DateCombo_W_Slip[rc.dates[0]]->date(),
                                      DateCombo_W_Slip[rc.dates[1]]->date(), sheet, visit));
        // Having chosen the approval, the user gets no ledger entry and no print unless it
        // succeeded; answering No to the question goes straight on to both.
        if (Aprov_Success_Sw != -1)
            return;
        const QString kind = Approval_Dim().Gubun_T;
        // The sheet gets its cash receipt marking after "0200" and loses it after "0420"; any
        // other kind leaves it as it is.
        if (kind == QLatin1String("0200") || kind == QLatin1String("0420"))
            approvalServices().Set_hyunkumYS(sheet, QStringLiteral("G"), YsChartNo_T, YsYmd_T, YsKwa_I, YsIpWe_I,
                                             kind == QLatin1String("0200") ? QStringLiteral("Print")
                                                                          : QStringLiteral("Clear"));
    }
    // The question is put only for command 9, because the test of portrait comes first and ends
    // the expression for command 7.
    const bool supplierCopy = rc.portrait && MsgBox(QStringLiteral("공급자용도 출력할까요?"),
                                                    Msg::YesNo | Msg::DefaultButton2 | Msg::Question,
                                                    QStringLiteral("Print")) == Msg::Yes;
    // Set before the store, so that Ys_Insert receives the sheet with this mark.
    sheet.setText(0, 1, QStringLiteral("출력완료"));
    ReceiptLedgerStore(rc.ledgerIndex);
    const int choice = Cbo_M_YSPrint[rc.printerCombo]->currentIndex();
    // Printer choice 0 stores the receipt without printing it, and no completion message follows.
    if (choice == 0)
        return;
    // Choice 13 is the receipt printer and has to be picked out before the last branch, which
    // would treat it as a page printer.
    if (choice == 13) {
        Msg::show(orv::billing::receiptLedger().PrintReceiptOnReceiptPrinter(sheet, QString()));
        if (supplierCopy)
            Msg::show(orv::billing::receiptLedger().PrintReceiptOnReceiptPrinter(sheet, kPageSupplierTitle));
    } else if (choice <= 8) {
        // Stopping here keeps the completion message from following a failed port print.
        if (!suNapListHooks().ReceiptTextPrint(*this, rc.printerCombo, rc.grid))
            return;
    } else {
        const QString printerName = printerOfChoice(choice);
        if (!rc.portrait) {
            printSheet(sheet, printerName, true);
        } else {
            // The sheet keeps the supplier's title after a second copy, so the recipient's title
            // is written again before each first copy.
            sheet.setText(3, 4, kSheetTitleCell);
            printSheet(sheet, printerName, false);
            if (supplierCopy) {
                sheet.setText(3, 4, kSheetSupplierTitle);
                printSheet(sheet, printerName, false);
            }
        }
    }
    receiptPrinted();
}
