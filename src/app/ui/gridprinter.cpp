#include "app/ui/gridprinter.h"

#include "app/grid/spreadmodel.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace orv::app {

namespace {

constexpr int kCellPad = 3;
constexpr int kShadowGrey = 224;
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

GridPrinter::GridPrinter(const SpreadModel &grid) : GridPrinter(grid, grid.printSettings()) {}

std::pair<int, int> GridPrinter::rowRange() const
{
    if (m_options.rowTo <= 0)
        return {1, m_grid.MaxRows()};
    return {std::max(1, m_options.rowFrom), std::min(m_grid.MaxRows(), m_options.rowTo)};
}

QList<int> GridPrinter::printedColumns() const
{
    QList<int> cols;
    if (m_options.rowHeaders)
        cols << 0;
    for (int c = 1; c <= m_grid.MaxCols(); ++c)
        if (!m_grid.columnHidden(c))
            cols << c;
    return cols;
}

QList<int> GridPrinter::naturalWidths(const QPaintDevice *device, const QList<int> &cols) const
{
    const QFontMetrics fm(gridPrintFont(), device);
    const auto [first, last] = rowRange();
    QList<int> widths;
    for (int c : cols) {
        int w = fm.horizontalAdvance(QLatin1Char('0')) * std::max(1, m_grid.columnWidth(c));
        if (m_options.colHeaders)
            w = std::max(w, fm.horizontalAdvance(m_grid.text(0, c)));
        for (int r = first; r <= last; ++r)
            w = std::max(w, fm.horizontalAdvance(m_grid.text(r, c)));
        widths << w + 2 * kCellPad;
    }
    return widths;
}

qreal GridPrinter::smartScale(const QPaintDevice *device, const QRect &page) const
{
    if (!m_options.smartPrint || page.width() <= 0)
        return 1;
    int total = 0;
    for (int w : naturalWidths(device, printedColumns()))
        total += w;
    return total > page.width() ? qreal(page.width()) / total : 1;
}

QRect GridPrinter::unscaledPage(const QRect &page, qreal scale)
{
    if (scale >= 1)
        return page;
    return QRect(0, 0, int(page.width() / scale), int(page.height() / scale));
}

GridPrinter::Layout GridPrinter::measure(const QPaintDevice *device, const QRect &page) const
{
    const QFont font = gridPrintFont();
    Layout l;
    l.cols = printedColumns();
    const QFontMetrics fm(font, device);
    l.width = naturalWidths(device, l.cols);
    int total = 0;
    for (int w : l.width)
        total += w;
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
    const auto [first, last] = rowRange();
    for (int r = first; r <= last; ++r) {
        if (y + rowH > bottom && !l.pages.last().isEmpty()) {
            l.pages << QList<int>();
            y = top;
        }
        l.pages.last() << r;
        y += rowH;
    }
    return l;
}

int GridPrinter::paint(QPainter &p, const QRect &outer, QPrinter *printer, int only) const
{
    const qreal scale = smartScale(p.device(), outer);
    p.save();
    p.translate(outer.topLeft());
    p.scale(scale, scale);
    const QRect page = unscaledPage(outer.translated(-outer.topLeft()), scale);
    const Layout l = measure(p.device(), page);
    const int rowH = p.fontMetrics().height() + 2 * kCellPad;
    const QPen plainPen = p.pen();
    const auto drawRow = [&](int row, int y) {
        for (int i = 0; i < l.cols.size(); ++i) {
            const QRect cell(l.x[i], y, l.width[i], rowH);
            const SpreadModel::Cell &c = m_grid.cell(row, l.cols[i]);
            const bool headerCell = row == 0 || l.cols[i] == 0;
            if (m_options.shadows && headerCell)
                p.fillRect(cell, QColor(kShadowGrey, kShadowGrey, kShadowGrey));
            else if (m_options.colours && c.back.isValid())
                p.fillRect(cell, c.back);
            p.setPen(plainPen);
            if (m_options.gridLines)
                p.drawRect(cell);
            if (m_options.colours && c.fore.isValid())
                p.setPen(c.fore);
            const QString t = l.cols[i] == 0 && row > 0 && m_grid.text(row, 0).isEmpty() ? QString::number(row)
                                                                                            : m_grid.text(row, l.cols[i]);
            p.drawText(cell.adjusted(kCellPad, 0, -kCellPad, 0), kCellWrap | Qt::AlignVCenter, t);
            if (c.bottomEdge.isValid()) {
                p.setPen(c.bottomEdge);
                p.drawLine(cell.bottomLeft(), cell.bottomRight());
            }
        }
        p.setPen(plainPen);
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
    p.restore();
    return pages;
}

void GridPrinter::prepare(QPrinter &printer) const
{
    printer.setPageOrientation(m_options.orientation);
    applyPrintMargins(printer, m_options);
}

int GridPrinter::pageCount(QPrinter &printer) const
{
    prepare(printer);
    QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    page.translate(-page.topLeft());
    return int(measure(&printer, unscaledPage(page, smartScale(&printer, page))).pages.size());
}

void GridPrinter::paintPage(QPainter &p, const QRect &rect, int page) const
{
    p.setFont(gridPrintFont());
    paint(p, rect, nullptr, page);
}

bool GridPrinter::print(QPrinter &printer) const
{
    prepare(printer);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.setFont(gridPrintFont());
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    paint(p, page.translated(-page.topLeft()), &printer);
    return p.end();
}

} // namespace orv::app
