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
