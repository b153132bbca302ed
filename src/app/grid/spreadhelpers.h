#pragma once
#include "app/grid/spreadmodel.h"

// Grid steps shared by every window, on the grid model.
namespace orv::app {
enum class SpreadAction { ClearText, Clear, DeleteRow, InsertRow };

// Row `row` exists: a shorter grid grows to it, by at least 500 rows at a
// time, so a grid filled row by row is not resized for every row. The filler
// sets the final row count when it is done.
void ensureRow(SpreadModel &grid, int row);

// Runs `readAgain`, which reads the grid's rows again under the user's
// cursor, and puts the active cell back where it stood (on the grid's last
// row when the grid came back shorter), so that what the user types next
// goes where the cursor was.
template <typename ReadAgain>
void readAgainKeepingCell(SpreadModel &grid, ReadAgain &&readAgain)
{
    const int col = grid.activeCol(), row = grid.activeRow();
    readAgain();
    grid.setActiveCell(col, row < grid.MaxRows() ? row : grid.MaxRows());
}
} // namespace orv::app

namespace S_Module {
QString Spread_Cell_Text_T(const orv::app::SpreadModel &grid, int row, int col);
// The cell's value as a currency amount (rounded half away from zero at four decimals).
double Spread_Cell_Value_S(const orv::app::SpreadModel &grid, int row, int col);
} // namespace S_Module

namespace M_DefModule {
// Sorts a block by one key column; a bound of 0 or less stands for the whole grid.
void Spread_Sort(orv::app::SpreadModel &grid, int keyCol, Qt::SortOrder order, int col1, int col2, int row1, int row2);
} // namespace M_DefModule

namespace Class_W_SubFunction {
// Each column whose row-1 text is not blank is bound to that field; then the grid is emptied.
void Spread_Field_Setting(orv::app::SpreadModel &grid);
// Applies `Act` to the block, sets MaxRows and the active cell (sc, SR).
void Spread_Clear(orv::app::SpreadModel &grid, int Col, int Row, int Col2, int Row2, orv::app::SpreadAction Act,
                  int MaxRow, int sc, int SR);
} // namespace Class_W_SubFunction
