#include "chart/services/wardhooks.h"

#include "app/base/verdict.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/grids/slipgrid.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"

namespace orv::chart {

namespace {
std::unique_ptr<WardHooks> &installedWardHooks()
{
    static std::unique_ptr<WardHooks> hooks;
    return hooks;
}
} // namespace

void WardHooks::orderSheetPickup(ChartScreen &screen)
{
    Slip_To_OrderSheet(screen.Sp_W_Slip, screen.Sp_W_OrderSheet, programOrderSheetSource(ChartRec().Head.DrName_T),
                       programUsageLookup());
}
void WardHooks::orderSheetSave(ChartScreen &) {}
void WardHooks::orderSheetDelete(ChartScreen &) {}
void WardHooks::interimCalculation(ChartScreen &) {}
void WardHooks::receiptSaveAndPrint(ChartScreen &) {}
orv::app::Verdict WardHooks::admissionCommand(ChartScreen &screen, int element)
{
    return IpInf_Command(screen, element);
}
void WardHooks::IpYs_Spread_Clear(ChartScreen &) {}
bool WardHooks::IpInf_Loaded_B() const { return false; }
orv::app::SpreadModel *WardHooks::wardOrderSheet() { return nullptr; }

WardHooks &Ward_Hooks()
{
    static WardHooks builtIn;
    return installedWardHooks() ? *installedWardHooks() : builtIn;
}

void installWardHooks(std::unique_ptr<WardHooks> hooks) { installedWardHooks() = std::move(hooks); }

} // namespace orv::chart
