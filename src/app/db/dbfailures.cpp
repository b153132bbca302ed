/*
 * Keeps the database failures of each thread until a caller takes them, and calls the reporter for
 * those nobody took. A recorded failure is reported at once unless a batch is alive; then the end
 * of the outermost batch reports what is left. Taking removes the entries, so each failure is
 * handed out once.
 */
#include "app/db/dbfailures.h"

#include <QCoreApplication>
#include <QThread>

namespace orv::app {

namespace {
struct State {
    QList<DbFailure> pending;
    int batches = 0;
};
// Each thread's own: a job on a thread of its own (WorkThread) takes its
// failures into its verdict.
State &state()
{
    thread_local State s;
    return s;
}

void notice()
{
    // The reporter shows boxes: only for the windows' thread.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && app->thread() != QThread::currentThread())
        return;
    if (const auto &noticed = DbFailures::reporter().noticed)
        noticed();
}
} // namespace

namespace DbFailures {

void record(const DbFailure &f)
{
    state().pending.append(f);
    if (state().batches == 0)
        notice();
}

QList<DbFailure> take() { return std::exchange(state().pending, {}); }

Verdict takeVerdict()
{
    const QList<DbFailure> failures = take();
    // Only the oldest failure's text reaches the verdict; the later ones are dropped with it.
    return failures.isEmpty() ? Verdict::failed() : Verdict::dbError({failures.first().text});
}

bool pending() { return !state().pending.isEmpty(); }

bool held() { return state().batches > 0; }

Reporter &reporter()
{
    static Reporter r;
    return r;
}

void reset()
{
    state() = State();
}

} // namespace DbFailures

// The list's length now marks where this batch's own failures start, so a nested batch leaves the
// outer one's entries alone.
DbFailureBatch::DbFailureBatch() : m_mark(state().pending.size()) { ++state().batches; }

DbFailureBatch::~DbFailureBatch()
{
    if (--state().batches == 0 && !state().pending.isEmpty())
        notice();
}

QList<DbFailure> DbFailureBatch::take()
{
    QList<DbFailure> &pending = state().pending;
    // The list may have been emptied since the batch began. With a mark of 3 and one entry left
    // the mark becomes 1, so resize cuts nothing and adds no blank entries.
    const qsizetype mark = std::min(m_mark, pending.size());
    QList<DbFailure> mine = pending.mid(mark);
    pending.resize(mark);
    return mine;
}

} // namespace orv::app

namespace orv::app::DbFailures {

HookSlots hookSlots(const Reporter &h)
{
    static_assert(holdsHooks<Reporter>(1), "every hook of DbFailures::Reporter is listed here");
    return {{QStringLiteral("DbFailures::Reporter::noticed"), bool(h.noticed), QString()}};
}

} // namespace orv::app::DbFailures
