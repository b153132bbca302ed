#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"
#include "app/db/answerwait.h"

#include <QString>

#include <functional>
#include <optional>

class Class_AdoEngine;

namespace orv::app {

class AdoConnection;

// How schema work ended for the program: the database ready for it; no
// connection to the database at all (nothing was done: the work is tried
// again at the login); or the database is not to be worked on (a step
// could not finish, or a later program prepared it): the program ends.
enum class Readiness { Ready, NotConnected, Unusable };

// The schema work of a program on its database (the tables its schema
// places make at the start, the first login's upgrade). It runs on a
// thread of its own with an engine of its own (run()), so that the windows
// keep painting and a close of the main window is heard while it works or
// waits. What it only reads (whether anything is to be done) it reads
// freely; what it changes it changes while it holds the database's schema
// lock, one program at a time of all that use the database (lock()):
// - a second program that must change something waits for the lock, the
//   windows saying so, and then reads again what is left to do; a program
//   that finds nothing to do takes no lock and waits for nobody;
// - the lock is never held while a box waits for the user (whileAway()):
//   no workstation waits on a person at another;
// - on the shared server the lock is one of the session, which the server
//   gives back when the session ends (also after a kill, or a workstation
//   gone: the server asks after the holder's link); on the embedded
//   database a lock on a file beside the database's, opened only to read,
//   which the system gives back when the program ends;
// - the statements on the engine's connection wait for locks and for the
//   server's answer as long as the server works on them (no statement or
//   lock time-out, AnswerWaitLifted): a step on a large table finishes
//   whatever its size, and a server that stopped is still found.
// Each step runs in one transaction (transaction()): it is done whole or,
// when it cannot finish (a failure, the server gone, a kill, a close of
// the main window), not at all.
class SchemaWork
{
public:
    // Runs `job` on a thread of its own (WorkThread: the windows paint
    // meanwhile and take no input) with an engine of its own on `engine`'s
    // connection settings. The failures the job left untaken (DbFailures)
    // are recorded on the caller's thread once it ends.
    static void run(const Class_AdoEngine &engine, const std::function<void(Class_AdoEngine &own)> &job);
    // Whether schema work runs now: a close of the main window asks first.
    static bool running();

    // Connects `engine` (the job's own); ok() tells whether it is.
    explicit SchemaWork(Class_AdoEngine &engine);
    ~SchemaWork();
    SchemaWork(const SchemaWork &) = delete;
    SchemaWork &operator=(const SchemaWork &) = delete;

    bool ok() const { return m_readiness == Readiness::Ready; }
    // After a failure: NotConnected or Unusable, and the box that tells it
    // (notConnected's box is the connection's own text).
    Readiness readiness() const { return m_readiness; }
    const Verdict &failure() const { return m_failure; }

    // Takes the lock unless held, waiting for another program that holds
    // it (the windows say so). False with failure() set: the lock file
    // cannot be used (told with what to do), or the connection failed.
    bool lock();
    // Whether the lock is held.
    bool locked() const { return m_locked; }
    // Runs `away` (a box of the work, which waits for the user) on the
    // windows' thread, the lock given back first and the notice off
    // meanwhile: what the work finds after it, it reads again once it holds
    // the lock again.
    void whileAway(const std::function<void()> &away);

    // Runs `work` (the statements of one step) in one transaction on the
    // engine's connection, while the lock holds (taken first when it is
    // not held): committed when it returns true, else rolled back. False
    // with failure() set (the step's failure in the clinic's words,
    // failedText); a lost connection's failures are taken, being what it
    // tells.
    bool transaction(const std::function<bool(AdoConnection &)> &work);
    // Ends the work as unusable with `why` (a box of its own).
    void refuse(const Verdict &why);
    // Ends the work as unusable with what the engine's connection met
    // (failedText); a lost connection's failures are taken.
    void fail();

    // The box of a step that could not finish, from the connection's first
    // error and its number: the server gone (also a commit that may or may
    // not have been stored: the step is done again at the next start, and
    // finds what it needs), a full disk (also at the commit of the embedded
    // database), a login without the right to change tables, another
    // program's write that did not end, or any other failure by its number,
    // with its text in the log when the log could be written (else that it
    // could not); what was done of the step is undone, the program ends,
    // and the next start finishes the work. Never the database's or the
    // system's own words.
    static Verdict failedText(const AdoConnection &db);
    // The box of a lock file beside the embedded database that cannot be
    // opened or locked (`error`: the system's number): what stands there
    // and what to do, in the clinic's words.
    static Verdict lockFileText(const QString &file, int error);

    // What the windows show while the work runs: a text on the status line
    // (empty: the work is over). Called on the windows' thread.
    struct Hooks {
        std::function<void(const QString &text)> notice;
    };
    static Hooks &hooks();
    // The texts of the notice.
    static QString preparingText();
    static QString waitingText();

private:
    bool lockFile(const QString &file);
    bool lockSession();
    bool sessionSettings();
    void unlock();
    bool holds();
    void show(const QString &text);

    Class_AdoEngine &m_engine;
    Readiness m_readiness = Readiness::Ready;
    Verdict m_failure;
    std::optional<AnswerWaitLifted> m_lifted;
    int m_lockFile = -1;
    quint64 m_lockLink = 0;
    // The link the session's settings of the work were given on.
    quint64 m_sessionLink = 0;
    bool m_locked = false;
    QString m_notice;
};

// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const SchemaWork::Hooks &hooks);

} // namespace orv::app
