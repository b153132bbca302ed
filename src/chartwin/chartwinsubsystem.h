#pragma once

// The doctor's and the administration chart windows: the entry point of the rules.
namespace orv::chartwin {

// The subsystem's rules register nothing yet: its tables come with the chart
// features that own them. Registering again changes nothing.
void registerRules();

// Every process-wide object of the subsystem back to its state at program
// start: the places the chart features fill on both windows, and what the
// opening learnt of the catalogue.
void resetState();

} // namespace orv::chartwin
