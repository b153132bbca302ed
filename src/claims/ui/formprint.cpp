/*
 * Prints form grids one per page. The job owns the painter, starts it on the first form and passes
 * each form to the painting routine, which divides the page among the rows and columns. A failed
 * start sets a flag that turns later calls into no-ops.
 */
#include "claims/ui/formprint.h"

#include "app/grid/spreadmodel.h"

#include <QMarginsF>
#include <QPrinter>

#include <algorithm>

using orv::app::SpreadModel;

namespace orv::claims {

void paintForm(QPainter &p, const SpreadModel &form, const QRect &area)
{
    const int rows = form.MaxRows() - 1, cols = form.MaxCols() - 1;
    if (rows < 1 || cols < 1)
        return;
    QList<int> weights;
    int total = 0;
    for (int c = 1; c <= cols; ++c) {
        // A width below 1 counts as 1, so the total cannot be zero. Widths 10, 30 and 10 on an
        // area 500 wide give columns of 100, 300 and 100.
        weights << std::max(1, form.columnWidth(c));
        total += weights.last();
    }
    const double rowH = double(area.height()) / rows;
    QFont font = p.font();
    font.setPixelSize(std::max(4, int(rowH * 0.6)));
    p.save();
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0));
    for (int r = 1; r <= rows; ++r) {
        double x = area.left();
        const double y = area.top() + (r - 1) * rowH;
        for (int c = 1; c <= cols; ++c) {
            const double w = double(area.width()) * weights.at(c - 1) / total;
            const QRectF cell(x, y, w, rowH);
            p.drawRect(cell);
            const QString text = form.text(r, c);
            if (!text.isEmpty())
                p.drawText(cell.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            x += w;
        }
    }
    p.restore();
}

FormPrintJob::FormPrintJob(QPrinter &printer) : m_printer(printer)
{
    m_printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

FormPrintJob::~FormPrintJob()
{
    if (m_painter.isActive())
        m_painter.end();
}

void FormPrintJob::page(const SpreadModel &form)
{
    if (!m_ok)
        return;
    // QPainter::begin already opens the first page, so a new page is requested only from the
    // second form on.
    if (m_pages == 0) {
        m_ok = m_painter.begin(&m_printer);
        if (!m_ok)
            return;
    } else {
        m_printer.newPage();
    }
    const QRect area = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    // The painter's origin is the corner of the printable area, so the rectangle is moved to start
    // at 0, 0.
    paintForm(m_painter, form, area.translated(-area.topLeft()));
    ++m_pages;
}

} // namespace orv::claims
