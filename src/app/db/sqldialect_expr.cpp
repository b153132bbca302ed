/*
 * Writes an SQL expression in the form the connected backend understands, told by the driver name.
 */
#include "app/db/sqldialect.h"

namespace orv::app::SqlDialect {

namespace {
bool onSqlite(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QSQLITE"); }
} // namespace

QString rightChars(const QSqlDatabase &db, const QString &expr, int n)
{
    // A negative start counts from the end: n = 3 gives substr(c, -3).
    if (onSqlite(db))
        return QStringLiteral("substr(%1, %2)").arg(expr).arg(-n);
    return QStringLiteral("right(%1, %2)").arg(expr).arg(n);
}

QString bytewise(const QSqlDatabase &db, const QString &expr)
{
    if (onSqlite(db))
        return expr;
    return QStringLiteral("(%1) COLLATE \"C\"").arg(expr);
}

} // namespace orv::app::SqlDialect
