#pragma once

// Patient registration and reception: the entry point of the rules.
namespace orv::reception {

// Registers the subsystem's schema place in SchemaRegistry. Registering again
// changes nothing.
void registerRules();

// Every process-wide object of the subsystem back to its state at program
// start: the front desk's patient record, the services later subsystems
// install (balances, payment panels and tabs, the front desk's lists) and
// the front desk's open flag.
void resetState();

} // namespace orv::reception
