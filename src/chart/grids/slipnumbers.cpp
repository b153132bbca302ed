/*
 * One table of fields, built once, decides how the text of an order column becomes a number, and
 * both the single-cell read and the whole-grid check go through it. A refused cell reads as 0 in
 * slipNumber without any signal, so slipNumbersCheck is what tells a bad entry from a real 0.
 * Neither changes a cell's text; the check moves only the active cell.
 */
#include "chart/grids/slipnumbers.h"

#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/screen/chartvariant.h"

#include <QString>

#include <algorithm>
#include <array>

using namespace orv::app;

namespace orv::chart {

namespace {

// The number columns order entry fills from the master, and whether they
// hold decimals.
struct FilledColumn {
    int col;
    bool decimals;
};
// Each col indexes the field array unchecked, so it must lie within 0 to kSlipColumns. Columns 3
// and 4 stay out: an entry here would overwrite their dose and days fields, which are set first.
constexpr FilledColumn kFilledColumns[] = {
    {6, false},  {9, true},   {10, true},  {13, false}, {14, false}, {16, true},  {17, true},
    {20, false}, {21, false}, {22, false}, {23, false}, {24, true},  {25, true},  {26, true},
    {27, true},  {28, true},  {29, true},  {30, true},  {31, true},  {32, true},  {33, true},
    {34, false}, {38, false}, {39, false},
};

// Element c: the field of column c, named by its header in the doctor's chart.
using SlipFields = std::array<std::optional<NumberField>, kSlipColumns + 1>;

const SlipFields &slipFields()
{
    static const SlipFields fields = [] {
        const auto header = [](int col) { return slipHeader(ChartVariant::Doctor, col); };
        SlipFields f;
        f[3] = doseField(header(3));
        f[4] = daysField(header(4));
        // A number order entry writes: finite, signed, within what a line can hold.
        for (const FilledColumn &c : kFilledColumns) {
            const double largest = c.decimals ? kLargestAmount : kLargestShort;
            f[c.col] = NumberField{header(c.col), -largest, largest, c.decimals, false};
        }
        return f;
    }();
    return fields;
}

} // namespace

std::optional<NumberField> slipNumberField(int col)
{
    // Guards the array index; column 0 passes but its element is empty, so it gives nullopt too.
    if (col < 0 || col > kSlipColumns)
        return std::nullopt;
    return slipFields()[col];
}

double slipNumber(const SpreadModel &slip, int row, int col)
{
    const std::optional<NumberField> field = slipNumberField(col);
    return field ? readTypedNumber(slip.text(row, col), *field).value : slip.value(row, col);
}

Verdict slipNumbersCheck(SpreadModel &slip)
{
    const SlipFields &fields = slipFields();
    // A narrower grid is checked only as far as it reaches, and extra columns have no element in
    // the array.
    const int lastCol = std::min(slip.MaxCols(), kSlipColumns);
    for (int row = 2; row <= slip.MaxRows(); ++row) {
        if (trimSpaces(slip.text(row, 1)).isEmpty() && trimSpaces(slip.text(row, 2)).isEmpty())
            continue;
        for (int col = 1; col <= lastCol; ++col) {
            if (!fields[col])
                continue;
            if (const TypedNumber n = readTypedNumber(slip.text(row, col), *fields[col]); !n.ok()) {
                // setActiveCell takes the column first, the reverse of text(row, col).
                slip.setActiveCell(col, row);
                return n.verdict();
            }
        }
    }
    return Verdict::done();
}

} // namespace orv::chart
