#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/worklist/desklines.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace orv::examdesks {

// "당일 : n명", the number of patients with treatment lines on `ymd`
// (YYYYMMDD), each patient once however many lines (Today_Count_T);
// "당일 : 명" when the count cannot be read.
QString todayCountText(const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb());

// One treatment line of a patient, with its catalogue name.
struct PhysicLine {
    QString ymd, g, n, code, name, pre, value, stTime, edTime, drName, labPer;
    int listRow = 0;
    int key = 0; // the line's own number
    bool heading() const { return n == QStringLiteral("*"); }
    bool freeText() const { return code == QStringLiteral("^"); }
};

// A node of the history tree: a date (`parent` empty) or a line under it.
struct PhysicNode {
    QString parent, key, text;
    bool operator==(const PhysicNode &) const = default;
};

// The patient's treatment history (PhysicHistory_Load): every line, newest
// date first, line numbers ascending within a date. Empty after a failed
// read (`verdict` then holds the database's error).
struct PhysicHistory {
    orv::app::Verdict verdict;
    QList<PhysicLine> lines;
};
PhysicHistory physicHistoryRead(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// The tree of the history: a root per date (key and text YYYYMMDD), under
// it a node per line (key the date and the line's running number in the
// whole history, text the 41-byte name field and the result).
QList<PhysicNode> physicTree(const QList<PhysicLine> &lines);
// The history grid: per date an orange separator row "[ YYYY-MM-DD ]" in
// column 4, then the date's lines (row header the line number).
void fillPhysicHistory(const QList<PhysicLine> &lines, orv::app::SpreadModel &grid);
// The entry grid: the lines of `visitYmd`, a heading's name navy, bold and
// italic. No rows when the date has none.
void fillPhysicEntry(const QList<PhysicLine> &lines, const QString &visitYmd, orv::app::SpreadModel &grid);

// The lines of `ymd` as the entry grid holds them, for finding each again
// when it is written.
QList<DeskLine> physicDeskLines(const QList<PhysicLine> &lines, const QString &ymd);

// A text typed into a cell of the entry grid, checked before it goes into
// the cell: a start or end time (columns 5 and 6, named by their headings)
// is read by the one reader of typed times, so that only a time or nothing
// is taken; the other columns take any text.
orv::app::Verdict physicTypedCellCheck(const orv::app::SpreadModel &entry, int col, const QString &text);

// A change of entry-grid columns 5-7: the times and result of the line the
// desk read as number `listRow` of the patient's date, whose lines it read
// (or last wrote) as `read`.
struct PhysicLineEntry {
    QString chartNo, ymd;
    QList<DeskLine> read;
    int listRow = 0;
    QString stTime, edTime, result;
};
// Saves the entry into that line as it is stored now (writeDeskLine):
// result cut to 50 bytes, times to 10 each, without splitting a Hangul
// character, a blank stored as " ", the user's name as `labper_t`; the
// visit's switch is never touched. A line that moved, changed or went
// elsewhere, or whose times or result another workstation changed since, is
// refused ("물리치료 목록이") and nothing is written.
DeskLineWrite physicLineSave(const PhysicLineEntry &entry, const QString &userName,
                             orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::examdesks
