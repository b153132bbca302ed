/*
 * Turns typed column lists into DDL text, runs that DDL, and tells from the database's catalogue
 * whether it is still needed. A Table built by table() carries its own statements: ensure() runs
 * them through create() inside one transaction, while ready() takes no connection and only
 * compares the Table with the name sets that catalogue() read beforehand. Tables, indexes and
 * columns are looked up without regard to case. stored() shapes a row's values to fit the NOT NULL
 * columns that definition() declares.
 */
#include "app/db/schema.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <QRegularExpression>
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

// False also when the connection cannot be used, so false alone does not prove that the table is
// absent.
bool tableExists(AdoConnection &db, const QString &table)
{
    if (!db.openForUse())
        return false;
    const QStringList tables = db.tables();
    for (const QString &t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList columns(Class_AdoEngine &engine, const QString &table)
{
    if (!ensureOpen(engine))
        return {};
    // The record is asked for under the spelling the database lists, which may differ in case from
    // the caller's; a name that is not listed goes through as given.
    QString actual = table;
    for (const QString &t : engine.Db.tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            actual = t;
    const QSqlRecord rec = engine.Db.record(actual);
    QStringList out;
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i).toLower();
    return out;
}

// One read that fails gives nullopt rather than a part-filled catalogue, which ready() would take
// for missing tables or indexes. A read without rows is no failure and leaves its set empty.
std::optional<SqlDialect::Catalogue> catalogue(AdoConnection &db)
{
    SqlDialect::Catalogue c;
    for (const SqlDialect::CatalogueRead &read : SqlDialect::catalogueReads(db.backend())) {
        AdoRecordset rs;
        const QueryResult found = rs.Open(db, Sql(read.sql, read.args));
        if (found == QueryResult::Error)
            return std::nullopt;
        // Each read names, by pointer to member, the set its first field goes into. Names are
        // lower-cased here because ready() looks them up in lower case.
        for (; found == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
            (c.*read.into).insert(rs.Fields(0).toString().toLower());
    }
    return c;
}

// Goes by names: an existing table counts as present whatever its columns are, since they are not
// compared with `table.columns`.
bool ready(SqlDialect::Backend b, const SqlDialect::Catalogue &c, const Table &table)
{
    // Matches the text that index() writes, and `drops` that of dropIndex(). A change of wording
    // there must be made here too, or ready() answers false for good.
    static const QRegularExpression makes(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drops(QStringLiteral("^DROP\\s+INDEX\\s+IF\\s+EXISTS\\s+(\\w+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!c.tables.contains(table.name.toLower()))
        return false;
    if (!table.serial.isEmpty() && !SqlDialect::serialColumnReady(b, c, table.name, table.serial))
        return false;
    if (!table.stampTable.isEmpty() && !SqlDialect::stampOnWriteReady(b, c, table.name))
        return false;
    for (const QString &statement : table.indexSql) {
        const QString s = statement.trimmed();
        if (const QRegularExpressionMatch m = makes.match(s); m.hasMatch()) {
            if (!c.indexes.contains(m.captured(1).toLower()))
                return false;
        } else if (const QRegularExpressionMatch d = drops.match(s); d.hasMatch()) {
            if (c.indexes.contains(d.captured(1).toLower()))
                return false;
        } else {
            // A statement of neither form cannot be checked against the catalogue, so the table
            // counts as not ready and its DDL is run.
            return false;
        }
    }
    return true;
}

namespace {

// Stops at the first statement that fails. `error` may be null and is left untouched on success.
bool execAll(AdoConnection &db, const QStringList &statements, QString *error)
{
    for (const QString &sql : statements) {
        if (!db.Exec(Sql(sql))) {
            if (error)
                *error = db.Errors.value(0);
            return false;
        }
    }
    return true;
}

} // namespace

// Opens no transaction itself: a failure midway leaves the earlier statements to the caller's, as
// ensure() provides. For each table the order is table, serial column, indexes, then stamp.
bool create(AdoConnection &db, const QList<Table> &tables, QString *error)
{
    for (const Table &t : tables) {
        if (!execAll(db, {t.createSql}, error))
            return false;
        // What the serial column needs is read from the table as it stands now.
        if (!t.serial.isEmpty() && !execAll(db, SqlDialect::serialColumnSql(db.database(), t.name, t.serial), error))
            return false;
        QStringList statements = t.indexSql;
        if (!t.stampTable.isEmpty())
            statements += SqlDialect::stampOnWriteSql(db.backend(), t.name, t.stampTable);
        if (!execAll(db, statements, error))
            return false;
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

// Width counts for Text and Fixed alone: Fixed of width 12 and scale 2 gives numeric(12, 2), and
// with scale 0 numeric(12).
QString type(const Column &c)
{
    switch (c.kind) {
    case Kind::Text: return QStringLiteral("varchar(%1)").arg(c.width);
    case Kind::Memo: return QStringLiteral("text");
    case Kind::Small: return QStringLiteral("smallint");
    case Kind::Long: return QStringLiteral("integer");
    case Kind::Real: return QStringLiteral("double precision");
    case Kind::Fixed:
        return c.scale > 0 ? QStringLiteral("numeric(%1, %2)").arg(c.width).arg(c.scale)
                           : QStringLiteral("numeric(%1)").arg(c.width);
    }
    return {};
}

// A Text column `a` of width 20 without emptyDefault gives "a varchar(20) NOT NULL DEFAULT ' '"; a
// number defaults to 0.
QString definition(const Column &c)
{
    const bool isText = c.kind == Kind::Text || c.kind == Kind::Memo;
    const QString fill = !isText ? QStringLiteral("0") : c.emptyDefault ? QStringLiteral("''") : QStringLiteral("' '");
    return QStringLiteral("%1 %2 NOT NULL DEFAULT %3").arg(QLatin1String(c.name), type(c), fill);
}

Table table(const char *name, std::span<const Column> columns, const QStringList &key, const QStringList &indexSql,
            const char *keyName)
{
    QStringList parts;
    for (const Column &c : columns)
        parts << definition(c);
    // A key of a and b with keyName pk_x gives "CONSTRAINT pk_x PRIMARY KEY (a, b)"; an empty key
    // adds no clause.
    if (!key.isEmpty())
        parts << (keyName ? QStringLiteral("CONSTRAINT %1 ").arg(QLatin1String(keyName)) : QString())
                     + QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    // The members are filled by position, so their order in Table matters. The columns are copied,
    // as the span only views the caller's array.
    return {QLatin1String(name),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(QLatin1String(name), parts.join(QStringLiteral(", "))),
            indexSql, QList<Column>(columns.begin(), columns.end()), key};
}

Table withSerial(Table t, const char *column)
{
    t.serial = QLatin1String(column);
    return t;
}

Table stampTable(const char *name)
{
    static constexpr Column kStamp[] = {i16("id_i"), text("stamp_t", 32)};
    return table(name, kStamp, {QStringLiteral("id_i")});
}

// `columns` goes in verbatim, so "a, b" makes an index over two columns.
QString index(const char *name, const char *table, const char *columns)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(columns));
}

QString dropIndex(const char *name) { return QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)); }

QVariant stored(const Column &column, const QVariant &value)
{
    switch (column.kind) {
    case Kind::Text: {
        const QString text = value.toString();
        // A null QString would be bound as NULL, which the NOT NULL column refuses; an empty one
        // is not null.
        if (column.emptyDefault)
            return text.isNull() ? QStringLiteral("") : text;
        return Class_W_SubFunction::StringOverCheck(text, column.width);
    }
    case Kind::Memo: {
        const QString text = value.toString();
        // Blank text is stored as one space, but text with content keeps its outer spaces: the
        // trimmed copy serves the test alone.
        return trimSpaces(text).isEmpty() ? QStringLiteral(" ") : text;
    }
    case Kind::Small:
    case Kind::Long:
    case Kind::Real:
    case Kind::Fixed: break;
    }
    return value;
}

// The pointer leads into the caller's columns and lasts only as long as they do; null when no name
// matches.
const Column *find(std::span<const Column> columns, const QString &name)
{
    for (const Column &c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Column *find(const Table &table, const QString &name)
{
    return find(std::span<const Column>(table.columns.constData(), table.columns.size()), name);
}

// 0 stands for an unknown name as well as for a column without a width limit on text, Memo
// included.
int textBytes(const QList<Column> &columns, const QString &name)
{
    const Column *c = find(std::span<const Column>(columns.constData(), columns.size()), name);
    return c && c->kind == Kind::Text ? c->width : 0;
}

} // namespace orv::app::Schema
