#pragma once

// Claims: claim list, review and statements: the entry point of the rules.
namespace orv::claims {

// Registers the subsystem's schema place in SchemaRegistry and installs the
// claim rules behind the chart's ClaimServices. Registering again changes
// nothing.
void registerRules();

// The review engine and the review-error record back to their start.
void resetState();

} // namespace orv::claims
