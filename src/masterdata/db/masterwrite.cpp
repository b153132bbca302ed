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

bool updateOrInsert(AdoConnection &db, const Sql &probe, const Sql &update, const Sql &insert)
{
    short found = 0;
    {
        AdoRecordset rs;
        found = rs.Open(db, probe);
    }
    if (found == 0)
        return false;
    return db.Exec(found == 2 ? update : insert);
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
