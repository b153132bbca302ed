#pragma once
#include "app/db/schema.h"

#include <QString>

class Class_AdoEngine;

// The schema upgrade run at the first login of a program run: brings the
// shared database to version "20050701". Each step is guarded by a probe, a
// query on its table or columns that fails exactly when they are missing
// (that failure is the probe's answer and is taken, not reported); a step whose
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
// title; a failure is left in DbFailures for the windows' reporter.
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

// The upgrade creates tables and adds columns, keys and indexes as the
// schema places registered in SchemaRegistry define them: the upgrade names
// them, their owners give their shape. A step whose table or column no
// place defines fails (a failure recorded in DbFailures) and stops the
// upgrade.

// The tables the upgrade creates, in creation order.
QStringList createdTableNames();
// Their registered definitions, in the same order (those no place registers left out).
QList<Schema::Table> createdTables();
// The tables the upgrade changes and expects to exist: their schema places
// create them on a new database.
QStringList baseTables();

// The cash-desk list's index, which the upgrade makes once `list` has the
// columns it holds (on a new database too, where they come with the table):
// the day's rows of the list in its order with every column it reads, so
// that they come from the index alone without a sort; and the narrower
// index in the same order, which it replaces, dropped.
QStringList cashDeskIndexSql();

// The time estimate before the changes of `list`: whole minutes of
// `visitRows` / 10,000, plus 1.
QString estimateText(int visitRows);
// The message after the payment columns were added to `list`: minutes of
// `visitRows` / 50,000, plus 1; `visitRows` < 0 (count unknown) gives the
// short form.
QString settlementText(int visitRows);

} // namespace orv::app::SchemaUpgrade
