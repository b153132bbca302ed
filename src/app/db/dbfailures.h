#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"

#include <QList>
#include <QString>

#include <functional>

namespace orv::app {

// A statement or connection of the program-wide engines that failed: the
// database's text, which a window may show, and the statement, which only
// the log gets (clinic staff cannot act on SQL).
struct DbFailure {
    QString text;
    QString statement;
    bool operator==(const DbFailure &) const = default;
};

// The failures the engines recorded that no caller has taken yet. A caller
// that handles a failure takes it: into the verdict it returns
// (takeVerdict), or into a batch's summary (DbFailureBatch). What nobody
// takes is handed to the windows' reporter when the user's action has
// returned (the `noticed` hook, filled by the windows layer); without a
// reporter (the rules' tests, a batch run without windows) failures only
// wait here and in the log. Each thread keeps its own: the failures of a
// thread other than the windows' one (a job of WorkThread) wait for that
// thread's own work to take them and never reach the reporter.
namespace DbFailures {

// Keeps `f` (the connection has logged it); calls the reporter unless a batch holds the failures.
void record(const DbFailure &f);
// The pending failures, oldest first, taken.
QList<DbFailure> take();
// The first pending failure's text as Verdict::dbError, all of them taken;
// Verdict::failed() when none is pending.
Verdict takeVerdict();
bool pending();
// True while a DbFailureBatch lives.
bool held();

// Called when a failure is recorded outside a batch, and when the last
// batch ends with failures left. The windows layer sets it once.
struct Reporter {
    std::function<void()> noticed;
};
Reporter &reporter();
// The reporter for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const Reporter &hooks);

// Forgets the pending failures and the batches (tests; the subsystem's reset).
void reset();

} // namespace DbFailures

// A batch (a claim build, a recalculation, an export) collects its
// failures instead of a box per statement: while one lives the reporter is
// not called; take() gives what failed since it began, for one summary at
// the end. Failures left untaken go to the reporter when it ends.
class DbFailureBatch
{
public:
    DbFailureBatch();
    ~DbFailureBatch();
    DbFailureBatch(const DbFailureBatch &) = delete;
    DbFailureBatch &operator=(const DbFailureBatch &) = delete;

    QList<DbFailure> take();

private:
    qsizetype m_mark;
};

} // namespace orv::app
