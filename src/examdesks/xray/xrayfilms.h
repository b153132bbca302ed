#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/worklist/desklines.h"

#include <QList>
#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
}

// The x-ray desk's films: the patient's order lines (`xray_list`) with
// their catalogue names, the history tree over every date, the order grid
// of one x-ray date, and the radiographer's exposure mark and result.
namespace orv::examdesks {

// One order line of a patient, with its catalogue row (`name` and `code`
// empty when the catalogue row is gone); `lineCode` the line's own code.
struct XrayLine {
    QString ymd, g, n, value, drName, minTime, maxTime, yb, ybName, filmCode, filmName, addCode, addName;
    QString name, code, lineCode, labPer;
    double dos = 0, filmDos = 0, addDos = 0;
    int yesNo = 0;
    int listRow = 0;
    int key = 0; // the line's own number
    int catalogueRow = 0;
    bool heading() const { return n == QStringLiteral("*"); }
};

struct XrayHistory {
    orv::app::Verdict verdict;
    QList<XrayLine> lines;
};
// Every line of the patient, every department, in- and outpatient: newest
// date first, line numbers ascending within a date. Empty after a failed
// read (`verdict` then holds the database's error).
XrayHistory xrayHistoryRead(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// The side shown for a method code: "No", "Lt", "Rt", "Bo", "Fr" or "Ba" by
// its first two characters; empty for any other code.
QString xraySideText(const QString &yb);

// A node of the history tree: a date (`parent` empty, key and text
// YYYYMMDD) or a line under it (key the date and the line's running
// number over the whole history, from 1).
struct XrayNode {
    QString parent, key, text;
    bool operator==(const XrayNode &) const = default;
};
// The tree text of a line: a group line "[name]" fitted to 41 bytes and its
// result; any other " " count "매-" name "(" method ")".
QString xrayTreeText(const XrayLine &line);
QList<XrayNode> xrayTree(const QList<XrayLine> &lines);

// Columns of the order grid `Sp_W_XraySetup`: 1 exposure mark .. 17 the
// additional code, 18 the stored exposure time (hidden).
inline constexpr int kXrayOrderCols = 18;
inline constexpr int kXrayMarkCol = 1;
inline constexpr int kXrayResultCol = 13;
inline constexpr int kXrayTimeCol = 18;
// Headers, widths and the hidden time column of the order grid.
void xrayOrderColumns(orv::app::SpreadModel &grid);
// The lines of `ymd` in the order grid, the line number in the row header;
// a group line's name dark blue and bold.
void fillXrayOrders(const QList<XrayLine> &lines, const QString &ymd, orv::app::SpreadModel &grid);

// The lines of `ymd` as the order grid holds them, for finding each again
// when it is written.
QList<DeskLine> xrayDeskLines(const QList<XrayLine> &lines, const QString &ymd);
// Whether line `listRow` of `lines` (as xrayDeskLines gives them, or as a
// write kept them) holds the exposure mark; nullopt when they hold no such
// line.
std::optional<bool> xrayMarkStored(const QList<DeskLine> &lines, int listRow);

// What the change of an exposure mark or a result writes: into the line the
// desk read as number `listRow` of the date, whose lines it read (or last
// wrote) as `read`.
struct XrayExposure {
    QString chartNo, ymd;
    QList<DeskLine> read;
    int listRow = 0;
    bool taken = false;
    QString result;
    QString storedTime; // the time loaded with the line ("" none)
};
struct XrayExposureSave : DeskLineWrite {
    // The exposure time written ("" when none was written: not taken, or
    // nothing written).
    QString time;
};
// Records the exposure into that line as it is stored now (writeDeskLine):
// the user as `labper_t`, the result cut to 50 bytes without splitting a
// Hangul character, the mark, and when taken the stored time or else the
// clock's "HHMM" (an untaken line keeps its time). A line that went
// elsewhere, or whose mark, time or result another workstation changed
// since, is refused ("촬영 목록이") and nothing is written.
XrayExposureSave xrayExposureSave(const XrayExposure &e, const QString &userName,
                                  orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::examdesks
