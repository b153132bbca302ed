#pragma once
#include "app/base/verdict.h"
#include "app/db/schema.h"
#include "app/db/schemawork.h"

#include <QList>
#include <QString>
#include <QStringList>

class Class_AdoEngine;

// The schema places of every built subsystem. A subsystem's entry point
// registers its place (the tables its folder owns) at start-up, in subsystem
// order; `main` then creates every missing table before the first login, so
// the tables of a subsystem exist on a new database as soon as its folder is
// built. A folder of a subsystem whose desks are not built yet may register
// its place alone.
namespace orv::app::SchemaRegistry {

// Registers the tables of `place` (the subsystem's name). Registering a place
// again replaces its tables and keeps its position.
void add(const QString &place, const QList<Schema::Table> &tables);

// The registered places, in registration order.
QStringList places();

// Every registered table in registration order; a table that an earlier
// place already lists (names compared without regard to case) is listed once.
QList<Schema::Table> tables();

// The registered definition of `name` (without regard to case; the first
// place that lists it); an empty name when no place does.
Schema::Table table(const QString &name);

// The level of the tables this program makes: raised with every change to
// a schema place that a program of a lower level cannot work with (a column
// its writes leave out, a number only the newer program gives). The
// database keeps the level of the newest program that prepared it, as the
// row `ymd_t` "level" of the version table `db_update` (its `value_t` the
// number; no row: before levels were kept); a program of a lower level
// refuses the database.
inline constexpr int kLevel = 1;

// The start's schema work (SchemaWork: on a thread of its own, the windows
// painting and telling it). What is to be done is read first, without the
// schema lock: the level row, and from the catalogue whether each place's
// tables stand as its statements leave them (Schema::ready). A database of
// a higher level than kLevel is refused at once, nothing changed. A
// database at kLevel whose places are all there is left as it is: no lock
// is taken or waited for and no statement changes anything, so a login that
// may only read and write starts. Otherwise, under the schema lock (one
// program at a time; a second waits, then reads again and finds the work
// done), every place not ready has its statements run, each place in one
// transaction (a place's tables all or none): missing tables with their
// indexes, and what existing tables lack of them (a serial column with its
// rows numbered, indexes), without a time-out, however large the table;
// then the database is given kLevel when it held less. Ready, or
// NotConnected with the connection's failure (taken) when the database
// could not be reached at all, or Unusable with the box that tells why in
// the clinic's words (SchemaWork::failedText; the statement and the
// database's text are in the log): the program then opens no window that
// reads the tables and ends.
struct Preparation {
    orv::app::Readiness readiness = orv::app::Readiness::Ready;
    orv::app::Verdict verdict;
};
Preparation prepare(Class_AdoEngine &engine);
// prepare() unless it was Ready already in this program run (a start that
// could not reach the database does it at the login).
Preparation prepareOnce(Class_AdoEngine &engine);
// prepare()'s verdict.
orv::app::Verdict ensureAll(Class_AdoEngine &engine);
// The box of a database that a program of a higher level prepared.
orv::app::Verdict laterLevelText(int stored);

// Forgets every place and the run's preparation (part of the process reset
// of the tests).
void clear();

} // namespace orv::app::SchemaRegistry
