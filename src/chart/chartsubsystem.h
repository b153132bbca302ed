#pragma once

// Chart records and order entry: the entry point of the rules.
namespace orv::chart {

// Registers the subsystem's schema place in SchemaRegistry. Registering again
// changes nothing.
void registerRules();

// Every process-wide object of the subsystem back to its state at program
// start: the chart record, the inpatient interim totals, the two payment
// rows, the built-in payment-row storage and the ward hooks.
void resetState();

} // namespace orv::chart
