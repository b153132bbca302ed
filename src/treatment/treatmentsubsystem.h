#pragma once

// Treatment room: the entry point of the rules.
namespace orv::treatment {

// Registers the subsystem's schema place in SchemaRegistry: for now the
// tables the schema upgrade creates for the treatment room's orders and the
// stock ledger, so that they exist, empty, from the first start.
// Registering again changes nothing.
void registerRules();

// The subsystem keeps no process-wide state yet: nothing to reset.
void resetState();

} // namespace orv::treatment
