/*
 * Ends cell edits still open in the window and tells the caller whether it may go on. Edits in the
 * code columns of the two grids are closed first, as text only, then the general endCellEdits
 * deals with the window. Unless a save is under way, a changed code is looked up afterwards.
 */
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "chart/save/pendingcodes.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/orders/orderentrywindow.h"

using namespace orv::app;
using orv::chart::PendingGrid;

namespace orv::chartwin {

namespace {

struct CodeGrid {
    const char *view;
    PendingGrid grid;
};
const CodeGrid kCodeGrids[] = {{"Sp_W_Dis", PendingGrid::Diagnoses}, {"Sp_W_Slip", PendingGrid::Orders}};

// PendingGrid::None would also give the order grid, so callers rule it out first.
SpreadModel &modelOf(orv::chart::ChartScreen &s, PendingGrid grid)
{
    return grid == PendingGrid::Diagnoses ? s.Sp_W_Dis : s.Sp_W_Slip;
}

} // namespace

bool ChartWindow::endCellEdits(bool saving)
{
    PendingGrid typedGrid = PendingGrid::None;
    int typedRow = 0;
    for (const CodeGrid &c : kCodeGrids) {
        SpreadView *view = grids.value(QLatin1String(c.view));
        const SpreadView::OpenEdit edit = view ? view->openEdit() : SpreadView::OpenEdit{};
        if (edit.row < orv::chart::firstCodeRow(c.grid) || edit.col != 1)
            continue;
        SpreadModel &grid = modelOf(m_screen, c.grid);
        // Compared before the edit ends, while the model still holds the old code; blanks around a
        // code make no change.
        const bool changed = edit.text.trimmed() != grid.text(edit.row, 1).trimmed();
        // A blank code or a command of the cell ends as Enter runs it.
        if (changed && !orv::chart::codeForLookUp(c.grid, edit.text))
            continue;
        if (!view->endEdit(SpreadView::EditEnd::TextOnly))
            return false;
        if (!changed)
            continue;
        typedGrid = c.grid;
        typedRow = edit.row;
    }
    if (!orv::app::endCellEdits(this))
        return false;
    // When saving, the typed code stays in the grid without a look-up here.
    if (saving || typedGrid == PendingGrid::None)
        return true;
    const orv::chart::PendingLookUp r =
        orv::chart::lookUpEditedCode(m_screen, typedGrid, typedRow, slipKeyServices().entry);
    for (const Verdict &v : r.messages)
        Msg::show(v);
    showScreen();
    if (!r.ready) {
        // Column first, then row, the reverse of text(row, column): the cursor returns to the code
        // that was not settled.
        modelOf(m_screen, typedGrid).setActiveCell(1, typedRow);
        if (SpreadView *view = grids.value(QLatin1String(typedGrid == PendingGrid::Diagnoses ? "Sp_W_Dis" : "Sp_W_Slip")))
            view->setFocus();
    }
    return r.ready;
}

} // namespace orv::chartwin
