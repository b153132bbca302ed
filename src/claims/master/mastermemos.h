#pragma once
#include "claims/master/statementlines.h"

#include "app/db/adoconnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The claim memos a master build keeps: its own memos (numbers from 101)
// of the statement's visits are deleted and written again, and the users'
// memos of a fee item are linked to its order line. The statement's memos
// are read once when it starts; a step then sends a statement only when
// it changes something (a delete that finds a memo, a link that moves one,
// an insert whose key is free) and keeps the read rows in step with what
// it changed. Each statement runs in a savepoint of its own in the
// caller's transaction and fails silently: a memo whose key exists is not
// written, a delete that finds nothing leaves the memos as they were.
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

    // A new statement: its memos read, its memo counter at 100. False when
    // the read failed (failure() tells why); the steps then change nothing.
    bool startStatement(const MemoStatement &s);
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

private:
    // A memo of the statement's chart as read, kept in step with the
    // statements the steps sent.
    struct KeptMemo {
        QString ymd;
        short kwa = 0;
        short ipwe = 0;
        short row = 0;
        short slipRow = 0;
        QString code;
    };

    bool insert(const QString &ymd, short kwa, short ipwe, short row, short slipRow, const char *code,
                const QString &text);
    bool exec(const orv::app::Sql &q);
    void deleteGenerated(const orv::app::Sql &q, const std::function<bool(const KeptMemo &)> &doomed);
    void link(const OrderLine &line);
    void timeMemo(const OrderLine &line, bool weekly);
    void twoDepartments(const OrderLine &line, bool weekly);
    const QList<int> &departments(const QString &ym, short kwa, short ipwe);

    orv::app::AdoConnection &m_db;
    MemoStatement m_s;
    short m_counter = 100;
    QList<KeptMemo> m_kept;
    // The departments of the diagnoses by month, department and in/out kind.
    QHash<QString, QList<int>> m_departments;
    QString m_failure;
    // The last "JT002" written in this build run.
    QString m_lastJT002;
};

} // namespace orv::claims::master
