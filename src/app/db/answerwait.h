#pragma once
#include <QString>

#include <chrono>

struct pg_conn;
struct pg_result;
class QSqlDatabase;

namespace orv::app {

class AdoConnection;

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
// shorter connect's wait for reads nobody asked for (a window's timer) and
// while the server was found away, and none at all while connects to it
// are paused (the wait is given up at once). A wait given up in time notes
// the server away (a stall: ConnectAttempt::noteAway) and logs it, so that
// during the pause every connection's statements to it fail at once; a
// wait that got its answer notes the server answered. Nothing is watched
// on the embedded database or on a connection without a link. A wait ends
// before its connection closes.
class AnswerWait
{
public:
    // A wait on `db`, at most its answerBoundSec().
    explicit AnswerWait(AdoConnection &db);
    // A wait on the open connection `db` to `server` ("host" or
    // "host:port"), at most `fullSec` (`shortSec` where the short wait
    // holds).
    AnswerWait(const QSqlDatabase &db, const QString &server, int fullSec, int shortSec);
    ~AnswerWait();
    AnswerWait(const AnswerWait &) = delete;
    AnswerWait &operator=(const AnswerWait &) = delete;

    // The watchdog's entry of a wait: a descriptor of the connection's
    // socket of its own (the connection's may be closed, and its number
    // taken by another file, before the wait ends), the time the wait is
    // given up at, and whether it was.
    struct Watch {
        int socket = -1;
        std::chrono::steady_clock::time_point deadline;
        bool fired = false;
    };

private:
    void start(qint64 ms);

    pg_conn *m_conn = nullptr;
    QString m_server;
    const AdoConnection *m_db = nullptr;
    qint64 m_ms = 0;
    Watch m_watch;
    bool m_atOnce = false;
};

// PQgetResult on `conn`, the PostgreSQL connection of `db`: under an
// AnswerWait when it waits for the server.
pg_result *nextResult(AdoConnection &db, pg_conn *conn);

} // namespace orv::app
