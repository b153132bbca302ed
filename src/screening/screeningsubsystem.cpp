/*
 * Hands the screening's tables to SchemaRegistry under the name "screening"; the reset is an empty
 * function.
 */
#include "screening/screeningsubsystem.h"

#include "app/db/schemaregistry.h"
#include "screening/screeningschema.h"

using namespace orv::app;

namespace orv::screening {

void registerRules() { SchemaRegistry::add(QStringLiteral("screening"), tables()); }

void resetState() {}

} // namespace orv::screening
