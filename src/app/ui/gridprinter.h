#pragma once
#include "app/grid/gridprintsettings.h"
#include "app/grid/printcodes.h"

#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QString>

#include <utility>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace orv::app {

class SpreadModel;

// The print settings of a grid (app/grid/gridprintsettings.h).
using GridPrintOptions = GridPrintSettings;

// Prints a grid model on pages: rows 1 to MaxRows (or the settings' row
// range) and columns 1 to MaxCols (hidden columns left out), the columns
// narrowed to the page's width when they are wider (or, with smart print,
// the whole grid scaled down), rows broken onto as many pages as they need.
// The page count is known before anything is printed, so a footer can carry
// it.
class GridPrinter
{
public:
    GridPrinter(const SpreadModel &grid, GridPrintOptions options);
    // With the grid's own print settings.
    explicit GridPrinter(const SpreadModel &grid);

    // The pages the grid takes on `printer` with these options.
    int pageCount(QPrinter &printer) const;
    // Prints every page; false when the printer could not be started.
    bool print(QPrinter &printer) const;
    // Paints page `page` (from 1) into `rect` of a painter on any device, as
    // print() lays it out: a preview or a picture of the page.
    void paintPage(QPainter &p, const QRect &rect, int page) const;

private:
    struct Layout;
    Layout measure(const QPaintDevice *device, const QRect &page) const;
    // The smart-print scale of the grid on `page` (1 when it fits or smart
    // print is off) and the page as the unscaled grid sees it.
    qreal smartScale(const QPaintDevice *device, const QRect &page) const;
    static QRect unscaledPage(const QRect &page, qreal scale);
    // The rows printed, first and last.
    std::pair<int, int> rowRange() const;
    // The printed columns (the row headers, 0, first when shown) and their
    // widths before any narrowing.
    QList<int> printedColumns() const;
    QList<int> naturalWidths(const QPaintDevice *device, const QList<int> &cols) const;
    void prepare(QPrinter &printer) const;
    // Paints every page, or only page `only` (from 1) when it is above 0.
    int paint(QPainter &p, const QRect &page, QPrinter *printer, int only = 0) const;

    const SpreadModel &m_grid;
    GridPrintOptions m_options;
};

} // namespace orv::app
