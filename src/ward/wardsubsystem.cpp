#include "ward/wardsubsystem.h"

#include "app/db/schemaregistry.h"
#include "ward/wardschema.h"

using namespace orv::app;

namespace orv::ward {

void registerRules() { SchemaRegistry::add(QStringLiteral("ward"), tables()); }

void resetState() {}

} // namespace orv::ward
