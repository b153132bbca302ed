/*
 * Stages a lock conflict between two connections: a second thread runs the statements in a
 * transaction and keeps it open until the caller's work is seen to block, then commits. Both
 * threads share one Shared on the caller's stack: `held` lets the work start, `waiting` or `done`
 * lets the commit go ahead. SQLite reports the wait through a busy handler, PostgreSQL through a
 * further connection that polls pg_locks.
 */
#include "support/heldelsewhere.h"

#include <QDeadlineTimer>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace orv::app;
using namespace std::chrono_literals;

namespace orvtest {

namespace {

// How long the other workstation holds at most when nothing waits for it.
constexpr int kGiveUpMs = 30000;
// The wait of the program's embedded connections for another writer.
constexpr int kProgramBusyWaitMs = 30000;

struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool held = false;
    std::atomic<bool> waiting{false};
    std::atomic<bool> done{false};
};

// The embedded database's wait for the write lock, noticed.
int onBusy(void *shared, int)
{
    // Runs on the thread doing the work, inside its blocked SQLite call; returning 1 makes SQLite
    // try the lock again, so the work can go on once the other thread has committed.
    static_cast<Shared *>(shared)->waiting = true;
    std::this_thread::sleep_for(1ms);
    return 1;
}

qint64 sessionOf(AdoConnection &db)
{
    QSqlQuery *q = db.run(Sql("SELECT pg_backend_pid()"));
    // 0 when the query fails, which holdThenCommit() takes as no session to watch.
    const qint64 pid = q && q->next() ? q->value(0).toLongLong() : 0;
    db.release(q);
    return pid;
}

// Whether the server shows session `pid` waiting for a lock.
bool waitsForLock(AdoConnection &probe, qint64 pid)
{
    QSqlQuery *q = probe.run(Sql("SELECT 1 FROM pg_locks WHERE pid = ? AND NOT granted", {pid}));
    const bool waits = q && q->next();
    probe.release(q);
    return waits;
}

void holdThenCommit(const ConnectionSettings &db, const QList<Sql> &statements, qint64 waiterPid, Shared &shared,
                    QStringList *errors)
{
    AdoConnection other;
    AdoConnection probe;
    bool ok = other.Open(db, 15) && other.BeginTrans();
    for (const Sql &q : statements)
        ok = ok && other.Exec(q);
    if (!ok)
        *errors << other.Errors;
    {
        // Set even after a failure, as the caller waits for it without a time limit.
        std::lock_guard<std::mutex> lock(shared.m);
        shared.held = true;
    }
    shared.cv.notify_all();
    const bool postgres = waiterPid != 0 && probe.Open(db, 15);
    const QDeadlineTimer giveUp(kGiveUpMs);
    while (!shared.done && !shared.waiting && !giveUp.hasExpired()) {
        if (postgres && waitsForLock(probe, waiterPid))
            break;
        std::this_thread::sleep_for(1ms);
    }
    if (ok && !other.CommitTrans())
        *errors << other.Errors;
    other.Disconnect();
    probe.Disconnect();
}

} // namespace

void whileHeldElsewhere(const ConnectionSettings &db, const QList<Sql> &statements, AdoConnection &waiter,
                        const std::function<void()> &work, QStringList *errors)
{
    Shared shared;
    if (!waiter.openForUse()) {
        *errors << waiter.Errors;
        return;
    }
    sqlite3 *embedded = waiter.sqliteHandle();
    const qint64 pid = embedded ? 0 : sessionOf(waiter);
    if (embedded)
        sqlite3_busy_handler(embedded, onBusy, &shared);
    std::thread other(holdThenCommit, db, statements, pid, std::ref(shared), errors);
    {
        std::unique_lock<std::mutex> lock(shared.m);
        shared.cv.wait(lock, [&] { return shared.held; });
    }
    work();
    shared.done = true;
    other.join();
    // Replaces onBusy, as a connection has only one busy handler; left in place, it would keep a
    // pointer to `shared` after this function returns.
    if (embedded)
        sqlite3_busy_timeout(embedded, kProgramBusyWaitMs);
}

} // namespace orvtest
