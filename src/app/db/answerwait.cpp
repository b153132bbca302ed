#include "app/db/answerwait.h"

#include "app/db/adoconnection.h"
#include "app/db/connectattempt.h"
#include "app/db/dblog.h"
#include "app/db/nativeinsert.h"
#include "app/db/sqldialect.h"

#include <QSqlDatabase>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orv::app {

namespace {

// How often the watchdog looks at the waits: a wait is given up at most
// this late.
constexpr auto kTick = std::chrono::milliseconds(100);

// A watch's time when no wait is armed, and once the watchdog gave it up.
constexpr qint64 kIdle = std::numeric_limits<qint64>::max();
constexpr qint64 kGivenUp = std::numeric_limits<qint64>::min();

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The links being watched, and the thread that gives up the waits past
// their time. The thread starts with the first watch and never ends;
// nothing here is destroyed, since the thread may still look at it as the
// process ends. A child process (fork) starts a thread of its own with its
// first watch.
class Watchdog
{
public:
    static Watchdog &instance()
    {
        static Watchdog *const dog = new Watchdog;
        return *dog;
    }

    void add(LinkWatch *w)
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_watches.push_back(w);
        if (!m_running) {
            m_running = true;
            std::thread([this] { run(); }).detach();
        }
    }

    // Once it returns, the watchdog no longer looks at `w`.
    void remove(LinkWatch *w)
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_watches.erase(std::remove(m_watches.begin(), m_watches.end(), w), m_watches.end());
    }

private:
    Watchdog()
    {
        // The lock is held across a fork, so the child's copy is whole; the
        // child has no watchdog thread until its first watch.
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
            const qint64 now = nowNs();
            for (LinkWatch *w : m_watches)
                w->giveUpIfDue(now);
        }
    }

    std::mutex m_lock;
    std::vector<LinkWatch *> m_watches;
    bool m_running = false;
};

// Whether `conn` has a link to wait on.
bool linked(PGconn *conn) { return conn && PQstatus(conn) == CONNECTION_OK && PQsocket(conn) >= 0; }

} // namespace

LinkWatch::LinkWatch(PGconn *conn) : m_deadlineNs(kIdle)
{
    if (!linked(conn))
        return;
    m_socket = ::fcntl(PQsocket(conn), F_DUPFD_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    m_conn = conn;
    Watchdog::instance().add(this);
}

LinkWatch::~LinkWatch()
{
    if (m_socket < 0)
        return;
    Watchdog::instance().remove(this);
    ::close(m_socket);
}

void LinkWatch::arm(qint64 ms) { m_deadlineNs.store(nowNs() + ms * 1000000, std::memory_order_release); }

bool LinkWatch::disarm() { return m_deadlineNs.exchange(kIdle, std::memory_order_acq_rel) == kGivenUp; }

void LinkWatch::giveUpNow()
{
    m_deadlineNs.store(kGivenUp, std::memory_order_release);
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void LinkWatch::giveUpIfDue(qint64 now)
{
    qint64 due = m_deadlineNs.load(std::memory_order_acquire);
    if (due == kIdle || due == kGivenUp || due > now)
        return;
    // Ends libpq's wait on the socket: it reads the end of the stream and
    // drops the link.
    if (m_deadlineNs.compare_exchange_strong(due, kGivenUp, std::memory_order_acq_rel))
        ::shutdown(m_socket, SHUT_RDWR);
}

AnswerWait::AnswerWait(AdoConnection &db, For what) : m_db(&db), m_for(what)
{
    PGconn *conn = postgresHandle(db);
    if (!linked(conn))
        return;
    m_conn = conn;
    m_server = db.m_settings.server;
    const int full = db.suspect() ? db.m_shortAnswerSec : db.answerBoundSec();
    const qint64 ms = ConnectAttempt::answerWaitMs(m_server, full, db.m_shortAnswerSec);
    // Bound by the server's answers to a connect of their own instead.
    if (db.m_answerLifted && ms > 0)
        return;
    start(ms > 0 ? db.linkWatch(conn) : nullptr, ms);
}

AnswerWait::AnswerWait(const QSqlDatabase &db, const QString &server, qint64 boundMs) : m_server(server)
{
    PGconn *conn = postgresHandle(db);
    if (!linked(conn))
        return;
    m_conn = conn;
    const int sec = int((std::max<qint64>(boundMs, 0) + 999) / 1000);
    const qint64 ms = std::min(ConnectAttempt::answerWaitMs(server, sec, sec), std::max<qint64>(boundMs, 0));
    if (ms > 0)
        m_own.emplace(conn);
    start(m_own ? &*m_own : nullptr, ms);
}

void AnswerWait::start(LinkWatch *watch, qint64 ms)
{
    m_ms = ms;
    if (ms == 0) {
        // Known not to answer: given up before anything is sent.
        ::shutdown(PQsocket(m_conn), SHUT_RDWR);
        m_atOnce = true;
        return;
    }
    if (!watch || !watch->watches(m_conn))
        return;
    m_watch = watch;
    watch->arm(ms);
}

AnswerWaitLifted::AnswerWaitLifted(AdoConnection &db) : m_db(db)
{
    PGconn *conn = postgresHandle(db);
    if (!linked(conn))
        return;
    m_server = db.m_settings.server;
    m_dbName = db.m_settings.dbName;
    m_id = db.m_settings.id;
    m_password = db.m_settings.password;
    m_waitSec = db.m_shortAnswerSec;
    m_watch = std::make_unique<LinkWatch>(conn);
    if (!m_watch->watches(conn))
        return;
    db.m_answerLifted = true;
    m_thread = std::thread([this] { beat(); });
}

void AnswerWaitLifted::beat()
{
    const auto every = std::chrono::seconds(m_waitSec);
    std::unique_lock<std::mutex> locked(m_lock);
    while (!m_wake.wait_for(locked, every, [this] { return m_stop; })) {
        locked.unlock();
        const bool answered =
            SqlDialect::askServer(m_server.trimmed(), m_dbName.trimmed(), m_id.trimmed(), m_password.trimmed(), m_waitSec)
                .answered;
        locked.lock();
        if (!answered && !m_stop) {
            m_watch->giveUpNow();
            m_gaveUp = true;
            return;
        }
    }
}

AnswerWaitLifted::~AnswerWaitLifted()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    m_db.m_answerLifted = false;
    if (m_gaveUp) {
        ConnectAttempt::noteAway(m_server, true);
        DbLog::failure(QStringLiteral("서버가 %1초 동안 연결에 답하지 않아 연결을 끊었습니다 (%2).").arg(m_waitSec).arg(m_server),
                       m_db.m_statement);
    }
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
    if (m_watch && m_watch->disarm()) {
        ConnectAttempt::noteAway(m_server, true);
        DbLog::failure(QStringLiteral("서버가 %1초 동안 답하지 않아 연결을 끊었습니다 (%2).")
                           .arg(double(m_ms) / 1000.0)
                           .arg(m_server),
                       m_db ? m_db->m_statement : QString());
    } else if (m_for == For::Answer && PQstatus(m_conn) == CONNECTION_OK) {
        ConnectAttempt::noteAnswered(m_server);
        if (m_db)
            m_db->noteProven();
    }
}

} // namespace orv::app
