/*
 * Notes a cell's position only when its number is the refusal that was kept.
 */
#include "app/grid/cellnumbers.h"

#include "app/grid/spreadmodel.h"

namespace orv::app {

double CellNumbers::read(int row, int col)
{
    const TypedNumber n = m_grid.typedNumber(row, col);
    if (m_numbers.keep(n)) {
        m_row = row;
        m_col = col;
    }
    return n.value;
}

} // namespace orv::app
