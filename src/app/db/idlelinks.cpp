/*
 * Parks open PostgreSQL links in a list of the thread and hands them to a later connection with
 * equal settings. park() appends at the end and adopt() searches from the end, so the link parked
 * last is tried first and index 0 is the oldest. park() notes three marks (the give-up count, the
 * time, the count of dropped links); adopt() compares them with the present to close a link
 * unasked, take it as it is or probe it. Functions that touch the pool ask Pool::gone first,
 * because pool() must not be used once the thread's Pool is destroyed.
 */
#include "app/db/idlelinks.h"

#include "app/base/clockservice.h"
#include "app/db/adoconnection.h"
#include "app/db/answerwait.h"
#include "app/db/connectattempt.h"
#include "app/db/nativeinsert.h"
#include "app/db/statementcache.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <vector>

namespace orv::app::IdleLinks {

namespace {

struct IdleConnection {
    QString name;
    ConnectionSettings settings;
    // ConnectAttempt::giveUps() when it last answered.
    quint64 provenIn = 0;
    std::unique_ptr<StatementCache> statements;
    // Whether a reset was sent, and when it was parked.
    bool reset = false;
    QDateTime parkedAt;
    // Pool::dropped when it was parked.
    quint64 droppedSeen = 0;
};
constexpr std::size_t kMaxIdleConnections = 8;

// What a session keeps of its user besides its prepared statements, reset
// to the session's start: what DISCARD ALL resets but the statements and
// their plans. Its settings go back to those its connect gave
// (SqlDialect::configure).
constexpr auto kSessionReset = "CLOSE ALL; SET SESSION AUTHORIZATION DEFAULT; RESET ALL; UNLISTEN *; "
                               "SELECT pg_advisory_unlock_all(); DISCARD TEMP; DISCARD SEQUENCES";

struct Pool {
    std::vector<IdleConnection> idle;
    // The links of the thread found dropped so far (noteDropped).
    quint64 dropped = 0;
    // Every connection object of the thread.
    QList<AdoConnection *> live;
    ~Pool()
    {
        for (IdleConnection &c : idle)
            closeConnection(c.name, std::move(c.statements));
        gone = true;
    }
    // Set when the thread's pool was destroyed: connections closed later
    // (the program-wide engine's, at exit) are closed, not parked.
    static thread_local bool gone;
};
// A bool has no destructor, so it can still be read after the thread's Pool is destroyed; an
// ordinary member of the Pool could not.
thread_local bool Pool::gone = false;

Pool &pool()
{
    thread_local Pool p;
    return p;
}

// How long the check of a kept link may wait within what is left of a
// connect's `deadline` (adopt).
qint64 checkWaitMs(const QDeadlineTimer &deadline)
{
    const qint64 left = deadline.remainingTime();
    // Were the shortest timeout 2 s, 10000 ms left would give max(8000, 5000) = 8000, and 3000
    // left max(1000, 1500) = 1500. An expired deadline gives 0, on which adopt() stops.
    return std::max(left - qint64(ConnectAttempt::kShortestTimeoutSec) * 1000, left / 2);
}

// Reads every answer to the reset sent as `conn` was parked; false when
// one is a failure or the link is gone.
bool resetAnswered(PGconn *conn)
{
    bool ok = true;
    // The reset is one text of seven statements, each with a result of its own. The loop goes on
    // after a failure, because a link with unread results cannot run the next statement.
    while (PGresult *r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        ok = ok && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
        PQclear(r);
    }
    return ok && PQstatus(conn) == CONNECTION_OK;
}

IdleConnection take(std::size_t i)
{
    std::vector<IdleConnection> &idle = pool().idle;
    IdleConnection kept = std::move(idle[i]);
    idle.erase(idle.begin() + qsizetype(i));
    return kept;
}

void closeIdle(IdleConnection &&c) { closeConnection(c.name, std::move(c.statements)); }

} // namespace

void closeConnection(const QString &name, std::unique_ptr<StatementCache> statements)
{
    {
        // The block ends the life of `db` first: removeDatabase() needs that no QSqlDatabase of
        // this name is still in use.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    statements.reset();
}

bool changesSession(const QString &statement)
{
    const QStringView text = QStringView(statement).trimmed();
    const auto startsWith = [&](QLatin1StringView word) { return text.startsWith(word, Qt::CaseInsensitive); };
    const auto holds = [&](QLatin1StringView word) { return text.contains(word, Qt::CaseInsensitive); };
    // A plain search in the text: a word inside a string literal counts too, which costs only a
    // needless reset. pg_advisory_xact_lock does not match, as its lock ends with the transaction.
    if (startsWith(QLatin1StringView("SELECT")) || startsWith(QLatin1StringView("WITH")))
        return holds(QLatin1StringView("set_config")) || holds(QLatin1StringView("advisory_lock"))
               || holds(QLatin1StringView("setseed")) || holds(QLatin1StringView(" INTO "));
    for (const QLatin1StringView rowsOrTransaction :
         {QLatin1StringView("INSERT"), QLatin1StringView("UPDATE"), QLatin1StringView("DELETE"),
          QLatin1StringView("LOCK"), QLatin1StringView("SAVEPOINT"), QLatin1StringView("RELEASE"),
          QLatin1StringView("ROLLBACK")})
        if (startsWith(rowsOrTransaction))
            return false;
    return true;
}

bool park(const QString &name, const ConnectionSettings &settings, bool reset,
          std::unique_ptr<StatementCache> &statements)
{
    if (Pool::gone)
        return false;
    PGconn *conn = postgresHandle(QSqlDatabase::database(name, false));
    // The order counts: the reset is sent only on a link that is idle outside a transaction, and
    // `statements` is moved only after the last check, so a false leaves it with the caller.
    if (!conn || PQtransactionStatus(conn) != PQTRANS_IDLE || (reset && !PQsendQuery(conn, kSessionReset)))
        return false;
    std::vector<IdleConnection> &idle = pool().idle;
    idle.push_back({name, settings, ConnectAttempt::giveUps(), std::move(statements), reset, Clock::now(),
                    pool().dropped});
    if (idle.size() > kMaxIdleConnections)
        closeIdle(take(0));
    return true;
}

Adopted adopt(const ConnectionSettings &settings, const QDeadlineTimer &deadline)
{
    if (Pool::gone)
        return {};
    std::vector<IdleConnection> &idle = pool().idle;
    for (std::size_t i = idle.size(); i-- > 0;) {
        if (!(idle[i].settings == settings))
            continue;
        // Worked out anew for each candidate, since a dead one before it may have used up part of
        // the deadline. When no time is left, the rest stay parked.
        const qint64 wait = checkWaitMs(deadline);
        if (wait <= 0)
            break;
        IdleConnection kept = take(i);
        bool alive = false;
        bool checked = false;
        if (!ConnectAttempt::givenUpSince(settings.server, kept.provenIn)) {
            // `db`, and the probe on it, must be gone before closeIdle() removes the connection,
            // so they live in this block.
            const QSqlDatabase db = QSqlDatabase::database(kept.name, false);
            PGconn *conn = postgresHandle(db);
            const AnswerWait answer(db, settings.server, wait);
            alive = conn && (!kept.reset || resetAnswered(conn));
            const qint64 idleMs = kept.parkedAt.msecsTo(Clock::now());
            // A clock set back gives a negative age, which proves nothing, so the link is probed.
            // An age of 60000 ms still passes, 60001 does not.
            const bool knownAlive = idleMs >= 0 && idleMs <= kKnownAliveMs && kept.droppedSeen == pool().dropped;
            if (alive && !knownAlive) {
                QSqlQuery probe(db);
                alive = probe.exec(QStringLiteral("SELECT 1"));
                checked = true;
            }
        }
        if (alive)
            return {kept.name, std::move(kept.statements), !checked};
        closeIdle(std::move(kept));
    }
    return {};
}

bool hungUp(const QString &name)
{
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return false;
    PGconn *pg = *static_cast<PGconn *const *>(handle.constData());
    if (!pg || PQstatus(pg) == CONNECTION_BAD || PQsocket(pg) < 0)
        return true;
    // A timeout of 0 returns at once. POLLIN is not asked for, so an unread answer to a reset does
    // not look like a hang-up; poll() reports POLLHUP and POLLERR unasked.
    pollfd fd{PQsocket(pg), POLLRDHUP, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void closeHungUp()
{
    if (Pool::gone)
        return;
    std::vector<IdleConnection> &idle = pool().idle;
    for (std::size_t i = idle.size(); i-- > 0;)
        if (hungUp(idle[i].name))
            closeIdle(take(i));
}

void closeAll()
{
    if (Pool::gone)
        return;
    std::vector<IdleConnection> &idle = pool().idle;
    while (!idle.empty())
        closeIdle(take(idle.size() - 1));
}

void noteDropped()
{
    // Links parked with a count of 3 no longer match once it is 4 and are probed; those parked
    // afterwards note 4.
    if (!Pool::gone)
        ++pool().dropped;
}

bool ended() { return Pool::gone; }

void addLive(AdoConnection *c)
{
    // A bare pointer, not owned: the object must be taken out by removeLive() before it is
    // deleted.
    if (!Pool::gone)
        pool().live.append(c);
}

void removeLive(AdoConnection *c)
{
    if (!Pool::gone)
        pool().live.removeOne(c);
}

QList<AdoConnection *> live() { return Pool::gone ? QList<AdoConnection *>() : pool().live; }

} // namespace orv::app::IdleLinks
