#pragma once
#include "app/base/msgservice.h"
#include "app/db/connectattempt.h"
#include "app/db/dbfailures.h"

#include <QString>

namespace orv::app {

// Shows the database failures that no caller took (DbFailures) once the
// user's action has returned to the event loop: each distinct text of the
// database once, never the statement, and none whose box is still open.
// Failures that a batch holds wait for its end. The server being away is
// told once from one input of the user to the next, whichever window and
// step meets it (Msg::tellOncePerInput). Installed by the windows' entry
// point.
void installDbFailureReporter();

// Whether `text` says that the database server cannot be reached (it is
// away, or the link to it dropped).
bool isServerAway(const QString &text);

// One action of the user in a window (a command, a key): the server being
// away is told at most once in it. A box saying so again is not shown, and
// when the action ends the failures left for the reporter that say so are
// dropped once it was told (the log keeps them).
class UserAction
{
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction &) = delete;
    UserAction &operator=(const UserAction &) = delete;

private:
    Msg::Action m_action;
};

// Reads the user did not ask for (a window's timer): while one lives, a
// failure because the server is away shows no box, neither one of the
// window's own nor one of the reporter's (the log keeps it; the user's next
// action tells the outage). Other failures are shown as always. Its
// connects are background ones: a server that left the last connects
// waiting is not tried again for a growing pause (ConnectAttempt).
class TimerReads
{
public:
    TimerReads();
    ~TimerReads();
    TimerReads(const TimerReads &) = delete;
    TimerReads &operator=(const TimerReads &) = delete;

private:
    ConnectAttempt::Background m_background;
    Msg::Quiet m_quiet;
    DbFailureBatch m_batch;
};

} // namespace orv::app
