#pragma once
#include "app/base/hookslot.h"
#include <QString>

#include <functional>

// The front desk's cash ledger operations that the cash-desk list's
// handlers call: the ledger lists' fill and the bill view of a visit. The
// ledger tab installs them with the payment windows; built-in: they do
// nothing; resetState() brings the built-in forms back.
namespace orv::payments {

struct LedgerViews {
    // Refills the personal and the day's ledger lists.
    std::function<void(const QString &chartNo, const QString &ymd)> Load_Day_Ledger;
    // Loads a visit's bill into the ledger tab.
    std::function<void(const QString &chartNo, const QString &ymd, short kwa, short ipwe, const QString &name,
                       short room)>
        Load_Visit_Bill;
};
LedgerViews &ledgerViews();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const LedgerViews &hooks);
void resetLedgerViews();

} // namespace orv::payments
