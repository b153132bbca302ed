#pragma once
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace orv::app {

// How a grid goes onto paper, carried with the grid (SpreadModel::
// printSettings) so that whoever prints or previews it gives the same
// pages: border, column headers (row 0), row headers (column 0), cell grid
// lines, the cells' colours, shaded header cells, a header and footer in
// the print codes (printcodes.h), orientation, margins, smart print and the
// rows printed.
struct GridPrintSettings {
    bool border = false;
    bool colHeaders = false;
    bool rowHeaders = false;
    bool gridLines = false;
    QString header;
    QString footer;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool colours = false; // cell back and text colours (else black on white)
    bool shadows = false; // header cells shaded grey
    // Margins in twips (1440 an inch); a negative margin leaves the
    // printer's own.
    int marginLeft = -1, marginTop = -1, marginRight = -1, marginBottom = -1;
    // Smart print: a grid wider than the page is scaled down whole (texts
    // included) to the page's width instead of narrowing its columns.
    bool smartPrint = false;
    // The rows printed: all when `rowTo` is 0, else `rowFrom`..`rowTo`.
    int rowFrom = 0, rowTo = 0;

    bool operator==(const GridPrintSettings &) const = default;
};

// Sets the margins of `settings` that are not negative on `device`.
void applyPrintMargins(QPagedPaintDevice &device, const GridPrintSettings &settings);

} // namespace orv::app
