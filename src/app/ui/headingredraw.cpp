#include "app/ui/headingredraw.h"

#include <QBitArray>
#include <QHeaderView>
#include <QRegion>

#include <algorithm>

namespace orv::app {

namespace {

// Marks in `bits` the sections of `h` that the ranges of `s` cover, and in
// `whole` those of a range that covers its sections whole (every row of a
// column, every column of a row), which the heading draws as selected.
void markSections(const QHeaderView *h, const QItemSelection &s, QBitArray &bits, QBitArray &whole)
{
    const bool columns = h->orientation() == Qt::Horizontal;
    const QAbstractItemModel *m = h->model();
    const int across = columns ? m->rowCount() : m->columnCount();
    for (const QItemSelectionRange &r : s) {
        const int first = std::max(columns ? r.left() : r.top(), 0);
        const int last = std::min(columns ? r.right() : r.bottom(), int(bits.size()) - 1);
        const bool all = (columns ? r.top() : r.left()) == 0 && (columns ? r.bottom() : r.right()) == across - 1;
        for (int i = first; i <= last; ++i) {
            bits.setBit(i);
            if (all)
                whole.setBit(i);
        }
    }
}

} // namespace

void redrawHeadings(QHeaderView *h, const QModelIndex &left, const QModelIndex &entered, const QItemSelection &before,
                    const QItemSelection &after)
{
    if (h->isHidden() || !h->model() || h->count() == 0)
        return;
    const bool columns = h->orientation() == Qt::Horizontal;
    QBitArray was(h->count()), now(h->count()), dirty(h->count());
    markSections(h, before, was, dirty);
    markSections(h, after, now, dirty);
    dirty |= was ^ now;
    for (const QModelIndex &i : {left, entered})
        if (const int s = columns ? i.column() : i.row(); i.isValid() && s < dirty.size())
            dirty.setBit(s);
    QWidget *port = h->viewport();
    const int extent = columns ? port->width() : port->height();
    const int firstInSight = std::max(h->visualIndexAt(0), 0);
    const int lastInSight = h->visualIndexAt(extent - 1) < 0 ? h->count() - 1 : h->visualIndexAt(extent - 1);
    QRegion region;
    for (int v = firstInSight; v <= lastInSight; ++v) {
        const int s = h->logicalIndex(v);
        if (s < 0 || !dirty.testBit(s) || h->isSectionHidden(s))
            continue;
        const int at = h->sectionViewportPosition(s);
        region += columns ? QRect(at, 0, h->sectionSize(s), port->height()) : QRect(0, at, port->width(), h->sectionSize(s));
    }
    if (!region.isEmpty())
        port->update(region);
}

} // namespace orv::app
