#include "chart/services/wardhooks.h"

#include "app/base/verdict.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/grids/slipgrid.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"

#include <typeinfo>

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
    // The doctor's name comes from ChartRec(), not from the screen argument, so that record has to
    // match the chart on the screen.
    Slip_To_OrderSheet(screen.Sp_W_Slip, screen.Sp_W_OrderSheet, programOrderSheetSource(ChartRec().Head.DrName_T),
                       programUsageLookup());
}
void WardHooks::orderSheetSave(ChartScreen &) {}
void WardHooks::orderSheetDelete(ChartScreen &) {}
void WardHooks::orderSheetShown(ChartScreen &) {}
void WardHooks::orderSheetChanged(ChartScreen &, int, int) {}
void WardHooks::interimCalculation(ChartScreen &) {}
void WardHooks::receiptSaveAndPrint(ChartScreen &) {}
orv::app::Verdict WardHooks::admissionCommand(ChartScreen &screen, int element)
{
    return IpInf_Command(screen, element);
}
void WardHooks::IpYs_Spread_Clear(ChartScreen &) {}
void WardHooks::nurseChartShown(ChartScreen &, const QString &, const QString &) {}
orv::app::Verdict WardHooks::nurseChartChanged(ChartScreen &, int, int, const QString &, const QString &)
{
    return orv::app::Verdict::done();
}
bool WardHooks::IpInf_Loaded_B() const { return false; }
// Null stands for no ward order sheet, so callers have to test the pointer before use.
orv::app::SpreadModel *WardHooks::wardOrderSheet() { return nullptr; }

WardHooks &Ward_Hooks()
{
    static WardHooks builtIn;
    // An empty slot selects builtIn, a separate static that installing and removing hooks never
    // destroys.
    return installedWardHooks() ? *installedWardHooks() : builtIn;
}

void installWardHooks(std::unique_ptr<WardHooks> hooks) { installedWardHooks() = std::move(hooks); }

} // namespace orv::chart

namespace orv::chart {

orv::app::HookSlots hookSlots(const WardHooks &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("WardHooks"), typeid(inUse) != typeid(WardHooks),
             QStringLiteral("the ward windows are not built: the ward pages stay empty (the order sheet loads and "
                            "looks up nothing, the nurse chart neither loads nor stores), ribbon commands 6, 7, 16 "
                            "and 17 do nothing, 1-4 and 5 are the chart's own admission panel and order-sheet "
                            "pick-up, IpInf_Loaded_B answers false and there is no ward order sheet")}};
}

} // namespace orv::chart
