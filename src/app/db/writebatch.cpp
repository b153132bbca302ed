/*
 * Runs SQL writes so that they are kept together or not at all. The functions differ in who owns
 * the transaction: inOneTransaction, which execInOneTransaction uses, also opens and closes the
 * engine's connection, writeListedRow begins one on the caller's connection, and writeRow relies
 * on one the caller has begun. A failure leaves before the commit, and the end of the scope then
 * undoes the work.
 */
#include "app/db/writebatch.h"

#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"

namespace orv::app {

app::Verdict execInOneTransaction(const QList<Sql> &statements)
{
    return inOneTransaction(AdoEngine(), [&](AdoConnection &db) {
        for (const Sql &q : statements)
            if (!db.Exec(q))
                return false;
        return true;
    });
}

app::Verdict inOneTransaction(Class_AdoEngine &engine, const std::function<bool(AdoConnection &)> &work)
{
    if (!engine.Open_Db_B())
        return DbFailures::takeVerdict();
    bool ok = false;
    {
        // The inner block ends `tx` before Close_Db, because a rollback needs the connection open.
        TransactionScope tx(engine.Db);
        ok = tx.ok() && work(engine.Db) && tx.commit();
    }
    const app::Verdict v = ok ? app::Verdict::done() : app::Verdict::dbError(engine.Db.Errors);
    engine.Close_Db();
    return v;
}

app::Verdict writeListedRow(AdoConnection &db, const Sql &row, const QList<Sql> &more, const app::Verdict &gone)
{
    const auto failure = [&db] { return db.IsOpen() ? app::Verdict::dbError(db.Errors) : DbFailures::takeVerdict(); };
    TransactionScope tx(db);
    if (!tx.ok())
        return failure();
    const int written = db.ExecAffected(row);
    if (written < 0)
        return failure();
    // No row matched: `more` is not run, and leaving without a commit keeps nothing.
    if (written == 0)
        return gone;
    for (const Sql &q : more)
        if (!db.Exec(q))
            return failure();
    if (!tx.commit())
        return failure();
    return app::Verdict::done();
}

bool writeRow(AdoConnection &db, const RowWrite &w)
{
    QStringList sets;
    QStringList fromNew;
    // Columns a and b give "a = ?, b = ?" for the UPDATE and "a = excluded.a, b = excluded.b" for
    // the conflict case.
    for (const QString &c : w.columns) {
        sets << c + QStringLiteral(" = ?");
        fromNew << c + QStringLiteral(" = excluded.") + c;
    }
    // The values come before keyArgs because the placeholders of SET stand before those of WHERE.
    const int updated = db.ExecAffected(Sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                .arg(w.table, sets.join(QStringLiteral(", ")), w.keyWhere),
                                            w.values + w.keyArgs));
    // A negative count is an error and returns false; exactly 0 goes on to the insert.
    if (updated != 0)
        return updated > 0;
    Sql insert = Sql::insert(w.table, w.columns, w.values);
    insert.text += QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                       .arg(w.keyColumns.join(QStringLiteral(", ")), fromNew.join(QStringLiteral(", ")));
    return db.Exec(insert);
}

} // namespace orv::app
