/*
 * Connects the claims code to the rest of the program by registering its tables and installing its
 * implementations, and puts its shared review and record state back to fresh values.
 */
#include "claims/claimssubsystem.h"

#include "app/db/schemaregistry.h"
#include "chart/services/claimservices.h"
#include "claims/claimsschema.h"
#include "claims/desk/chartchainsaver.h"
#include "claims/master/askrec.h"
#include "claims/review/class_w_ask_err.h"
#include "claims/review/class_w_askmodule.h"
#include "claims/rules/claimservicesimpl.h"
#include "claims/statement/statementhook.h"

using namespace orv::app;

namespace orv::claims {

void registerRules()
{
    SchemaRegistry::add(QStringLiteral("claims"), tables());
    orv::chart::installClaimServices(std::make_unique<ClaimServicesImpl>());
    desk::installRecalcChartSaver(std::make_unique<desk::ChartChainSaver>());
    claimtab::installStatementBuilder(std::make_unique<statement::StatementBuilderHook>());
}

// Also removes the statement builder, which registerRules installs; the chart's claim services and
// the recalculation saver are left in place.
void resetState()
{
    AskModule() = Class_W_AskModule();
    Ask_Err().Clear();
    AskRec() = AskRecord();
    claimtab::installStatementBuilder(nullptr);
}

} // namespace orv::claims
