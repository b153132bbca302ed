#pragma once
#include "app/db/batchwrites.h"
#include "app/rules/zxdim.h"
#include "claims/master/askrec.h"
#include "claims/master/asktables.h"
#include "claims/master/masterbuild.h"
#include "claims/master/mastermemos.h"
#include "claims/master/statementreads.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv::app {
class AdoConnection;
class DirectQuery;
struct Sql;
}

// One statement of a master build: a build-list row read, its head, visits,
// lines, totals and rows. Used by the builds in claims/master/.
namespace orv::claims::master {

// A build-list row as the builds read it.
struct BuildRow {
    QString chartNo;
    QString name;
    short group = 1;
    short askSw = 0;
    short yulYek1 = 0;
    short yulYek2 = 0;
    short yulYek3 = 0;
    QString johapNo;
    QString jungNo;
    QStringList days;  // listed dates "YYYYMMDD"
    QString dayText;   // column 10 as it stands
    QString start;
    QString end;
    QString claimStart;
    QString claimEnd;
    bool previousIllness = false;
    short sepaAsk = 0;
    short careKind = 0;
    int total = 0;
};

// Row `r` of the build list of claim month `ym`; an empty claim end is
// the month and `lastDay`. The weekly build reads no admission flags and
// no total.
BuildRow readBuildRow(const orv::app::SpreadModel &list, int r, const QString &ym,
                      const QString &lastDay = QStringLiteral("31"), bool weekly = false);
// The dates of column 10's day numbers ("1, 3,12"), in its order; numbers
// outside 1 to 31 are left out.
QStringList listedDates(const QString &ym, const QString &dayText);

// How a build-list row stands to the rows above it.
struct RowStanding {
    enum Kind {
        Own,      // a statement of its own
        Repeats,  // the statement of an earlier row again
        Overlaps, // a statement of its own that shares visit days with an earlier one
    };
    Kind kind = Own;
    int earlier = 0; // the earliest such row's place in the list, from 1
};
// The standing of each of `rows`, the build list in its order. A row
// repeats an earlier one that equals it in what defines a statement: chart
// number, type, visit group, insurer and card numbers, share marks, elderly
// flag, listed days and claim period; built again, its visits would be
// claimed twice. A row overlaps an earlier one of the same chart number,
// type, visit group, insurer and card numbers that takes a day it takes
// too: a listed day, or, for the types that take a claim period, a day of
// both periods.
QList<RowStanding> rowStandings(const QList<BuildRow> &rows);

// Why a statement was not written.
struct LeftOut {
    QString chartNo;
    short askSw = 0;
    QString reason;
};

// What a build fixes for all its statements.
struct BuildSettings {
    MasterChoice choice;
    short masterBun = 0;
    short hospitalClass = 0;
    bool certification = false;
    short week = 0; // 0 the monthly build, 1-6 and 9 the weekly one
    bool weekly() const { return week > 0; }
};

// What the share of an additional-claim statement rests on: the
// arguments of Ask_AppendBuDam_L.
struct AppendShareBasis {
    QString chartNo;
    QString ym;
    short week = 0;
    short group = 1;
    short askSw = 0;
    int shareCode = 0;
    QString days;
    int total = 0;
    int tot = 0;
};
// Whether the share looks for the patient's ordinary statement (types 22
// and 23, share code 10 or 21).
bool readsOrdinaryStatement(short askSw, int shareCode);
// Ask_AppendBuDam_L read on `db`, with the automatic fees `zx` as the build
// loaded them (those of the month's first day): inside a build's
// transaction nothing is reloaded.
int appendShareOn(orv::app::AdoConnection &db, const AppendShareBasis &basis, const orv::app::ZxTable &zx,
                  bool *failed);

class StatementBuilder
{
public:
    // Builds into `rec` with the automatic fees `zx` loaded for the build.
    StatementBuilder(orv::app::AdoConnection &db, const BuildSettings &s, const orv::app::ZxTable &zx = Zx_Dim(),
                     AskRecord &rec = AskRec());

    // The build's statements, `rows`: what they read is read for all of
    // them at once (claims/master/statementreads.h), when a statement
    // first asks for it.
    void startReads(const QList<const BuildRow *> &rows);
    // A batch of those statements, `rows`, whose memos are read together;
    // their rows and memos are written by flush(), all at once.
    void startBatch(const QList<const BuildRow *> &rows);
    // Statement `row` on its own: it reads what it reads for itself and
    // writes its rows and memos as it is built.
    void startAlone(const BuildRow &row);

    // Builds statement `row` of the batch with serial `myuNo` and writes
    // its rows, or, deferred, keeps them for flush(). The reason when it
    // was not written: it takes no visit (a statement of nothing, which
    // would be claimed as 0), its lines do not fit, a read failed (the
    // database's error: a statement built from a failed read would be
    // wrong), or a row could not be written. Visits without lines are a
    // statement (a visit that only issued a prescription). After a failed
    // read or write the connection's transaction may hold a failed
    // statement (see failedInDatabase()).
    std::optional<QString> build(const BuildRow &row, int myuNo);
    // Whether the last statement's reason is the database's.
    bool failedInDatabase() const { return m_databaseFailure; }
    // Writes the rows and memos of the batch's statements (deferred);
    // false with the database's error in the connection's Errors.
    bool flush();
    // What the memos compare with across statements (MasterMemos).
    const QString &memoMark() const { return m_memos.lastTwoDepartments(); }
    void setMemoMark(const QString &mark) { m_memos.setLastTwoDepartments(mark); }

private:
    void startMemos(StatementReads &reads, const QList<const BuildRow *> &rows, bool deferred);
    QString readFailure() const;
    MemoStatement memoStatement(const BuildRow &row) const;
    void clearRecord();
    void fillHead(const BuildRow &row, int myuNo);
    void readCard(const BuildRow &row);
    // What the visits of a statement add up to besides its head.
    struct VisitTally {
        int visits = 0;
        QString first;
        QString previous;
        QSet<int> oral;       // days from the first visit with oral medicine
        QSet<int> injections; // ... with injections
    };
    // Whether the statement took a visit; false also when the read failed.
    bool readVisits(const BuildRow &row);
    void takeVisit(const VisitRow &v, const BuildRow &row, VisitTally &tally);
    void takeVisitDay(const VisitRow &v, int d, VisitTally &tally);
    std::optional<QString> readLines(const BuildRow &row);
    // The statement's rows from its lines: the lines rounded, the head's
    // sums; the rows are kept for writing.
    void takeLines();
    bool writeRows(qsizetype slipsFrom);
    QString changeYmd(const QString &code, const QString &ymd);
    void readFailed(const QString &error);

    orv::app::AdoConnection &m_db;
    BuildSettings m_s;
    const orv::app::ZxTable &m_zx;
    AskRecord &m_rec;
    // What the build's statements read, and what one statement alone reads.
    StatementReads m_listReads;
    StatementReads m_oneReads;
    StatementReads *m_reads = &m_listReads;
    MasterMemos m_memos;
    bool m_deferred = false;
    QString m_specialCode;
    double m_visitShares = 0;
    double m_discounts = 0;
    double m_nonCovered = 0;
    int m_lineCount = 0;
    // Lines of the record that a statement filled, to be cleared.
    int m_usedLines = AskRecord::kLines;
    QString m_failure;
    bool m_databaseFailure = false;
    // The values of the rows to write: `ask_slip` and `ask_head`.
    orv::app::RowValues m_slips;
    // The row of the line whose values are being taken.
    AskSlipRow m_slip;
    orv::app::RowValues m_heads;
    orv::app::TableWriter m_slipWriter;
    orv::app::TableWriter m_headWriter;
    // Confirmation codes by usage code.
    ShortTextMap<QString> m_confirmCodes;
};

} // namespace orv::claims::master
