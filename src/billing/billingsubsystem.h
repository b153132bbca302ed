#pragma once

// Fee calculation and cash desk: the entry point of the rules.
namespace orv::billing {

// Registers the subsystem's schema place in SchemaRegistry (the tables of
// the subsystem that the records and the schema upgrade need, so that they
// exist, empty, from the first start) and installs the fee engine as the
// chart's FeeEngine. Registering again changes nothing.
void registerRules();

// Resets the fee engine's working fields, empties the free receipt text and
// puts the printer link, the receipt ledger and the cash desk's paper steps
// back to their built-in forms.
void resetState();

} // namespace orv::billing
