#pragma once
#include "app/base/verdict.h"

// The entry point of the base subsystem's rules. Every subsystem has one
// (`<name>/<name>subsystem.h`, `orv::<name>::registerRules()`), and `main`
// calls them in subsystem order before anything else; the windows have their
// own (`<name>/ui/<name>windows.h`, `registerWindows()`).
namespace orv::app {

// Registers the base's schema place (its tables, with the upgrade's version
// table) in SchemaRegistry, and its login steps in Login_Hooks:
// loading the settings and the schema upgrade. Registering again changes
// nothing.
void registerRules();

// The data folder on a start of the program, before anything is created in
// it: made owner-only (0700), "orvsql.conf" written with its commented
// defaults at the first start, and a maintenance password written into it in
// clear replaced by its hash. `main` calls it first; a refusal (an
// "orvsql.conf" that is no regular file or cannot be read, left as it is)
// ends the start once shown.
Verdict prepareDataFolder();

// Every process-wide object of the base back to its state at program start:
// the settings record, the logged-in user and permissions, the current
// patient and shared flags, the fee table, card positions, connection
// scratch values, login steps, the upgrade's once-per-run flag, registered
// schema places, the clock, the message service (a fresh scripted
// stand-in) and the work factors of password hashes. For tests, which start
// every case from here.
void resetState();

} // namespace orv::app
