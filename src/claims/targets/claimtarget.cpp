/*
 * Does the money arithmetic and the grid output that the target selections share.
 * prepareTargetGrid() has to come before writeTargets(), which adds its rows below those present
 * and relies on the columns being there.
 */
#include "claims/targets/claimtarget.h"

#include "app/grid/spreadmodel.h"

#include <cmath>
#include <vector>

namespace orv::claims {

TargetAmounts &TargetAmounts::operator+=(const TargetAmounts &o)
{
    total += o.total;
    claim += o.claim;
    share += o.share;
    disabled += o.disabled;
    advance += o.advance;
    return *this;
}

qint64 wholeWon(double amount) { return std::llround(amount); }

// Integer division drops the remainder toward zero: 12,347 gives 12,340 and -15 gives -10.
qint64 cutToTens(qint64 won) { return won / 10 * 10; }

QString dayText(const QString &ymd) { return QStringLiteral("%1").arg(ymd.mid(6, 2).toInt(), 2); }

void prepareTargetGrid(orv::app::SpreadModel &grid)
{
    grid.setMaxRows(0);
    grid.setMaxCols(TargetCol::Count);
    const char *const heads[] = {"총진료비", "청구액", "본인부담", "장애인", "대불"};
    for (int i = 0; i < 5; ++i)
        grid.setText(0, TargetCol::Total + i, QString::fromUtf8(heads[i]));
}

void writeTargets(orv::app::SpreadModel &grid, const QList<ClaimTarget> &targets, std::initializer_list<int> keys)
{
    const int first = grid.MaxRows() + 1;
    grid.setMaxRows(grid.MaxRows() + int(targets.size()));
    for (int i = 0; i < targets.size(); ++i) {
        const ClaimTarget &t = targets.at(i);
        const int row = first + i;
        // Column 15 has no constant, but it is written too, as the empty text it holds unless a
        // caller sets it.
        for (int c = 1; c <= TargetCol::CareKind; ++c)
            grid.setText(row, c, t[c]);
        const qint64 amounts[] = {t.amounts.total, t.amounts.claim, t.amounts.share, t.amounts.disabled,
                                  t.amounts.advance};
        for (int k = 0; k < 5; ++k)
            grid.setText(row, TargetCol::Total + k, QString::number(amounts[k]));
    }
    // The grid's sort is stable, so sorting by the last key first leaves the
    // rows in the order of all keys.
    const std::vector<int> order(keys);
    // With keys {3, 1} the pass on column 1 runs first, then the pass on column 3, which keeps the
    // column 1 order among equal groups.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        grid.sortBlock(1, 1, TargetCol::Count, grid.MaxRows(), *it, Qt::AscendingOrder);
}

} // namespace orv::claims
