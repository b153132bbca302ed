#pragma once

// Inpatient ward: the entry point of the rules.
namespace orv::ward {

// Registers the subsystem's schema place in SchemaRegistry, so that its
// tables exist, empty, from the first start. Registering again changes
// nothing.
void registerRules();

// Clears the ward window's loaded flag.
void resetState();

} // namespace orv::ward
