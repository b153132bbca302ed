#include "payments/lists/hiddencolumns.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"

#include <QFile>

namespace Class_W_SubFunction {

QString Spread_Hidden_File(const QString &gridName)
{
    return orv::app::OrvPaths::programPath(QStringLiteral("ini/") + gridName + QStringLiteral(".txt"));
}

void Spread_Hidden_Read(orv::app::SpreadModel &grid, const QString &file, QList<int> &widths)
{
    widths.clear();
    for (int c = 0; c <= grid.MaxCols(); ++c)
        widths << grid.columnWidth(c);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    for (int col = 1; col <= grid.MaxCols() && !in.atEnd(); ++col) {
        const QString line = QString::fromLatin1(in.readLine()).trimmed();
        grid.setText(1, col, line);
        grid.setColumnHidden(col, orv::app::leadingNumber(line) != 0);
    }
}

} // namespace Class_W_SubFunction
