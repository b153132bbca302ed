#pragma once

// Fee calculation and cash desk: the entry point of the rules.
namespace orv::billing {

// Registers the subsystem's schema place in SchemaRegistry: for now the
// tables of the subsystem that the records and the schema upgrade need, so
// that they exist, empty, from the first start. Registering again changes
// nothing.
void registerRules();

// The subsystem keeps no process-wide state yet: nothing to reset.
void resetState();

} // namespace orv::billing
