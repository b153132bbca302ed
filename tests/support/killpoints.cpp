#include "support/killpoints.h"

#include "app/db/class_adoengine.h"
#include "app/db/nativeinsert.h"

#include <gtest/gtest.h>

#include <libpq-events.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv::app;

namespace {

// The child's steps, their count and the point at which it dies (0: the
// parent, where nothing is counted).
orvtest::KillSteps g_counted = orvtest::KillSteps::Statements;
int g_killAt = 0;
int g_steps = 0;

void step(orvtest::KillSteps kind)
{
    if (g_killAt > 0 && kind == g_counted && ++g_steps >= g_killAt)
        ::kill(::getpid(), SIGKILL);
}

int onStatement(unsigned, void *, void *, void *x)
{
    // Trigger programs are reported as comments; they run inside their statement.
    if (!(x && static_cast<const char *>(x)[0] == '-' && static_cast<const char *>(x)[1] == '-'))
        step(orvtest::KillSteps::Statements);
    return 0;
}

int onPostgresEvent(PGEventId id, void *, void *)
{
    if (id == PGEVT_RESULTCREATE)
        step(orvtest::KillSteps::Statements);
    return 1;
}

// Counts the statements of `db` from now on; false when it is not open.
bool countStatements(AdoConnection &db)
{
    if (sqlite3 *handle = db.sqliteHandle())
        return sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, onStatement, nullptr) == SQLITE_OK;
    PGconn *conn = idlePostgresHandle(db);
    return conn && PQregisterEventProc(conn, onPostgresEvent, "orvtest killpoints", nullptr) != 0;
}

template <typename F>
F realFunction(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The file moves of the whole process pass through here: counted in a child
// of runKilledAt, passed on unchanged everywhere else.
extern "C" {
__attribute__((visibility("default"))) int rename(const char *from, const char *to) noexcept
{
    static const auto real = realFunction<int (*)(const char *, const char *)>("rename");
    step(orvtest::KillSteps::FileMoves);
    return real(from, to);
}
__attribute__((visibility("default"))) int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept
{
    static const auto real = realFunction<int (*)(int, const char *, int, const char *)>("renameat");
    step(orvtest::KillSteps::FileMoves);
    return real(fromDir, from, toDir, to);
}
__attribute__((visibility("default"))) int renameat2(int fromDir, const char *from, int toDir, const char *to,
                                                     unsigned flags) noexcept
{
    static const auto real = realFunction<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    step(orvtest::KillSteps::FileMoves);
    return real(fromDir, from, toDir, to, flags);
}
__attribute__((visibility("default"))) int link(const char *from, const char *to) noexcept
{
    static const auto real = realFunction<int (*)(const char *, const char *)>("link");
    step(orvtest::KillSteps::FileMoves);
    return real(from, to);
}
__attribute__((visibility("default"))) int linkat(int fromDir, const char *from, int toDir, const char *to,
                                                  int flags) noexcept
{
    static const auto real = realFunction<int (*)(int, const char *, int, const char *, int)>("linkat");
    step(orvtest::KillSteps::FileMoves);
    return real(fromDir, from, toDir, to, flags);
}
__attribute__((visibility("default"))) int unlink(const char *path) noexcept
{
    static const auto real = realFunction<int (*)(const char *)>("unlink");
    step(orvtest::KillSteps::FileMoves);
    return real(path);
}
__attribute__((visibility("default"))) int unlinkat(int dir, const char *path, int flags) noexcept
{
    static const auto real = realFunction<int (*)(int, const char *, int)>("unlinkat");
    step(orvtest::KillSteps::FileMoves);
    return real(dir, path, flags);
}
}

namespace orvtest {

ChildEnd runKilledAt(int point, KillSteps steps, const std::function<void(AdoConnection &db)> &save)
{
    // The child connects afresh and never touches the parent's connections
    // (a shared server socket would carry both processes' statements). An
    // SQLite file is closed before the fork, as SQLite asks of a process
    // that forks.
    if (AdoEngine().Db.backend() == SqlDialect::Backend::Sqlite)
        AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return ChildEnd::Failed;
    if (child == 0) {
        // The child ends by _exit or SIGKILL: no destructor or exit handler
        // of the parent's objects runs in it.
        auto *db = new AdoConnection;
        if (steps == KillSteps::Statements
            && !(db->Open(AdoEngine().settings(), 15) && countStatements(*db)))
            ::_exit(2);
        g_counted = steps;
        g_killAt = point;
        save(*db);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return ChildEnd::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Failed;
}

int killAtEveryPoint(KillSteps steps, const std::function<void(AdoConnection &db)> &save,
                     const std::function<void(int point, ChildEnd end)> &check, int maxPoints)
{
    for (int point = 1; point <= maxPoints; ++point) {
        const ChildEnd end = runKilledAt(point, steps, save);
        if (end == ChildEnd::Failed) {
            ADD_FAILURE() << "the child of point " << point << " failed";
            return point - 1;
        }
        check(point, end);
        if (end == ChildEnd::Finished)
            return point - 1;
    }
    ADD_FAILURE() << "the save did not finish within " << maxPoints << " points";
    return maxPoints;
}

int expectWholeOrAbsent(const std::function<void(AdoConnection &db)> &save, const std::function<QStringList()> &stored,
                        const QStringList &absent, const QStringList &whole, const std::function<void()> &undo)
{
    return killAtEveryPoint(KillSteps::Statements, save, [&](int point, ChildEnd end) {
        const QStringList now = stored();
        if (end == ChildEnd::Finished) {
            EXPECT_EQ(now.join(u", ").toStdString(), whole.join(u", ").toStdString()) << "the save that ran to its end";
            return;
        }
        EXPECT_TRUE(now == absent || now == whole)
            << "killed at statement " << point << ", left: " << now.join(u", ").toStdString();
        if (now != absent)
            undo();
    });
}

} // namespace orvtest
