/*
 * Builds tip content from grid cells: a header or usage text for an order cell, and a two-column
 * result list for a lab order. slipLabResultTip refills the tip grid it is given and returns which
 * of its rows belongs to the order.
 */
#include "chart/grids/sliptips.h"

namespace orv::chart {

using orv::app::SpreadModel;

QString slipCellTip(const SpreadModel &slip, int row, int col, const UsageLookup &usage)
{
    const QString header = slip.text(0, col);
    if (row == 1 || col == 1 || col == 3 || col == 4 || col == 6)
        return header;
    if (col != 5)
        return QString();
    const QString text = usage.text(slip.text(row, 5).trimmed(), short(slip.value(row, 20)), short(slip.value(row, 23)));
    return text.isEmpty() ? header : text;
}

bool slipWantsLabTip(const SpreadModel &slip, int row)
{
    return row >= 2 && slip.text(row, 5).trimmed().startsWith(QLatin1Char('L'), Qt::CaseSensitive);
}

LabResultTip slipLabResultTip(const SpreadModel &lab, int st, int ed, const QString &code, SpreadModel &tip)
{
    LabResultTip out;
    // Returns before the tip grid is touched, so its old rows remain and show stays false.
    if (st == 0 || ed == 0)
        return out;
    // Only the end is clipped to the grid; st 5 and ed 7 give tip rows 1 to 3.
    const int last = std::min(ed, lab.MaxRows());
    tip.setMaxCols(2);
    tip.setMaxRows(std::max(0, last - st + 1));
    const QString key = code.trimmed().toUpper();
    for (int r = st; r <= last; ++r) {
        const int t = r - st + 1;
        const QString name = lab.text(r, 4);
        const bool heading = lab.text(r, 2).trimmed() == QLatin1String("*");
        tip.setText(t, 1, heading ? QStringLiteral("[ ") + name + QStringLiteral(" ]") : QStringLiteral("   ") + name);
        tip.setText(t, 2, lab.text(r, 7));
        // The first match wins, and an empty code matches nothing, not even rows with a blank
        // code.
        if (out.row == 0 && !key.isEmpty() && lab.text(r, 3).trimmed().toUpper() == key) {
            out.row = t;
            out.cellTip = lab.text(r, 7);
        }
    }
    out.show = true;
    return out;
}

} // namespace orv::chart
