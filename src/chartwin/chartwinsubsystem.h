#pragma once

// The doctor's and the administration chart windows: the entry point of the rules.
namespace orv::chartwin {

// Registers the chart windows' schema place (history notes, pick-list
// entries). Registering again changes nothing.
void registerRules();

// Every process-wide object of the subsystem back to its state at program
// start: the administration chart's claim pages (ChartHooks, which the
// claims subsystem fills), and what the opening and the template list
// learnt of the catalogue.
void resetState();

} // namespace orv::chartwin
