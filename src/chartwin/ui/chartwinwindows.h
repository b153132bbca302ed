#pragma once

// The chart windows' desks.
namespace orv::chartwin {

// Registers frm_W_Chart_Main, frm_W_Chart_WonMoo, the pre-examination
// window frm_W_Yejin (the front desk and both charts open it by name) and
// the previous-chart viewer frm_W_Chart_List (the front desk and the ward)
// in DeskRegistry.
void registerWindows();

} // namespace orv::chartwin
