#include "rowwriter.h"

#include "app/db/class_adoengine.h"

#include <QSqlQuery>

using namespace orv::app;

namespace orv::chart {

namespace {

QVariantList storedValues(std::span<const Schema::Column> spec, const Row &row)
{
    QVariantList out;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        const Schema::Column *c = Schema::find(spec, row.columns.at(i));
        out << (c ? Schema::stored(*c, row.values.at(i)) : row.values.at(i));
    }
    return out;
}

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
    const int n = query ? query->numRowsAffected() : -1;
    db.release(query);
    return n;
}

} // namespace

bool insertRow(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const Row &row)
{
    return db.Exec(Sql::insert(QLatin1String(table), row.columns, storedValues(spec, row)));
}

bool upsertRow(AdoConnection &db, const char *table, std::span<const Schema::Column> spec, const QStringList &key,
               const Row &row)
{
    const QVariantList values = storedValues(spec, row);
    QVariantList args = values;
    for (const QString &k : key)
        args << values.at(row.columns.indexOf(k));
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(QLatin1String(table), assignments(row.columns, ", "), assignments(key, " AND "));
    return updateOrInsert(db, Sql(update, args), Sql::insert(QLatin1String(table), row.columns, values));
}

bool updateOrInsert(AdoConnection &db, const Sql &update, const Sql &insert)
{
    const int updated = changed(db, update);
    if (updated < 0)
        return false;
    return updated > 0 || db.Exec(insert);
}

bool deleteRows(AdoConnection &db, const char *table, const Row &where)
{
    return db.Exec(Sql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), assignments(where.columns, " AND ")),
                       where.values));
}

bool inOneTransaction(Class_AdoEngine &engine, const std::function<bool(AdoConnection &)> &work)
{
    if (engine.Db.InTransaction())
        return work(engine.Db);
    if (!engine.Opened_Db_B && !engine.Open_Db_B())
        return false;
    bool ok = false;
    {
        TransactionScope tx(engine.Db);
        ok = tx.ok() && work(engine.Db) && tx.commit();
    }
    const QStringList errors = engine.Db.Errors;
    engine.Close_Db();
    engine.Db.Errors = errors;
    return ok;
}

} // namespace orv::chart
