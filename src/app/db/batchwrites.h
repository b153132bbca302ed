#pragma once
#include "app/db/adoconnection.h"
#include "app/db/nativeinsert.h"
#include "app/db/rowtable.h"
#include "app/db/schema.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

// Rows of one table written, deleted or changed many at a time, by few
// statements instead of one a row.
namespace orv::app {

// Inserts rows of `columns` into `table`, their values row after row in
// `values`, by few statements: on SQLite INSERTs of many rows (at most
// 30,000 values each, a number of rows that is a power of two so that few
// texts are prepared); on PostgreSQL, which parses a long VALUES list
// slowly, one INSERT of the rows of an array per column. The values are
// written as they are. False at the first failure, with db.Errors.
bool insertRows(AdoConnection &db, const QString &table, const QList<Schema::Column> &columns,
                const QVariantList &values);

// The rows of `table` whose values() follow one another in `values`.
template <typename Row>
bool insertRows(AdoConnection &db, const RowTable<Row> &table, const QVariantList &values)
{
    return insertRows(db, table.name(), table.columns(), values);
}

// Rows of one table written many at a time from typed values, as
// insertRows writes the same values: through NativeInsert on the
// database's own handle (its statements kept for the writer's life, which
// ends before the connection closes); without the handle through Qt.
class TableWriter
{
public:
    TableWriter(AdoConnection &db, const QString &table, const QList<Schema::Column> &columns);
    template <typename Row>
    TableWriter(AdoConnection &db, const RowTable<Row> &table)
        : TableWriter(db, table.name(), table.columns())
    {
    }
    ~TableWriter();
    TableWriter(const TableWriter &) = delete;
    TableWriter &operator=(const TableWriter &) = delete;

    // Inserts the rows of `values` from row `fromRow` on; false at the
    // first failure, with db.Errors.
    bool insert(const RowValues &values, qsizetype fromRow = 0);

private:
    AdoConnection &m_db;
    QString m_table;
    QList<Schema::Column> m_columns;
    std::unique_ptr<NativeInsert> m_native;
};

// Deletes the rows of `table` whose `key` columns hold one of the keys in
// `keys` (the values of each key after one another); as insertRows.
bool deleteRows(AdoConnection &db, const QString &table, const QList<Schema::Column> &key,
                const QVariantList &keys);

// Sets the `set` columns of the rows of `table` whose `key` columns hold a
// key, for each row of `rows` (its new values of `set`, then its key, after
// one another); as deleteRows. Each key names at most one row, so the order
// of the rows does not matter.
bool updateRows(AdoConnection &db, const QString &table, const QList<Schema::Column> &set,
                const QList<Schema::Column> &key, const QVariantList &rows);

// The PostgreSQL array literals ("{...}", texts quoted) of the columns of
// rows of `columns` values each, which follow one another in `values`;
// false with the connection's error when a text holds U+0000, which the
// connection refuses.
bool arrayLiterals(AdoConnection &db, qsizetype columns, const QVariantList &values, QVariantList *out);

} // namespace orv::app
