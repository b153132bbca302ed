#pragma once
#include <QString>

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct pg_conn;
struct pg_result;
class QSqlDatabase;

namespace orv::app {

class AdoConnection;

// The watchdog's hold on one PostgreSQL link: a descriptor of the link's
// socket of its own (libpq may close its own, and its number be taken by
// another file, while the watchdog still looks), made and registered once
// per link. A wait arms it with the time it is given up at and disarms it
// when it ends: what a statement costs is two atomic stores.
class LinkWatch
{
public:
    // Watches `conn`'s socket; watches nothing when it has none.
    explicit LinkWatch(pg_conn *conn);
    ~LinkWatch();
    LinkWatch(const LinkWatch &) = delete;
    LinkWatch &operator=(const LinkWatch &) = delete;

    bool watches(const pg_conn *conn) const { return m_conn == conn && m_socket >= 0; }
    // Gives the link up `ms` from now unless disarmed before.
    void arm(qint64 ms);
    // Ends the wait: whether it was given up (its socket shut down).
    bool disarm();
    // The watchdog's look at `nowNs` (steady clock): shuts the socket down
    // when the armed time has passed.
    void giveUpIfDue(qint64 nowNs);
    // Gives the link up now, armed or not (from any thread).
    void giveUpNow();

private:
    pg_conn *m_conn = nullptr;
    int m_socket = -1;
    std::atomic<qint64> m_deadlineNs;
};

// A wait of the program for the database server's answer on one PostgreSQL
// connection: a statement, the start or end of a transaction, the driver's
// look at the catalogue. libpq waits without end on a connection that is
// open, and TCP never tells that nothing answers: a stopped server's system
// still takes the packets. So a wait that got no answer in time is given
// up: the connection's socket is shut down, which ends libpq's wait with
// the link lost, and the connection is told unreachable and connects afresh
// at its next use (AdoConnection).
//
// Its time is ConnectAttempt::answerWaitMs: database/answer_timeout, the
// shorter connect's wait for reads nobody asked for (a window's timer),
// while the server was found away, and on a link made before the server was
// last given up (AdoConnection::suspect), and none at all while connects to
// it are paused (the wait is given up at once). A wait given up in time
// notes the server away (a stall: ConnectAttempt::noteAway, which makes
// every older link to it suspect) and logs it, so that during the pause
// every connection's statements to it fail at once; a wait that got its
// answer notes the server answered and the link proven. Nothing is watched
// on the embedded database or on a connection without a link, nor (unless
// connects are paused) while an AnswerWaitLifted lives on the connection,
// which bounds its waits instead. A wait ends before its connection
// closes.
class AnswerWait
{
public:
    // Sending: the wait only sends, and its answer is waited for later (a
    // pipeline's reads, rows read as they come), so its end proves nothing.
    enum class For { Answer, Sending };
    // A wait on `db`, at most its answerBoundSec().
    explicit AnswerWait(AdoConnection &db, For what = For::Answer);
    // A wait on the open connection `db` to `server` ("host" or
    // "host:port"), at most `boundMs` (and none while connects to it are
    // paused).
    AnswerWait(const QSqlDatabase &db, const QString &server, qint64 boundMs);
    ~AnswerWait();
    AnswerWait(const AnswerWait &) = delete;
    AnswerWait &operator=(const AnswerWait &) = delete;

private:
    void start(LinkWatch *watch, qint64 ms);

    pg_conn *m_conn = nullptr;
    QString m_server;
    AdoConnection *m_db = nullptr;
    // A watch of this wait alone (the pool's links, the catalogue's).
    std::optional<LinkWatch> m_own;
    LinkWatch *m_watch = nullptr;
    qint64 m_ms = 0;
    For m_for = For::Answer;
    bool m_atOnce = false;
};

// While one lives, the statements on `db` (a link to the shared server)
// wait for the server's answer as long as the server works on them, and no
// longer than the server answers: every connect's wait (ConnectAttempt::
// timeoutSec) a thread of its own asks the server for a connect
// (SqlDialect::askServer); when nothing takes it within that wait (a server
// stopped, hung or powered off, a network that swallows the packets),
// `db`'s link is given up as an AnswerWait gives it up (its socket shut
// down, the server noted away, the log told), and the statement waiting on
// it fails at once. A server that refuses the connect (too many
// connections) still answers. So a step of the schema work that takes
// minutes on a large table finishes, and a server that stopped is found
// within two connect's waits. Made on the windows' thread while `db` is
// open; it does nothing on the embedded database.
class AnswerWaitLifted
{
public:
    explicit AnswerWaitLifted(AdoConnection &db);
    ~AnswerWaitLifted();
    AnswerWaitLifted(const AnswerWaitLifted &) = delete;
    AnswerWaitLifted &operator=(const AnswerWaitLifted &) = delete;

private:
    void beat();

    AdoConnection &m_db;
    QString m_server;
    QString m_dbName;
    QString m_id;
    QString m_password;
    int m_waitSec = 0;
    std::unique_ptr<LinkWatch> m_watch;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<bool> m_gaveUp{false};
    std::thread m_thread;
};

// PQgetResult on `conn`, the PostgreSQL connection of `db`: under an
// AnswerWait when it waits for the server.
pg_result *nextResult(AdoConnection &db, pg_conn *conn);

} // namespace orv::app
