/*
 * Hands the claim tables to the schema registry and passes a state reset on to the DRG layout.
 */
#include "claimfiles/claimfilessubsystem.h"

#include "app/db/schemaregistry.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/drg/drglayout.h"

using namespace orv::app;

namespace orv::claimfiles {

void registerRules() { SchemaRegistry::add(QStringLiteral("claimfiles"), tables()); }

void resetState() { drg::resetDrgLayout(); }

} // namespace orv::claimfiles
