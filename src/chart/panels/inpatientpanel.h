#pragma once
#include "app/db/class_adoengine.h"
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QString>

namespace orv::chart {

class ChartScreen;

// The admission panel of the chart windows over the screen's Sp_W_IpInf
// (layout: InpatientGrid). The doctor's chart works on rows 1 to 68, the
// administration chart (and the ward, which reuses these) on rows 1 to 66.

// Shows every stay of the patient (`ip_inf`, in col_i order) in its own
// column, once per opening (the screen remembering what it read,
// readStays): nothing happens while IpInf_Loaded_B is set;
// the load sets it (the screen clear clears it). A stay's department
// selects the first department item of its code and gives the column its
// doctor list; department 0 rebuilds the department lists instead. A stay
// whose col_i is below 2 or past the grid's last stay column is not shown.
// Columns missing from the table leave their rows empty; the table is never
// altered. A failed query leaves the panel as it was (and is left for the
// windows' reporter).
void IpInf_Load(ChartScreen &screen, const QString &chartNo, const orv::app::SetupRecord &setup = Setup_Rec(),
                orv::app::AdoConnection &db = orv::app::programDb());

// Writes grid column `col` as the stay (`chartno_t`, `col_i` = col) in one
// transaction: added, or updated when it exists. Done without a word for a
// column below 2 or a blank chart number; told "저장 완료" after the commit;
// a number row (weight, height, counts) the rule of typed numbers refuses is
// the verdict, naming its row; otherwise the database's first error
// (nothing written).
// A stay stored elsewhere since the panel read it (screen.readStays, the
// stamps compared while the patient's row is locked; a column the panel
// read empty counts as holding no stay) is written over only after the user
// agreed to the question naming the stay and when the panel read it (title
// "다른 곳에서 바뀐 입원 정보", Yes/No, No the default); No writes nothing,
// reads the stored stay into its column again and gives Verdict::failed().
orv::app::Verdict IpInf_Save(ChartScreen &screen, const QString &chartNo, int col,
                             orv::app::AdoConnection &db = orv::app::programDb(),
                             const orv::app::SetupRecord &setup = Setup_Rec());

// Deletes the stay of column `col` and empties the column's texts; false
// (the grid unchanged, nothing shown) for a column below 2, a blank chart
// number or a failed delete. A stay stored, changed or removed elsewhere
// since the panel read it is not deleted: false, after the box of
// orv::app::linesChangedElsewhere ("입원 정보가") and the column read again.
// Once deleted, the panel knows the column stored empty, so that a later
// save into it asks nothing.
bool IpInf_Delete_B(ChartScreen &screen, const QString &chartNo, int col,
                    orv::app::AdoConnection &db = orv::app::programDb(),
                    const orv::app::SetupRecord &setup = Setup_Rec());

// The panel commands 1 save, 2 copy, 3 paste and 4 delete of the command
// ribbon on the grid's active column; the chart number is the chart-number
// box's. Save and delete do nothing while no patient is open; delete asks
// "입원정보를 삭제합니다." (title "입원정보 삭제", Yes/No) first. Copy
// remembers the active column (2 at least); paste copies the remembered
// column's texts into the active one, unless none is remembered or it is the
// active one (nothing saved). Returns what to show (the save's verdict, a
// failed delete's error, the refusal of a stay changed elsewhere as
// IpInf_Delete_B refuses it).
orv::app::Verdict IpInf_Command(ChartScreen &screen, int element, orv::app::AdoConnection &db = orv::app::programDb());

// A drop-down cell of the grid changed its choice. Row 20 (department):
// the column's doctor emptied and its doctor list refilled for the new
// department's code (0 rebuilds the department lists). Row 1 (stay kind),
// doctor's chart only: an empty main diagnosis (row 22) takes the Korean
// name of the first diagnosis (Sp_W_Dis row 1, column 12).
void IpInf_ComboChanged(ChartScreen &screen, int col, int row, const orv::app::SetupRecord &setup = Setup_Rec());

// The administration chart's cell button in a stay column whose department
// has no choice: the department of the department panel's code is chosen.
void IpInf_DepartmentButton(ChartScreen &screen, int col, const orv::app::SetupRecord &setup = Setup_Rec());

// The stay panel's caption for a stay column: " 입원횟차 : " and the stay number.
QString stayCaption(int col);

} // namespace orv::chart
