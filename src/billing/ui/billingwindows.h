#pragma once

// Fee calculation and cash desk: the entry point of the windows.
namespace orv::billing {

// Registers the billing desks in DeskRegistry ("frm_W_Setup_Medi") and the
// main window's start-up step that reads the free receipt text.
void registerWindows();

} // namespace orv::billing
