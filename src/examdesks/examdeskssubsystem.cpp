/*
 * Puts the subsystem's table list into SchemaRegistry under one name, empties the shared hook
 * objects of the desks and resets the x-ray template check.
 */
#include "examdesks/examdeskssubsystem.h"

#include "app/db/schemaregistry.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/worklist/examdeskhooks.h"
#include "examdesks/xray/xraypaperhooks.h"
#include "examdesks/xray/xrayphrases.h"

using namespace orv::app;

namespace orv::examdesks {

void registerRules() { SchemaRegistry::add(QStringLiteral("examdesks"), tables()); }

void resetState()
{
    examDeskHooks() = {};
    xrayPaperHooks() = {};
    resetXrayTemplateCheck();
}

} // namespace orv::examdesks
