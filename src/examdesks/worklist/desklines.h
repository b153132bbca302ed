#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The order lines of a patient's date as a desk read them, and a write
// meant for one of them finding that line again among the lines stored
// when it writes. The chart sends a date's paper again and numbers its
// lines anew, so a line's number does not say which line it is; each
// stored line's own number (`linekey_l`) does.
namespace orv::examdesks {

// One line of a patient's date (`lab_list`, `xray_list`, `physic_list`):
// its number on the date's paper; its own number, which stays with it;
// its doctor and item; and the columns its desk writes. Texts trimmed,
// numbers as written out by QString::number.
struct DeskLine {
    int listRow = 0;
    int key = 0;
    QStringList identity;
    QStringList desk;
    bool operator==(const DeskLine &) const = default;
};

// A desk's order table: the columns that tell its lines apart (the
// doctor, the item, the code; the x-ray usage; the physiotherapy text) and
// the columns the desk writes, in the order DeskLine holds them.
struct DeskLineTable {
    const char *name;
    QStringList identity;
    QStringList desk;
    // Where a refusal says what changed: "검사 목록이".
    const char *listWord;
};
const DeskLineTable &labLineTable();
const DeskLineTable &xrayLineTable();
const DeskLineTable &physicLineTable();

// The own number of the line a write meant for line `listRow` of `read`
// (the date's lines as the desk read them or last wrote them) goes to,
// among `now` (the date's lines stored now): that line's, while it is
// still stored and its desk's columns are what the desk last saw; else 0:
// the line went, or another desk (or the analyzer) wrote it meanwhile.
int lineNow(const QList<DeskLine> &read, int listRow, const QList<DeskLine> &now);

// Whether `now` holds a line of group `g` and number `n` that `read` does
// not (by its own number).
bool itemAddedSince(const QList<DeskLine> &read, const QList<DeskLine> &now, const QString &g, const QString &n);

// Within a transaction on `db`: takes the write lock of `t` (a paper sent
// meanwhile, another desk's write, wait for it and then for this one), then
// reads the date's lines in line order. nullopt when a statement failed
// (the database's text in db.Errors).
std::optional<QList<DeskLine>> lockDeskLines(orv::app::AdoConnection &db, const DeskLineTable &t,
                                             const QString &chartNo, const QString &ymd);

// The line of `lines` numbered `listRow`; nullopt when they hold none.
std::optional<DeskLine> lineNumbered(const QList<DeskLine> &lines, int listRow);

// `lines` with `written` in place of the line of its own number, or added
// after them when they hold none.
void keepWritten(QList<DeskLine> &lines, const DeskLine &written);

// What a write of the columns of one line did.
struct DeskLineWrite {
    orv::app::Verdict verdict;
    // Refused: the line went, or its desk's columns changed, elsewhere
    // (lineNow gave 0);
    // nothing written, and the verdict says so (linesMoved). The desk reads
    // its lines again.
    bool moved = false;
    // The line as the desk keeps it from now on: its number and identity as
    // read, the desk's columns as written (trimmed). nullopt when nothing
    // was written.
    std::optional<DeskLine> written;
};
// Writes `desk` (the desk's columns of `t`, as bound) into the line the
// desk read as number `listRow` of `read`, in one transaction: the lock
// and the date's lines (lockDeskLines), the line lineNow finds, then
// `update` with that line's own number, which must change that one line.
// The database's error after a rollback.
DeskLineWrite writeDeskLine(orv::app::AdoConnection &db, const DeskLineTable &t, const QString &chartNo,
                            const QString &ymd, const QList<DeskLine> &read, int listRow, const QStringList &desk,
                            const std::function<orv::app::Sql(int key)> &update);

// The refusal of a write whose line moved: linesChangedElsewhere with
// the table's word.
orv::app::Verdict linesMoved(const DeskLineTable &t);

} // namespace orv::examdesks
