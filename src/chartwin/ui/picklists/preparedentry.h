#pragma once
#include "chartwin/picklists/chartentry.h"
#include "chartwin/picklists/standingrx.h"

#include <QString>

class QTreeWidget;
class frm_W_Yejin;

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::chartwin {

class ChartWindow;

// The chart's entry steps as the chart window of `screen` runs them: the
// diagnosis grid's Enter (its controls, else the rule), order-code entry
// (Slip_Code_Enter of the window with the handed dose, days, usage, flag,
// name and linked-items choice), and the administration chart's amounts
// (SlipPrice_Show).
Picks::ChartEntry chartEntry(orv::chart::ChartScreen &screen);

// The tree of `nodes` in `tree` (parents by key, pictures ignored).
void fillNodeTree(QTreeWidget *tree, const QList<orv::chart::ChartScreen::TreeNode> &nodes);

// The pick lists' trees and grids built (first activation; the window's
// pick-list page refreshed) and the standing prescriptions' tree (both
// windows' standing-prescription panels refreshed).
void SelectItem_Tree_Load(ChartWindow &window);
void RtHead_Tree_Load(ChartWindow &window);
// "약속처방 저장": the order grid's lines into a new standing prescription
// (frm_W_RtInsert, modal); refused without level 2 of Pass_Select_I.
void rtInsertMenu(ChartWindow &window);

// The pre-examination window's pick list 1 (symptom phrases): load (its
// group grid, entry grid and tree, both grids in select mode; run at the
// window's first activation), the mode switch of a click on the header row
// of the group grid (grid 0) or the entry grid (grid 1), with its rights
// check (the window's `editMode` of that grid set, the list reloaded on
// leaving edit mode), and the save of a cell changed in edit mode.
void yejinPicksLoad(frm_W_Yejin &window);
void yejinPicksHeaderClicked(frm_W_Yejin &window, int grid);
void yejinPicksCellChanged(frm_W_Yejin &window, int grid, int col, int row);

} // namespace orv::chartwin
