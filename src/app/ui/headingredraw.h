#pragma once
#include <QItemSelection>
#include <QModelIndex>

class QHeaderView;

namespace orv::app {

// Redraws the headings of `h` in sight whose look a move of the current cell
// from `left` to `entered`, and of the selection from `before` to `after`,
// may have changed: those of the two cells, those one selection covers and
// the other not, and those a selection covers whole. What a heading does
// itself on a move its selection model told it of.
void redrawHeadings(QHeaderView *h, const QModelIndex &left, const QModelIndex &entered, const QItemSelection &before,
                    const QItemSelection &after);

} // namespace orv::app
