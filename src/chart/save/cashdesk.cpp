/*
 * Keeps the one cash desk the chart saves talk to, lets another be installed in its place, and
 * supplies the built-in form, which only sets the visit's waiting state.
 */
#include "chart/save/cashdesk.h"

#include "app/base/publicstate.h"
#include "chart/records/chartrec.h"

#include <typeinfo>

namespace orv::chart {

void CashDesk::resetSwitches()
{
    Exit_Sw_B = ChartInsert_Only_Sw = Print_Only_Sw = false;
    Ps_Count_I = NeBok_Count_I = JuSa_Count_I = Lab_Count_I = XRay_Count_I = PhySic_Count_I = 0;
}

void CashDesk::frm_W_Price() { ChartRec().List.SW_Degi_I = savedWaitingState(); }

short savedWaitingState() { return orv::app::PublicState::BoRou_Key_B ? 2 : 9; }

namespace {
std::unique_ptr<CashDesk> &deskSlot()
{
    static std::unique_ptr<CashDesk> s = std::make_unique<CashDesk>();
    return s;
}
} // namespace

CashDesk &Cash_Desk() { return *deskSlot(); }

void installCashDesk(std::unique_ptr<CashDesk> desk)
{
    // The slot is never left empty. The former desk is destroyed here, so a reference taken
    // earlier from Cash_Desk() must not be used afterwards.
    deskSlot() = desk ? std::move(desk) : std::make_unique<CashDesk>();
}

} // namespace orv::chart

namespace orv::chart {

orv::app::HookSlots hookSlots(const CashDesk &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("CashDesk"), typeid(inUse) != typeid(CashDesk), QString()}};
}

} // namespace orv::chart
