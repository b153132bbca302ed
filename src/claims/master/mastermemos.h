#pragma once
#include "claims/master/statementlines.h"
#include "claims/master/statementreads.h"

#include "app/db/adoconnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>

// The claim memos a master build keeps: its own memos (numbers from 101)
// of the statement's visits are deleted and written again, and the users'
// memos of a fee item are linked to its order line. The memos of a batch
// of statements are read once (claims/master/statementreads.h) and kept
// in step with what the steps change; a step changes something only when
// it would change a row (a delete that finds a memo, a link that moves
// one, an insert whose key is free). Run statement by statement, each
// step sends its statement at once, in a savepoint of its own in the
// caller's transaction, and fails silently: a memo whose key exists is
// not written, a delete that finds nothing leaves the memos as they were.
// Run for a batch, the steps change the kept memos only and flush() writes
// what the batch changed: the deleted memos, the new ones, the moved
// links.
namespace orv::claims::master {

// The statement a memo step works for.
struct MemoStatement {
    QString chartNo;
    QString ym;          // claim month "YYYYMM"
    QString claimStart;  // "YYYYMMDD"
    QString claimEnd;
    QStringList days;    // listed visit dates "YYYYMMDD" (outpatients)
    // The dates the statement's visits can have, "YYYYMMDD"; the memos
    // read cover them.
    QString from;
    QString to;
};

// The memo code that a fee line's user memo carries (M3), "" for none.
QString linkedMemoCode(const QString &hang, const QString &mok, const QString &codeY);
// Whether an order line asks for the time memo "JS010" (M4), and its text:
// hour and minute, "/", the date, from the chart's "YYYY-MM-DD HH:MM" time.
bool wantsTimeMemo(const OrderLine &line);
QString timeMemoText(const QString &defDay);
// Whether an order line is a consultation of a same-day second visit (M5).
bool isSecondConsultation(const OrderLine &line);

class MasterMemos
{
public:
    explicit MasterMemos(orv::app::AdoConnection &db) : m_db(db) {}

    // A new batch of statements, whose memos and diagnoses `reads` reads;
    // `deferred`: the steps send nothing until flush(). The memos kept for
    // the last batch are dropped.
    void startBatch(StatementReads &reads, bool deferred);
    // A new statement: the memos of its chart (read with its batch or
    // kept from an earlier statement of the batch), its memo counter at
    // 100. False when the read failed (failure() tells why); the steps
    // then change nothing.
    bool startStatement(const MemoStatement &s);
    // The statement is left out: what its steps changed in a batch is
    // undone.
    void dropStatement();
    // Writes what the batch's steps changed; false with the database's
    // error in the connection's Errors.
    bool flush();
    // M1 for a visit: the statement's memos of the claim period of the
    // department and in/out kind deleted; with `previousIllness` "MT001"
    // written as number 101.
    void visit(const QString &ymd, short kwa, short ipwe, bool previousIllness);
    // M2: the memos of the listed days of the first order line's department
    // and in/out kind deleted; nothing without listed days.
    void listedDays(short kwa, short ipwe);
    // M3 to M5 for an order line taken in. `weekly`: "JS010" is written
    // without looking for an existing one, as the chart time's "HHMM", and
    // "JT002" for every qualifying line.
    void orderLine(const OrderLine &line, bool weekly = false);

    // The database's error of the first read of this statement that
    // failed (its memos, the departments of its diagnoses); empty when
    // every read succeeded.
    const QString &failure() const { return m_failure; }

    // The mark of the last "JT002" written in this build run, which the
    // next statements compare with; a batch written again statement by
    // statement puts back the mark it started with.
    const QString &lastTwoDepartments() const { return m_lastJT002; }
    void setLastTwoDepartments(const QString &mark) { m_lastJT002 = mark; }

private:
    // A memo of the statement's chart as read, kept in step with what the
    // steps changed; in a batch, whether it is stored (read with the
    // batch) with its stored line, and a new memo's text.
    struct KeptMemo {
        MemoRow row;
        bool stored = true;
        short storedSlipRow = 0;
        QString text;
    };
    // The memos of a chart kept for a batch, and the stored ones deleted.
    struct ChartMemos {
        QList<KeptMemo> kept;
        QList<MemoRow> deleted;
    };

    bool insert(const QString &ymd, short kwa, short ipwe, short row, short slipRow, const char *code,
                const QString &text);
    bool exec(const orv::app::Sql &q);
    // `query` makes the deletion, which a deferred batch leaves to its
    // flush.
    void deleteGenerated(const std::function<orv::app::Sql()> &query, const std::function<bool(const MemoRow &)> &doomed);
    void link(const OrderLine &line);
    void timeMemo(const OrderLine &line, bool weekly);
    void twoDepartments(const OrderLine &line, bool weekly);
    bool flushDeletes();
    bool flushInserts();
    bool flushLinks();

    orv::app::AdoConnection &m_db;
    StatementReads *m_reads = nullptr;
    bool m_deferred = false;
    MemoStatement m_s;
    short m_counter = 100;
    std::unordered_map<QString, ChartMemos> m_charts;
    ChartMemos *m_chart = nullptr;
    // The statement's chart as it was before the statement.
    ChartMemos m_before;
    QString m_failure;
    // The last "JT002" written in this build run.
    QString m_lastJT002;
};

} // namespace orv::claims::master
