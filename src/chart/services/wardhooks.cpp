#include "chart/services/wardhooks.h"

#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"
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
    const orv::app::SetupRecord &setup = Setup_Rec();
    const OrderSheetSource src{ChartRec().Head.DrName_T, setup.Kwa(setup.User.UserKwaTabIndex).Hos.NameCEO_T,
                               setup.User.User_DrName_T};
    Slip_To_OrderSheet(screen.Sp_W_Slip, screen.Sp_W_OrderSheet, src, programUsageLookup());
}
void WardHooks::orderSheetSave(ChartScreen &) {}
void WardHooks::orderSheetDelete(ChartScreen &) {}
void WardHooks::interimCalculation(ChartScreen &) {}
void WardHooks::receiptSaveAndPrint(ChartScreen &) {}
void WardHooks::admissionCommand(ChartScreen &screen, int element) { orv::app::Msg::show(IpInf_Command(screen, element)); }
void WardHooks::IpYs_Spread_Clear(ChartScreen &) {}

WardHooks &Ward_Hooks()
{
    static WardHooks builtIn;
    return installedWardHooks() ? *installedWardHooks() : builtIn;
}

void installWardHooks(std::unique_ptr<WardHooks> hooks) { installedWardHooks() = std::move(hooks); }

} // namespace orv::chart
