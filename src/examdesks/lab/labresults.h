#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/worklist/desklines.h"

#include <QColor>
#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// The laboratory desk's results: the patient's lines read into the result
// grid and its tree, and one typed result saved as a line of `lab_list`.
namespace orv::examdesks {

// One line of the patient with its catalogue item (empty when the item has
// left the catalogue); `lineCode` the line's own code.
struct LabLine {
    QString ymd, g, n, value, drName, minT, lineCode, labPer;
    int listRow = 0;
    int key = 0; // the line's own number
    QString name, code, setupMin, setupMax;
    bool inCatalogue = false;
    bool heading() const { return n == QStringLiteral("*"); }
};

struct LabHistory {
    orv::app::Verdict verdict;
    QList<LabLine> lines; // newest date first, then doctor, group, number and line
};

// Every line of the patient (LabHistory_Read's query). A failed read gives
// no lines and the database's error.
LabHistory labHistoryRead(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// A node of the history tree: a date (`parent` empty; key and text the date
// YYYYMMDD) or a line under it.
struct LabNode {
    QString parent, key, text;
    bool operator==(const LabNode &) const = default;
};

// What the history load leaves behind in the desk.
struct LabGridState {
    int highestLine = 0; // H: the highest line number of the desk date
    int focusRow = 1;    // the first catalogue row with a line of the desk date
    // The line number of each catalogue row on the desk date (index: row;
    // 0 none), rows 0..C.
    QList<int> rowLines;
    QList<LabNode> tree;
    // Every line of the desk date (those beyond the catalogue too), for
    // finding each again when it is written.
    QList<DeskLine> deskLines;
};

// The text colour of a result against its row's Min and Max: yellow below
// a non-blank minimum, blue above a non-blank maximum, none otherwise; each
// read by the rule of typed numbers (measurementField: "12.5 mg/dL" reads
// 12.5, "1,234" 1234; a blank result 0); a result or bound that is no
// number ("Positive", "<0.5") colours nothing.
QColor labResultColour(const QString &result, const QString &min, const QString &max);

// The catalogue row (1..C-1) of group `g` and number `n` in the result
// grid, 0 when the item is not there.
int labCatalogueRow(const orv::app::SpreadModel &grid, int catalogueRows, const QString &g, const QString &n);

// Loads `lines` into the result grid below its `catalogueRows` (C) rows:
// the desk date `deskYmd` in column 7 (its header the date once it has
// lines), earlier dates from column 8 newest first, the history section
// from row C + 2. The grid keeps its catalogue rows when there are no lines.
LabGridState fillLabHistory(const QList<LabLine> &lines, const QString &deskYmd, int catalogueRows,
                            orv::app::SpreadModel &grid);

// A result typed into the result column.
struct LabResultEntry {
    QString chartNo, ymd;
    QList<DeskLine> read; // the date's lines as the desk read them or last wrote them
    int listRow = 0;      // the row's line number, 0 when it has none
    int highestLine = 0;  // H of the desk
    QString g, n, code, value;
    bool ordered = false; // the row has an order line ("지시" kept)
    short kwa = 0, sil = 0;
    QString userName;
};

struct LabSaveOutcome : DeskLineWrite {
    int listRow = 0; // the row's line number from now on (0: nothing written)
};

// Saves one result as a line of `lab_list` in one transaction, after the
// table's write lock and a read of the date's lines (lockDeskLines): a row
// with a line writes into that line as lineNow finds it now (by its own
// number, whatever its number on the date now); a row without one adds a
// line numbered after the highest of H, the lines read and the lines
// stored, unless a line of the item was stored since the desk read the
// date. A line that went elsewhere, or whose result another workstation
// changed since, or such a line of the item, is refused ("검사 목록이")
// and nothing is written. The value is cut to 50 bytes, a blank one stored
// as " "; `min_t` becomes "지시" for an ordered row, else "결과".
LabSaveOutcome labResultSave(const LabResultEntry &entry, orv::app::AdoConnection &db = orv::app::programDb());

// Locks (true) the result cells of rows 1..C without an order line of the
// desk date (no orange background), or unlocks every one (false).
void labOrderOnly(orv::app::SpreadModel &grid, int catalogueRows, bool orderOnly);

} // namespace orv::examdesks
