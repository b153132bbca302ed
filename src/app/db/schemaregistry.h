#pragma once
#include "app/base/verdict.h"
#include "app/db/schema.h"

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

// Creates every missing registered table and its indexes, each place in one
// transaction (a place's tables all or none); existing tables are left as
// they are. Stops at the first failing statement with the database's text
// (the statement is in the log); when the database could not be opened,
// the connection's failure, taken.
orv::app::Verdict ensureAll(Class_AdoEngine &engine);

// Forgets every place (part of the process reset of the tests).
void clear();

} // namespace orv::app::SchemaRegistry
