#pragma once
#include "app/grid/spreadmodel.h"
#include "chart/grids/slipgrid.h"

#include <QString>

// The tips of the doctor's order grid `Sp_W_Slip`: the tip text of a cell
// and the laboratory-result tip grid `Sp_W_ToolTip` of a lab order line.
namespace orv::chart {

// The tip of a cell: on row 1 and on columns 1, 3, 4 and 6 of order rows
// the column's header (row 0); on column 5 of an order row the usage text
// of the row's usage code (usage code, column 20, column 23), else the
// header; on any other cell nothing.
QString slipCellTip(const orv::app::SpreadModel &slip, int row, int col, const UsageLookup &usage);

// Whether a cell asks for the laboratory-result tip: an order row whose
// usage code (column 5) begins with "L".
bool slipWantsLabTip(const orv::app::SpreadModel &slip, int row);

struct LabResultTip {
    bool show = false;  // the tip grid is to be shown
    QString cellTip;    // the result of the row of the order's code ("" for none)
    int row = 0;        // that row in the tip grid (0 for none)
};
// Today's laboratory rows `st`..`ed` of the catalogue grid `lab` (none
// when either is 0) into the tip grid: column 1 the item name (column 4),
// "[ name ]" for a group heading (column 2 "*") and "   name" otherwise,
// column 2 the result (column 7). The row whose code (column 3) equals
// `code` (trimmed, upper-cased) gives the cell tip its result.
LabResultTip slipLabResultTip(const orv::app::SpreadModel &lab, int st, int ed, const QString &code,
                              orv::app::SpreadModel &tip);

} // namespace orv::chart
