/*
 * Connects the window's grids with the copying of previous charts. windowEntry supplies the two
 * callbacks through which copied order and diagnosis lines reach the grids, and
 * installPreviousChartsHooks registers the search and copy commands for both window variants. Each
 * copy builds a fresh entry for its screen, and every order line then runs the variant's
 * "Sp_W_Slip_Enter" command.
 */
#include "chartwin/previous/previoushooks.h"

#include "app/grid/spreadmodel.h"
#include "chart/grids/disgrid.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/shell/charthooks.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin::Previous {

// Both callbacks hold the screen by reference, so the entry must not outlive it.
orv::chart::OldSlipEntry windowEntry(ChartScreen &s)
{
    orv::chart::OldSlipEntry entry;
    entry.order = [&s](int row, const QString &code, double dos, double day, const QString &yb, short,
                       const QString &name, short) {
        SpreadModel &slip = s.Sp_W_Slip;
        slip.setText(row, 1, code);
        slip.setText(row, 2, name);
        slip.setValue(row, 3, dos);
        slip.setValue(row, 4, day);
        slip.setText(row, 5, yb);
        // Cells and active cell are set before the command, which receives only the screen and no
        // row.
        slip.setActiveCell(1, row);
        chartHooks(s.variant).run(QStringLiteral("Sp_W_Slip_Enter"), s);
    };
    entry.diagnosis = [&s](int row) {
        orv::chart::Sp_W_Dis_Enter(s.Sp_W_Dis, s.variant, row, orv::chart::oldSlipChartYmd(s),
                                   orv::chart::programDisSettings(),
                                   orv::chart::programDisServices([] { return QString(); }));
    };
    return entry;
}

void installPreviousChartsHooks()
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartHooks &hooks = chartHooks(v);
        hooks.setCommand(QStringLiteral("OldSlip_Search"), [v](ChartScreen &s) {
            orv::chart::oldSlipSearchScreen(s, orv::chart::oldSlipDefaultChoices(v));
        });
        hooks.setCommand(QStringLiteral("OldSlip_CopyDate"), [](ChartScreen &s) {
            const int row = s.Sp_W_Slip.activeRow();
            // Read before the clear below, which would wipe the typed date.
            const QString typed = s.Sp_W_Slip.text(row, 1);
            orv::chart::SlipSpread_Row_Clear(s.Sp_W_Slip, row);
            orv::chart::OldSlip_CopyDate(s, typed, windowEntry(s));
        });
    }
}

} // namespace orv::chartwin::Previous
