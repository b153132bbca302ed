#pragma once
#include "app/settings/setup_rec.h"
#include "chartwin/picklists/chartentry.h"

#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

// Picking a prepared entry into the chart: a click on a row of an entry grid
// or a letter browser (in select mode), or on a tree node, of pick lists 0
// to 4.
namespace orv::chartwin::Picks {

// A click on row `row` of `grid` (the entry grid of list `listNo`, or its
// browser grid) picks the row:
//  - list 0: the doctor's chart appends the text to the history note (the
//    note alone when blank, else the note, CR LF and the text); a small
//    group appends the texts of the rows below it with its small code; the
//    administration chart does nothing;
//  - list 1: the text into column 2 of the order grid's row for the code
//    (free-row search with the duplicate check); a small group puts each
//    text of its rows into the next free row;
//  - list 2: the code into the diagnosis grid's free row, entered there;
//    nothing when listed already or the grid is full;
//  - list 3: the code into the order grid's free row (the doctor's chart
//    without the duplicate check, so order entry warns; the administration
//    chart with it, so a code present picks nothing), entered with the
//    master's values and its linked items; the doctor's chart recolours the
//    rows, the administration chart recalculates its totals;
//  - list 4: a remark row appended to the physiotherapy order paper: the
//    user's doctor name as row header, the group and number of the paper's
//    last row (empty on an empty paper), "^" and " -> " + the text.
// Group rows (entry code "*") pick nothing in lists 2 to 4, large groups
// nothing anywhere; empty codes nothing, "^" nothing in lists 2 to 4.
PickFocus pickListRow(orv::chart::ChartScreen &s, int listNo, const orv::app::SpreadModel &grid, int row,
                      const ChartEntry &entry, const orv::app::SetupRecord &setup = Setup_Rec());

// A click on a node of tree `listNo` (0 to 3): nothing for a node with
// children; the code is the first 10 characters of the node text trimmed
// (nothing when empty or "*"), the text the rest trimmed. Tree 0 as list 0
// (one entry); tree 1 text into the row of the free-row search with the
// duplicate check; tree 2 as list 2; tree 3 code entered into the row of
// the free-row search with the duplicate check, no recolouring.
PickFocus pickTreeNode(orv::chart::ChartScreen &s, int listNo, const QString &nodeText, bool hasChildren,
                       const ChartEntry &entry, const orv::app::SetupRecord &setup = Setup_Rec());

// A remark row appended to the physiotherapy order paper (list 4's pick).
void physicRemarkAppend(orv::app::SpreadModel &paper, const QString &drName, const QString &text);

} // namespace orv::chartwin::Picks
