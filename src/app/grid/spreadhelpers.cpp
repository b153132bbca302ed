/*
 * Thin steps over the grid model for code that fills, sorts or empties a list. Each takes the grid
 * by reference and leaves the work to its methods, so no state is kept here. Row and column order
 * differs from call to call, so check the argument order of each.
 */
#include "app/grid/spreadhelpers.h"

#include <algorithm>
#include <cmath>

using namespace orv::app;

namespace orv::app {

void ensureRow(SpreadModel &grid, int row)
{
    constexpr int kGrowBy = 500;
    // From 20 rows, asking for row 21 gives 520 rows, and asking for row 900 gives 900.
    if (row > grid.MaxRows())
        grid.setMaxRows(std::max(row, grid.MaxRows() + kGrowBy));
}

} // namespace orv::app

namespace S_Module {

QString Spread_Cell_Text_T(const SpreadModel &grid, int row, int col) { return grid.text(row, col); }

double Spread_Cell_Value_S(const SpreadModel &grid, int row, int col)
{
    return std::round(grid.value(row, col) * 10000.0) / 10000.0;
}

} // namespace S_Module

namespace M_DefModule {

void Spread_Sort(SpreadModel &grid, int keyCol, Qt::SortOrder order, int col1, int col2, int row1, int row2)
{
    grid.sortBlock(col1, row1, col2, row2, keyCol, order);
}

} // namespace M_DefModule

namespace Class_W_SubFunction {

void Spread_Field_Setting(SpreadModel &grid)
{
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        const QString field = grid.text(1, c).trimmed();
        if (!field.isEmpty())
            grid.setDataField(c, field);
    }
    // Comes last, since it cuts off row 1, where the names stood.
    grid.setMaxRows(0);
}

void Spread_Clear(SpreadModel &grid, int Col, int Row, int Col2, int Row2, SpreadAction Act, int MaxRow, int sc, int SR)
{
    switch (Act) {
    case SpreadAction::ClearText: grid.clearText(Col, Row, Col2, Row2); break;
    case SpreadAction::Clear: grid.clear(Col, Row, Col2, Row2); break;
    case SpreadAction::DeleteRow:
        // From the bottom up, so that rows still to be deleted keep their numbers.
        for (int r = Row2; r >= Row; --r)
            grid.deleteRowAt(r);
        break;
    case SpreadAction::InsertRow: grid.insertRowAt(Row); break;
    }
    grid.setMaxRows(MaxRow);
    grid.setActiveCell(sc, SR);
}

} // namespace Class_W_SubFunction
