#pragma once
#include "app/base/verdict.h"
#include "app/db/schema.h"

#include <QString>

class Class_AdoEngine;

// The schema upgrade run at the first login of a program run: brings the
// shared database to version "20050701". It is schema work (SchemaWork): it
// runs on a thread of its own with a connection of its own while the
// windows paint and tell it, and its boxes are shown by the windows'
// thread. What it reads (the version row, the probes) it reads freely; it
// changes the database only while it holds the database's schema lock, and
// never holds the lock while one of its boxes waits for the user: a second
// program's start and login wait for nobody's answer. Once the lock is held
// for a step, the step's probe is asked again, so a step another program
// did meanwhile is not done twice; a database at the version (its row
// there) takes no lock at all. Its statements are not cut off by the
// installation's answer wait, however large the table. Each step is
// guarded by a probe, a query on its table or columns that fails exactly
// when they are missing (that failure is the probe's answer and is taken,
// not reported); a step whose probe failed shows its message, then runs its
// statements in one transaction, so that a step stopped midway (a failing
// statement, the server gone, a killed program) is undone whole and the
// next run does it again. Every statement's result counts: the first
// failure stops the upgrade and leaves the version row unwritten; the next
// program run starts again and skips every step whose objects now exist.
// "수정된 Database 작성완료" is shown by the run that writes the version row,
// once the lock is given back.
namespace Class_W_SubFunction {

// Set when the upgrade starts; never cleared, so the upgrade runs at most
// once per program run, also when it stopped early.
extern bool Database_Check_B;

// Runs the upgrade on `engine` unless it already ran in this program run.
// The step messages are OK boxes with the program's title. Done, or, when
// the upgrade stopped, the one box that tells why in the clinic's words
// (SchemaWork::failedText): the program then works on nothing and ends.
orv::app::Verdict Database_Checking(Class_AdoEngine &engine);
// The same on the program-wide engine.
orv::app::Verdict Database_Checking();

} // namespace Class_W_SubFunction

namespace orv::app::SchemaUpgrade {

inline QString version() { return QStringLiteral("20050701"); }

// How the run ended.
enum class Outcome { AlreadyCurrent, Completed, Stopped };

// One upgrade run, regardless of the once-per-run flag; when it stopped,
// `why` gets the box that tells it (Database_Checking).
Outcome run(Class_AdoEngine &engine, orv::app::Verdict *why = nullptr);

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
