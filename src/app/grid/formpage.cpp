/*
 * Lays a grid out in device units and paints it page by page. Each public call measures the grid
 * afresh: visible columns and rows get sizes, which are either cut into bands that fit the page or
 * kept whole under one scale factor. A page is one row band crossed with one column band; its
 * cells are drawn one by one and the side lines come last. No layout is kept between calls, so a
 * page count holds for a later print only while grid, options and page size stay the same.
 */
#include "app/grid/formpage.h"

#include "app/grid/designfonts.h"
#include "app/grid/spreadmodel.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace orv::app {

namespace {

constexpr int kFormPointSize = 10;
constexpr int kDefaultColumnChars = 8;
constexpr qreal kPad = 2;

QFont formFont(bool bold)
{
    QFont f(QFont().family(), kFormPointSize);
    f.setBold(bold);
    return f;
}

// The font of a cell: the form's, or its own face and size when it has them.
QFont cellFont(const SpreadModel::Cell &cell, const SpreadModel::CellPrint *print)
{
    // A cell print that carries only side lines or wrapping has neither face nor size and keeps
    // the form's font.
    if (!print || (print->face.isEmpty() && print->points <= 0))
        return formFont(cell.bold);
    // The face is asked for with 0 points because the next line sets the size in both cases, 10
    // when the cell names none.
    QFont f = print->face.isEmpty() ? formFont(cell.bold) : designFont(print->face, 0, cell.bold);
    f.setPointSizeF(print->points > 0 ? print->points : kFormPointSize);
    return f;
}

// The thin lines on the sides of a cell that has them.
void paintEdges(QPainter &p, const QRectF &box, Qt::Edges edges)
{
    if (!edges)
        return;
    p.save();
    QPen pen(Qt::black);
    // 1/150 inch, but at least one unit: 4 units at 600 dpi, 1 on a 96 dpi screen.
    pen.setWidthF(std::max(qreal(1), p.device() ? p.device()->logicalDpiX() / qreal(150) : 1));
    p.setPen(pen);
    if (edges & Qt::TopEdge)
        p.drawLine(box.topLeft(), box.topRight());
    if (edges & Qt::BottomEdge)
        p.drawLine(box.bottomLeft(), box.bottomRight());
    if (edges & Qt::LeftEdge)
        p.drawLine(box.topLeft(), box.bottomLeft());
    if (edges & Qt::RightEdge)
        p.drawLine(box.topRight(), box.bottomRight());
    p.restore();
}

// Splits `sizes` into bands that each fit into `room` (a size wider than
// the room gets a band of its own).
QList<QList<int>> bands(const QList<qreal> &sizes, qreal room)
{
    // Starts with one empty band, so an empty list still gives one band and the page count is
    // never 0. Sizes 40, 50, 30, 120 in a room of 100 give the index bands {0, 1}, {2}, {3}: 90
    // fits, 120 would not, and the last stands alone though it is too wide.
    QList<QList<int>> out{{}};
    qreal used = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        if (!out.last().isEmpty() && used + sizes[i] > room) {
            out << QList<int>();
            used = 0;
        }
        out.last() << i;
        used += sizes[i];
    }
    return out;
}

// The picture inside `box`, in proportion: stretched to the box, or at its
// size on a screen of 96 dots per inch and only shrunk to fit.
void paintPicture(QPainter &p, const QRectF &box, const SpreadModel::Picture &picture)
{
    if (picture.image.isNull() || box.isEmpty())
        return;
    QSizeF size = picture.image.size();
    // Pixels become device units: 96 pixels are one inch, so 600 units at 600 dpi.
    if (!picture.stretch && p.device())
        size = QSizeF(size.width() * p.device()->logicalDpiX() / 96.0, size.height() * p.device()->logicalDpiY() / 96.0);
    if (picture.stretch || size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(box.topLeft(), size);
    // With neither flag set the picture stays at the left, and likewise at the top below.
    if (picture.align & Qt::AlignHCenter)
        target.moveLeft(box.left() + (box.width() - size.width()) / 2);
    else if (picture.align & Qt::AlignRight)
        target.moveRight(box.right());
    if (picture.align & Qt::AlignVCenter)
        target.moveTop(box.top() + (box.height() - size.height()) / 2);
    else if (picture.align & Qt::AlignBottom)
        target.moveBottom(box.bottom());
    p.drawImage(target, picture.image);
}

} // namespace

struct FormPageRenderer::Layout {
    QList<int> cols, rows;      // grid columns and rows printed
    QList<qreal> width, height; // per printed column and row, unscaled
    // The bands hold indexes into `cols` and `rows`, not grid numbers; with hidden columns the two
    // differ.
    QList<QList<int>> colBands, rowBands;
    qreal scale = 1;
    QRect area;
    int pages() const { return int(colBands.size() * rowBands.size()); }
};

FormPageRenderer::FormPageRenderer(const SpreadModel &grid, FormPrintOptions options)
    : m_grid(grid), m_options(options)
{
}

// Works out sizes in the units of `device`, with font metrics taken for that same device, since
// text measured for a screen would not fit a printer's resolution. The order matters: columns
// first, because a row's height looks only at the printed columns.
FormPageRenderer::Layout FormPageRenderer::measure(const QPaintDevice *device, const QRect &area) const
{
    Layout l;
    l.area = area;
    const QFontMetricsF fm(formFont(false), const_cast<QPaintDevice *>(device));
    // In inch units a column of 6 characters at 600 dpi is 6 * 50 = 300 units, plus the padding on
    // both sides.
    const qreal charW =
        m_options.inchColumns ? device->logicalDpiX() / qreal(12) : fm.horizontalAdvance(QLatin1Char('0'));
    for (int c = 1; c <= m_grid.MaxCols(); ++c) {
        if (m_grid.columnHidden(c))
            continue;
        const qreal chars = m_grid.columnWidthUnits(c) > 0 ? m_grid.columnWidthUnits(c) : kDefaultColumnChars;
        l.cols << c;
        l.width << chars * charW + 2 * kPad;
    }
    const int lastRow = m_options.lastRow > 0 ? std::min(m_options.lastRow, m_grid.MaxRows()) : m_grid.MaxRows();
    for (int r = 1; r <= lastRow; ++r) {
        int lines = 1;
        qreal ownFonts = 0;
        for (int c : l.cols) {
            const int n = int(m_grid.text(r, c).count(QLatin1Char('\n'))) + 1;
            lines = std::max(lines, n);
            // A cell with its own font may need more than the form font's line spacing, so its
            // lines are measured apart and the taller result wins.
            if (const SpreadModel::CellPrint *print = m_grid.cellPrint(r, c))
                ownFonts = std::max(ownFonts, n * QFontMetricsF(cellFont(m_grid.cell(r, c), print),
                                                                const_cast<QPaintDevice *>(device))
                                                      .lineSpacing());
        }
        l.rows << r;
        const qreal points = m_grid.rowHeightPoints(r);
        // A height in points is taken exactly, without padding: 30 points at 600 dpi are 250
        // units. Otherwise the tallest text decides, at least one line of the form font.
        l.height << (points > 0 ? points * device->logicalDpiY() / qreal(72)
                                : std::max(lines * fm.lineSpacing(), ownFonts) + 2 * kPad);
    }
    qreal w = 0, h = 0;
    for (qreal x : l.width)
        w += x;
    for (qreal y : l.height)
        h += y;
    if (m_options.scale == FormPrintOptions::Smart && w > 0 && h > 0) {
        // The tighter direction sets the scale and 1 caps it, so a small form is not enlarged:
        // 2000 x 1000 in an area of 1000 x 800 gives 0.5. An empty form takes the other branch and
        // avoids dividing by 0.
        l.scale = std::min({qreal(1), area.width() / w, area.height() / h});
        QList<int> all;
        for (int i = 0; i < l.cols.size(); ++i)
            all << i;
        l.colBands = {all};
        all.clear();
        for (int i = 0; i < l.rows.size(); ++i)
            all << i;
        l.rowBands = {all};
    } else {
        l.colBands = bands(l.width, area.width());
        l.rowBands = bands(l.height, area.height());
    }
    return l;
}

void FormPageRenderer::paintCells(QPainter &p, const Layout &l, int page) const
{
    // Pages run down the rows first, then across. With 3 row bands and 2 column bands, page 4
    // (from 0) is row band 1 of column band 1.
    const QList<int> &rows = l.rowBands.at(page % l.rowBands.size());
    const QList<int> &cols = l.colBands.at(page / l.rowBands.size());
    p.save();
    // Moved before scaling, so that the area's own offset is not scaled.
    p.translate(l.area.topLeft());
    p.scale(l.scale, l.scale);
    QList<std::pair<QRectF, Qt::Edges>> edges;
    qreal y = 0;
    for (int ri : rows) {
        const int r = l.rows[ri];
        qreal x = 0;
        for (int k = 0; k < cols.size(); ++k) {
            const int c = l.cols[cols[k]];
            const SpreadModel::Cell &cell = m_grid.cell(r, c);
            const SpreadModel::CellPrint *print = m_grid.cellPrint(r, c);
            QRectF box(x, y, l.width[cols[k]], l.height[ri]);
            x += box.width();
            // Kept before the box may be widened for long text, so the lines stay on the cell's
            // own sides. Drawing them after the cells keeps neighbouring backgrounds from covering
            // them.
            if (print && print->edges)
                edges.append({box, print->edges});
            if (cell.back.isValid())
                p.fillRect(box, cell.back);
            if (const SpreadModel::Picture *picture = m_grid.picture(r, c))
                paintPicture(p, box, *picture);
            if (cell.text.isEmpty())
                continue;
            p.setFont(cellFont(cell, print));
            p.setPen(cell.fore.isValid() ? cell.fore : QColor(Qt::black));
            // A designed cell breaks its lines at CR LF as the grid shows them.
            const QString text = print ? QString(cell.text).replace(QLatin1String("\r\n"), QLatin1String("\n")) : cell.text;
            const bool wrap = print && print->wrap;
            const bool leftAligned = !(cell.align & (Qt::AlignRight | Qt::AlignHCenter));
            const qreal need = QFontMetricsF(p.font(), p.device()).boundingRect(text).width() + 2 * kPad;
            // Takes in empty cells to the right until the text fits, stopping at a cell with text
            // or at the last column of this page's band. Wrapped, centred and right-aligned texts
            // keep their own box.
            for (int n = k + 1; !wrap && leftAligned && box.width() < need && n < cols.size()
                                && m_grid.text(r, l.cols[cols[n]]).isEmpty();
                 ++n)
                box.setWidth(box.width() + l.width[cols[n]]);
            // A designed cell's text wider than the cell spreads past its sides
            // as it does on screen.
            const int flags = int(cell.align) | (wrap ? Qt::TextWordWrap : print ? Qt::TextDontClip : 0);
            p.drawText(box.adjusted(kPad, 0, -kPad, 0), flags, text);
        }
        y += l.height[ri];
    }
    for (const auto &[box, sides] : edges)
        paintEdges(p, box, sides);
    p.restore();
}

int FormPageRenderer::pageCount(QPagedPaintDevice &device) const
{
    // Comes before measuring, as the device's width and height depend on it; the device keeps the
    // orientation afterwards.
    if (!m_options.keepOrientation)
        device.setPageOrientation(m_options.orientation);
    return measure(&device, QRect(0, 0, device.width(), device.height())).pages();
}

int FormPageRenderer::print(QPagedPaintDevice &device, QPainter *painter, bool newPageFirst) const
{
    if (!m_options.keepOrientation)
        device.setPageOrientation(m_options.orientation);
    QPainter own;
    if (!painter) {
        if (!own.begin(&device))
            return 0;
        painter = &own;
    }
    const Layout l = measure(&device, QRect(0, 0, device.width(), device.height()));
    for (int n = 0; n < l.pages(); ++n) {
        // The device already stands on its first page, so only later pages need a new one unless
        // the caller has printed there before.
        if (n > 0 || newPageFirst)
            device.newPage();
        paintCells(*painter, l, n);
    }
    return l.pages();
}

void FormPageRenderer::paintPage(QPainter &p, const QRect &area, int page) const
{
    const Layout l = measure(p.device(), area);
    // Pages count from 1 here and from 0 in paintCells; a number out of range paints nothing.
    if (page >= 1 && page <= l.pages())
        paintCells(p, l, page - 1);
}

} // namespace orv::app
