#pragma once
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The room slips and the archive copy on a page printer: texts placed in
// character cells of a fixed-pitch Korean font at 11 points, a left column
// at cell 0 and the order table in a right column at cell 40, which starts
// below the line of 92 "=".
namespace orv::billing {

struct DeskDocInputs;

struct SlipText {
    int x = 0;    // character cell
    int line = 0; // text line from the top
    QString text;
    bool operator==(const SlipText &) const = default;
};

// The texts of document `doc` (0, 1, 3, 4, 5 or 7) in page order.
QList<SlipText> pageSlipTexts(const DeskDocInputs &in, int doc);

// The font the slip prints in and its cell size on `p`'s device.
void paintPageSlip(QPainter &p, const QList<SlipText> &texts);
// Prints the texts as one page on `device`; false when it could not start.
bool printPageSlip(QPagedPaintDevice &device, const QList<SlipText> &texts);

} // namespace orv::billing
