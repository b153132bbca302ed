#include "masterwrite.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace orv::masterdata {

app::Verdict writeInOneTransaction(const std::function<bool(AdoConnection &)> &work)
{
    return writeInOneTransaction(AdoEngine(), work);
}

app::Verdict writeInOneTransaction(Class_AdoEngine &e, const std::function<bool(AdoConnection &)> &work)
{
    if (!e.Open_Db_B())
        return app::Verdict::failed();
    bool saved = false;
    {
        TransactionScope tx(e.Db);
        saved = tx.ok() && work(e.Db) && tx.commit();
    }
    const QStringList errors = e.Db.Errors;
    e.Close_Db();
    return saved ? app::Verdict::done() : app::Verdict::dbError(errors);
}

app::Verdict executeOne(const Sql &q)
{
    Class_AdoEngine &e = AdoEngine();
    if (!e.Open_Db_B())
        return app::Verdict::failed();
    if (e.Execute_B(q))
        return app::Verdict::done();
    return app::Verdict::dbError(e.Db.Errors);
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
    values += keyValues;
    return Sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where),
               std::move(values));
}

} // namespace orv::masterdata
