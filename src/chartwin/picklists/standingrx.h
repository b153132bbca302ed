#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/chartentry.h"

#include <QList>
#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// Standing prescriptions (약속처방): named bundles of diagnoses, text lines
// and orders in two group levels (`rt_head`: large groups with small code
// "*", small groups with code "*", prescriptions with their code; `rt_slip`:
// the lines of a prescription, found by its code alone, letter case aside).
// Line grids have seven columns: 1 code, 2 name, 3 dose, 4 days, 5 usage
// code, 6 prescription flag, 7 line kind (1 diagnosis, 2 text, 3 order).
namespace orv::chartwin::Picks {

inline constexpr int kRtCols = 7;
// Empty rows after the chart's lines in the doctor's chart's dialog.
inline constexpr int kRtSpareRows = 50;

// One row of `rt_head`, trimmed.
struct RtHeadRow {
    QString large;
    QString small;
    QString code;
    QString title;
};
// Every row of `rt_head` by key; nothing when the read failed (the
// database's text in db.Errors).
std::optional<QList<RtHeadRow>> rtHeadRows(orv::app::AdoConnection &db = orv::app::programDb());
// The tree of the rows in order: a large group (small code "*") keyed
// "L^*^*" at the top level, a small group (code "*") "L^S^*" under its
// large group, a prescription "L^S^code" under its small group; a node
// whose parent is missing goes to the top level. Groups show their title
// (picture 1), prescriptions the code padded to 10 characters and the name
// (picture 3).
QList<orv::chart::ChartScreen::TreeNode> rtTreeNodes(const QList<RtHeadRow> &rows);
// RtHead_Tree_Load: the screen's tree 4 built from `rt_head`. Verdict: the
// database's error when it could not be read (the tree then empty).
orv::app::Verdict RtHead_Tree_Load(orv::chart::ChartScreen &s, orv::app::AdoConnection &db = orv::app::programDb());

// RtList_Search: `sp` emptied and filled with the lines of every
// prescription with the code (letter case aside), as the database returns
// them: dose and days on order lines only, diagnosis lines on light grey.
// Verdict: the database's error when the lines could not be read (`sp`
// then empty).
orv::app::Verdict RtList_Search(orv::app::SpreadModel &sp, const QString &rtCode,
                                orv::app::AdoConnection &db = orv::app::programDb());

// A click on line `row` of the screen's Sp_W_RtList: that line into the
// chart. The prescription flag is 0 on an inpatient chart with
// Etc_Ip_Rt_WonNe_B. Kind 1: into the diagnosis grid's free row (none when
// listed already or full), entered there. Kind 2: the name into column 2 of
// the order grid's free row; kind 3: the code entered with its dose, days,
// usage, flag and, with Cho_RepOldNameUse_B, its name. The doctor's chart
// looks for the free row without the duplicate check and enters orders
// with their linked items; the administration chart uses the duplicate
// check for both kinds and leaves linked items out. After kinds 2 and 3
// the order grid's active cell is column 4 of the row after the last used
// one.
PickFocus RtLine_To_Chart(orv::chart::ChartScreen &s, int row, const ChartEntry &entry,
                          const orv::app::SetupRecord &setup = Setup_Rec());

// RtList_To_Chart: every line of the screen's Sp_W_RtList into the chart,
// as RtLine_To_Chart with the duplicate check and without linked items for
// orders in both windows, the name dropped in the doctor's chart by
// Cho_RtMediNameUse_B and kept in the administration chart by
// Cho_RepOldNameUse_B. Nothing for a node with children, a code (the node
// text's first 10 characters) empty or "^", or an empty line grid. Then the
// order grid's active cell as above, the doctor's chart's rows recoloured.
// True when lines were copied.
bool RtList_To_Chart(orv::chart::ChartScreen &s, const QString &nodeText, bool hasChildren, const ChartEntry &entry,
                     const orv::app::SetupRecord &setup = Setup_Rec());

// The order grid's "*" + code: the first prescription node of tree 4 whose
// code (upper-cased) equals `code` is listed into Sp_W_RtList and copied.
// ReadFailed: the node was found but its lines could not be read (nothing
// copied, the database's text in db.Errors).
enum class RtCodeApply { NoTree, NotFound, Copied, ReadFailed };
RtCodeApply RtList_Code_Apply(orv::chart::ChartScreen &s, const QString &code, const ChartEntry &entry,
                              const orv::app::SetupRecord &setup = Setup_Rec(),
                              orv::app::AdoConnection &db = orv::app::programDb());

// The set-prescription dialog's lines from the chart ("약속처방 저장"):
// each diagnosis row with code and name (kind 1), then each order row from
// row 2 with a code (kind 3) or a name (kind 2), columns 1 to 6 trimmed;
// no usage for insurance classes 24 and 30 to 39 and general classes 7 and
// 13 to 18. The doctor's chart adds 50 empty rows.
void RtInsert_FromChart(const orv::chart::ChartScreen &s, orv::app::SpreadModel &lines);

} // namespace orv::chartwin::Picks
