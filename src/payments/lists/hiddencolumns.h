#pragma once
#include "app/base/verdict.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// Per-workstation hidden columns of the payment lists: row 1 of a list grid
// holds one hide flag per column, kept in a text file per grid. Row 1 itself
// is shown and hidden by the window (shown only while the flags are edited).
namespace Class_W_SubFunction {

// The hide-flag file of a list grid: "<grid name>.txt" in the program
// folder's `ini` folder.
QString Spread_Hidden_File(const QString &gridName);

// Stores every column's width (index = column, from 0) in `widths`, then
// reads `file` line by line from column 1: each line goes into row 1 of its
// column, and a numeric value other than 0 hides the column. A missing
// file leaves every column as it is; lines past the last column are ignored
// and columns past the last line stay as they are.
void Spread_Hidden_Read(orv::app::SpreadModel &grid, const QString &file, QList<int> &widths);

// Rewrites `file` with the text of row 1 of every column 1 .. MaxCols, one
// line each, CR LF, CP949. The old file stays whole until the new one is
// complete. Refused with the error's description when it cannot be written.
orv::app::Verdict Spread_Hidden_Write(const orv::app::SpreadModel &grid, const QString &file);

// Normal mode: a column whose row-1 value is 0 is shown at its saved width
// (widths[k]), any other is hidden.
void Spread_Hidden_Action(orv::app::SpreadModel &grid, const QList<int> &widths);

// Edit mode: every column shown at its saved width; cell (1, 1) active.
void Spread_NotHidden_Action(orv::app::SpreadModel &grid, const QList<int> &widths);

} // namespace Class_W_SubFunction
