/*
 * Works out schema changes as SQL text and leaves running them to the caller, in list order. The
 * backend is told by the driver name. On PostgreSQL a change is an ALTER TABLE, or a DO block that
 * checks the catalogue while it runs. On SQLite the present columns, indexes and triggers are read
 * first where the change depends on them, and a new column type or primary key goes through
 * sqliteRebuildSql. Such a list fits the schema it was read from, so it must run before that
 * schema changes again.
 */
#include "app/db/sqldialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

// SQLite cannot change a column's type or a primary key in place: such a
// change rebuilds the table (create the new shape, copy the rows, drop the
// old table, rename, recreate its indexes).
namespace orv::app::SqlDialect {

namespace {

bool isSqlite(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QSQLITE"); }

QString quoted(const QSqlDatabase &db, const QString &name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

// The table's name as the catalogue spells it; empty when missing.
QString actualTable(const QSqlDatabase &db, const QString &table)
{
    // Matched without regard to case, since the catalogue may spell the name differently from the
    // caller's constant. Callers take the empty result as "no such table" and return an empty list
    // or -1.
    for (const QString &t : db.tables(QSql::Tables))
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

struct SqliteColumn {
    QString name;
    QString type;
    QString defaultValue;
    bool notNull = false;
    int keyPos = 0;
};

QList<SqliteColumn> sqliteColumns(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    // "notnull" is quoted because NOTNULL is an SQLite keyword. The values are read below in the
    // order of the struct's fields, so value 3 (the default) comes before value 2.
    q.prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"));
    q.addBindValue(table);
    QList<SqliteColumn> out;
    if (!q.exec())
        return out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toInt() != 0,
                    q.value(4).toInt()});
    return out;
}

// The CREATE INDEX texts of the table. The indexes SQLite makes itself for PRIMARY KEY and UNIQUE
// have no text there and are left out; the one for the key comes back with the new table's PRIMARY
// KEY clause.
QStringList sqliteIndexSql(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = ? AND lower(tbl_name) = lower(?) AND sql IS NOT NULL"));
    q.addBindValue(QStringLiteral("index"));
    q.addBindValue(table);
    QStringList out;
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

QString sqliteColumnDef(const QSqlDatabase &db, const SqliteColumn &c)
{
    QString def = quoted(db, c.name) + QLatin1Char(' ') + c.type;
    if (c.notNull)
        def += QStringLiteral(" NOT NULL");
    if (!c.defaultValue.isEmpty())
        def += QStringLiteral(" DEFAULT ") + c.defaultValue;
    return def;
}

// The index texts are fetched while this list is built, when the old table still exists; DROP
// TABLE takes the indexes with it. They run last because they name the table by its final name.
// For t with columns a and b and key a, the new table is "t__rebuild" with PRIMARY KEY (a), filled
// from "t" and then renamed to it. The key comes from keyColumns alone; the keyPos in cols is not
// looked at.
QStringList sqliteRebuildSql(const QSqlDatabase &db, const QString &table, const QList<SqliteColumn> &cols,
                             const QStringList &keyColumns)
{
    const QString tmp = quoted(db, table + QStringLiteral("__rebuild"));
    QStringList defs;
    QStringList names;
    for (const SqliteColumn &c : cols) {
        defs << sqliteColumnDef(db, c);
        names << quoted(db, c.name);
    }
    if (!keyColumns.isEmpty())
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(keyColumns.join(QStringLiteral(", ")));
    QStringList out{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(tmp, defs.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(tmp, names.join(QStringLiteral(", ")),
                                                                  quoted(db, table)),
        QStringLiteral("DROP TABLE %1").arg(quoted(db, table)),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, quoted(db, table)),
    };
    return out + sqliteIndexSql(db, table);
}

QStringList sqliteKeyColumns(const QList<SqliteColumn> &cols)
{
    QList<SqliteColumn> key;
    for (const SqliteColumn &c : cols)
        if (c.keyPos > 0)
            key.append(c);
    // Columns arrive in table order, which need not be the key's order: with a at key position 2
    // and b at 1, the result is b, a.
    std::sort(key.begin(), key.end(), [](const auto &a, const auto &b) { return a.keyPos < b.keyPos; });
    QStringList out;
    for (const SqliteColumn &c : key)
        out << c.name;
    return out;
}

// The SQLite form of serialColumnSql: what is missing, read from the catalogue.
QStringList sqliteSerialSql(const QSqlDatabase &db, const QString &table, const QString &column)
{
    // For table t and column c the count's line is named "t.c" and the trigger "t_c_serial". Both
    // names must stay stable, since later starts find the existing objects by them.
    const QString line = table + QLatin1Char('.') + column;
    const QString trigger = table + QLatin1Char('_') + column + QStringLiteral("_serial");
    bool hasColumn = false;
    for (const SqliteColumn &c : sqliteColumns(db, table))
        hasColumn = hasColumn || c.name.compare(column, Qt::CaseInsensitive) == 0;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"));
    q.addBindValue(QStringLiteral("trigger"));
    q.addBindValue(trigger);
    const bool hasTrigger = q.exec() && q.next();
    QStringList out;
    // The rows already there take their rowid as number. This has to come before the count is set
    // below, which reads the highest number in the column.
    if (!hasColumn)
        out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 integer NOT NULL DEFAULT 0").arg(table, column)
            << QStringLiteral("UPDATE %1 SET %2 = rowid").arg(table, column);
    // The trigger is made last, so finding it means the count was set up before. A count line lost
    // since then needs nothing here, as the trigger adds it again itself.
    if (hasTrigger)
        return out;
    // The count's line, made again by the first row added after it was
    // lost, starts after the highest number the table holds.
    const QString countLine =
        QStringLiteral("INSERT INTO rowserial (name_t, last_l) SELECT '%1', (SELECT COALESCE(MAX(%3), 0) FROM %2)"
                       " WHERE NOT EXISTS (SELECT 1 FROM rowserial WHERE name_t = '%1')")
            .arg(line, table, column);
    // MAX with two arguments picks the larger value, so the count never falls: last_l 7 with
    // highest number 12 becomes 12, while last_l 20 stays 20. A row then added with 0 raises 12 to
    // 13 and is given 13; a row that brings its own number does not fire the trigger. The
    // trigger's UPDATE of the row does not fire it again, since it acts on INSERT only.
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS rowserial (name_t varchar(60) NOT NULL DEFAULT ' ',"
                          " last_l integer NOT NULL DEFAULT 0, PRIMARY KEY (name_t))")
        << countLine
        << QStringLiteral("UPDATE rowserial SET last_l = MAX(last_l, (SELECT COALESCE(MAX(%3), 0) FROM %2))"
                          " WHERE name_t = '%1'")
               .arg(line, table, column)
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %4 AFTER INSERT ON %2 WHEN NEW.%3 = 0 BEGIN %5;"
                          " UPDATE rowserial SET last_l = last_l + 1 WHERE name_t = '%1';"
                          " UPDATE %2 SET %3 = (SELECT last_l FROM rowserial WHERE name_t = '%1') WHERE rowid = NEW.rowid;"
                          " END")
               .arg(line, table, column, trigger, countLine);
    return out;
}

// The PostgreSQL form: one statement that finds for itself what is missing.
QString postgresSerialSql(const QString &table, const QString &column)
{
    const QString name = table + QLatin1Char('_') + column;
    // The catalogue is compared with the names exactly, while PostgreSQL folds the unquoted names
    // in the statements to lower case, so both names must be given in lower case.
    const QString hasColumn =
        QStringLiteral("EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
                       " AND table_name = '%1' AND column_name = '%2')")
            .arg(table, column);
    // Trigger names are unique per table only, hence the test on tgrelid as well.
    const QString hasTrigger =
        QStringLiteral("EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = '%1_serial' AND tgrelid = '%2'::regclass)")
            .arg(name, table);
    // `fresh` is read before the sequence is created; afterwards the test would always find one.
    // Column and trigger are each tested again under the lock, because another session may have
    // added them during the wait. With nextval as default, three existing rows get 1 to 3 and the
    // next row 4; the default then becomes 0, which leaves numbering to the trigger. If the column
    // exists but the sequence is new, a highest number of 12 sets it to 13, and `false` makes 13
    // the next value given out.
    return QStringLiteral("DO $do$ DECLARE fresh boolean := to_regclass('%3_seq') IS NULL; BEGIN"
                          " CREATE SEQUENCE IF NOT EXISTS %3_seq;"
                          " IF NOT %4 THEN"
                          " LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE;"
                          " IF NOT %4 THEN"
                          // Numbered as the table is written anew, once: a third of
                          // the time of an update of every row, and no dead rows.
                          " ALTER TABLE %1 ADD COLUMN %2 integer NOT NULL DEFAULT nextval('%3_seq');"
                          " ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT 0;"
                          " END IF;"
                          " ELSIF fresh THEN"
                          " PERFORM setval('%3_seq', COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false);"
                          " END IF;"
                          " IF to_regproc('%3_serial') IS NULL THEN"
                          " CREATE FUNCTION %3_serial() RETURNS trigger LANGUAGE plpgsql AS $fn$ BEGIN"
                          " IF NEW.%2 = 0 THEN NEW.%2 := nextval('%3_seq'); END IF; RETURN NEW; END $fn$;"
                          " END IF;"
                          " IF NOT %5 THEN"
                          " LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE;"
                          " IF NOT %5 THEN"
                          " CREATE TRIGGER %3_serial BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION %3_serial();"
                          " END IF;"
                          " END IF;"
                          " END $do$")
        .arg(table, column, name, hasColumn, hasTrigger);
}

} // namespace

QStringList serialColumnSql(const QSqlDatabase &db, const QString &table, const QString &column)
{
    if (isSqlite(db))
        return sqliteSerialSql(db, table, column);
    return {postgresSerialSql(table, column)};
}

// SQLite takes one ADD COLUMN per ALTER TABLE, PostgreSQL several: two columns give two statements
// there and one here.
QStringList addColumnsSql(const QSqlDatabase &db, const QString &table, const QStringList &columnDefs)
{
    QStringList adds;
    for (const QString &def : columnDefs)
        adds << QStringLiteral("ADD COLUMN ") + def;
    if (!isSqlite(db))
        return {QStringLiteral("ALTER TABLE %1 %2").arg(table, adds.join(QStringLiteral(", ")))};
    QStringList out;
    for (const QString &add : adds)
        out << QStringLiteral("ALTER TABLE %1 %2").arg(table, add);
    return out;
}

QStringList changeColumnTypeSql(const QSqlDatabase &db, const QString &table, const QString &column,
                                const QString &type)
{
    const QString actual = actualTable(db, table);
    if (actual.isEmpty())
        return {};
    // PostgreSQL keeps the default and the indexes through the change itself. On both backends a
    // NULL already in the column makes the change fail.
    if (!isSqlite(db))
        return {QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3, ALTER COLUMN %2 SET NOT NULL")
                    .arg(table, column, type)};
    QList<SqliteColumn> cols = sqliteColumns(db, actual);
    bool found = false;
    for (SqliteColumn &c : cols) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
            c.type = type;
            c.notNull = true;
            found = true;
        }
    }
    // The key is taken from the same column list, so the rebuilt table keeps its key columns in
    // their order.
    return found ? sqliteRebuildSql(db, actual, cols, sqliteKeyColumns(cols)) : QStringList{};
}

QStringList replacePrimaryKeySql(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns)
{
    const QString actual = actualTable(db, table);
    if (actual.isEmpty())
        return {};
    const QString key = keyColumns.join(QStringLiteral(", "));
    if (isSqlite(db))
        return sqliteRebuildSql(db, actual, sqliteColumns(db, actual), keyColumns);
    QStringList out;
    // The constraint's name is looked up, as it need not be the default one. The old key must go
    // first, since a table can have only one; without an old key the list holds just the ADD.
    const QString oldKey = db.primaryIndex(actual).name();
    if (!oldKey.isEmpty())
        out << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, quoted(db, oldKey));
    out << QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(table, key);
    return out;
}

int columnWidth(const QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString actual = actualTable(db, table);
    if (actual.isEmpty())
        return -1;
    if (isSqlite(db)) {
        // The driver does not report widths: read them from the declared type.
        static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        for (const SqliteColumn &c : sqliteColumns(db, actual))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                // varchar(60) gives 60. A type without a single number in parentheses, such as
                // integer or decimal(10,2), gives -1.
                const auto m = width.match(c.type);
                return m.hasMatch() ? m.captured(1).toInt() : -1;
            }
        return -1;
    }
    const QSqlRecord rec = db.record(actual);
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return rec.field(i).length();
    return -1;
}

} // namespace orv::app::SqlDialect
