#include "ward/ui/wardwindows.h"

#include "app/ui/deskregistry.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/charthooks.h"
#include "chart/screen/chartscreen.h"
#include "ward/receipts/receiptfill.h"
#include "ward/ui/adminboardpage.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/frm_w_room_setup.h"
#include "ward/window/wardstate.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// The ward's side of WardHooks: the ward window's flag and order sheet, the
// administration chart's older receipt sheet cleared.
class WardWindowHooks : public orv::chart::WardHooks
{
public:
    void IpYs_Spread_Clear(orv::chart::ChartScreen &screen) override { orv::ward::IpYs_Spread_Clear(screen.Sp_W_IpYs); }
    bool IpInf_Loaded_B() const override { return WardState::IpInf_Loaded_B; }
    SpreadModel *wardOrderSheet() override
    {
        frm_W_Ip_Inf *w = frm_W_Ip_Inf::current();
        return w ? &w->screen.Sp_W_OrderSheet : nullptr;
    }
};

} // namespace

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Ip_Inf"), [] { return new frm_W_Ip_Inf; });
    DeskRegistry::add(QStringLiteral("frm_W_Room_Setup"), [] { return new frm_W_Room_Setup; });
    orv::chart::installWardHooks(std::make_unique<WardWindowHooks>());
    orv::chartwin::chartHooks().adminWardBoardPage = [](orv::chartwin::ChartWindow &, QWidget *parent) -> QWidget * {
        return new AdminBoardPage(parent);
    };
}

} // namespace orv::ward
