#pragma once
#include "app/base/hookslot.h"

#include <functional>

class QWidget;

namespace orv::chartwin {

class ChartWindow;

// What the chart windows take from later subsystems: the administration
// chart's claim pages, which the claims subsystem builds and sets from its
// windows' entry point (orv::claims::registerWindows), and its ward board
// and interim bill pages, which the ward sets (orv::ward::registerWindows). A page left empty
// shows its grids instead: the claim and error lists Sp_W_AskList and
// Sp_W_ErrList on the claim page, nothing on the statement page.
struct ChartHooks {
    using Page = std::function<QWidget *(ChartWindow &window, QWidget *parent)>;
    // Tab_W_Slip "청구": the claim lists and their review (Tabs_W_Ask).
    Page adminClaimsPage;
    // Tab_W_Slip "명 세 서": the claim statement of the listed visit.
    Page adminStatementPage;
    // Tab_W_Ip "입원실 현황판": the ward board for reading (the ward's).
    Page adminWardBoardPage;
    // Tab_W_Ip "중간계산": the stays, the period, the deposits and the older
    // receipt sheet of the interim bill (the ward's). The window puts its
    // totals panels Panel_W_IpCalc_n into the page's layouts named
    // Box_W_IpCalc_n where it has them.
    Page adminInterimPage;
};

ChartHooks &chartHooks();
// Both pages emptied (the subsystem's reset).
void resetChartHooks();
// The hooks for the hook walk.
orv::app::HookSlots hookSlots(const ChartHooks &hooks);

} // namespace orv::chartwin
