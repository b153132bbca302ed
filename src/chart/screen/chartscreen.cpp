#include "chart/screen/chartscreen.h"

#include "app/grid/spreadmodel.h"
#include "chart/grids/chartgridlayout.h"

namespace orv::chart {

ChartScreen::ChartScreen(ChartVariant v) : variant(v)
{
    // The admission panel: one row per field (the administration chart has
    // no rows 67 and 68), column 1 the labels, then the design's first five
    // stay columns; the panel adds columns as stays are read.
    Sp_W_IpInf.setMaxRows(v == ChartVariant::Doctor ? kIpInfRowsDoctor : kIpInfRowsAdmin);
    Sp_W_IpInf.setMaxCols(kIpInfCols);
    applyChartGridLayouts(v, Sp_W_Slip, Sp_W_Dis, Sp_W_SumPrice);
    // The month calendar: six weeks under the weekday row; the columns past
    // the seventh hold each day's position for the calendar's own use.
    Sp_W_Cal.setMaxRows(kCalRows);
    Sp_W_Cal.setMaxCols(kCalCols);
    for (int c = 8; c <= kCalCols; ++c)
        Sp_W_Cal.setColumnHidden(c, true);
}

bool ChartScreen::patientOpen() const { return !Panel_W_Inf.at(0).trimmed().isEmpty(); }

short ChartScreen::kwaCode() const { return short(orv::app::leadingNumber(Panel_W_Kwa.left(2))); }

QString ChartScreen::chartYmd() const
{
    return variant == ChartVariant::Doctor ? DateCombo_W_Slip : Mask_W_In.at(1);
}

void emptyGrid(orv::app::SpreadModel &grid) { grid.setMaxRows(0); }

} // namespace orv::chart
