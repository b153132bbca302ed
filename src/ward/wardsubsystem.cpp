/*
 * Adds the ward's tables to the schema registry and sets the ward window's flag to not loaded.
 */
#include "ward/wardsubsystem.h"

#include "app/db/schemaregistry.h"
#include "ward/wardschema.h"
#include "ward/window/wardstate.h"

using namespace orv::app;

namespace orv::ward {

void registerRules() { SchemaRegistry::add(QStringLiteral("ward"), tables()); }

void resetState() { WardState::IpInf_Loaded_B = false; }

} // namespace orv::ward
