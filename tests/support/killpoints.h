#pragma once
#include <QStringList>

#include <functional>

namespace orv::app {
class AdoConnection;
}

namespace orvtest {

// A save cut short as a workstation that loses power or is killed: the save
// runs in a child process (fork) that kills itself with SIGKILL just before
// its `point`-th step (points count from 1), and the test then looks at what
// the child left behind.
//
// The steps are what another process could see change:
// - Statements: the statements on `db`, the child's own connection to the
//   program-wide engine's database (no handle or socket of the parent's is
//   used). SQLite: each statement as it starts; PostgreSQL: each result as
//   it arrives, so the child dies after the server did the step and before
//   it can do the next.
// - FileMoves: each rename, link and unlink of the process, QSaveFile's own
//   included; `db` is not opened.
enum class KillSteps { Statements, FileMoves };

// How the child ended: killed at the point, or the save ran to its end
// before reaching it (exit 0); Failed for any other end (no connection, a
// crash).
enum class ChildEnd { Killed, Finished, Failed };

ChildEnd runKilledAt(int point, KillSteps steps, const std::function<void(orv::app::AdoConnection &db)> &save);

// Kills `save` at every point in turn, 1, 2, ..., calling `check(point,
// end)` after each child, until a child finishes its save (or a child fails,
// or `maxPoints` children were killed). Returns the number of children
// killed.
int killAtEveryPoint(KillSteps steps, const std::function<void(orv::app::AdoConnection &db)> &save,
                     const std::function<void(int point, ChildEnd end)> &check, int maxPoints = 400);

// A database save killed at every statement (killAtEveryPoint) leaves what
// `stored()` reads either `absent` or `whole`, and `whole` after the child
// that ran to its end; `undo()` brings back `absent` after a whole save.
// Returns the number of children killed.
int expectWholeOrAbsent(const std::function<void(orv::app::AdoConnection &db)> &save,
                        const std::function<QStringList()> &stored, const QStringList &absent, const QStringList &whole,
                        const std::function<void()> &undo);

} // namespace orvtest
