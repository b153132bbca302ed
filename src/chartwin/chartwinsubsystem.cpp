/*
 * Hands the chart windows' tables to SchemaRegistry under one name and undoes the subsystem's
 * process-wide state; new state of that kind needs its reset here.
 */
#include "chartwin/chartwinsubsystem.h"

#include "app/db/schemaregistry.h"
#include "chartwin/chartwinschema.h"
#include "chartwin/notes/reporttemplates.h"
#include "chartwin/opening/patientopening.h"
#include "chartwin/shell/charthooks.h"

using namespace orv::app;

namespace orv::chartwin {

void registerRules() { SchemaRegistry::add(QStringLiteral("chartwin"), tables()); }

void resetState()
{
    resetChartHooks();
    Opening::resetReportTableCheck();
    Notes::resetTemplateTableCheck();
}

} // namespace orv::chartwin
