/*
 * Turns column names and values into SQL statements with bound values and runs them on the
 * caller's connection. Inserts, updates and single-row locks first convert the values to their
 * storable form by the column's kind. An update that changes no row falls back to an insert, and
 * locking a row by its key first makes sure the row exists. The transaction helpers wrap such
 * writes in one unit of work, and the verdict helpers turn a failure into something the user can
 * be told.
 */
#include "rowwriter.h"

#include "app/db/batchwrites.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"

#include <QSqlQuery>

using namespace orv::app;

namespace orv::chart {

namespace {

// The result has the order and length of `row.columns`, so a position found there also fits the
// values. A column `spec` does not list passes its value through unchanged.
QVariantList storedValues(std::span<const Schema::Column> spec, const Row &row)
{
    QVariantList out;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        const Schema::Column *c = Schema::find(spec, row.columns.at(i));
        out << (c ? Schema::stored(*c, row.values.at(i)) : row.values.at(i));
    }
    return out;
}

// Columns a and b with " AND " give "a = ? AND b = ?"; the arguments must be bound in the same
// order.
QString assignments(const QStringList &columns, const char *separator)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << c + QStringLiteral(" = ?");
    return parts.join(QLatin1String(separator));
}

// Rows changed by `q`; -1 on a database error.
int changed(AdoConnection &db, const Sql &q)
{
    db.Errors.clear();
    QSqlQuery *query = db.run(q);
    // The count must be read before the query is released. A statement that did not run gives no
    // query and so -1.
    const int n = query ? query->numRowsAffected() : -1;
    db.release(query);
    return n;
}

} // namespace

bool insertRow(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const Row &row)
{
    return db.Exec(Sql::insert(QLatin1String(table), row.columns, storedValues(spec, row)));
}

bool insertRows(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const QList<Row> &rows)
{
    const auto eachAlone = [&] {
        for (const Row &row : rows)
            if (!insertRow(db, table, spec, row))
                return false;
        return true;
    };
    // A chart's few rows: on SQLite, in the program's own process, one
    // short statement kept prepared and run a row at a time is quicker
    // than longer statements of many rows; on a server every statement
    // is a round trip.
    if (rows.isEmpty() || db.backend() != SqlDialect::Backend::Postgres)
        return eachAlone();
    QList<Schema::Column> columns;
    // The first row decides the columns. Later rows are matched by position alone, so a row in
    // another order would put its values under the wrong columns.
    for (const QString &name : rows.first().columns) {
        const Schema::Column *c = Schema::find(spec, name);
        if (!c)
            return eachAlone(); // a column the table's list does not know
        columns << *c;
    }
    // One flat list, row after row: 3 rows of 4 columns give 12 values, with the second row
    // starting at index 4.
    QVariantList values;
    values.reserve(rows.size() * columns.size());
    for (const Row &row : rows)
        for (qsizetype i = 0; i < columns.size(); ++i)
            values << Schema::stored(columns.at(i), row.values.at(i));
    return orv::app::insertRows(db, QLatin1String(table), columns, values);
}

bool upsertRow(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const QStringList &key,
               const Row &row)
{
    return upsertColumns(db, table, spec, key, row, row.columns);
}

bool upsertColumns(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const QStringList &key,
                   const Row &row, const QStringList &update)
{
    const QVariantList values = storedValues(spec, row);
    QStringList set;
    QVariantList args;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        const QString &c = row.columns.at(i);
        // Key names must match exactly, update names in any case. Setting the key columns to their
        // own values keeps the SET list from being empty when `update` names nothing in `row`.
        if (key.contains(c) || update.contains(c, Qt::CaseInsensitive)) {
            set << c;
            args << values.at(i);
        }
    }
    // The WHERE values follow the SET values, as the placeholders do. Each key column must be
    // named in `row`, or indexOf gives -1 and the access is out of range.
    for (const QString &k : key)
        args << values.at(row.columns.indexOf(k));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(QLatin1String(table), assignments(set, ", "), assignments(key, " AND "));
    return updateOrInsert(db, Sql(sql, args), Sql::insert(QLatin1String(table), row.columns, values));
}

bool lockRow(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const Row &key)
{
    const QVariantList values = storedValues(spec, key);
    Sql add = Sql::insert(QLatin1String(table), key.columns, values);
    // A row that is already there is no error here, so the select that follows finds and locks it
    // in either case.
    add.text += QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(key.columns.join(QStringLiteral(", ")));
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(key.columns.first(), QLatin1String(table), assignments(key.columns, " AND "));
    return db.Exec(add) && lockRows(db, select, values);
}

bool lockRows(AdoConnection &db, const QString &select, const QVariantList &args)
{
    AdoRecordset rs;
    // Finding no row also counts as success, so true does not prove that anything was locked.
    return rs.Open(db, Sql(SqlDialect::lockingSelect(db.backend(), select), args)) != QueryResult::Error;
}

bool lockPatientRow(AdoConnection &db, const QString &chartNo)
{
    return lockRows(db, QStringLiteral("SELECT chartno_t FROM person WHERE chartno_t = ?"), {chartNo});
}

bool updateOrInsert(AdoConnection &db, const Sql &update, const Sql &insert)
{
    const int updated = changed(db, update);
    // A failed update stops here, so its error is not hidden by an insert.
    if (updated < 0)
        return false;
    return updated > 0 || db.Exec(insert);
}

bool deleteRows(AdoConnection &db, const char *table, const Row &where)
{
    // Values are bound as given, without storedValues, so the caller passes them in the form the
    // table holds.
    return db.Exec(Sql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), assignments(where.columns, " AND ")),
                       where.values));
}

bool inOneTransaction(AdoConnection &db, const std::function<bool(AdoConnection &)> &work)
{
    if (db.InTransaction())
        return work(db);
    TransactionScope tx(db);
    // Leaving without a commit lets the scope roll back what `work` wrote.
    return tx.ok() && work(db) && tx.commit();
}

Verdict inOneTransactionVerdict(AdoConnection &db, const std::function<bool(AdoConnection &)> &work)
{
    return inOneTransaction(db, work) ? Verdict::done() : failureOn(db);
}

Verdict writeVerdict(AdoConnection &db, const Sql &q) { return db.Exec(q) ? Verdict::done() : failureOn(db); }

Verdict failureOn(const AdoConnection &db)
{
    if (!db.IsOpen() && DbFailures::pending())
        return DbFailures::takeVerdict();
    return Verdict::dbError(db.Errors);
}

} // namespace orv::chart
