#pragma once
#include "app/db/schema.h"

#include <QString>

class Class_AdoEngine;

// The schema upgrade run at the first login of a program run: brings the
// shared database to version "20050701". Each step is guarded by a probe, a
// query on its table or columns that fails exactly when they are missing
// (the engine then shows the server's error and the query); a step whose
// probe failed shows its message, then runs its statements in one
// transaction, so that a step stopped midway (a failing statement, a killed
// program) is undone whole and the next run does it again. Every
// statement's result counts: the first failure stops the upgrade and leaves
// the version row unwritten; the next program run starts again and skips
// every step whose objects now exist. "수정된 Database 작성완료" is shown once
// the version row is written.
namespace Class_W_SubFunction {

// Set when the upgrade starts; never cleared, so the upgrade runs at most
// once per program run, also when it stopped early.
extern bool Database_Check_B;

// Runs the upgrade on `engine` unless it already ran in this program run.
// Never fails towards the caller: messages are OK boxes with the program's
// title, failures show nothing beyond the engine's own boxes.
void Database_Checking(Class_AdoEngine &engine);
// The same on the program-wide engine.
void Database_Checking();

} // namespace Class_W_SubFunction

namespace orv::app::SchemaUpgrade {

inline QString version() { return QStringLiteral("20050701"); }

// How the run ended.
enum class Outcome { AlreadyCurrent, Completed, Stopped };

// One upgrade run, regardless of the once-per-run flag.
Outcome run(Class_AdoEngine &engine);

// The tables the upgrade creates, in their final shape and creation order.
QList<Schema::Table> createdTables();
// One of them by name (without regard to case); empty name when unknown.
Schema::Table createdTable(const QString &name);
// The tables the upgrade changes and expects to exist: their schema places
// create them on a new database.
QStringList baseTables();

// The time estimate before the changes of `list`: whole minutes of
// `visitRows` / 10,000, plus 1.
QString estimateText(int visitRows);
// The message after the payment columns were added to `list`: minutes of
// `visitRows` / 50,000, plus 1; `visitRows` < 0 (count unknown) gives the
// short form.
QString settlementText(int visitRows);

} // namespace orv::app::SchemaUpgrade
