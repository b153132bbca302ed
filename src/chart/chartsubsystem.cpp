#include "chart/chartsubsystem.h"

#include "app/db/schemaregistry.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"
#include "chart/services/ipcalcrecord.h"

using namespace orv::app;

namespace orv::chart {

void registerRules() { SchemaRegistry::add(QStringLiteral("chart"), tables()); }

void resetState()
{
    ChartRec() = ChartRecord();
    IpCalc_Record() = IpCalcRecord();
}

} // namespace orv::chart
