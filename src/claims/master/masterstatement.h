#pragma once
#include "app/rules/zxdim.h"
#include "claims/master/askrec.h"
#include "claims/master/linebatch.h"
#include "claims/master/masterbuild.h"
#include "claims/master/mastermemos.h"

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
                     AskRecord &rec = AskRec())
        : m_db(db), m_s(s), m_zx(zx), m_rec(rec), m_memos(db),
          m_lines(db, s.hospitalClass, s.choice.kind == 2 ? s.choice.codes : QStringList())
    {
    }

    // Builds and writes the statement of `rows[i]` with serial `myuNo`;
    // the reason when it was not written: its lines do not fit, a read
    // failed (the database's error: a statement built from a failed read
    // would be wrong), or a row could not be written. The order lines of
    // the rows after `i` are read with those of `i` (LineBatch).
    std::optional<QString> build(const QList<BuildRow> &rows, qsizetype i, int myuNo);

private:
    // Runs a read as AdoRecordset::Open does; a failure is kept as the
    // statement's first failed read.
    orv::app::QueryResult open(orv::app::DirectQuery &rs, const orv::app::Sql &q);
    QString readFailure() const;
    MemoStatement memoStatement(const BuildRow &row) const;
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
    orv::app::Sql visitQuery(const BuildRow &row) const;
    void readVisits(const BuildRow &row);
    void takeVisit(const orv::app::DirectQuery &rs, const BuildRow &row, VisitTally &tally);
    void takeVisitDay(const orv::app::DirectQuery &rs, int d, VisitTally &tally);
    std::optional<QString> readLines(const QList<BuildRow> &rows, qsizetype i);
    bool writeLines();
    bool writeHead();
    QString changeYmd(const QString &code, const QString &ymd);

    orv::app::AdoConnection &m_db;
    BuildSettings m_s;
    const orv::app::ZxTable &m_zx;
    AskRecord &m_rec;
    MasterMemos m_memos;
    LineBatch m_lines;
    QString m_specialCode;
    double m_visitShares = 0;
    double m_discounts = 0;
    double m_nonCovered = 0;
    int m_lineCount = 0;
    QHash<QString, QString> m_versions; // code and date: the price version's date
    QString m_failure;
};

} // namespace orv::claims::master
