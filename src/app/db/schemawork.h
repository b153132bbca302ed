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
// places make at the start, the first login's upgrade), done by one
// program at a time of all that use the database. While one lives:
// - the program holds the database's schema lock (a second program's work
//   waits for it, the windows saying so, and then finds everything made):
//   on the shared server a lock of its session, which the server gives
//   back when the session ends (also after a kill, or a workstation gone:
//   the server asks after the holder's link); on the embedded database a
//   lock on a file beside the database's, which the system gives back when
//   the program ends;
// - the statements on the engine's connection wait for locks and for the
//   server's answer as long as the server works on them (no statement or
//   lock time-out, AnswerWaitLifted): a step on a large table finishes
//   whatever its size, and a server that stopped is still found.
// Each step runs in one transaction (transaction()): it is done whole or,
// when it cannot finish (a failure, the server gone, a kill), not at all.
class SchemaWork
{
public:
    // Connects the engine and takes the lock, waiting for another program
    // that holds it; ok() tells whether it is held.
    explicit SchemaWork(Class_AdoEngine &engine);
    ~SchemaWork();
    SchemaWork(const SchemaWork &) = delete;
    SchemaWork &operator=(const SchemaWork &) = delete;

    bool ok() const { return m_readiness == Readiness::Ready; }
    // After a failure: NotConnected or Unusable, and the box that tells it
    // (notConnected's box is the connection's own text).
    Readiness readiness() const { return m_readiness; }
    const Verdict &failure() const { return m_failure; }

    // Runs `work` (the statements of one step) in one transaction on the
    // engine's connection, while the lock holds: committed when it returns
    // true, else rolled back. While it runs the windows show that the
    // database is being prepared. False with failure() set (the step's
    // failure in the clinic's words, failedText); a lost connection's
    // failures are taken, being what it tells.
    bool transaction(const std::function<bool(AdoConnection &)> &work);
    // Ends the work as unusable with `why` (a box of its own).
    void refuse(const Verdict &why);
    // Ends the work as unusable with what the engine's connection met
    // (failedText); a lost connection's failures are taken.
    void fail();

    // The box of a step that could not finish, from the connection's first
    // error and its number: the server gone (also a commit that may or may
    // not have been stored: the step is done again at the next start, and
    // finds what it needs), a full disk, a login without the right to
    // change tables, another program's write that did not end, or any other
    // failure by its number (its text is in the log); what was done of the
    // step is undone, the program ends, and the next start finishes the
    // work. Never the database's own words.
    static Verdict failedText(const AdoConnection &db);

    // What the windows show while the work blocks them: a text on the
    // status line (empty: the work is over).
    struct Hooks {
        std::function<void(const QString &text)> notice;
    };
    static Hooks &hooks();
    // The texts of the notice.
    static QString preparingText();
    static QString waitingText();

private:
    bool lock();
    void unlock();
    bool holds();
    void show(const QString &text);

    Class_AdoEngine &m_engine;
    Readiness m_readiness = Readiness::Ready;
    Verdict m_failure;
    std::optional<AnswerWaitLifted> m_lifted;
    int m_lockFile = -1;
    quint64 m_lockLink = 0;
    bool m_locked = false;
    bool m_noticeShown = false;
};

// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const SchemaWork::Hooks &hooks);

} // namespace orv::app
