#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"

#include <memory>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

namespace orv::chart {

class ChartScreen;

// What the chart windows reach of the inpatient ward: the administration
// chart's ward panels (admissions, nurse chart, order sheet, interim bill,
// inpatient receipt) and their ribbon commands. The ward subsystem installs
// its implementation at start-up; this built-in form stands in until then
// and does nothing, except the order-sheet pick-up, which is the chart's own
// (Slip_To_OrderSheet).
class WardHooks
{
public:
    virtual ~WardHooks() = default;

    // Ribbon commands of the administration chart on its screen: 5 the
    // chart's order lines appended to the order sheet (built in: the
    // screen's Sp_W_Slip onto its Sp_W_OrderSheet), 6 save and 7 delete
    // of the order sheet, 16 the interim calculation, 17 the inpatient
    // receipt saved and printed.
    virtual void orderSheetPickup(ChartScreen &screen);
    virtual void orderSheetSave(ChartScreen &screen);
    virtual void orderSheetDelete(ChartScreen &screen);
    // The administration chart's order-sheet page: turned to (its sheet
    // and history loaded once per patient shown), and a cell of its
    // Sp_W_OrderSheet changed by the user.
    virtual void orderSheetShown(ChartScreen &screen);
    virtual void orderSheetChanged(ChartScreen &screen, int col, int row);
    virtual void interimCalculation(ChartScreen &screen);
    virtual void receiptSaveAndPrint(ChartScreen &screen);
    // Ribbon 1 to 4 of the administration chart: its own admission panel
    // procedures (save, copy column, paste column, delete); built in: the
    // chart's admission panel (IpInf_Command). The verdict for the window
    // to show.
    virtual orv::app::Verdict admissionCommand(ChartScreen &screen, int element);
    // The amount cells of both copies of the inpatient receipt grid
    // cleared (the administration chart's screen clear).
    virtual void IpYs_Spread_Clear(ChartScreen &screen);
    // The administration chart's nurse chart, the screen's Sp_W_NurseChart:
    // laid out and, for a patient with a name, loaded once per patient when
    // its page is shown; a cell the user changed stores or deletes its row's
    // note, the verdict for the window to show (a row whose note went
    // elsewhere since the read clears the screen's NurseChart_Loaded_B: the
    // window shows the page again, which reads the notes again). Built in:
    // nothing.
    virtual void nurseChartShown(ChartScreen &screen, const QString &chartNo, const QString &name);
    virtual orv::app::Verdict nurseChartChanged(ChartScreen &screen, int col, int row, const QString &chartNo,
                                                const QString &name);

    // The ward window: true while it is loaded, except while it shows the
    // previous-chart viewer for reading only; built in: false.
    virtual bool IpInf_Loaded_B() const;
    // The ward window's order sheet Sp_W_OrderSheet, to which the
    // previous-chart viewer appends a visit's orders; built in: none.
    virtual orv::app::SpreadModel *wardOrderSheet();
};

// The hooks in use: the built-in form until the ward installs its own.
WardHooks &Ward_Hooks();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const WardHooks &inUse);
void installWardHooks(std::unique_ptr<WardHooks> hooks);

} // namespace orv::chart
