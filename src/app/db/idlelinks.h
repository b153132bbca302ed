#pragma once
#include <QDeadlineTimer>
#include <QList>
#include <QString>

namespace orv::app {
class AdoConnection;
struct ConnectionSettings;
} // namespace orv::app

// Idle connections to the shared server, kept per thread for the next
// connection with the same settings: on the server each new connection starts
// a process of its own, which costs far more than a query, and the program's
// short-lived engines would otherwise pay it every time. A connection is parked
// only with its session reset (no transaction, locks, temporary tables or
// settings of its last user). Connections are named as QSqlDatabase names
// them. Once the thread's pool was destroyed (the program-wide engine's
// connection closes at exit), nothing is parked or adopted any more.
namespace orv::app::IdleLinks {

// Closes the connection `name` and removes it.
void closeConnection(const QString &name);

// Resets the session of the open connection `name` and keeps it; false when
// it cannot be reset within a connect's wait (the caller closes it).
bool park(const QString &name, const ConnectionSettings &settings, int connectTimeoutSec);

// The name of a live idle connection with `settings`, taken out of the pool;
// empty when there is none. Each is checked with a statement that waits at
// most what is left of `deadline` once a connect's shortest wait is kept
// for the connect after it (half of it where the deadline is shorter);
// connections found dead (the server restarted, the database was dropped,
// no answer in that time) are closed on the way, and so, unchecked, are
// those kept since before their server was last given up
// (ConnectAttempt::givenUpSince). None is checked once no time is left.
QString adopt(const ConnectionSettings &settings, const QDeadlineTimer &deadline);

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
