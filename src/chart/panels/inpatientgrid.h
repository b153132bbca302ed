#pragma once
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/typedtime.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The admission grid `Sp_W_IpInf` shared by the two chart windows and the
// ward: one grid row per field of a stay (`ip_inf`), one column per stay
// from column 2 (column 1 the labels; the stay number shown is the column
// − 1). The table of rows below gives each row's label, column of `ip_inf`,
// cell kind and width; the panels read and write a stay column through it.
namespace orv::chart::InpatientGrid {

// How a row's cell is shown and stored.
enum class Kind {
    List,       // drop-down; stored: the chosen item's index, -1 none
    Date,       // shown "YYYY-MM-DD"; stored "YYYYMMDD", " " when not a date
    Text,       // stored trimmed and cut to `width` CP949 bytes, " " when blank
    Value,      // the cell's text stored as it is (row 10)
    Check,      // "1" ticked; stored 1 when its number is not 0, else 0
    Number,     // stored as the number of the text
    Memo,       // stored trimmed without a width, " " when blank
    Department, // stored: the number of its first two characters
    Doctor,     // an editable list of the department's doctors, stored as text 20
};

struct Row {
    int row;
    const char *label;
    const char *column;
    Kind kind;
    int width;
};

// Rows of the doctor's chart (68) and of the administration chart and the
// ward (66, without "기왕증" and "분리청구").
inline constexpr int kDoctorRows = 68;
inline constexpr int kAdminRows = 66;
// The column of the row captions, which the windows show whole.
inline constexpr int kLabelCol = 1;
// The designed grid's last stay column (500 stays).
inline constexpr int kLastStayCol = 501;
inline constexpr int kStartRow = 2, kEndRow = 3, kOfficeRow = 9, kDoctorRow = 18, kDischargedRow = 19,
                     kDepartmentRow = 20, kDiagnosisRow = 22;

// The row of the table (1..68); nullptr out of range.
const Row *row(int r);
// The fixed items of a list row (rows 1, 4, 5, 16, 21, 47, 55, 60); row 1
// gives the chart windows' stay kinds ("0.일반입원" .. "10. D R G"). A blank
// item is a single space, so that a cell left empty (nothing chosen, -1)
// differs from one showing the blank item (0).
QStringList listItems(int r);

// Lays the grid out: `rows` rows, at least six columns, the labels in
// column 1, the headers ("명칭 / 입원횟수", then the stay numbers) and the
// drop-down lists of every stay column (the department lists from the
// settings; row 1 with `stayKinds`, the chart windows' kinds when empty).
void setUp(orv::app::SpreadModel &grid, int rows, const orv::app::SetupRecord &setup = Setup_Rec(),
           const QStringList &stayKinds = {});
// Grows the grid to hold stay column `col` and one empty column after it
// (never past kLastStayCol), laying out the new columns as setUp does.
void ensureColumn(orv::app::SpreadModel &grid, int col, const orv::app::SetupRecord &setup = Setup_Rec());

// The value a cell of row `r` in column `col` is stored as (by the row's kind).
QVariant storedValue(const orv::app::SpreadModel &grid, int r, int col);
// A number row's cell (weight, height, the counts per day) read by the rule
// of typed numbers: decimals from 0 to 999, a unit word after the number
// read ("60kg"); storedValue stores what it reads.
orv::app::TypedNumber numberCell(const orv::app::SpreadModel &grid, int r, int col);
// A date row's cell (the admission and claim dates) read by the one reader
// of typed dates, named by its row's label; storedValue stores the day it
// reads as YYYYMMDD and a blank cell as one blank.
orv::app::TypedDate dateCell(const orv::app::SpreadModel &grid, int r, int col);
// The number and date rows of column `col`: the first refusal, or done.
orv::app::Verdict typedCellsCheck(const orv::app::SpreadModel &grid, int col, int rows);
// Shows a stored value in the cell of row `r`, column `col` (by the row's
// kind; the department and doctor rows are the caller's).
void showValue(orv::app::SpreadModel &grid, int r, int col, const QVariant &stored);
// The index of the cell's text among its items (the row's fixed items when
// the cell has none); -1 when it is not one of them.
int listIndex(const orv::app::SpreadModel &grid, int r, int col);

} // namespace orv::chart::InpatientGrid
