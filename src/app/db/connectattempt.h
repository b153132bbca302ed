#pragma once
#include "app/base/hookslot.h"

#include <QString>

#include <functional>

namespace orv::app {
struct ConnectionSettings;
}

// A connect to the database server: how long it may wait, what the windows
// show while it waits, how its failure is told, and the pause after a
// server was found away, during which no connection tries it again (each
// statement of an action would otherwise wait for the server once more).
// Pauses run on the program's clock (Clock).
namespace orv::app::ConnectAttempt {

// The longest wait of a connect in seconds: `asked` when above 0, else the
// installation's setting database/connect_timeout, held to 2 (libpq's
// shortest) .. kLongestTimeoutSec: a connect on the windows' thread holds
// the windows for its whole wait.
constexpr int kShortestTimeoutSec = 2;
constexpr int kLongestTimeoutSec = 60;
int timeoutSec(int asked);

// How long a statement waits for the server's answer in seconds
// (AnswerWait): the installation's setting database/answer_timeout, held
// to kShortestAnswerSec .. kLongestAnswerSec.
constexpr int kShortestAnswerSec = 2;
constexpr int kLongestAnswerSec = 600;
int answerTimeoutSec();

// How long no connect to a server found away is tried again. Every box
// that comes up while it lasts (Msg::BoxUp: the outage told, a question of
// the action, the outage told again) holds it until it is answered; it
// then runs its whole time (each pause below too) from the last answer. A
// box that was up before the server was found away holds nothing: the
// pause counts from the outage.
constexpr int kAwayPauseSec = 5;
// A server that took the connect and never answered held the windows for
// the whole wait. Reads nobody asked for (Background) leave it alone for
// longer: kFirstStallPauseSec after the first such connect, twice as long
// after each further one, at most kLongestStallPauseSec. The user's own
// actions still try it once kAwayPauseSec has passed. A server that
// refused the connect at once (stopped, its port closed) costs no wait and
// keeps the short pause for every read.
constexpr int kFirstStallPauseSec = 10;
constexpr int kLongestStallPauseSec = 60;
// Whether a connect to `server` now is left out: it was found away less
// than kAwayPauseSec ago, or, in a Background scope, within its stall
// pause.
bool paused(const QString &server);
// A connect to `server` found it away (starts the pause; `stalled`: it
// waited its whole time for an answer, or a statement's wait was given up)
// or reached it (ends every pause).
void noteAway(const QString &server, bool stalled);
void noteReached(const QString &server);

// Give-ups: a stall noted away (a wait for the server's answer given up, a
// connect that waited its whole time) counts one more. The path to that
// server may be dead for every link it carried, whether or not a new link
// passes: a link made, or last answered, before it is suspect
// (AdoConnection::suspect) until it answers again. A link notes giveUps()
// when it is made and whenever it answers.
quint64 giveUps();
// Whether `server` was given up after the count was `seen`; at the cost of
// one number read while nothing was given up since.
bool givenUpSince(const QString &server, quint64 seen);

// How long a statement on an open connection to `server` waits for the
// server's answer before it is given up (AnswerWait), in milliseconds: 0
// while connects to it are paused (it is known not to answer: the
// statement fails at once); `shortSec` (a connect's wait) in a Background
// scope, and while the last connect or statement found it away and nothing
// reached it since; `fullSec` otherwise.
qint64 answerWaitMs(const QString &server, int fullSec, int shortSec);
// A statement on an open connection to `server` got its answer: as
// noteReached, at the cost of nothing more than a number read when no
// server is away.
void noteAnswered(const QString &server);

// While one lives, the connects of this thread are for reads nobody asked
// for (a window's timer), and so are its statements (answerWaitMs).
class Background
{
public:
    Background();
    ~Background();
    Background(const Background &) = delete;
    Background &operator=(const Background &) = delete;
};
// Forgets every pause (tests; the subsystem's reset).
void reset();

// The text of a connect to `tried` that reached no server, naming the
// server, port and database of OrvSql_Server.ini.
QString unreachableText(const ConnectionSettings &tried);
// Whether `text` is such a text, whichever server it names.
bool isUnreachableText(const QString &text);
// The text of a connect that the server refused as a login (a wrong
// password in OrvSql.ini, a role that may not log in, the server's access
// rules) for the login `id`.
QString loginRefusedText(const QString &id);

// How a failed connect to `s` is told: the text, and whether no server
// answered (the pause then starts; a stall when `timedOut`). `driverText` is the driver's error;
// `timedOut` says the connect waited its whole time. On PostgreSQL a server
// that answered quickly is asked once more for its reason (SQLSTATE): a
// password or role refusal (28P01, 28000) is loginRefusedText, a missing
// database says how to create it, too many connections and any other
// reason are told in Korean where known, else in the server's words, with
// the settings to check. The embedded database's text is the driver's.
struct Failure {
    QString text;
    bool away = false;
};
Failure describe(const ConnectionSettings &s, int timeoutSec, const QString &driverText, bool timedOut);

// What the windows show while a connect waits (a wait cursor, the status
// line naming `where`, the server and database); called on the windows'
// thread, for a connect of a job of WorkThread too.
struct Hooks {
    std::function<void(const QString &where)> waiting;
    std::function<void()> done;
};
Hooks &hooks();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const Hooks &hooks);

// "서버 host, 포트 port, 데이터베이스 db" of `s`; empty for the embedded
// database.
QString place(const ConnectionSettings &s);

} // namespace orv::app::ConnectAttempt
