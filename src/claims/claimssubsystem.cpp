#include "claims/claimssubsystem.h"

#include "app/db/schemaregistry.h"
#include "claims/claimsschema.h"

using namespace orv::app;

namespace orv::claims {

void registerRules() { SchemaRegistry::add(QStringLiteral("claims"), tables()); }

void resetState() {}

} // namespace orv::claims
