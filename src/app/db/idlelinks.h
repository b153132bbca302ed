#pragma once
#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <memory>

namespace orv::app {
class AdoConnection;
class StatementCache;
struct ConnectionSettings;
} // namespace orv::app

// Idle connections to the shared server, kept per thread for the next
// connection with the same settings: on the server each new connection starts
// a process of its own, which costs far more than a query, and the program's
// short-lived engines would otherwise pay it every time. A connection is parked
// with nothing left of its last user (no transaction, locks, temporary tables
// or settings: the settings are those its connect gave); the statements it
// keeps prepared (StatementCache) go with it, so that the next connection
// runs them at once. A session that its user changed (changesSession) is
// reset: the reset is sent as the connection is parked and its answer read
// as it is adopted, so that neither waits a round trip of its own.
// Connections are named as QSqlDatabase names them. Once the thread's pool was destroyed (the program-wide engine's
// connection closes at exit), nothing is parked or adopted any more.
namespace orv::app::IdleLinks {

// Closes the connection `name` and removes it, then drops `statements`, the
// statements it kept (once the link is closed the driver frees none of them
// on the server).
void closeConnection(const QString &name, std::unique_ptr<StatementCache> statements = {});

// Whether `statement` may leave something in the session beyond its
// transaction (a setting, a temporary table, a lock of the session): all
// but the reads and writes of rows, a transaction's locks and savepoints.
bool changesSession(const QString &statement);

// Keeps the open connection `name`, idle outside a transaction, with
// `statements`, taken; with `reset` (its user changed its session) the
// reset of its session is sent first. False when it cannot be sent (the
// caller closes it, `statements` left).
bool park(const QString &name, const ConnectionSettings &settings, bool reset,
          std::unique_ptr<StatementCache> &statements);

// A connection taken out of the pool: its name (empty when there was none)
// and its statements. `unchecked`: known alive by its answers before it was
// parked within kKnownAliveMs, not by a check of its own.
struct Adopted {
    QString name;
    std::unique_ptr<StatementCache> statements;
    bool unchecked = false;
};
// A connection that answered this recently, and since which no link of the
// thread was found dropped (noteDropped), is taken without a check: a read,
// or a transaction's start, that finds it dead runs again on a fresh link,
// and another statement asks after it first (AdoConnection).
constexpr qint64 kKnownAliveMs = 60000;

// A link of the thread was found dropped (a server restart, a network that
// lost it): the connections kept before are checked as they are taken.
void noteDropped();

// A live idle connection with `settings`, taken out of the pool. The answer
// to its reset, if one was sent, is read, waiting at most what is left of
// `deadline` once a connect's shortest wait is kept for the connect after
// it (half of it where the deadline is shorter); one not known alive
// (kKnownAliveMs) is then checked with a statement within the same wait.
// Connections found dead (the server restarted, the database was dropped,
// no answer in that time) are closed on the way, and so, unchecked, are
// those kept since before their server was last given up
// (ConnectAttempt::givenUpSince). None is taken once no time is left.
Adopted adopt(const ConnectionSettings &settings, const QDeadlineTimer &deadline);

// Whether the server ended the open connection `name` (its socket saw the
// server hang up), asked without a round trip.
bool hungUp(const QString &name);
// Closes the idle connections that the server ended (a restart, an
// outage): their sockets would otherwise wait half closed (CLOSE-WAIT).
void closeHungUp();
// Closes every idle connection of the thread.
void closeAll();
// Whether the thread's pool was destroyed: the thread, or the program, ends.
bool ended();

// The thread's connection objects.
void addLive(AdoConnection *c);
void removeLive(AdoConnection *c);
QList<AdoConnection *> live();

} // namespace orv::app::IdleLinks
