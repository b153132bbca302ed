#pragma once
#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The front desk's per-workstation files under the program folder's `ini`.
namespace orv::reception {

// `접수대기자조건.ini`: the waiting filter's list index and the three check
// boxes, one whole number a line.
struct ListConditions {
    int degiFilter = 1;
    bool suNapOnly = false;
    bool ipwonInclude = false;
    bool keepReading = false;
};
QString conditionsFile();
// The file's values; a missing file gives the defaults (filter 1); a
// missing or unreadable line keeps its default. Lines after the fourth are
// ignored.
ListConditions readConditions();
bool writeConditions(const ListConditions &c);

// `접수대기자폭.ini`: the size of the splitter's first pane; 0 when missing.
QString paneWidthFile();
int readPaneWidth();
bool writePaneWidth(int size);

// Grid layouts `sp_w_degi.ini` and `sp_w_sunap.ini`, in a format of our own:
// the line "columns" and the count, then one line per column in display
// order, "<column> <width>" (width in characters). No rows.
struct GridLayout {
    QList<int> order;  // columns in display order
    QList<int> widths; // width of column c at index c - 1
};
QString degiLayoutFile();
QString suNapLayoutFile();
bool writeGridLayout(const QString &path, const GridLayout &layout);
// nullopt-like: an empty layout when the file is missing or malformed.
GridLayout readGridLayout(const QString &path);

} // namespace orv::reception
