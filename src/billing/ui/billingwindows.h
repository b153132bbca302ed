#pragma once

// Fee calculation and cash desk: the entry point of the windows.
namespace orv::billing {

// Registers the billing desks in DeskRegistry ("frm_W_Setup_Medi"), the
// main window's start-up step that reads the free receipt text, and the
// cash desk frm_W_Price as the chart save's CashDesk.
void registerWindows();

} // namespace orv::billing
