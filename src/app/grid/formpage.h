#pragma once
#include <QPageLayout>
#include <QRect>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace orv::app {

class SpreadModel;

// How a grid form goes onto paper: a plain print lays the cells out at
// their own size and breaks rows and columns onto as many pages as they
// need; a smart print scales the whole form down to fit one page.
// `orientation` is applied to the device unless `keepOrientation`.
struct FormPrintOptions {
    enum Scale { Plain, Smart };
    Scale scale = Plain;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool keepOrientation = false;
    // Column widths count in the grid's character units of 1/12 inch
    // instead of the form font's digit.
    bool inchColumns = false;
    // The last row printed (0: MaxRows), for a page printed down to its
    // last row with data.
    int lastRow = 0;
};

// Renders a grid used as a form (a receipt, a prescription): rows 1 to
// MaxRows and columns 1 to MaxCols (hidden columns left out) with their
// texts, bold, alignment and colours; no border, headers, grid lines or
// shadows. Columns are as wide as their width in characters; a row is as
// high as its tallest text, or as its height in points when it has one.
// Picture cells are drawn inside their cell (SpreadModel::Picture). A text wider than its cell runs on over the
// empty cells to its right, as the form's long labels do on screen.
// Designed pages add per cell (SpreadModel::CellPrint) a font face and
// size, thin lines on its sides (drawn over the cells) and word wrapping;
// fractional widths in character units and heights in points are kept.
class FormPageRenderer
{
public:
    FormPageRenderer(const SpreadModel &grid, FormPrintOptions options);

    // Pages the form takes on `device`.
    int pageCount(QPagedPaintDevice &device) const;
    // Paints every page on `device` (a QPrinter, a QPdfWriter), starting
    // with a new page when `newPageFirst`; the number of pages, 0 when the
    // painter could not be started. The painter must be active on `device`
    // when `painter` is given; otherwise a painter of its own is used.
    int print(QPagedPaintDevice &device, QPainter *painter = nullptr, bool newPageFirst = false) const;
    // Paints page `page` (from 1) into `area` of any painter: a preview or a
    // picture of the page.
    void paintPage(QPainter &p, const QRect &area, int page) const;

private:
    struct Layout;
    Layout measure(const QPaintDevice *device, const QRect &area) const;
    void paintCells(QPainter &p, const Layout &l, int page) const;

    const SpreadModel &m_grid;
    FormPrintOptions m_options;
};

} // namespace orv::app
