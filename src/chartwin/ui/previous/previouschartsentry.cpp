/*
 * Binds the previous-charts copy to the entry routines a chart window uses for orders and
 * diagnoses. The copy code calls back through the two functions set here, so copied lines take the
 * same path as entered ones.
 */
#include "chartwin/ui/previous/previouschartsentry.h"

#include "app/grid/spreadmodel.h"
#include "chart/grids/disgrid.h"
#include "chart/orders/orderentry.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/orders/orderentrywindow.h"

using namespace orv::app;
using orv::chart::ChartScreen;

namespace orv::chartwin::Previous {

orv::chart::OldSlipEntry windowEntry(ChartScreen &s)
{
    orv::chart::OldSlipEntry entry;
    // The callbacks hold the screen by reference, so the entry must not outlive it.
    entry.order = [&s](int row, const QString &code, double dos, double day, const QString &yb, short ps,
                       const QString &name, short notAddMediDis) {
        enterOrderCode(s, row, code, orderArgsOf(dos, day, yb, ps, name, notAddMediDis));
    };
    entry.diagnosis = [&s](int row) {
        orv::chart::Sp_W_Dis_Enter(s.Sp_W_Dis, s.variant, row, orv::chart::oldSlipChartYmd(s),
                                   orv::chart::programDisSettings(), slipKeyServices().entry.dis);
    };
    return entry;
}

void OldSlip_Search(ChartScreen &s) { orv::chart::oldSlipSearchScreen(s, orv::chart::oldSlipDefaultChoices(s.variant)); }

// Takes the row from the active cell, so callers must set that cell first.
void OldSlip_To_Chart(ChartScreen &s) { orv::chart::OldSlip_To_Chart(s, s.Sp_W_SlipOld.activeRow(), windowEntry(s)); }

} // namespace orv::chartwin::Previous
