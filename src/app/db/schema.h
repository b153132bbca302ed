#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>

class Class_AdoEngine;
namespace orv::app {
class AdoConnection;
}
namespace orv::app::SqlDialect {
enum class Backend;
struct Catalogue;
} // namespace orv::app::SqlDialect

// The tables of a subsystem's schema place, created on a new database when
// missing (SchemaRegistry collects every place).
// DDL is written once for both backends: varchar(n), smallint, integer,
// double precision, NOT NULL with DEFAULT ' ' or 0, CREATE ... IF NOT EXISTS.
namespace orv::app::Schema {

// One column of a table in the house form: every column not null, texts
// defaulting to ' ' and numbers to 0.
enum class Kind {
    Text,  // varchar(width): written trimmed and cut to `width` bytes of code page 949
    Memo,  // text without a width: written as it is
    Small, // smallint (16-bit)
    Long,  // integer (32-bit)
    Real,  // double precision: amounts and quantities, stored exactly
    Fixed, // numeric(width, scale): decimal figures of a reference table
};
struct Column {
    const char *name;
    Kind kind;
    int width = 0;             // Text: bytes; Fixed: digits
    int scale = 0;             // Fixed: digits after the point
    bool emptyDefault = false; // Text: defaults to the empty text instead of ' '
};
constexpr Column text(const char *name, int width) { return {name, Kind::Text, width}; }
constexpr Column memo(const char *name) { return {name, Kind::Memo, 0}; }
constexpr Column i16(const char *name) { return {name, Kind::Small, 0}; }
constexpr Column i32(const char *name) { return {name, Kind::Long, 0}; }
constexpr Column dbl(const char *name) { return {name, Kind::Real, 0}; }
// A text column whose default is the empty text: written as it is (a log of
// what a device answered), a null text as the empty one.
constexpr Column emptyText(const char *name, int width) { return {name, Kind::Text, width, 0, true}; }
constexpr Column fixed(const char *name, int digits, int scale = 0) { return {name, Kind::Fixed, digits, scale}; }

struct Table {
    QString name;
    QString createSql;     // CREATE TABLE IF NOT EXISTS ...
    QStringList indexSql;  // CREATE [UNIQUE] INDEX IF NOT EXISTS ..., DROP INDEX IF EXISTS ...
    QList<Column> columns = {}; // the typed columns, when made by table()
    QStringList key = {};       // the primary key's columns, when made by table()
    // When set: every write to the table puts a new stamp in the one row of
    // that table (made by stampTable(); SqlDialect::stampOnWriteSql), so a
    // reader that keeps the table's rows in memory sees any change by one
    // keyed read.
    QString stampTable = {};
    // When set: the table's own number of each row (a Long column of
    // `columns`): a row added with 0 there, or without naming it, gets the
    // next number of the table's count, which never gives a number twice,
    // also after the row that had it was deleted; a row added with a
    // number keeps it. On a table made before the column was, the column is
    // added and the rows already there are numbered
    // (SqlDialect::serialColumnSql).
    QString serial = {};
};

// Creates every missing table of `tables`, its indexes and, for a table with
// a stampTable, its stamp triggers in one transaction: all of them or, at
// the first failure, none (false with the database's text in `error`; the
// statement is in the log).
bool ensure(Class_AdoEngine &engine, const QList<Table> &tables, QString *error = nullptr);
// The same statements on an open connection, in the caller's transaction.
bool create(orv::app::AdoConnection &db, const QList<Table> &tables, QString *error = nullptr);

// What the database's catalogue holds (SqlDialect::Catalogue), read on
// `db`; nullopt when a read failed (db.Errors hold why).
std::optional<orv::app::SqlDialect::Catalogue> catalogue(orv::app::AdoConnection &db);
// Whether create() would change nothing of `table` on a database whose
// catalogue is `c`: the table there, its serial column with what numbers
// it, every index its statements make there and none they drop, its stamp
// triggers. A statement of any other kind counts as still to be run.
bool ready(orv::app::SqlDialect::Backend b, const orv::app::SqlDialect::Catalogue &c, const Table &table);

// Whether a table exists (through the database's catalogue).
bool tableExists(Class_AdoEngine &engine, const QString &table);
bool tableExists(orv::app::AdoConnection &db, const QString &table);
// Column names of a table, lower-case.
QStringList columns(Class_AdoEngine &engine, const QString &table);

// The column's type in the DDL ("varchar(20)", "smallint", "numeric(8, 2)" ...).
QString type(const Column &column);
// The column's definition in the DDL: "name type NOT NULL DEFAULT ...".
QString definition(const Column &column);

// CREATE TABLE IF NOT EXISTS `name` with `columns` in order and the primary
// key `key` (none when empty), named `keyName` when one is given; `indexSql`
// as given.
Table table(const char *name, std::span<const Column> columns, const QStringList &key,
            const QStringList &indexSql = {}, const char *keyName = nullptr);
// `t` with `column` as its serial column.
Table withSerial(Table t, const char *column);
// The table of one row (`id_i` 1) whose `stamp_t` (32 characters) the
// writes to the tables naming it as their stampTable change.
Table stampTable(const char *name);
// CREATE INDEX IF NOT EXISTS `name` ON `table` (`columns`).
QString index(const char *name, const char *table, const char *columns);
// DROP INDEX IF EXISTS `name`: an index an earlier version of a table
// made and a newer one replaces, listed among the table's indexSql so that
// an existing database loses it where a new one never has it.
QString dropIndex(const char *name);

// The value a writer stores in `column`: texts trimmed and cut to the width
// without splitting a Korean character; an empty text of a Text or Memo
// column becomes one blank " "; an emptyText column's value as it is (a null
// text as the empty one); numbers as they are.
QVariant stored(const Column &column, const QVariant &value);
// The column of that name (without regard to case); nullptr when none.
const Column *find(std::span<const Column> columns, const QString &name);
// The column of that name in `table` (without regard to case); nullptr when none.
const Column *find(const Table &table, const QString &name);
// The width in bytes of the text column of that name (without regard to
// case), the most a box bound to it takes; 0 when there is none.
int textBytes(const QList<Column> &columns, const QString &name);

} // namespace orv::app::Schema
