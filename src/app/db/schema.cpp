#include "app/db/schema.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <QSqlDatabase>
#include <QSqlRecord>

namespace orv::app::Schema {

namespace {
bool ensureOpen(Class_AdoEngine &engine) { return engine.connection().IsOpen(); }
} // namespace

bool tableExists(Class_AdoEngine &engine, const QString &table)
{
    return ensureOpen(engine) && tableExists(engine.Db, table);
}

bool tableExists(AdoConnection &db, const QString &table)
{
    if (!db.openForUse())
        return false;
    const QStringList tables = db.database().tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList columns(Class_AdoEngine &engine, const QString &table)
{
    if (!ensureOpen(engine))
        return {};
    QString actual = table;
    for (const QString &t : engine.Db.database().tables(QSql::Tables))
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            actual = t;
    const QSqlRecord rec = engine.Db.database().record(actual);
    QStringList out;
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i).toLower();
    return out;
}

bool create(AdoConnection &db, const QList<Table> &tables, QString *error)
{
    for (const Table &t : tables) {
        QStringList statements{t.createSql};
        statements += t.indexSql;
        for (const QString &sql : statements) {
            if (!db.Exec(Sql(sql))) {
                if (error)
                    *error = db.Errors.value(0);
                return false;
            }
        }
    }
    return true;
}

bool ensure(Class_AdoEngine &engine, const QList<Table> &tables, QString *error)
{
    if (!ensureOpen(engine)) {
        if (error)
            *error = engine.Db.Errors.value(0);
        return false;
    }
    TransactionScope tx(engine.Db);
    if (!tx.ok()) {
        if (error)
            *error = engine.Db.Errors.value(0);
        return false;
    }
    if (!create(engine.Db, tables, error))
        return false;
    if (!tx.commit()) {
        if (error)
            *error = engine.Db.Errors.value(0);
        return false;
    }
    return true;
}

namespace {

QString columnSql(const Column &c)
{
    const QString name = QLatin1String(c.name);
    switch (c.kind) {
    case Kind::Text: return QStringLiteral("%1 varchar(%2) NOT NULL DEFAULT ' '").arg(name).arg(c.width);
    case Kind::Memo: return name + QStringLiteral(" text NOT NULL DEFAULT ' '");
    case Kind::Small: return name + QStringLiteral(" smallint NOT NULL DEFAULT 0");
    case Kind::Long: return name + QStringLiteral(" integer NOT NULL DEFAULT 0");
    case Kind::Real: return name + QStringLiteral(" double precision NOT NULL DEFAULT 0");
    }
    return {};
}

} // namespace

Table table(const char *name, std::span<const Column> columns, const QStringList &key, const QStringList &indexSql)
{
    QStringList parts;
    for (const Column &c : columns)
        parts << columnSql(c);
    if (!key.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    return {QLatin1String(name),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(QLatin1String(name), parts.join(QStringLiteral(", "))),
            indexSql};
}

QString index(const char *name, const char *table, const char *columns)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(columns));
}

QVariant stored(const Column &column, const QVariant &value)
{
    switch (column.kind) {
    case Kind::Text: return Class_W_SubFunction::StringOverCheck(value.toString(), column.width);
    case Kind::Memo: {
        const QString text = value.toString();
        return trimSpaces(text).isEmpty() ? QStringLiteral(" ") : text;
    }
    case Kind::Small:
    case Kind::Long:
    case Kind::Real: break;
    }
    return value;
}

const Column *find(std::span<const Column> columns, const QString &name)
{
    for (const Column &c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace orv::app::Schema
