#include "chart/chartsubsystem.h"

#include "app/db/schemaregistry.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"

using namespace orv::app;

namespace orv::chart {

void registerRules() { SchemaRegistry::add(QStringLiteral("chart"), tables()); }

void resetState() { ChartRec() = ChartRecord(); }

} // namespace orv::chart
