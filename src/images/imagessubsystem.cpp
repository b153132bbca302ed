/*
 * Hands the image tables to the schema registry, and puts the process-wide capture buffer, slots
 * and viewer count back to their starting values.
 */
#include "images/imagessubsystem.h"

#include "app/db/schemaregistry.h"
#include "images/imagesschema.h"
#include "images/records/w_capmodule.h"
#include "images/viewer/picshowcount.h"

using namespace orv::app;

namespace orv::images {

void registerRules() { SchemaRegistry::add(QStringLiteral("images"), tables()); }

void resetState()
{
    W_CapModule::Capture_Buffer_Clear();
    W_CapModule::Capture_Slots() = {};
    ::PicShow_Count_I = 0;
}

} // namespace orv::images
