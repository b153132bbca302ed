/*
 * Keeps one program-wide set of ledger callbacks that callers reach, and may replace, through the
 * reference from ledgerViews(). The built-in lambdas are empty but set, so a call before
 * installation does nothing instead of throwing std::bad_function_call.
 */
#include "payments/desk/deskhooks.h"

namespace orv::payments {

namespace {

LedgerViews builtInLedgerViews()
{
    LedgerViews v;
    v.Load_Day_Ledger = [](const QString &, const QString &) {};
    v.Load_Visit_Bill = [](const QString &, const QString &, short, short, const QString &, short) {};
    return v;
}

LedgerViews g_ledgerViews = builtInLedgerViews();

} // namespace

LedgerViews &ledgerViews() { return g_ledgerViews; }
void resetLedgerViews() { g_ledgerViews = builtInLedgerViews(); }

} // namespace orv::payments

namespace orv::payments {

orv::app::HookSlots hookSlots(const LedgerViews &h)
{
    // A hook added to LedgerViews needs a new entry below and a higher count here.
    static_assert(orv::app::holdsHooks<LedgerViews>(2), "every hook of LedgerViews is listed here");
    return {
        {QStringLiteral("LedgerViews::Load_Day_Ledger"), bool(h.Load_Day_Ledger), QString()},
        {QStringLiteral("LedgerViews::Load_Visit_Bill"), bool(h.Load_Visit_Bill), QString()},
    };
}

} // namespace orv::payments
