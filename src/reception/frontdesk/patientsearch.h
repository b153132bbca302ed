#pragma once
#include "app/db/adoconnection.h"

#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The patient search of the front desk's index tab and of the patient
// picker: six boxes, each with its own rule on `person`.
namespace orv::reception {

// Search boxes `Text_W_Search` 0..5.
enum SearchBox { kByChartNo, kByName, kByJuMin, kByTelHome, kByPiName, kByAddress, kSearchBoxes };

// Columns of the result grid `Sp_W_PersonList` (fields as bound).
inline constexpr int kPersonListCols = 10;
const char *personListField(int col);

// The LIKE pattern that matches `text` literally: '\\', '%' and '_' escaped
// with '\\'.
QString likeLiteral(const QString &text);

// The statement of a search; nullopt when the trimmed text is blank (the
// search does nothing) or the box is out of range. Boxes 0-4 match the text
// at the start, box 5 anywhere; every box without regard to case; the text
// matches itself, '%', '_' and quotes included. Ordered by the box's column,
// box 4 descending.
std::optional<orv::app::Sql> patientSearchSql(int box, const QString &text);

// Runs the search on `db` into `grid` (emptied first; one row per patient,
// the ten columns). Returns the rows found; -1 for a blank text (nothing
// done, the grid untouched) and -2 for a failed query, whose errors stay in
// db.Errors.
int searchPatients(orv::app::AdoConnection &db, int box, const QString &text, orv::app::SpreadModel &grid);

// The grid's columns: ten columns with their bound fields, no rows.
void setupPersonList(orv::app::SpreadModel &grid);

} // namespace orv::reception
