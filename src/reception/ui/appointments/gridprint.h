#pragma once
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QRect;
namespace orv::app {
class SpreadModel;
}

// A whole grid printed on pages: the column and row headers, every row (a
// long cell wraps inside its column), optionally a border and grid lines, a
// page header above and the footer "page/pages" centred in 10-point bold.
namespace orv::reception {

struct GridPrintStyle {
    bool border = false;
    bool gridLines = false;
    QString header;          // above the grid on every page; empty for none
    bool pageNumbers = false;
};

// Paints the pages within `page` (device pixels); `newPage` moves on to the
// next page. Returns the number of pages.
int paintGrid(QPainter &p, const QRect &page, const std::function<void()> &newPage, const orv::app::SpreadModel &grid,
              const GridPrintStyle &style);
// Prints every row of `grid`; false when the printer could not be started.
bool printGrid(QPrinter &printer, const orv::app::SpreadModel &grid, const GridPrintStyle &style);

} // namespace orv::reception
