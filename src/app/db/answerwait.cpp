#include "app/db/answerwait.h"

#include "app/db/adoconnection.h"
#include "app/db/connectattempt.h"
#include "app/db/dblog.h"
#include "app/db/nativeinsert.h"

#include <QSqlDatabase>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orv::app {

using Steady = std::chrono::steady_clock;

namespace {

// How often the watchdog looks at the waits: a wait is given up at most
// this late.
constexpr auto kTick = std::chrono::milliseconds(100);

// The waits being watched, and the thread that gives up those past their
// time. The thread starts with the first wait and never ends; nothing here
// is destroyed, since the thread may still look at it as the process ends.
// A child process (fork) starts a thread of its own with its first wait.
class Watchdog
{
public:
    static Watchdog &instance()
    {
        static Watchdog *const dog = new Watchdog;
        return *dog;
    }

    void add(AnswerWait::Watch *w)
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_watches.push_back(w);
        if (!m_running) {
            m_running = true;
            std::thread([this] { run(); }).detach();
        }
    }

    // Whether `w` was given up.
    bool remove(AnswerWait::Watch *w)
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_watches.erase(std::remove(m_watches.begin(), m_watches.end(), w), m_watches.end());
        return w->fired;
    }

private:
    Watchdog()
    {
        // The lock is held across a fork, so the child's copy is whole; the
        // child has no watchdog thread until its first wait.
        ::pthread_atfork([] { instance().m_lock.lock(); }, [] { instance().m_lock.unlock(); },
                         [] {
                             Watchdog &dog = instance();
                             dog.m_watches.clear();
                             dog.m_running = false;
                             dog.m_lock.unlock();
                         });
    }

    [[noreturn]] void run()
    {
        for (;;) {
            std::this_thread::sleep_for(kTick);
            const std::lock_guard<std::mutex> locked(m_lock);
            const Steady::time_point now = Steady::now();
            for (AnswerWait::Watch *w : m_watches) {
                if (!w->fired && w->deadline <= now) {
                    // Ends libpq's wait on the socket: it reads the end of
                    // the stream and drops the link.
                    ::shutdown(w->socket, SHUT_RDWR);
                    w->fired = true;
                }
            }
        }
    }

    std::mutex m_lock;
    std::vector<AnswerWait::Watch *> m_watches;
    bool m_running = false;
};

} // namespace

AnswerWait::AnswerWait(AdoConnection &db) : m_conn(postgresHandle(db)), m_db(&db)
{
    if (!m_conn)
        return;
    m_server = db.m_settings.server;
    start(ConnectAttempt::answerWaitMs(m_server, db.answerBoundSec(), db.m_shortAnswerSec));
}

AnswerWait::AnswerWait(const QSqlDatabase &db, const QString &server, int fullSec, int shortSec)
    : m_conn(postgresHandle(db)), m_server(server)
{
    if (m_conn)
        start(ConnectAttempt::answerWaitMs(m_server, fullSec, shortSec));
}

void AnswerWait::start(qint64 ms)
{
    m_ms = ms;
    const int socket = PQsocket(m_conn);
    if (socket < 0 || PQstatus(m_conn) != CONNECTION_OK) {
        m_conn = nullptr;
        return;
    }
    if (ms == 0) {
        // Known not to answer: given up before anything is sent.
        ::shutdown(socket, SHUT_RDWR);
        m_atOnce = true;
        return;
    }
    m_watch.socket = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (m_watch.socket < 0)
        return;
    m_watch.deadline = Steady::now() + std::chrono::milliseconds(ms);
    Watchdog::instance().add(&m_watch);
}

PGresult *nextResult(AdoConnection &db, PGconn *conn)
{
    if (!PQisBusy(conn))
        return PQgetResult(conn);
    const AnswerWait answer(db);
    return PQgetResult(conn);
}

AnswerWait::~AnswerWait()
{
    if (!m_conn || m_atOnce)
        return;
    const bool fired = m_watch.socket >= 0 && Watchdog::instance().remove(&m_watch);
    if (m_watch.socket >= 0)
        ::close(m_watch.socket);
    if (fired) {
        ConnectAttempt::noteAway(m_server, true);
        DbLog::failure(QStringLiteral("서버가 %1초 동안 답하지 않아 연결을 끊었습니다 (%2).")
                           .arg(double(m_ms) / 1000.0)
                           .arg(m_server),
                       m_db ? m_db->m_statement : QString());
    } else if (PQstatus(m_conn) == CONNECTION_OK) {
        ConnectAttempt::noteAnswered(m_server);
    }
}

} // namespace orv::app
