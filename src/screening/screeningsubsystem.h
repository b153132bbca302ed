#pragma once

// Health screening: the entry point of the rules.
namespace orv::screening {

// Registers the subsystem's schema place in SchemaRegistry: for now the
// screening's waiting entries, which reception writes, so that the table
// exists, empty, from the first start. Registering again changes nothing.
void registerRules();

// The subsystem keeps no process-wide state yet: nothing to reset.
void resetState();

} // namespace orv::screening
