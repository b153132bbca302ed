#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"

#include <QString>

#include <functional>

namespace orv::app {
class SpreadModel;
}

namespace orv::billing {

// The receipt ledger as the cash desk reaches it: storing a printed receipt
// sheet and printing it on the receipt printer. The payments subsystem
// installs both at start-up; the built-in forms store and print nothing and
// answer a failure, which the print command reports like an unreachable
// printer. resetReceiptLedger() brings the built-in forms back.
struct ReceiptLedger {
    // Stores `sheet` with in/outpatient code `IpWe_I` (Ys_Insert).
    std::function<orv::app::Verdict(const orv::app::SpreadModel &sheet, short IpWe_I)> Ys_Insert;
    // Prints `grid` on the receipt printer with `title` (blank: the default title).
    std::function<orv::app::Verdict(const orv::app::SpreadModel &grid, const QString &title)>
        PrintReceiptOnReceiptPrinter;
};
ReceiptLedger &receiptLedger();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ReceiptLedger &hooks);
void resetReceiptLedger();

} // namespace orv::billing
