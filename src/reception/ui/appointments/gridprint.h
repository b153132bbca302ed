#pragma once
#include <QString>

class QPainter;
class QPrinter;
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

// Prints every row of `grid`; false when the printer could not be started.
bool printGrid(QPrinter &printer, const orv::app::SpreadModel &grid, const GridPrintStyle &style);

} // namespace orv::reception
