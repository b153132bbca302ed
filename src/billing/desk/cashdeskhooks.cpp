#include "billing/desk/cashdeskhooks.h"

namespace orv::billing {

CashDeskHooks &cashDeskHooks()
{
    static CashDeskHooks hooks;
    return hooks;
}

void resetCashDeskHooks() { cashDeskHooks() = CashDeskHooks(); }

} // namespace orv::billing
