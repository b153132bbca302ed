#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"

#include <QList>

namespace orv::chart {

class ChartScreen;
struct OrderEntryServices;

// Which grid holds the row a look-up left without its item.
enum class PendingGrid { None, Diagnoses, Orders };

struct PendingLookUp {
    bool ready = true; // no row holds a code without its item
    int lookedUp = 0;  // the rows entered again
    PendingGrid grid = PendingGrid::None;
    int row = 0;
    // Order entry's notices, then the refusal (title "챠트저장 에러",
    // information icon) naming the grid's row and its code; after a read
    // that failed, the database's text comes first in the refusal.
    QList<orv::app::Verdict> messages;
};

// The first row of `grid` that holds a code: the order grid's row 1 is its
// head line.
constexpr int firstCodeRow(PendingGrid grid) { return grid == PendingGrid::Orders ? 2 : 1; }

// Whether text typed into the code cell (column 1) of `grid` is a code for
// the look-up: not blank, and not one of the cell's commands that Enter runs
// (the order grid's shortcuts, slipCodeCellShortcut; the diagnosis grid's
// "?" picker).
bool codeForLookUp(PendingGrid grid, const QString &text);

// The look-up a save runs before it reads the screen: a row that holds a
// code and no name (a look-up that could not read the master keeps the code
// as typed; a code typed without Enter) is entered again as Enter does,
// diagnosis rows 1 to 12 first (Sp_W_Dis_Enter), then order rows 2 to the
// last the save reads (Slip_Code_Enter with the window's `svc`, the
// settings and the chart record it reads). The first
// row that is still without its item (an unknown code, a look-up that fails
// again, a refused or cancelled entry) ends it: the row keeps its code, it
// becomes the grid's active cell, and the result is not ready. Never stores
// anything.
PendingLookUp lookUpPendingCodes(ChartScreen &screen, const OrderEntryServices &svc,
                                 const orv::app::SetupRecord &setup = Setup_Rec(), const ChartRecord &rec = ChartRec());

// The look-up of the one row `row` of `grid` that holds a code without its
// item, for a command that ended a cell edit there: entered as above (nothing
// when the row holds no such code). A row still without its item keeps its
// code and becomes the active cell; the refusal (title "주의!", information
// icon) names the grid's row and its code, without the save's last line.
PendingLookUp lookUpEditedCode(ChartScreen &screen, PendingGrid grid, int row, const OrderEntryServices &svc,
                               const orv::app::SetupRecord &setup = Setup_Rec(), const ChartRecord &rec = ChartRec());

} // namespace orv::chart
