/*
 * Holds the one shared receipt ledger, whose two hooks store and print a receipt sheet, starting
 * with built-in forms that do neither.
 */
#include "billing/print/receiptledgerhook.h"

namespace orv::billing {

namespace {

ReceiptLedger builtInLedger()
{
    // Both hooks answer a failure rather than being left empty, since calling an empty
    // std::function would throw.
    return {[](const orv::app::SpreadModel &, short) { return orv::app::Verdict::failed(); },
            [](const orv::app::SpreadModel &, const QString &) { return orv::app::Verdict::failed(); }};
}

} // namespace

ReceiptLedger &receiptLedger()
{
    static ReceiptLedger ledger = builtInLedger();
    return ledger;
}

// Assigns into the shared object, so references already handed out see the built-in hooks again.
void resetReceiptLedger() { receiptLedger() = builtInLedger(); }

} // namespace orv::billing

namespace orv::billing {

orv::app::HookSlots hookSlots(const ReceiptLedger &h)
{
    static_assert(orv::app::holdsHooks<ReceiptLedger>(2), "every hook of ReceiptLedger is listed here");
    return {
        {QStringLiteral("ReceiptLedger::Ys_Insert"), bool(h.Ys_Insert), QString()},
        {QStringLiteral("ReceiptLedger::PrintReceiptOnReceiptPrinter"), bool(h.PrintReceiptOnReceiptPrinter),
         QString()},
    };
}

} // namespace orv::billing
