#pragma once
#include "app/base/hookslot.h"
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class frm_W_SuNapList;

namespace orv::payments {

// The steps of the payment list window's receipt pages: the receipt
// re-issue, the payment statement and certificate, the ledger list and the
// prints. Tests replace them; resetSuNapListHooks() brings the built-in
// forms back.
struct SuNapListHooks {
    using Step = std::function<void(frm_W_SuNapList &)>;
    // After every visit-list load: the payment statement of the searched patient.
    Step VisitPaymentBreakdown;
    // Loads a receipt: `command` 5 the pre-revision layout, 8 the landscape,
    // 10 the portrait layout, 11 the payment certificate; the first
    // activation asks for 10.
    std::function<void(frm_W_SuNapList &, int command)> ReceiptOpen;
    // Reloads both receipt-ledger lists.
    Step ReceiptLedgerLoad;
    // "Print" on page 1, "Print-간이" (inner page 4), "Print" of inner page 1.
    Step TotalsReportPrint;
    Step SimpleReceiptPrint;
    Step TaxDeductionPrint;
    // The text receipt on the port of printer combo `combo` from receipt grid
    // `grid`; false when it did not go out (the error has been shown).
    std::function<bool(frm_W_SuNapList &, int combo, int grid)> ReceiptTextPrint;
    // A tick changed in the certificate visit list: rebuild the certificate
    // from the ticked visits.
    Step CertificateRebuild;
    // A fresh page printer for a job: `printerName` empty for the program's
    // default printer. Built-in: a QPrinter of that name.
    std::function<std::unique_ptr<QPrinter>(const QString &printerName)> pagePrinter;
};
SuNapListHooks &suNapListHooks();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const SuNapListHooks &hooks);
void resetSuNapListHooks();

} // namespace orv::payments
