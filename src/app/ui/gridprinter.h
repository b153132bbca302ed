#pragma once
#include "app/grid/printcodes.h"

#include <QPageLayout>
#include <QString>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace orv::app {

class SpreadModel;

// What a grid print shows besides the cells: border, column headers (row
// 0), row headers (column 0), cell grid lines, and a header and footer in
// the print codes (printcodes.h), each repeated on every page.
struct GridPrintOptions {
    bool border = false;
    bool colHeaders = false;
    bool rowHeaders = false;
    bool gridLines = false;
    QString header;
    QString footer;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Prints a grid model on pages: rows 1 to MaxRows and columns 1 to MaxCols
// (hidden columns left out), the columns scaled to the page's width when
// they are wider, rows broken onto as many pages as they need. The page
// count is known before anything is printed, so a footer can carry it.
class GridPrinter
{
public:
    GridPrinter(const SpreadModel &grid, GridPrintOptions options);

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
    // Paints every page, or only page `only` (from 1) when it is above 0.
    int paint(QPainter &p, const QRect &page, QPrinter *printer, int only = 0) const;

    const SpreadModel &m_grid;
    GridPrintOptions m_options;
};

} // namespace orv::app
