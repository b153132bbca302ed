#pragma once
#include "app/db/connectattempt.h"
#include "app/db/sqldialect.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct sqlite3;
struct sqlite3_stmt;

namespace orv::app {

class LinkWatch;
class StatementCache;

// What a read gives: the statement failed (the connection's Errors hold
// the database's text), it found no rows, or the record set stands on its
// first row. The values are those the classic engine gave (0, 1, 2).
enum class QueryResult : short { Error = 0, NoRows = 1, Rows = 2 };

// A statement and the values bound to its '?' placeholders. Values are never
// pasted into the text. The text may hold the case-blind markers of
// SqlDialect::expandCaseBlind; the connection expands them for its backend.
struct Sql {
    QString text;
    QVariantList args;

    Sql() = default;
    Sql(const char *t) : text(QString::fromUtf8(t)) {}
    Sql(const QString &t) : text(t) {}
    Sql(const QString &t, QVariantList a) : text(t), args(std::move(a)) {}
    Sql(const char *t, QVariantList a) : text(QString::fromUtf8(t)), args(std::move(a)) {}

    // INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...) for the given columns;
    // table and column names are the program's own constants.
    static Sql insert(const QString &table, const QStringList &columns, QVariantList values);

    // "?, ?, ?": the marks of `count` bound values (an IN list, a VALUES row).
    static QString marks(qsizetype count);
    // Appends " AND <column> IN (?, ...)" with `values` bound; `column` is
    // the program's own constant. With no values the condition holds for
    // no row, as an empty list would.
    Sql &andIn(QLatin1String column, const QVariantList &values);
};

struct ConnectionSettings {
    QString server;
    QString dbName;
    QString id;
    QString password;
    bool operator==(const ConnectionSettings &) const = default;
};

// A database connection (the engine's `Db`). The physical connection is opened
// once and kept: Close() ends the logical session (rolling back a transaction
// left open) but the next Open() with the same settings reuses it, so a query
// costs what the database costs.
//
// A link the server dropped (a restart, a network switch) is noticed by the
// driver's error on the next statement; the connection then connects afresh
// on the spot. What surely did nothing there runs once more on the fresh
// link: a read, the start of a transaction, a statement the server refused
// by ending the session. Any other statement fails with unreachableText()
// (it may or may not have run), as does every statement of a transaction
// that the dropped link ended, and a COMMIT whose link dropped fails with
// unsureCommitText(). When the server cannot be reached, the connection
// stays closed and tries again at its next use, as long as nobody closed it
// on purpose; for ConnectAttempt::kAwayPauseSec after a connect found the
// server away (in a ConnectAttempt::Background scope longer, after
// connects that waited their whole time), no connection to it tries
// again: each fails at once with unreachableText(). Record sets still open on the dropped link keep the
// rows they hold until they are closed. Before a connect the sockets of
// the thread's links that the server ended are closed (closeHungUpLinks).
// A server that stops answering in the middle (a statement, the start or end
// of a transaction) is told the same way: each wait for its answer is given
// up after the installation's time (AnswerWait), which drops the link.
// Such a give-up makes every link to that server made before it suspect
// (suspect()): the path may be dead for all it carried, even while new
// links pass. Outside a transaction a suspect link is closed and connected
// afresh before its next statement (within the connect's wait, or at once
// while the pause lasts); inside one its statements wait at most the
// connect's wait. A connect tried after the links kept for reuse were
// checked shares the connect's wait with their checks. The links carry TCP
// keep-alives and a time-out for data the other end never took (both the
// connect's wait, SqlDialect::configure), so that a network that silently
// dropped them is found without the statement's whole wait.
class AdoConnection
{
public:
    AdoConnection();
    ~AdoConnection();
    AdoConnection(const AdoConnection &) = delete;
    AdoConnection &operator=(const AdoConnection &) = delete;

    // Connects with `s`, waiting at most `connectTimeoutSec` seconds (0:
    // the installation's ConnectAttempt::timeoutSec); false with why in
    // Errors, as ConnectAttempt::describe tells it; the driver's own text
    // goes to the log. While a connect to the server waits, the windows
    // show it (ConnectAttempt::hooks).
    bool Open(const ConnectionSettings &s, int connectTimeoutSec = 0);
    void Close();
    bool IsOpen() const { return m_open; }
    // Whether a failed statement found that the server dropped the
    // connection and it could not connect afresh at once (inside a
    // transaction), or the link is suspect: the next use outside a
    // transaction connects afresh.
    bool IsLost() const { return m_lost || suspect(); }
    // Whether the link to the shared server was made, or last answered,
    // before the server was last given up (ConnectAttempt::giveUps).
    bool suspect() const;
    // The number of the physical link under the connection, new with each
    // link made or adopted (0 without one): what a session took on its
    // link (a lock of its own) holds while the number stays.
    quint64 linkNumber() const { return m_link; }
    // The settings a fresh connect after a dropped link uses from now on
    // (the program-wide engine's after the server dialog changed them);
    // each Open sets them to its own.
    void setReconnectTarget(const ConnectionSettings &s) { m_reconnectTarget = s; }
    const ConnectionSettings &reconnectTarget() const { return m_reconnectTarget; }
    // How a statement or transaction that finds the connection closed opens
    // it again first (the program-wide engine's, which code written for the
    // engine closes after each read while a rule still holds it); without
    // one a closed connection fails the statement.
    void setReopen(std::function<bool()> reopen) { m_reopen = std::move(reopen); }
    // Whether the connection is open, opened again first when it was closed
    // (through the reopen above) or its link was found dropped.
    bool openForUse();
    // Drops the physical connection too. A connection to the shared server
    // is kept idle for the next Open on this thread with the same settings,
    // with its kept statements and nothing else of its session (transaction
    // rolled back, a changed session reset: IdleLinks).
    void Disconnect();

    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }
    // Whether the last CommitTrans failed because the link dropped, so the
    // server may or may not have stored the transaction (Errors then hold
    // unsureCommitText()).
    bool CommitUnsure() const { return m_commitUnsure; }
    // Closes this thread's idle connections (before a database they may be
    // connected to is copied or dropped: the server refuses both while
    // sessions remain).
    static void closeIdle();

    // The errors of the last operation, first error first. Every error the
    // database gives is also written to the log with its statement
    // (DbLog), the bound values left out.
    QStringList Errors;
    // The database's own number of the first of Errors (SQLite's result
    // code, PostgreSQL's SQLSTATE); empty when the database gave none, as
    // for the connection's own texts.
    QString FirstErrorNumber() const;

    // Runs a statement that returns no rows, in the current transaction if any.
    bool Exec(const Sql &q);
    // The same, giving the number of rows it changed; -1 when it failed.
    int ExecAffected(const Sql &q);

    QSqlDatabase database() const;
    // The driver's look at the catalogue (QSqlDatabase::tables for tables,
    // QSqlDatabase::record), waiting for the server's answer as a statement
    // does (AnswerWait).
    QStringList tables();
    QSqlRecord record(const QString &table);
    SqlDialect::Backend backend() const { return m_backend; }
    // The SQLite library's handle of the connection while it is connected to
    // an embedded database; nullptr otherwise.
    sqlite3 *sqliteHandle() const { return m_sqlite; }
    void setCommandTimeout(int seconds);

    // The text of a failure that this connection's own libpq link gave as
    // `text` with the database's error number `errorNumber` (a read or
    // write sent past the driver): inUseText() for a wait for another
    // session's lock; unreachableText() of the server when the link is gone
    // (the server ended it, or nothing answered in time: AnswerWait), so
    // that it names the server; else `text`.
    QString linkFailureText(const QString &text, const QString &errorNumber = {}) const;

    // The error of a statement given a text value that holds U+0000: such
    // values are refused on both backends.
    static QString nulText();
    // The text of a failure because the database server of `tried` cannot
    // be reached (also for a driver's error without any text), naming the
    // server, port and database tried.
    static QString unreachableText(const ConnectionSettings &tried);
    // Whether `text` is such a text, whichever server it names.
    static bool isUnreachableText(const QString &text);
    // The text of a connect that the server refused (the password of
    // OrvSql.ini, the role, the server's access rules) for login `id`.
    static QString loginRefusedText(const QString &id);
    // The text of a COMMIT whose link to the server dropped: the server may
    // or may not have stored the transaction, so the user looks before
    // doing it again.
    static QString unsureCommitText();
    // The text of a statement that waited its whole time for a record that
    // another workstation holds in its save (SqlDialect::isLockWait), given
    // in Errors in place of the database's words: nothing of it was done,
    // and it may be tried again shortly. The server answered all along, so
    // nothing counts it away.
    static QString inUseText();
    // Whether `text`, a failure's first error, tells the user the whole of
    // it (the server away, a commit that may have stored, a record in use
    // elsewhere): a step's own "could not save" after it only contradicts
    // or repeats it, so none is shown.
    static bool tellsItAll(const QString &text);

    // Runs `q` on a query of this connection: prepared and kept per text when
    // it has values to bind (repeated reads then skip parsing and, on the
    // shared server, cost one round trip: StatementCache), executed
    // directly when it has none (statements such as DDL cannot be prepared
    // everywhere). Errors start empty: what an earlier statement met has no
    // part in it. Returns the query, or nullptr with Errors set; hand it
    // back with release().
    QSqlQuery *run(const Sql &q);
    void release(QSqlQuery *q);

private:
    // Keeps the link named m_name, whose statements are `statements`, until
    // the last record set still reading one of them closes (release); the
    // link is then closed and its statements dropped.
    void retire(std::unique_ptr<StatementCache> statements);
    // Finalizes the statements DirectQuery kept on the SQLite handle.
    void finalizeNative();
    // Whether the link under the connection is gone (the driver has no
    // connection, or outside a transaction a probe fails); remembered in
    // m_lost.
    bool linkDown();
    // Closes the sockets of this thread's links that the server ended and
    // that nothing reads (idle ones kept for reuse, other connections not
    // in a transaction), which would otherwise stay half closed until
    // their next use.
    static void closeHungUpLinks();
    // Connects afresh with the settings in force; false with why in Errors,
    // the connection then left closed until its next use.
    bool reconnect();
    // The link answered: it is no longer suspect.
    void noteProven();
    // The watchdog's hold on `conn`, the link of this connection, made at
    // its first wait and dropped with the link (dropLink).
    LinkWatch *linkWatch(pg_conn *conn);
    // Closes the physical connection's link (the watchdog's hold on it first).
    void dropLink();
    // Gives a suspect link up: its socket shut down, the connection lost.
    void abandonLink();
    // Runs `q` once on the link as it is (run() without the fresh connect).
    QSqlQuery *runOnce(const Sql &q);
    // Starts a transaction on the link as it is; false with Errors set.
    bool begin();
    // Makes the physical connection with `s` (m_backend set) within what
    // is left of `deadline` (a connect to the shared server needs at least
    // libpq's shortest wait, else it is not tried); false with why in
    // Errors. `awayNoted`: a check in the same attempt already found the
    // server away, which the connect's failure does not note again.
    bool connectAfresh(const ConnectionSettings &s, const QDeadlineTimer &deadline, bool awayNoted);
    QString errorText(const QSqlError &e) const;
    // `text` without the lines in which the server quotes the statement.
    static QString withoutStatement(const QString &text);
    // Appends the error's text to Errors, keeping its number when it is
    // the first, and logs it with m_statement.
    void note(const QSqlError &e);
    // The query of `text`, prepared (kept per text: StatementCache), `kept`
    // telling whether it was prepared before; nullptr with Errors set when
    // it cannot be prepared.
    QSqlQuery *acquire(const QString &text, bool *kept);
    // Runs the prepared `q` with `args` bound.
    static bool execBound(QSqlQuery *q, const QVariantList &args);
    // The statement of `text` on the SQLite handle, prepared once and kept;
    // a fresh one (`*owned` set, the caller finalizes it) while the kept
    // one is running; nullptr with Errors set when it cannot be prepared.
    sqlite3_stmt *nativeStatement(const QString &text, bool *owned);
    // Notes the SQLite handle's last error in Errors.
    void noteNative();
    // The longest wait of a statement for the server's answer in seconds
    // (AnswerWait): the installation's, or longer where a statement time-out
    // asked of the server is longer, so that the server tells it first.
    int answerBoundSec() const;
    friend class AdoRecordset;
    friend class AnswerWait;
    friend class AnswerWaitLifted;
    friend class DirectQuery;

    QString m_name;
    std::function<bool()> m_reopen;
    ConnectionSettings m_reconnectTarget;
    ConnectionSettings m_settings;
    SqlDialect::Backend m_backend = SqlDialect::Backend::Sqlite;
    bool m_physical = false;
    bool m_open = false;
    bool m_inTransaction = false;
    bool m_lost = false;
    bool m_commitUnsure = false;
    // Closed because a fresh connect after a dropped link failed: the next
    // use tries again.
    bool m_dropped = false;
    // As Open was given it (0: the installation's).
    int m_connectTimeout = 0;
    int m_commandTimeout = 0;
    // The waits for the server's answer (AnswerWait), read from the
    // installation's settings at each Open: a statement's, and the short
    // one (the connect's).
    int m_answerSec = ConnectAttempt::kShortestAnswerSec;
    int m_shortAnswerSec = ConnectAttempt::kShortestAnswerSec;
    // ConnectAttempt::giveUps() when the link was made or last answered.
    quint64 m_provenIn = 0;
    quint64 m_link = 0;
    // Set while an AnswerWaitLifted lives on the connection.
    bool m_answerLifted = false;
    std::unique_ptr<LinkWatch> m_watch;
    // The statements kept on the link (they go with it when it is parked),
    // and those run beside them.
    std::unique_ptr<StatementCache> m_cache;
    std::vector<std::unique_ptr<QSqlQuery>> m_extra;
    // Adopted from the idle pool without a check: its first statement that
    // does more than read asks after it first (linkDown).
    bool m_unchecked = false;
    // A statement may have left something in the session beyond its
    // transaction (IdleLinks::changesSession): it is reset before reuse.
    bool m_sessionChanged = false;
    // Queries still held when their physical connection was dropped, by
    // that connection's name: the connection is closed when the last of
    // them is released, and the statements it kept idle dropped after it.
    struct Retired {
        QString name;
        std::vector<std::unique_ptr<QSqlQuery>> queries;
        std::vector<std::unique_ptr<QSqlQuery>> idle;
    };
    std::vector<Retired> m_retired;
    // The SQLite database's own handle (nullptr on other databases) and
    // the statements DirectQuery keeps on it per text.
    sqlite3 *m_sqlite = nullptr;
    // Keyed by a hash of the text's length and ends: the texts of a batch
    // are long and alike in the middle.
    struct TextEnds {
        size_t operator()(const QString &t) const noexcept;
    };
    std::unordered_map<QString, sqlite3_stmt *, TextEnds> m_native;
    // The statement being run, for the log.
    QString m_statement;
    // The text and number of the last error noted first in Errors.
    QString m_numberedText;
    QString m_number;
};

} // namespace orv::app
