#pragma once
#include "app/db/adoconnection.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace orv::app {

// The PostgreSQL connection under `db` while `db` is connected to a
// PostgreSQL server, whatever its state; nullptr otherwise.
pg_conn *postgresHandle(const AdoConnection &db);
pg_conn *postgresHandle(const QSqlDatabase &db);
// The PostgreSQL connection under `db` when it is idle for a statement of
// its own (open, no result pending, not in a failed transaction) and not
// suspect (AdoConnection::suspect: the driver's way checks it first);
// nullptr otherwise.
pg_conn *idlePostgresHandle(const AdoConnection &db);

// `text` with its '?' marks outside quotes numbered $1, $2, ... as
// PostgreSQL's own statements take them.
QString numberedMarks(const QString &text);

// The values of rows to write, row after row and column after column, each
// kept as the type it is written as: no value, a whole number, a real
// number or a text (a null text is written as no value). A batch that
// writes thousands of rows fills one of these straight from its records.
class RowValues
{
public:
    enum class Type : unsigned char { Null, Whole, Real, Text };
    struct Value {
        Type type = Type::Null;
        qint64 whole = 0;
        double real = 0;
        QString text;
    };

    void null() { m_values.emplace_back(); }
    void whole(qint64 v)
    {
        Value &out = m_values.emplace_back();
        out.type = Type::Whole;
        out.whole = v;
    }
    void real(double v)
    {
        Value &out = m_values.emplace_back();
        out.type = Type::Real;
        out.real = v;
    }
    void text(const QString &v)
    {
        Value &out = m_values.emplace_back();
        out.type = v.isNull() ? Type::Null : Type::Text;
        out.text = v;
    }
    void text(QString &&v)
    {
        Value &out = m_values.emplace_back();
        out.type = v.isNull() ? Type::Null : Type::Text;
        out.text = std::move(v);
    }

    qsizetype size() const { return qsizetype(m_values.size()); }
    bool isEmpty() const { return m_values.empty(); }
    const Value &at(qsizetype i) const { return m_values[std::size_t(i)]; }
    // Keeps the first `n` values.
    void truncate(qsizetype n) { m_values.resize(std::size_t(n), Value{}); }
    void clear() { m_values.clear(); }
    void reserve(qsizetype n) { m_values.reserve(std::size_t(n)); }

private:
    std::vector<Value> m_values;
};

// Rows inserted into one table on the database's own handle, straight from
// RowValues instead of a QVariant a value. On SQLite many rows a statement
// (each statement text prepared once per number of rows and kept), the
// values bound as Qt's SQLite driver binds the same values (whole numbers
// as integers, real numbers as doubles, texts as their UTF-8). On
// PostgreSQL the rows are copied in (COPY ... FROM STDIN), each value in a
// text the server reads back as the same value (a real number in the
// shortest digits that give the same double), which the server takes
// several times faster than the same values as bound arrays or a long
// VALUES list. The rows written are the same either way. A NativeInsert ends before its connection
// closes.
class NativeInsert
{
public:
    NativeInsert(AdoConnection &db, const QString &table, const QStringList &columns);
    ~NativeInsert();
    NativeInsert(const NativeInsert &) = delete;
    NativeInsert &operator=(const NativeInsert &) = delete;

    // Whether `db` can be written this way: an open SQLite or PostgreSQL
    // connection whose handle is at hand (and, on PostgreSQL, idle for a
    // statement of its own).
    static bool available(const AdoConnection &db);

    // Inserts the rows of `values` from row `fromRow` on, in their order, in
    // the current transaction if any. False at the first failure, with
    // db.Errors (and the log) saying why; a text holding U+0000 is refused
    // as the connection refuses it.
    bool insert(const RowValues &values, qsizetype fromRow = 0);

private:
    bool insertSqlite(const RowValues &values, qsizetype fromRow);
    bool insertPostgres(const RowValues &values, qsizetype fromRow);
    // The statement of `rows` rows; nullptr with db.Errors set when it
    // cannot be prepared.
    sqlite3_stmt *statement(int rows);
    // Notes the database's `text` (and error number) of a failure of `stmt`
    // (of m_lastText when none) in db.Errors and the log.
    bool fail(const QString &text, sqlite3_stmt *stmt, const QString &errorNumber = {});
    void finalizeAll();

    AdoConnection &m_db;
    QString m_table;
    QStringList m_names;
    QString m_head;
    QString m_row;
    int m_columns = 0;
    sqlite3 *m_handle = nullptr;
    std::map<int, sqlite3_stmt *> m_statements;
    QString m_lastText;
    std::string m_utf8;
};

} // namespace orv::app
