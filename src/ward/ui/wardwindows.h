#pragma once

// The inpatient ward's windows.
namespace orv::ward {

// Registers the ward window "frm_W_Ip_Inf" and the room setup
// "frm_W_Room_Setup" in DeskRegistry, and installs what the chart windows
// take of the ward (WardHooks): the ward window's loaded flag and its order
// sheet; and the administration chart's ward board page and interim page
// with its commands 16 (the interim bill) and 17 (the older receipt
// printed). Its other ward pages and commands stay the built-in ones until
// their pages are built.
void registerWindows();

} // namespace orv::ward
