#include "app/ui/gridprinter.h"

#include "app/grid/spreadmodel.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace orv::app {

namespace {

constexpr int kCellPad = 3;
constexpr int kCellWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;

// The height of a header or footer on `page` in its own font.
int codeTextHeight(const QFont &font, const QPaintDevice *device, const PrintCodeText &t)
{
    if (t.lines.isEmpty())
        return 0;
    QFont f = font;
    if (t.pointSize > 0)
        f.setPointSize(t.pointSize);
    f.setBold(t.bold);
    return QFontMetrics(f, device).height() * int(t.lines.size()) + kCellPad * 2;
}

QFont gridPrintFont() { return QFont(QFont().family(), 9); }

void drawCodeText(QPainter &p, const QRect &box, const PrintCodeText &t)
{
    if (t.lines.isEmpty())
        return;
    p.save();
    QFont f = p.font();
    if (t.pointSize > 0)
        f.setPointSize(t.pointSize);
    f.setBold(t.bold);
    p.setFont(f);
    p.drawText(box, (t.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, t.lines.join(QLatin1Char('\n')));
    p.restore();
}

} // namespace

struct GridPrinter::Layout {
    QList<int> cols;   // printed columns, the row headers (0) first when shown
    QList<int> x, width;
    QList<QList<int>> pages; // printed rows per page (after the column headers)
    int headerHeight = 0, footerHeight = 0;
};

GridPrinter::GridPrinter(const SpreadModel &grid, GridPrintOptions options)
    : m_grid(grid), m_options(std::move(options))
{
}

GridPrinter::Layout GridPrinter::measure(const QPaintDevice *device, const QRect &page) const
{
    const QFont font = gridPrintFont();
    Layout l;
    if (m_options.rowHeaders)
        l.cols << 0;
    for (int c = 1; c <= m_grid.MaxCols(); ++c)
        if (!m_grid.columnHidden(c))
            l.cols << c;
    const QFontMetrics fm(font, device);
    int total = 0;
    for (int c : l.cols) {
        int w = fm.horizontalAdvance(QLatin1Char('0')) * std::max(1, m_grid.columnWidth(c));
        for (int r = m_options.colHeaders ? 0 : 1; r <= m_grid.MaxRows(); ++r)
            w = std::max(w, fm.horizontalAdvance(m_grid.text(r, c)));
        l.width << w + 2 * kCellPad;
        total += l.width.last();
    }
    int x = page.left();
    for (int &w : l.width) {
        if (total > page.width())
            w = std::max(4, w * page.width() / total);
        l.x << x;
        x += w;
    }
    l.headerHeight = codeTextHeight(font, device, printCodeText(m_options.header, 1));
    l.footerHeight = codeTextHeight(font, device, printCodeText(m_options.footer, 1));
    const int rowH = fm.height() + 2 * kCellPad;
    const int top = page.top() + l.headerHeight + (m_options.colHeaders ? rowH : 0);
    const int bottom = page.bottom() - l.footerHeight;
    l.pages << QList<int>();
    int y = top;
    for (int r = 1; r <= m_grid.MaxRows(); ++r) {
        if (y + rowH > bottom && !l.pages.last().isEmpty()) {
            l.pages << QList<int>();
            y = top;
        }
        l.pages.last() << r;
        y += rowH;
    }
    return l;
}

int GridPrinter::paint(QPainter &p, const QRect &page, QPrinter *printer, int only) const
{
    const Layout l = measure(p.device(), page);
    const int rowH = p.fontMetrics().height() + 2 * kCellPad;
    const auto drawRow = [&](int row, int y) {
        for (int i = 0; i < l.cols.size(); ++i) {
            const QRect cell(l.x[i], y, l.width[i], rowH);
            if (m_options.gridLines)
                p.drawRect(cell);
            const QString t = l.cols[i] == 0 && row > 0 && m_grid.text(row, 0).isEmpty() ? QString::number(row)
                                                                                            : m_grid.text(row, l.cols[i]);
            p.drawText(cell.adjusted(kCellPad, 0, -kCellPad, 0), kCellWrap | Qt::AlignVCenter, t);
        }
    };
    const int pages = int(l.pages.size());
    for (int n = 0; n < pages; ++n) {
        if (only > 0 && n + 1 != only)
            continue;
        if (n > 0 && printer)
            printer->newPage();
        drawCodeText(p, QRect(page.left(), page.top(), page.width(), l.headerHeight),
                     printCodeText(m_options.header, n + 1));
        int y = page.top() + l.headerHeight;
        const int gridTop = y;
        if (m_options.colHeaders) {
            drawRow(0, y);
            y += rowH;
        }
        for (int r : l.pages[n]) {
            drawRow(r, y);
            y += rowH;
        }
        if (m_options.border && !l.cols.isEmpty())
            p.drawRect(QRect(l.x.first(), gridTop, l.x.last() + l.width.last() - l.x.first(), y - gridTop));
        drawCodeText(p, QRect(page.left(), page.bottom() - l.footerHeight, page.width(), l.footerHeight),
                     printCodeText(m_options.footer, n + 1));
    }
    return pages;
}

int GridPrinter::pageCount(QPrinter &printer) const
{
    printer.setPageOrientation(m_options.orientation);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    return int(measure(&printer, page.translated(-page.topLeft())).pages.size());
}

void GridPrinter::paintPage(QPainter &p, const QRect &rect, int page) const
{
    p.setFont(gridPrintFont());
    paint(p, rect, nullptr, page);
}

bool GridPrinter::print(QPrinter &printer) const
{
    printer.setPageOrientation(m_options.orientation);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.setFont(gridPrintFont());
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    paint(p, page.translated(-page.topLeft()), &printer);
    return p.end();
}

} // namespace orv::app
