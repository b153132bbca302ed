#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"
#include "app/db/schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <span>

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
// Inserts `rows`, which name the same columns in the same order: on
// PostgreSQL by one statement, on SQLite a row at a time.
bool insertRows(orv::app::AdoConnection &db, const char *table, std::span<const orv::app::Schema::Column> spec,
                const QList<Row> &rows);
// Updates the row whose `key` columns (named as in `row`) equal their values in `row` with all
// of `row`; adds `row` when no row was updated.
bool upsertRow(orv::app::AdoConnection &db, const char *table, std::span<const orv::app::Schema::Column> spec,
               const QStringList &key, const Row &row);
// Updates the columns of `row` named in `update` (without regard to case;
// the key columns always) of the row whose `key` columns equal their values
// in `row`, leaving its other columns as they stand; adds the whole `row`
// when no row was updated.
bool upsertColumns(orv::app::AdoConnection &db, const char *table, std::span<const orv::app::Schema::Column> spec,
                   const QStringList &key, const Row &row, const QStringList &update);
// Runs `select` (the program's own text, '?' for `args`) as a locking read
// (SqlDialect::lockingSelect): the rows it finds stay locked until the
// transaction ends, and a second transaction locking them waits.
bool lockRows(orv::app::AdoConnection &db, const QString &select, const QVariantList &args);
// Locks the `person` row of patient `chartNo` (lockRows): the saves that
// take it first run one after the other for one patient.
bool lockPatientRow(orv::app::AdoConnection &db, const QString &chartNo);
// Locks the row whose columns equal the values of `key` (the table's
// primary key, named as in `row`) until the transaction ends, adding it
// with only those columns when missing: a second transaction locking it
// waits for the first to end (SqlDialect::lockingSelect).
bool lockRow(orv::app::AdoConnection &db, const char *table, std::span<const orv::app::Schema::Column> spec,
             const Row &key);
// Runs `update`; when it changed no row, runs `insert`.
bool updateOrInsert(orv::app::AdoConnection &db, const orv::app::Sql &update, const orv::app::Sql &insert);
// Deletes the rows whose columns equal the values of `where`.
bool deleteRows(orv::app::AdoConnection &db, const char *table, const Row &where);

// Runs `work` on `db` in one transaction: committed when `work` succeeds,
// rolled back otherwise; false with the database's errors in db.Errors.
// When `db` already holds a transaction, `work` joins it and commit and
// rollback are the caller's.
bool inOneTransaction(orv::app::AdoConnection &db, const std::function<bool(orv::app::AdoConnection &)> &work);
// The same as a verdict: done, or failureOn(db).
orv::app::Verdict inOneTransactionVerdict(orv::app::AdoConnection &db,
                                          const std::function<bool(orv::app::AdoConnection &)> &work);

// Runs the one statement `q` on `db` (in the transaction it holds, if
// any): done, or failureOn(db).
orv::app::Verdict writeVerdict(orv::app::AdoConnection &db, const orv::app::Sql &q);

// The verdict of a statement that failed on `db`: when `db` could not be
// opened, the connection's own failure (taken from DbFailures, so that the
// windows' reporter does not show it again); otherwise the database's
// first error.
orv::app::Verdict failureOn(const orv::app::AdoConnection &db);

} // namespace orv::chart
