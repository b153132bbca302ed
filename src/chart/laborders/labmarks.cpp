/*
 * Turns clicks on the order catalogues into cell colours, and takes texts out of result and paper
 * rows for dragging, tool tips and the results-only list. The one state is the background of
 * column 4: catalogueClick and markRoutine set it, and isMarked reads it back. The functions work
 * only on the grids they are given, so they keep nothing between calls.
 */
#include "chart/laborders/labmarks.h"

#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <algorithm>

using namespace orv::app;

namespace orv::chart {

namespace {

// The drag text's length in bytes of the Korean code page.
constexpr int kDragBytes = 34;

QColor orange() { return WinColor_To_QColor(Class_W_Const::Color_Pinc); }
QColor white() { return WinColor_To_QColor(Class_W_Const::Color_White); }
bool isMarked(const SpreadModel &g, int row) { return g.cell(row, 4).back == orange(); }

// The longest start of `text` within `bytes` bytes, never half a character.
QString leftBytes(const QString &text, int bytes)
{
    QString out;
    int used = 0;
    // Widths are added character by character: with Hangul syllables of two bytes each, a limit of
    // 5 takes two syllables and leaves the fifth byte unused.
    for (const QChar ch : text) {
        const int w = Class_W_SubFunction::HLen_I(QString(ch));
        if (used + w > bytes)
            break;
        out += ch;
        used += w;
    }
    return out;
}

} // namespace

bool catalogueClick(SpreadModel &catalogue, int maxRow, int col, int row)
{
    if (col != 4 || row < 1 || row > maxRow - 1)
        return false;
    // Read before any colour is set. For a heading this one answer decides for the whole group,
    // even when its lines were marked differently.
    const bool wasMarked = isMarked(catalogue, row);
    if (trimSpaces(catalogue.text(row, 2)) != QLatin1String("*")) {
        catalogue.setBackColor(row, 4, wasMarked ? white() : orange());
        return true;
    }
    const QString group = catalogue.text(row, 1);
    // Stops at the first line with another text in column 1, so a group has to stand in
    // consecutive rows to be marked as a whole.
    for (int r = row; r <= maxRow && catalogue.text(r, 1) == group; ++r)
        catalogue.setBackColor(r, 4, wasMarked ? white() : orange());
    return true;
}

int markRoutine(SpreadModel &catalogue, const SpreadModel &routineItems)
{
    int marked = 0;
    for (int r = 1; r <= routineItems.MaxRows(); ++r) {
        const int line = int(routineItems.value(r, 5));
        if (line <= 0 || line > catalogue.MaxRows())
            continue;
        catalogue.setBackColor(line, 4, orange());
        // Counts routine rows, so a catalogue line named twice is counted twice.
        ++marked;
    }
    return marked;
}

int groupIndexTarget(const SpreadModel &index, int row, int currentCatalogueRow)
{
    if (row < 1 || row > index.MaxRows())
        return 0;
    const int target = int(index.value(row, 6));
    return target > 0 && target != currentCatalogueRow ? target : 0;
}

void referenceColumns(SpreadModel &labCatalogue, bool shown)
{
    labCatalogue.setColumnHidden(5, !shown);
    labCatalogue.setColumnHidden(6, !shown);
    if (shown)
        labCatalogue.setActiveCell(5, labCatalogue.activeRow());
}

QString resultDragText(const SpreadModel &grid, int row, int col, int firstRow)
{
    // The lower limit is at least 1, which keeps the header row out even when firstRow is 0.
    if (row < std::max(1, firstRow) || row > grid.MaxRows())
        return {};
    QString item = trimSpaces(grid.text(row, 4));
    const QString value = trimSpaces(grid.text(row, col >= 7 ? col : 7));
    const QString unit = trimSpaces(grid.text(row, 0));
    if (item.isEmpty() || value.isEmpty())
        return {};
    // The 1 is the colon. A value "12.5" and a unit "mg/dl" take 1 + 4 + 5 = 10 bytes, which
    // leaves 24 for the name.
    const int rest = 1 + Class_W_SubFunction::HLen_I(value) + Class_W_SubFunction::HLen_I(unit);
    // Only the name gives way; value and unit are kept whole, since a cut figure would read as a
    // different result.
    if (Class_W_SubFunction::HLen_I(item) + rest > kDragBytes)
        item = leftBytes(item, std::max(0, kDragBytes - rest));
    return item + QLatin1Char(':') + value + unit;
}

QString paperRowTip(const SpreadModel &paper, int row)
{
    if (row < 1)
        return {};
    const QString doctor = trimSpaces(paper.text(row, 0));
    return doctor.size() <= 3 ? doctor : QString();
}

void LabListOnly_Fill(const SpreadModel &labCatalogue, int maxRow, SpreadModel &list)
{
    // Widens a narrow list so that column 7 can be written, and never narrows a wider one.
    if (list.MaxCols() < 7)
        list.setMaxCols(7);
    list.setMaxRows(0);
    for (int r = std::max(1, maxRow); r <= labCatalogue.MaxRows(); ++r) {
        // Also drops the empty row that closes the catalogue lines at maxRow.
        if (trimSpaces(labCatalogue.text(r, 4)).isEmpty())
            continue;
        const int to = list.MaxRows() + 1;
        list.setMaxRows(to);
        for (int c = 4; c <= 7; ++c) {
            const SpreadModel::Cell &from = labCatalogue.cell(r, c);
            SpreadModel::Cell &cell = list.cellRef(to, c);
            // Just the text, the colours and the bold type are taken over; other attributes of the
            // target cell are not touched.
            cell.text = from.text;
            cell.back = from.back;
            cell.fore = from.fore;
            cell.bold = from.bold;
        }
    }
}

} // namespace orv::chart
