/*
 * Keeps the two receipt ledger lists and prints the receipts, the certificate and the totals
 * report. The lists supply a receipt key, by which a receipt is loaded onto sheet 5 or 6 or
 * deleted. The receipt and certificate prints turn the printer combo's choice into a target, then
 * either write text to a port or render a sheet on a page printer. The method that meets a failure
 * shows it and returns, so the completion message is not reached.
 */
#include "payments/ui/sunaplist/frm_w_sunaplist.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/db/storedstamp.h"
#include "app/settings/setup_rec.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "billing/print/formaltextreceipt.h"
#include "payments/approval/receiptlistmirror.h"
#include "payments/lists/paymentlistwindow.h"
#include "payments/print/porttext.h"
#include "payments/print/receipttexts.h"
#include "payments/print/totalsreport.h"
#include "payments/receipts/receiptledgerlist.h"
#include "payments/receipts/receiptsheetedit.h"
#include "payments/ui/sunaplist/sunaplisthooks.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

using namespace orv::app;
using namespace orv::payments;

namespace {

// Indexes into Cbo_M_YSPrint; combos 1 and 3 belong to the formal receipts of commands 7 and 9.
constexpr int kSimpleCombo = 0;
constexpr int kCertificateCombo = 2;

const QString kPrintedTitle = QStringLiteral("확인");

int lineSkip() { return Setup_Rec().User.Print_Pos_LineSkip_I; }

} // namespace

// Connects the controls of both ledger lists, the edits of sheets 5 and 6, and the ticks of the
// certificate's visit list. The two kinds of sheet are watched differently: through the delegate
// for edits, through the model for ticks.
void frm_W_SuNapList::wireReceiptPages()
{
    for (int p = 0; p < 2; ++p) {
        connect(Check_W_IpYS_New[p], &QCheckBox::toggled, this, [this, p] { ReceiptLedgerLoad(p); });
        connect(Com_W_ipYs_Delete_New[p], &QPushButton::clicked, this, [this, p] { ReceiptLedgerDelete(p); });
        connect(Sp_W_IpYsList_New[p], &QAbstractItemView::doubleClicked, this,
                [this, p](const QModelIndex &index) { ReceiptLedgerOpen(p, index.row() + 1); });
    }
    // Only the user's edits recompute a sheet: the delegate commits them.
    for (int sheet : {5, 6}) {
        SpreadView *view = Sp_W_YoungSu[sheet];
        // The connection is made to the delegate the view has at this moment; a delegate set later
        // would have to be connected again. The edited cell is taken to be the current one.
        connect(view->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this, view, sheet] {
            const QModelIndex index = view->currentIndex();
            if (index.isValid())
                ReceiptSheetEdited(sheet, index.row() + 1, index.column() + 1);
        });
    }
    connect(&YoungSu[CertificateVisitsSheet], &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // Only changes touching the first column, the tick, count. A change of columns 0
                // to 2 rebuilds the certificate, one of columns 1 to 2 does not; a column of -1
                // comes from an invalid index. The two loading flags keep programmed filling from
                // starting a rebuild for each cell.
                if (CertLoading_B || Loading_B || from.column() > 0 || to.column() < 0)
                    return;
                suNapListHooks().CertificateRebuild(*this);
            });
}

// A personal list is limited by the chart number in Mask_W_In. The layout is applied after a
// failed load too, so that the view agrees with whatever the model now holds.
void frm_W_SuNapList::ReceiptLedgerLoad(int p)
{
    if (const Verdict v = ReceiptLedgerListLoad(IpYsList[p], Check_W_IpYS_New[p]->isChecked(), Mask_W_In->text());
        !v.ok)
        Msg::show(v);
    Sp_W_IpYsList_New[p]->applyLayout();
}

// Works on the list's active row, which ReceiptLedgerOpen also sets, so a receipt just opened is
// the one deleted.
void frm_W_SuNapList::ReceiptLedgerDelete(int p)
{
    SpreadModel &list = IpYsList[p];
    if (list.MaxRows() < 1)
        return;
    const Verdict v = deleteLedgerReceipt(ledgerReceiptAt(list, list.activeRow()));
    // A refusal without text means there is nothing to tell the user, so the lists stay as they
    // are.
    if (!v.ok && v.text.isEmpty())
        return;
    Msg::show(v);
    // A receipt gone meanwhile: the list is read again, as the box says.
    if (!v.ok && v != linesChangedElsewhere(QStringLiteral("영수증이")))
        return;
    // List 0 is the source for the mirror, so it is reloaded even when the deletion was made in
    // list 1.
    ReceiptLedgerLoad(0);
    IpReceiptListMirror(IpYsList[0], IpYsList[1]);
}

void frm_W_SuNapList::ReceiptLedgerOpen(int p, int row)
{
    if (row < 1)
        return;
    IpYsList[p].setActiveCell(1, row);
    loadLedgerReceipt(YoungSu[p == 0 ? 5 : 6], p == 0 ? 5 : 6, ledgerReceiptAt(IpYsList[p], row));
}

// The recalculation writes to the model directly, which raises no commitData, so its results do
// not start another round.
void frm_W_SuNapList::ReceiptSheetEdited(int sheet, int row, int col) { ReceiptSheetRecalc(YoungSu[sheet], sheet, row, col); }

// Prints a receipt sheet on page-printer choice `choice` (9 and above);
// false, the error shown, when the printer could not be started.
bool frm_W_SuNapList::printReceiptSheet(const SpreadModel &sheet, int choice, bool landscape)
{
    if (printSheet(sheet, printerOfChoice(choice), landscape))
        return true;
    MsgBox(QStringLiteral("프린터에 출력하지 못하였습니다."), Msg::Critical, QStringLiteral("출력"));
    return false;
}

// Port text is built from the sheet together with the hospital data of the user's department and
// the name and number in the filter. A page printer gets the sheet itself in portrait.
void frm_W_SuNapList::SimpleReceiptPrint()
{
    const int choice = Cbo_M_YSPrint[kSimpleCombo]->currentIndex();
    const PrintTarget target = printTargetOf(choice);
    if (target == PrintTarget::Port) {
        const SetupRecord &rec = Setup_Rec();
        const QByteArray text = simpleReceiptText(YoungSu[SimpleReceiptSheet], rec.Kwa(rec.User.UserKwaTabIndex).Hos,
                                                  Mask_W_In->text(), Text_W_In->text(), Clock::today(), lineSkip());
        if (!Msg::show(writePortText(portOfChoice(choice), text)))
            return;
    } else if (target != PrintTarget::None && !printReceiptSheet(YoungSu[SimpleReceiptSheet], choice, false)) {
        return;
    }
    MsgBox(QStringLiteral("영수증 출력완료"), Msg::Information, kPrintedTitle);
}

// Without visits in the list there is nothing to certify, and the command ends silently. A port
// gets the prepared text sheet in one piece, while a page printer gets the form page by page.
void frm_W_SuNapList::TaxDeductionPrint()
{
    const SpreadModel &visits = YoungSu[CertificateVisitsSheet];
    if (visits.MaxRows() < 1)
        return;
    const int choice = Cbo_M_YSPrint[kCertificateCombo]->currentIndex();
    const PrintTarget target = printTargetOf(choice);
    if (target == PrintTarget::Port) {
        if (!Msg::show(writePortText(portOfChoice(choice), certificateText(YoungSu[CertificateTextSheet]))))
            return;
    } else if (target != PrintTarget::None) {
        const int pages = certificatePageCount(visits.MaxRows());
        const QList<QList<int>> pageRows = certificatePages(visits);
        for (int page = 0; page < pageRows.size(); ++page) {
            // One form sheet serves all pages, so each page must be printed before the next fill
            // overwrites it. With three pages the calls carry 1 of 3, 2 of 3 and 3 of 3.
            fillCertificatePage(YoungSu[CertificateFormSheet], visits, pageRows.at(page), page + 1, pages);
            // A failure leaves out the remaining pages and the completion message; the pages
            // before it have already been sent.
            if (!printReceiptSheet(YoungSu[CertificateFormSheet], choice, false))
                return;
        }
    }
    MsgBox(QStringLiteral("소득공제확인서 출력완료"), Msg::Information, kPrintedTitle);
}

// The combo's choice is taken to be a port without a test here, so the caller has to rule out the
// others; printReceipt asks for this print only for choices up to 8.
bool frm_W_SuNapList::ReceiptTextPrint(int combo, int sheet)
{
    const QString port = portOfChoice(Cbo_M_YSPrint[combo]->currentIndex());
    const QByteArray text =
        orv::billing::formalTextReceiptWriter().write(receiptTextOfSheet(YoungSu[sheet], Clock::today(), lineSkip()));
    return Msg::show(writePortText(port, text));
}

// Yes prints the visit list on a page printer, No sends it as text to the port set for the kept
// copy, and Cancel does nothing.
void frm_W_SuNapList::TotalsReportPrint()
{
    const int answer = MsgBox(totalsReportQuestion(), Msg::YesNoCancel | Msg::Question, QString());
    const QString collector = collectorOfItem(Combo_W_Nurse->currentText());
    const QString d0 = slipYmd(0);
    const QString d1 = slipYmd(1);
    if (answer == Msg::Yes) {
        GridPrintOptions options;
        options.border = options.colHeaders = options.rowHeaders = true;
        // The list's 28 columns fit across the page only in landscape.
        options.orientation = QPageLayout::Landscape;
        options.header = totalsReportHeader(collector, d0, d1, Clock::today());
        std::unique_ptr<QPrinter> printer = suNapListHooks().pagePrinter(QString());
        // Pages are counted before the footer exists, with the orientation already set because it
        // changes the count.
        options.footer = listReportFooter(GridPrinter(SuNap, options).pageCount(*printer));
        if (!GridPrinter(SuNap, options).print(*printer))
            MsgBox(QStringLiteral("프린터에 출력하지 못하였습니다."), Msg::Critical, QStringLiteral("출력"));
    } else if (answer == Msg::No) {
        const QString port = keepCopyPort(Setup_Rec().User.Printer_BoKwan_I);
        // An empty port name means that no port serves the kept copy, and the text is not written.
        if (!port.isEmpty())
            Msg::show(writePortText(port, totalsReportText(SuNap, collector, d0, d1)));
    }
}
