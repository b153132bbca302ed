#pragma once

// The entry point of the master data subsystem's rules; `main` calls it after
// the base's entry points (the windows have theirs in
// masterdata/ui/masterdatawindows.h).
namespace orv::masterdata {

// Registers the schema place (masterdataschema.h) in SchemaRegistry, puts
// the program's own disease chapter file into the data folder when it is
// missing, and fills the login steps of the usage texts
// (Login_Hooks().usageTexts: Yb().Find_Ps_Yb()) and of the contraindicated
// pairs (Login_Hooks().durPairs: Dur_Read). Registering again changes
// nothing.
void registerRules();

// The subsystem's process-wide records (the drug and fee, disease, insurer
// and postal-code records, the pair list Dur_Dim, the usage object, the
// catalogue reader of the x-ray usage sets, the special-code picker's first
// row) back to their state at program start, for tests.
void resetState();

} // namespace orv::masterdata
