#pragma once
#include "app/base/hookslot.h"
#include <memory>

namespace orv::chart {

// The cash desk frm_W_Price as the chart saves reach it; billing installs
// the desk at start-up. The save chain sets the switches and zeroes the
// counters before showing it; the desk takes the payment of ChartRec() and
// Bank_New(), writes its results into them, fills the counters and may set
// PublicState::SuNap_Skip_B. The built-in form stands in until then: it
// only puts the visit in waiting state 9 (2 while BoRou_Key_B).
class CashDesk
{
public:
    virtual ~CashDesk() = default;

    bool Exit_Sw_B = false;
    bool ChartInsert_Only_Sw = false;
    bool Print_Only_Sw = false;
    short Ps_Count_I = 0;
    short NeBok_Count_I = 0;
    short JuSa_Count_I = 0;
    short Lab_Count_I = 0;
    short XRay_Count_I = 0;
    short PhySic_Count_I = 0;

    // Switches off and counters 0.
    void resetSwitches();
    // Shows the desk modally and returns when it is closed.
    virtual void frm_W_Price();
};

CashDesk &Cash_Desk();
// The waiting state the desk gives the visit of every chart it is shown
// for: 2 while BoRou_Key_B (saved on hold), else 9.
short savedWaitingState();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const CashDesk &inUse);
// Installs `desk`; nullptr brings the built-in form back.
void installCashDesk(std::unique_ptr<CashDesk> desk);

} // namespace orv::chart
