#pragma once

// The entry point of the reception subsystem's windows; `main` calls it
// right after orv::reception::registerRules().
namespace orv::reception {

// Registers the subsystem's desks in DeskRegistry by name:
// "frm_W_Person_Main" (the registration panel in a window of its own until
// the front desk hosts it).
void registerWindows();

} // namespace orv::reception
