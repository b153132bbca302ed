#pragma once
#include "app/db/adoconnection.h"
#include "app/db/schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <span>

class Class_AdoEngine;

// Writing rows of the chart tables. Table and column names are the
// program's own; every value is bound and made storable by its column's
// kind (texts trimmed and cut to their widths, blank texts " ").
namespace orv::chart {

// Column names and their values, in the order they are written.
struct Row {
    QStringList columns;
    QVariantList values;
    Row &set(const char *column, const QVariant &value)
    {
        columns << QLatin1String(column);
        values << value;
        return *this;
    }
};

// Statements on an open connection; false with the database's error in
// `db.Errors` at the first failure.
bool insertRow(orv::app::AdoConnection &db, const char *table, std::span<const orv::app::Schema::Column> spec, const Row &row);
// Updates the row whose `key` columns (named as in `row`) equal their values in `row` with all
// of `row`; adds `row` when no row was updated.
bool upsertRow(orv::app::AdoConnection &db, const char *table, std::span<const orv::app::Schema::Column> spec,
               const QStringList &key, const Row &row);
// Runs `update`; when it changed no row, runs `insert`.
bool updateOrInsert(orv::app::AdoConnection &db, const orv::app::Sql &update, const orv::app::Sql &insert);
// Deletes the rows whose columns equal the values of `where`.
bool deleteRows(orv::app::AdoConnection &db, const char *table, const Row &where);

// Runs `work` on the engine's connection in one transaction: committed when
// `work` succeeds, rolled back otherwise, and the connection closed; the
// connection's Errors keep the database's errors for the caller. When the
// connection already holds a transaction, `work` joins it and commit,
// rollback and closing are the caller's. A failed connect is shown by the
// engine.
bool inOneTransaction(Class_AdoEngine &engine, const std::function<bool(orv::app::AdoConnection &)> &work);

} // namespace orv::chart
