#pragma once
#include <functional>

// Work on the database that may take long (the schema work of a start or a
// first login: a table of millions of rows numbered, a wait for another
// workstation's work) done on a thread of its own, with connections of its
// own, so that the windows keep painting meanwhile and a close of the main
// window is still heard.
namespace orv::app::WorkThread {

// Runs `job` on a thread of its own and returns once it has ended. Called
// on the windows' thread (a QGuiApplication's), that thread meanwhile
// handles everything but the user's input: windows are painted, timers run,
// a request to close a window arrives (the main window asks); a click or a
// key waits for the job's end. Called elsewhere, the caller just waits.
// One job at a time; a job never calls run() itself. The job's failures of
// its own connections (DbFailures) stay on its thread.
void run(const std::function<void()> &job);

// From a job: runs `f` on the thread that called run() and returns once it
// has, so that a box or what the windows show is done by the windows'
// thread, as any box of the program. Outside a job, and in a job whose
// caller just waits, runs `f` at once.
void onCaller(const std::function<void()> &f);

// Whether a job runs now.
bool running();

} // namespace orv::app::WorkThread
