#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"

#include <QList>
#include <QStringList>

#include <functional>

class Class_AdoEngine;

namespace orv::app {

// Runs `statements` on the program-wide engine in one transaction: all or
// none. On failure rolls back and returns the database's first error text
// (the connection's failure, taken, when it could not be opened). The
// connection is closed afterwards either way.
app::Verdict execInOneTransaction(const QList<Sql> &statements);

// Runs `work` on `engine`'s connection in one transaction: committed when it
// returns true, else rolled back. Done, or the database's first error text
// (the connection's failure, taken, when it could not be opened). The
// connection is closed afterwards either way.
app::Verdict inOneTransaction(Class_AdoEngine &engine, const std::function<bool(AdoConnection &)> &work);

// Runs `row`, the write of one stored row a window read (found by its key,
// never by a place in a list), then `more`, in one transaction on `db`.
// When `row` changes no row (deleted elsewhere since the read, or its key
// given to another's row) nothing is kept and the verdict is `gone`; else
// done, or the database's first error with nothing changed (the failure
// recorded, taken, when `db` could not be opened).
app::Verdict writeListedRow(AdoConnection &db, const Sql &row, const QList<Sql> &more, const app::Verdict &gone);

// One row written by its key.
struct RowWrite {
    QString table;
    QStringList keyColumns; // the table's primary key
    QString keyWhere;       // the condition that finds the row, '?' for keyArgs
    QVariantList keyArgs;
    QStringList columns;    // every column written, the key columns too
    QVariantList values;
};

// Writes `w` in the caller's transaction: the row that keyWhere finds is
// updated; without one a new row is added, and a row of the same key that
// another workstation added in the meantime is updated instead, so two
// workstations saving one row at once both succeed (the later save stands).
// False with the database's text in db.Errors.
bool writeRow(AdoConnection &db, const RowWrite &w);

} // namespace orv::app
