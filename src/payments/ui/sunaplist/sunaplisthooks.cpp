/*
 * Holds the payment list's receipt steps as replaceable callbacks. A builder fills a table with
 * the built-in forms, the accessor hands out one shared table that callers may change, and the
 * reset overwrites that table with a freshly built one. A separate listing pairs the name of each
 * callback with whether it is set, so that a check can find an empty one.
 */
#include "payments/ui/sunaplist/sunaplisthooks.h"

#include "payments/approval/receiptlistmirror.h"
#include "payments/ui/sunaplist/frm_w_sunaplist.h"
#include "payments/ui/sunaplist/receiptreissuesteps.h"

#include <QPrinter>

namespace orv::payments {

namespace {

SuNapListHooks builtInSuNapListHooks()
{
    SuNapListHooks h;
    h.VisitPaymentBreakdown = visitPaymentBreakdownStep;
    h.ReceiptOpen = receiptOpenStep;
    h.ReceiptLedgerLoad = [](frm_W_SuNapList &w) {
        w.ReceiptLedgerLoad(0);
        // Must follow the load: the mirror is handed both ledger lists as the load left them.
        IpReceiptListMirror(w.IpYsList[0], w.IpYsList[1]);
    };
    h.TotalsReportPrint = [](frm_W_SuNapList &w) { w.TotalsReportPrint(); };
    h.SimpleReceiptPrint = [](frm_W_SuNapList &w) { w.SimpleReceiptPrint(); };
    h.TaxDeductionPrint = [](frm_W_SuNapList &w) { w.TaxDeductionPrint(); };
    h.ReceiptTextPrint = [](frm_W_SuNapList &w, int combo, int grid) { return w.ReceiptTextPrint(combo, grid); };
    h.CertificateRebuild = certificateRebuildStep;
    h.pagePrinter = [](const QString &printerName) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // An empty name is not passed on, so the QPrinter keeps the default printer it was
        // constructed with.
        if (!printerName.isEmpty())
            printer->setPrinterName(printerName);
        return printer;
    };
    return h;
}

} // namespace

SuNapListHooks &suNapListHooks()
{
    // Built on the first call. Callers get a reference, so replacing a member affects every later
    // user until the reset.
    static SuNapListHooks hooks = builtInSuNapListHooks();
    return hooks;
}

// Assigns into the existing table, so references to it obtained earlier stay valid.
void resetSuNapListHooks() { suNapListHooks() = builtInSuNapListHooks(); }

} // namespace orv::payments

namespace orv::payments {

orv::app::HookSlots hookSlots(const SuNapListHooks &h)
{
    // A new hook needs both a row below and a higher number here.
    static_assert(orv::app::holdsHooks<SuNapListHooks>(9), "every hook of SuNapListHooks is listed here");
    return {
        {QStringLiteral("SuNapListHooks::VisitPaymentBreakdown"), bool(h.VisitPaymentBreakdown), QString()},
        {QStringLiteral("SuNapListHooks::ReceiptOpen"), bool(h.ReceiptOpen), QString()},
        {QStringLiteral("SuNapListHooks::ReceiptLedgerLoad"), bool(h.ReceiptLedgerLoad), QString()},
        {QStringLiteral("SuNapListHooks::TotalsReportPrint"), bool(h.TotalsReportPrint), QString()},
        {QStringLiteral("SuNapListHooks::SimpleReceiptPrint"), bool(h.SimpleReceiptPrint), QString()},
        {QStringLiteral("SuNapListHooks::TaxDeductionPrint"), bool(h.TaxDeductionPrint), QString()},
        {QStringLiteral("SuNapListHooks::ReceiptTextPrint"), bool(h.ReceiptTextPrint), QString()},
        {QStringLiteral("SuNapListHooks::CertificateRebuild"), bool(h.CertificateRebuild), QString()},
        {QStringLiteral("SuNapListHooks::pagePrinter"), bool(h.pagePrinter), QString()},
    };
}

} // namespace orv::payments
