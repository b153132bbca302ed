#include "payments/ui/sunaplist/sunaplisthooks.h"

#include <QPrinter>

namespace orv::payments {

namespace {

SuNapListHooks builtInSuNapListHooks()
{
    SuNapListHooks h;
    h.VisitPaymentBreakdown = [](frm_W_SuNapList &) {};
    h.ReceiptOpen = [](frm_W_SuNapList &, int) {};
    h.ReceiptLedgerLoad = [](frm_W_SuNapList &) {};
    h.TotalsReportPrint = [](frm_W_SuNapList &) {};
    h.SimpleReceiptPrint = [](frm_W_SuNapList &) {};
    h.TaxDeductionPrint = [](frm_W_SuNapList &) {};
    h.ReceiptTextPrint = [](frm_W_SuNapList &, int, int) {};
    h.pagePrinter = [](const QString &printerName) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!printerName.isEmpty())
            printer->setPrinterName(printerName);
        return printer;
    };
    return h;
}

} // namespace

SuNapListHooks &suNapListHooks()
{
    static SuNapListHooks hooks = builtInSuNapListHooks();
    return hooks;
}

void resetSuNapListHooks() { suNapListHooks() = builtInSuNapListHooks(); }

} // namespace orv::payments
