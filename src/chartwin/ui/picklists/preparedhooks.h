#pragma once
#include "chartwin/picklists/chartentry.h"
#include "chartwin/picklists/standingrx.h"

#include <QString>

class QTreeWidget;

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::chartwin {

// The chart's entry steps as the chart window of `screen` runs them: the
// diagnosis grid's Enter (its controls, else the rule), order-code entry
// through the window's command "Sp_W_Slip_Enter" (the code in column 1 and
// the row's cell active; a handed name, dose, days, usage and outside flag
// are written over the master's afterwards; the linked items are order
// entry's own choice), and the administration chart's amounts
// (SlipPrice_Show).
Picks::ChartEntry chartEntry(orv::chart::ChartScreen &screen);

// The order grid's "*" + code shortcut: the active cell's text (column 1 of
// the active order row) starting with "*" names a standing prescription;
// the row is cleared and the prescription of tree 4 whose code equals the
// rest (upper case) is listed into Sp_W_RtList and copied into the chart;
// when no node matches, the cursor goes to column 1 of the next row.
// Filled as the command "RtList_To_Chart" of both windows.
Picks::RtCodeApply RtList_To_Chart_Command(orv::chart::ChartScreen &screen);

// The tree of `nodes` in `tree` (parents by key, pictures ignored).
void fillNodeTree(QTreeWidget *tree, const QList<orv::chart::ChartScreen::TreeNode> &nodes);

// Fills the places of both windows the prepared items serve: the pages
// "SelectList" (pick lists 0 to 4; the administration chart's also holds
// the standing prescriptions) and "RtHead" (the doctor's chart's standing
// prescriptions), the operations "SelectItem_Tree_Load" and
// "RtHead_Tree_Load", the commands "RtList_To_Chart" and "Menu_W_RtInsert"
// ("약속처방 저장"), and the pre-examination window's pick panel.
void installPreparedItems();

} // namespace orv::chartwin
