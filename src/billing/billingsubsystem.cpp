#include "billing/billingsubsystem.h"

#include "app/db/schemaregistry.h"
#include "billing/billingschema.h"

using namespace orv::app;

namespace orv::billing {

void registerRules() { SchemaRegistry::add(QStringLiteral("billing"), tables()); }

void resetState() {}

} // namespace orv::billing
