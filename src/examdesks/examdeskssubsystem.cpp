#include "examdesks/examdeskssubsystem.h"

#include "app/db/schemaregistry.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/special/eyeprescription.h"
#include "examdesks/worklist/examdeskhooks.h"

using namespace orv::app;

namespace orv::examdesks {

void registerRules() { SchemaRegistry::add(QStringLiteral("examdesks"), tables()); }

void resetState()
{
    examDeskHooks() = {};
    special::resetEyePrintHooks();
}

} // namespace orv::examdesks
