#include "app/db/idlelinks.h"

#include "app/db/adoconnection.h"
#include "app/db/answerwait.h"
#include "app/db/connectattempt.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>

namespace orv::app::IdleLinks {

namespace {

struct IdleConnection {
    QString name;
    ConnectionSettings settings;
    // ConnectAttempt::giveUps() when it last answered.
    quint64 provenIn = 0;
};
constexpr qsizetype kMaxIdleConnections = 8;

struct Pool {
    QList<IdleConnection> idle;
    // Every connection object of the thread.
    QList<AdoConnection *> live;
    ~Pool()
    {
        for (const IdleConnection &c : std::as_const(idle))
            closeConnection(c.name);
        gone = true;
    }
    // Set when the thread's pool was destroyed: connections closed later
    // (the program-wide engine's, at exit) are closed, not parked.
    static thread_local bool gone;
};
thread_local bool Pool::gone = false;

Pool &pool()
{
    thread_local Pool p;
    return p;
}

// How long a connection of the idle pool waits for the server's answer: as
// long as a connect, in milliseconds.
qint64 idleWaitMs(int connectTimeoutSec) { return qint64(ConnectAttempt::timeoutSec(connectTimeoutSec)) * 1000; }

// How long the check of a kept link may wait within what is left of a
// connect's `deadline` (adopt).
qint64 checkWaitMs(const QDeadlineTimer &deadline)
{
    const qint64 left = deadline.remainingTime();
    return std::max(left - qint64(ConnectAttempt::kShortestTimeoutSec) * 1000, left / 2);
}

} // namespace

void closeConnection(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool park(const QString &name, const ConnectionSettings &settings, int connectTimeoutSec)
{
    if (Pool::gone)
        return false;
    {
        const AnswerWait answer(QSqlDatabase::database(name, false), settings.server, idleWaitMs(connectTimeoutSec));
        QSqlQuery reset(QSqlDatabase::database(name, false));
        if (!reset.exec(QStringLiteral("DISCARD ALL")))
            return false;
    }
    QList<IdleConnection> &idle = pool().idle;
    idle.append({name, settings, ConnectAttempt::giveUps()});
    if (idle.size() > kMaxIdleConnections)
        closeConnection(idle.takeFirst().name);
    return true;
}

QString adopt(const ConnectionSettings &settings, const QDeadlineTimer &deadline)
{
    if (Pool::gone)
        return {};
    QList<IdleConnection> &idle = pool().idle;
    for (qsizetype i = idle.size() - 1; i >= 0; --i) {
        if (!(idle.at(i).settings == settings))
            continue;
        const qint64 wait = checkWaitMs(deadline);
        if (wait <= 0)
            break;
        const IdleConnection kept = idle.takeAt(i);
        bool alive = false;
        if (!ConnectAttempt::givenUpSince(settings.server, kept.provenIn)) {
            const AnswerWait answer(QSqlDatabase::database(kept.name, false), settings.server, wait);
            QSqlQuery probe(QSqlDatabase::database(kept.name, false));
            alive = probe.exec(QStringLiteral("SELECT 1"));
        }
        if (alive)
            return kept.name;
        closeConnection(kept.name);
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
    pollfd fd{PQsocket(pg), POLLRDHUP, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void closeHungUp()
{
    if (Pool::gone)
        return;
    QList<IdleConnection> &idle = pool().idle;
    for (qsizetype i = idle.size() - 1; i >= 0; --i)
        if (hungUp(idle.at(i).name))
            closeConnection(idle.takeAt(i).name);
}

void closeAll()
{
    if (Pool::gone)
        return;
    QList<IdleConnection> &idle = pool().idle;
    while (!idle.isEmpty())
        closeConnection(idle.takeLast().name);
}

bool ended() { return Pool::gone; }

void addLive(AdoConnection *c)
{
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
