#pragma once
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

// The ward window's page "개인 입원 정보": the admission panel of the chart
// windows over a screen of the administration variant (rows 1 to 66), with
// the ward's stay kinds in row 1, the patient taken from the hand-over
// record instead of a chart-number box, and the main diagnosis of the bed
// picked on the board.
namespace orv::ward {

// The stay kinds of row 1 as the ward shows them (" " for a general stay,
// "10.DRG"); the stored value is the item's position, as in the charts.
QStringList wardStayKinds();

// Lays the ward's admission grid out (rows 1 to 66, the ward's stay kinds).
void setUpAdmissionGrid(orv::app::SpreadModel &grid, const orv::app::SetupRecord &setup = Setup_Rec());

// The page's commands on the grid's active column: 1 save and 4 delete
// (once `confirmDelete` agrees; the window asks "입원정보를 삭제합니다.")
// for the patient of `dim`, nothing while its name is blank; 2 copy and 3
// paste of a stay column. Returns what to show: the save's verdict; a
// failed delete is shown by the windows' reporter.
orv::app::Verdict wardAdmissionCommand(orv::chart::ChartScreen &screen, int element,
                                       const std::function<bool()> &confirmDelete,
                                       const orv::app::PublicDimRecord &dim = Public_Dim(),
                                       orv::app::AdoConnection &db = orv::app::programDb());

// A drop-down cell changed: row 20 refills the column's doctors (as the
// charts do); row 1 fills an empty main diagnosis (row 22) with the one of
// the bed last picked on the board (`dim.Tel_T`).
void wardAdmissionListChanged(orv::chart::ChartScreen &screen, int col, int row,
                              const orv::app::PublicDimRecord &dim = Public_Dim(),
                              const orv::app::SetupRecord &setup = Setup_Rec());

// The stay list of the interim page: one row per stay column whose start
// date (row 2) is a date, columns 1 to 11 the texts of the column's rows 0
// (its header, the stay number), 1, 2, 3, 11, 12, 25, 26, 20, 17 and 18.
void rebuildStayList(const orv::app::SpreadModel &admission, orv::app::SpreadModel &stays);
// The stay list's eleven columns, their headers and locks.
void setUpStayList(orv::app::SpreadModel &stays);

// The window's caption for the patient handed over.
QString wardCaption(const QString &chartNo, const QString &name);

} // namespace orv::ward
