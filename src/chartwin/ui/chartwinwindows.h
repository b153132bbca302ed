#pragma once

// The chart windows' desks.
namespace orv::chartwin {

// Registers frm_W_Chart_Main and frm_W_Chart_WonMoo in DeskRegistry.
void registerWindows();

} // namespace orv::chartwin
