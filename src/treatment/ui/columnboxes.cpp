#include "treatment/ui/columnboxes.h"

#include "app/ui/eventwatch.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace orv::treatment::stockui {

namespace {

// The gap between two neighbouring boxes, split over both sides of a column.
constexpr int kGap = 2;

} // namespace

ColumnBoxes::ColumnBoxes(QTableView *grid, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_header(grid->horizontalHeader())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_header, &QHeaderView::sectionResized, this, &ColumnBoxes::arrange);
    connect(m_header, &QHeaderView::geometriesChanged, this, &ColumnBoxes::arrange);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnBoxes::arrange);
    orv::app::watchEvents(m_grid, this);
    orv::app::watchEvents(m_header, this);
}

void ColumnBoxes::place(QWidget *box, int column)
{
    box->setParent(this);
    m_boxes.append({box, column});
    updateGeometry();
    arrange();
}

QSize ColumnBoxes::sizeHint() const
{
    int height = 0;
    for (const Placed &p : m_boxes)
        height = std::max(height, p.box->sizeHint().height());
    return {0, height};
}

QSize ColumnBoxes::minimumSizeHint() const { return sizeHint(); }

void ColumnBoxes::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool ColumnBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        arrange();
    return QWidget::eventFilter(watched, event);
}

void ColumnBoxes::arrange()
{
    // The header's visible strip in this row's coordinates: both lie in one window.
    const QWidget *top = window();
    const QWidget *strip = m_header->viewport();
    const int left = strip->mapTo(top, QPoint()).x() - mapTo(top, QPoint()).x();
    const int right = std::min(left + strip->width(), width());
    for (const Placed &p : m_boxes) {
        const int x = left + m_header->sectionViewportPosition(p.column);
        const int w = m_header->sectionSize(p.column);
        // The part of the column in view; a box narrower than half its column is no use.
        const int from = std::max({x, left, 0});
        const int to = std::min(x + w, right);
        p.box->setGeometry(from + kGap / 2, 0, to - from - kGap, height());
        p.box->setVisible(!m_header->isSectionHidden(p.column) && 2 * (to - from) >= w);
    }
}

} // namespace orv::treatment::stockui
