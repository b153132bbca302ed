#pragma once
#include <QList>
#include <QString>

// The special codes (특정기호) of the national health insurance that mark a
// visit as a special case (dialysis, transplants and donors, rare and
// intractable diseases, natural delivery and premature babies), as the
// special-code picker lists them.
namespace orv::masterdata {

// One row of the list: a code and its description, or a group heading
// (empty code, the heading in the description). Descriptions keep their
// leading spaces: sub-items of a heading begin with "  - ".
struct SpecialCodeRow {
    QString code;
    QString description;
};

// The list's grid rows 2..132 (row 1 stays blank): 116 codes, 15 headings.
constexpr int kSpecialCodeFirstRow = 2;
constexpr int kSpecialCodeLastRow = 132;
const QList<SpecialCodeRow> &specialCodeRows();
// The row of grid row `row` (2..132); nullptr outside.
const SpecialCodeRow *specialCodeRow(int row);
// The first grid row (from 2) whose code equals `code` exactly; 0 when none
// holds it (the empty code included).
int specialCodeRowOf(const QString &code);

// The row the picker shows first when it is handed no code; 0 (none) at
// program start. It keeps its value between openings; only callers change
// it (the chart sets 101 for a natural delivery).
inline short Tusuk_StartRow = 0;

} // namespace orv::masterdata
