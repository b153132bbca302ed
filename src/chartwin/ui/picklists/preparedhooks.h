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
// (Slip_Code_Enter of the window with the handed dose, days, usage, flag,
// name and linked-items choice), and the administration chart's amounts
// (SlipPrice_Show).
Picks::ChartEntry chartEntry(orv::chart::ChartScreen &screen);

// The tree of `nodes` in `tree` (parents by key, pictures ignored).
void fillNodeTree(QTreeWidget *tree, const QList<orv::chart::ChartScreen::TreeNode> &nodes);

// Fills the places of both windows the prepared items serve: the pages
// "SelectList" (pick lists 0 to 4; the administration chart's also holds
// the standing prescriptions) and "RtHead" (the doctor's chart's standing
// prescriptions), the operations "SelectItem_Tree_Load" and
// "RtHead_Tree_Load", the command "Menu_W_RtInsert" ("약속처방 저장"), the
// order grid's text operations "RtList_Code_Apply" (the "*" + code
// shortcut: "1" copied, "0" no prescription with the code, "" no tree)
// and, in the doctor's chart, "SelectItem_Abbrev_Expand_T", and the
// pre-examination window's pick panel.
void installPreparedItems();

} // namespace orv::chartwin
