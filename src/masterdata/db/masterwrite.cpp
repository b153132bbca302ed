/*
 * Runs master-table writes on a connection and turns their outcome into a verdict. A caller
 * typically builds its statements with updateRow, picks between update and insert through
 * updateOrInsert, and wraps that in writeInOneTransaction.
 */
#include "masterwrite.h"

#include "app/db/adorecordset.h"

using namespace orv::app;

namespace orv::masterdata {

app::Verdict writeInOneTransaction(const std::function<bool(AdoConnection &)> &work, AdoConnection &db)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    TransactionScope tx(db);
    // The chain stops at the first failure, so a commit is tried only after the work succeeded.
    // The error verdict below is built before tx leaves its scope.
    if (tx.ok() && work(db) && tx.commit())
        return app::Verdict::done();
    return app::Verdict::dbError(db.Errors);
}

app::Verdict executeOne(const Sql &q, AdoConnection &db)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    if (db.Exec(q))
        return app::Verdict::done();
    return app::Verdict::dbError(db.Errors);
}

app::Verdict shortOfData()
{
    return app::Verdict::refused(QStringLiteral("자료가 부족하여 저장을 하지 못하였습니다."), QStringLiteral("자료부족"),
                                 Msg::Information);
}

bool updateOrInsert(AdoConnection &db, const Sql &probe, const Sql &update, const Sql &insert)
{
    QueryResult found = QueryResult::Error;
    {
        // The inner block ends the recordset's life before the update or insert runs on the same
        // connection.
        AdoRecordset rs;
        found = rs.Open(db, probe);
    }
    if (found == QueryResult::Error)
        return false;
    return db.Exec(found == QueryResult::Rows ? update : insert);
}

Sql updateRow(const QString &table, const QStringList &columns, QVariantList values, const QString &where,
              const QVariantList &keyValues)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    // Placeholders bind by position: the key values belong to WHERE, which follows SET, so they go
    // last.
    values += keyValues;
    return Sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where),
               std::move(values));
}

} // namespace orv::masterdata
