#pragma once

// Examination desks: the entry point of the rules.
namespace orv::examdesks {

// Registers the subsystem's schema place in SchemaRegistry: the tables of
// the subsystem that the desks, the records and the schema upgrade need, so
// that they exist, empty, from the first start. Registering again changes
// nothing.
void registerRules();

// Empties the desks' hooks (examDeskHooks).
void resetState();

} // namespace orv::examdesks
