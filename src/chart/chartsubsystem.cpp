/*
 * Connects the chart rules to the rest of the program: one function registers the tables and the
 * lab setup reader, the other resets the subsystem's shared state.
 */
#include "chart/chartsubsystem.h"

#include "app/db/schemaregistry.h"
#include "chart/chartschema.h"
#include "chart/payments/class_w_bank.h"
#include "chart/images/capturefiles.h"
#include "chart/previous/oldslipsearch.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"
#include "chart/save/chartsave.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/ipcalcrecord.h"
#include "chart/services/wardhooks.h"
#include "masterdata/usage/labsetupread.h"

using namespace orv::app;

namespace orv::chart {

// Master data reaches Lab_Setup_Read through the callback set here, so the dependency runs from
// chart to master data.
void registerRules()
{
    SchemaRegistry::add(QStringLiteral("chart"), tables());
    orv::masterdata::setLabSetupReader([](SpreadModel &grid, short LabSw_I, bool SetupSw_B) {
        return ChartModule().Lab_Setup_Read(grid, LabSw_I, SetupSw_B);
    });
}

// Leaves what registerRules installed in place, and clears just two fields of ChartModule(), not
// the whole object.
void resetState()
{
    // Assigning a fresh value keeps the shared object at its address, so references to it stay
    // valid.
    ChartRec() = ChartRecord();
    IpCalc_Record() = IpCalcRecord();
    Bank_Paid() = Class_W_Bank();
    Bank_New() = Class_W_Bank();
    ChartModule().Lab_ToDay_St_I = 0;
    ChartModule().Lab_ToDay_Ed_I = 0;
    installPaymentRows(nullptr);
    installWardHooks(nullptr);
    installCashDesk(nullptr);
    resetCaptureTableCheck();
}

} // namespace orv::chart
