#pragma once

// Claim files: the entry point of the rules.
namespace orv::claimfiles {

// Registers the subsystem's schema place in SchemaRegistry: for now the
// tables the schema upgrade creates for the DRG claims, so that they exist,
// empty, from the first start. Registering again changes nothing. The
// record layers (format/, edi060/, edi040/) are plain functions and need nothing
// registered.
void registerRules();

// Empties the DRG layout table (the subsystem's only process-wide state).
void resetState();

} // namespace orv::claimfiles
