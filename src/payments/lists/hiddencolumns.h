#pragma once
#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace Class_W_SubFunction {

// The hide-flag file of a list grid: "<grid name>.txt" in the program
// folder's `ini` folder.
QString Spread_Hidden_File(const QString &gridName);

// Stores every column's width (index = column, from 0) in `widths`, then
// reads `file` line by line from column 1: each line goes into row 1 of its
// column, and a numeric value other than 0 hides the column. A missing
// file leaves every column as it is.
void Spread_Hidden_Read(orv::app::SpreadModel &grid, const QString &file, QList<int> &widths);

} // namespace Class_W_SubFunction
