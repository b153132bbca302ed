#include "chart/services/wardhooks.h"

namespace orv::chart {

namespace {
std::unique_ptr<WardHooks> &installedWardHooks()
{
    static std::unique_ptr<WardHooks> hooks;
    return hooks;
}
} // namespace

void WardHooks::orderSheetPickup(ChartScreen &) {}
void WardHooks::orderSheetSave(ChartScreen &) {}
void WardHooks::orderSheetDelete(ChartScreen &) {}
void WardHooks::interimCalculation(ChartScreen &) {}
void WardHooks::receiptSaveAndPrint(ChartScreen &) {}
void WardHooks::admissionCommand(ChartScreen &, int) {}
void WardHooks::IpYs_Spread_Clear(ChartScreen &) {}

WardHooks &Ward_Hooks()
{
    static WardHooks builtIn;
    return installedWardHooks() ? *installedWardHooks() : builtIn;
}

void installWardHooks(std::unique_ptr<WardHooks> hooks) { installedWardHooks() = std::move(hooks); }

} // namespace orv::chart
