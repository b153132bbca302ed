/*
 * Plugs the ward into the desk, the chart windows and the receipt printing. WardWindowHooks
 * forwards the chart's calls to ward functions, and registerWindows installs it, registers the
 * window factories and fills the ReceiptStores that printReceiptPage calls. Callers pass a
 * ChartScreen, and the code here works out from it which window or page is meant, so the hooks
 * keep no window pointers of their own.
 */
#include "ward/ui/wardwindows.h"

#include "app/base/msgservice.h"
#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "billing/print/receiptledgerhook.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/charthooks.h"
#include "chart/screen/chartscreen.h"
#include "ward/receipts/receiptfill.h"
#include "ward/receipts/receiptstore.h"
#include "ward/ui/adminboardpage.h"
#include "ward/ui/adminordersheet.h"
#include "ward/ui/admininterimpage.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/frm_w_room_setup.h"
#include "ward/ui/nursechartpage.h"
#include "ward/ui/receiptlists.h"
#include "ward/ui/receiptprint.h"
#include "ward/window/wardstate.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// The ward's side of WardHooks: the ward window's flag and order sheet, the
// administration chart's older receipt sheet cleared, and its interim bill
// and receipt print on its interim page.
class WardWindowHooks : public orv::chart::WardHooks
{
public:
    // The namespace is needed: inside the class the bare name finds this method, which takes a
    // screen and not a sheet.
    void IpYs_Spread_Clear(orv::chart::ChartScreen &screen) override { orv::ward::IpYs_Spread_Clear(screen.Sp_W_IpYs); }
    void interimCalculation(orv::chart::ChartScreen &screen) override
    {
        // A screen without an interim page is left alone.
        if (AdminInterimPage *page = AdminInterimPage::of(screen))
            page->Ip_Mid_Calc_Show();
    }
    void receiptSaveAndPrint(orv::chart::ChartScreen &screen) override
    {
        if (AdminInterimPage *page = AdminInterimPage::of(screen))
            page->saveAndPrintReceipt();
    }
    void orderSheetPickup(orv::chart::ChartScreen &screen) override
    {
        // Extends the base pickup instead of replacing it; the grids are prepared before the base
        // class works on the screen.
        adminOrderSheetGrids(screen);
        WardHooks::orderSheetPickup(screen);
    }
    void orderSheetSave(orv::chart::ChartScreen &screen) override { adminOrderSheetSave(screen); }
    void orderSheetDelete(orv::chart::ChartScreen &screen) override { adminOrderSheetDelete(screen); }
    void orderSheetShown(orv::chart::ChartScreen &screen) override { adminOrderSheetShown(screen); }
    void orderSheetChanged(orv::chart::ChartScreen &screen, int col, int row) override
    {
        adminOrderSheetChanged(screen, col, row);
    }
    void nurseChartShown(orv::chart::ChartScreen &screen, const QString &chartNo, const QString &name) override
    {
        // The verdict is shown here, while nurseChartChanged returns its verdict for the caller to
        // handle.
        Msg::show(showNurseChart(screen.Sp_W_NurseChart, screen.NurseChart_Loaded_B, {chartNo, name}));
    }
    Verdict nurseChartChanged(orv::chart::ChartScreen &screen, int col, int row, const QString &chartNo,
                              const QString &name) override
    {
        return nurseChartCellChanged(screen.Sp_W_NurseChart, screen.NurseChart_Loaded_B, col, row, {chartNo, name});
    }
    bool IpInf_Loaded_B() const override { return WardState::IpInf_Loaded_B; }
    SpreadModel *wardOrderSheet() override
    {
        // The pointer leads into the open ward window, so it is valid only as long as that window
        // lives. It is null when there is none, and callers must check for that.
        frm_W_Ip_Inf *w = frm_W_Ip_Inf::current();
        return w ? &w->screen.Sp_W_OrderSheet : nullptr;
    }
};

} // namespace

void registerWindows()
{
    // Only the factory is stored; a window is built when the registry calls it.
    DeskRegistry::add(QStringLiteral("frm_W_Ip_Inf"), [] { return new frm_W_Ip_Inf; });
    DeskRegistry::add(QStringLiteral("frm_W_Room_Setup"), [] { return new frm_W_Room_Setup; });
    orv::chart::installWardHooks(std::make_unique<WardWindowHooks>());
    orv::chartwin::chartHooks().adminWardBoardPage = [](orv::chartwin::ChartWindow &, QWidget *parent) -> QWidget * {
        return new AdminBoardPage(parent);
    };
    ReceiptStores &stores = receiptStores();
    // The sheet index is ignored: landscape and portrait receipts both enter the ledger under
    // Chart_IpWon.
    stores.IpYs_Ledger_Save = [](const SpreadModel &sheet, int) {
        return orv::billing::receiptLedger().Ys_Insert(sheet, Class_W_Const::Chart_IpWon);
    };
    // The sheet is passed by reference so that a number assigned while storing reaches the sheet
    // about to be printed.
    stores.IpYs_Save = [](SpreadModel &older) { return orv::ward::IpYs_Save(older); };
    // The lists of the window whose screen it is, by that window's tick
    // boxes and dates.
    stores.IpYsList_New_Load = [](orv::chart::ChartScreen &screen) {
        // Looked up at each call because the ward window can be closed and opened again after
        // start-up. Comparing addresses tells its screen from a chart's; for any other screen the
        // current list is not reloaded.
        frm_W_Ip_Inf *w = frm_W_Ip_Inf::current();
        if (w && &w->screen == &screen)
            w->receiptLists->IpYsList_New_Load();
    };
    stores.IpYsList_Load = [](orv::chart::ChartScreen &screen) {
        frm_W_Ip_Inf *w = frm_W_Ip_Inf::current();
        // The ward window and the interim page reload through their own methods, which apply their
        // own tick boxes.
        if (w && &w->screen == &screen) {
            w->receiptLists->IpYsList_Load();
        } else if (AdminInterimPage *page = AdminInterimPage::of(screen)) {
            page->IpYsList_Load();
        } else {
            // With neither of them, the list is loaded straight into the screen's model, once its
            // grid has been set up.
            setUpOlderReceiptList(screen.Sp_W_IpYsList);
            Msg::show(orv::ward::IpYsList_Load(screen.Sp_W_IpYsList, QString()));
        }
    };
    orv::chartwin::chartHooks().adminInterimPage = [](orv::chartwin::ChartWindow &window, QWidget *parent) -> QWidget * {
        return new AdminInterimPage(window, parent);
    };
}

} // namespace orv::ward
