/*
 * Hands the treatment room's table list to the schema registry under the name "treatment".
 */
#include "treatment/treatmentsubsystem.h"

#include "app/db/schemaregistry.h"
#include "treatment/treatmentschema.h"

using namespace orv::app;

namespace orv::treatment {

void registerRules() { SchemaRegistry::add(QStringLiteral("treatment"), tables()); }

void resetState() {}

} // namespace orv::treatment
