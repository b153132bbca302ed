#pragma once
#include "app/base/verdict.h"
#include "app/text/numbertext.h"

namespace orv::app {

class SpreadModel;

// Reads the numbers typed into a grid's cells, each through the cell's field
// (SpreadModel::setNumberField), as a save reads them: each read gives the
// value (0 when blank or refused) and the first refusal is kept with its
// cell, for the window to show and to put the cursor there.
class CellNumbers
{
public:
    explicit CellNumbers(const SpreadModel &grid) : m_grid(grid) {}
    double read(int row, int col);
    bool ok() const { return m_numbers.ok(); }
    Verdict verdict() const { return m_numbers.verdict(); }
    // The refused cell (from 1); 0, 0 when none.
    int row() const { return m_row; }
    int col() const { return m_col; }

private:
    const SpreadModel &m_grid;
    TypedNumbers m_numbers;
    int m_row = 0;
    int m_col = 0;
};

} // namespace orv::app
