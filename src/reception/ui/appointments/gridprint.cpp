/*
 * Prints a grid in two passes: the rows are first divided among pages by their wrapped heights,
 * then each page is painted, so the footer can give the total. Column widths are measured once for
 * the whole grid, and both passes take heights from the same function, which keeps the plan and
 * the painting in step. The font must therefore be the same while measuring and drawing. The
 * painting works on a painter and a page callback, while the printer entry only supplies these
 * two.
 */
#include "reception/ui/appointments/gridprint.h"

#include "app/grid/spreadmodel.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <numeric>

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr int kPad = 4;
constexpr int kWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;

struct Layout {
    QList<int> x;       // left edge of each column, 0 = the row headers
    QList<int> width;
    int headerHeight = 0;
    int footerHeight = 0;
    int top = 0;        // the column headers' top
};

// A row without a header of its own is headed by its number, as on screen.
QString cellText(const SpreadModel &g, int row, int col)
{
    const QString t = g.text(row, col);
    return col == 0 && row > 0 && t.isEmpty() ? QString::number(row) : t;
}

Layout measure(QPainter &p, const SpreadModel &g, const GridPrintStyle &style, const QRect &page)
{
    Layout l;
    QList<int> natural;
    for (int c = 0; c <= g.MaxCols(); ++c) {
        int w = 0;
        for (int r = 0; r <= g.MaxRows(); ++r)
            w = std::max(w, p.fontMetrics().horizontalAdvance(cellText(g, r, c)));
        natural << w + 2 * kPad + 2;
    }
    const int total = std::max(1, int(std::accumulate(natural.begin(), natural.end(), 0)));
    // Room to spare goes to the data columns alike.
    const int spare = total < page.width() && g.MaxCols() > 0 ? (page.width() - total) / g.MaxCols() : 0;
    int x = page.left();
    for (int c = 0; c <= g.MaxCols(); ++c) {
        // Too wide a grid shrinks in proportion, to no less than 8 pixels a column: natural widths
        // 300 and 600 on a page 600 wide become 200 and 400.
        const int w = total <= page.width() ? natural[c] + (c > 0 ? spare : 0)
                                            : std::max(8, natural[c] * page.width() / total);
        l.x << x;
        l.width << w;
        x += w;
    }
    if (!style.header.isEmpty())
        l.headerHeight = p.boundingRect(page, kWrap, style.header).height() + kPad;
    if (style.pageNumbers)
        l.footerHeight = p.fontMetrics().height() * 2;
    l.top = page.top() + l.headerHeight;
    return l;
}

// The tallest wrapped cell decides. The rectangle of 100000 pixels leaves the height open, so that
// only the column's width limits the text.
int rowHeight(QPainter &p, const SpreadModel &g, const Layout &l, int row)
{
    int h = p.fontMetrics().height();
    for (int c = 0; c <= g.MaxCols(); ++c)
        h = std::max(h, p.boundingRect(QRect(0, 0, l.width[c] - 2 * kPad, 100000), kWrap, cellText(g, row, c)).height());
    return h + 2 * kPad;
}

void drawRow(QPainter &p, const SpreadModel &g, const Layout &l, const GridPrintStyle &style, int row, int y, int h)
{
    for (int c = 0; c <= g.MaxCols(); ++c) {
        const QRect cell(l.x[c], y, l.width[c], h);
        if (style.gridLines)
            p.drawRect(cell);
        p.drawText(cell.adjusted(kPad, kPad, -kPad, -kPad), kWrap | Qt::AlignVCenter, cellText(g, row, c));
    }
}

} // namespace

int paintGrid(QPainter &p, const QRect &page, const std::function<void()> &newPage, const SpreadModel &g,
              const GridPrintStyle &style)
{
    QFont font = p.font();
    font.setPointSize(9);
    p.setFont(font);
    const Layout l = measure(p, g, style, page);
    const int bottom = page.bottom() - l.footerHeight;

    // Rows of each page.
    QList<QList<int>> pages{{}};
    int y = l.top + rowHeight(p, g, l, 0);
    for (int r = 1; r <= g.MaxRows(); ++r) {
        const int h = rowHeight(p, g, l, r);
        // A row higher than the page is put on an empty page and runs past its bottom. Without the
        // test for an empty page, such a row at the start would leave a blank page before it.
        if (y + h > bottom && !pages.last().isEmpty()) {
            pages.append(QList<int>());
            // The column headers repeat on each page, so their height is taken off again.
            y = l.top + rowHeight(p, g, l, 0);
        }
        pages.last() << r;
        y += h;
    }
    for (int n = 0; n < pages.size(); ++n) {
        if (n > 0)
            newPage();
        if (!style.header.isEmpty())
            p.drawText(QRect(page.left(), page.top(), page.width(), l.headerHeight), kWrap, style.header);
        int at = l.top;
        const int h0 = rowHeight(p, g, l, 0);
        drawRow(p, g, l, style, 0, at, h0);
        at += h0;
        for (int r : pages[n]) {
            const int h = rowHeight(p, g, l, r);
            drawRow(p, g, l, style, r, at, h);
            at += h;
        }
        if (style.border)
            p.drawRect(QRect(l.x.first(), l.top, l.x.last() + l.width.last() - l.x.first(), at - l.top));
        if (style.pageNumbers) {
            QFont bold = font;
            bold.setPointSize(10);
            bold.setBold(true);
            p.setFont(bold);
            p.drawText(QRect(page.left(), bottom, page.width(), l.footerHeight), Qt::AlignCenter,
                       QStringLiteral("%1/%2").arg(n + 1).arg(pages.size()));
            // Back to 9 points, the size the rows were measured in; the next page would otherwise
            // be drawn in the footer's font.
            p.setFont(font);
        }
    }
    return int(pages.size());
}

bool printGrid(QPrinter &printer, const SpreadModel &g, const GridPrintStyle &style)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // The painter's origin is already the corner of the printable area, so the rectangle is
    // shifted to start at 0,0; otherwise the margins would count twice.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    paintGrid(p, paint.translated(-paint.topLeft()), [&printer] { printer.newPage(); }, g, style);
    return p.end();
}

} // namespace orv::reception
