/*
 * Hides grid columns by the flags in row 1 and carries those flags between the grid and a text
 * file. Spread_Hidden_Read has to run before the two Action functions, because the widths it saves
 * are what they restore when a column is shown again.
 */
#include "payments/lists/hiddencolumns.h"

#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"

#include <QDir>
#include <QFileInfo>

using namespace orv::app;

namespace Class_W_SubFunction {

namespace {

// Unhides first and then sets the width; a column beyond the saved list keeps the width it has.
void showAtWidth(SpreadModel &grid, int col, const QList<int> &widths)
{
    grid.setColumnHidden(col, false);
    if (col < widths.size())
        grid.setColumnWidth(col, widths.at(col));
}

} // namespace

QString Spread_Hidden_File(const QString &gridName)
{
    return OrvPaths::programPath(QStringLiteral("ini/") + gridName + QStringLiteral(".txt"));
}

void Spread_Hidden_Read(SpreadModel &grid, const QString &file, QList<int> &widths)
{
    widths.clear();
    // Starts at 0 so that a column number is its own index in the list.
    for (int c = 0; c <= grid.MaxCols(); ++c)
        widths << grid.columnWidth(c);
    const QStringList lines = Cp949::readLines(file);
    for (int col = 1; col <= grid.MaxCols() && col <= lines.size(); ++col) {
        const QString line = lines.at(col - 1).trimmed();
        grid.setText(1, col, line);
        grid.setColumnHidden(col, leadingNumber(line) != 0);
    }
}

Verdict Spread_Hidden_Write(const SpreadModel &grid, const QString &file)
{
    // Creates the folder when it is missing, so a first save does not fail for want of it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QByteArray bytes;
    for (int col = 1; col <= grid.MaxCols(); ++col)
        bytes += Cp949::encodeLine(grid.text(1, col)) + "\r\n";
    QString error;
    if (!SaveFile::save(file, bytes, SaveFile::Access::Kept, &error))
        return Verdict::refused(error);
    return Verdict::done();
}

void Spread_Hidden_Action(SpreadModel &grid, const QList<int> &widths)
{
    for (int col = 1; col <= grid.MaxCols(); ++col) {
        if (grid.value(1, col) == 0)
            showAtWidth(grid, col, widths);
        else
            grid.setColumnHidden(col, true);
    }
}

void Spread_NotHidden_Action(SpreadModel &grid, const QList<int> &widths)
{
    for (int col = 1; col <= grid.MaxCols(); ++col)
        showAtWidth(grid, col, widths);
    grid.setActiveCell(1, 1);
}

} // namespace Class_W_SubFunction
