#pragma once
#include "app/db/adoconnection.h"

#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace orv::app {

// A statement of a batch that runs thousands of small reads and writes,
// its rows read forward by position. On SQLite it runs on the database's
// own handle, kept prepared on the connection per text: values are bound
// and read without Qt's work per value (a placeholder name formatted for
// every bound value, a QVariant for every value read), which is most of
// what a small statement costs through Qt. Values bind as Qt's SQLite
// driver binds them and read as its values convert, so the rows written
// and the values read are the same either way. On other databases, and
// for values of a date or time, it runs through AdoConnection::run.
// A DirectQuery ends before its connection closes.
class DirectQuery
{
public:
    explicit DirectQuery(AdoConnection &db) : m_db(db) {}
    ~DirectQuery() { Close(); }
    DirectQuery(const DirectQuery &) = delete;
    DirectQuery &operator=(const DirectQuery &) = delete;

    // Runs `q` as AdoRecordset::Open does (on a failure the connection's
    // Errors hold why), standing on the first row.
    QueryResult Open(const Sql &q);
    // Runs a statement that returns no rows: the number of rows it
    // changed, -1 when it failed (as AdoConnection::ExecAffected).
    int Exec(const Sql &q);
    void Close();

    bool Eof() const { return !m_onRow; }
    void MoveNext();

    // Column `i` of the row: as text (NULL gives ""), as a number (0 when
    // it is none), as a whole number rounded (as AdoRecordset::Int).
    QString Text(int i) const;
    double Num(int i) const;
    int Int(int i) const;
    // Whether column `i` of the row is NULL.
    bool IsNull(int i) const;

private:
    // Prepares and binds `q` natively; false when it must run through Qt.
    bool bindNative(const Sql &q, bool *failed);
    bool step();

    AdoConnection &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_owned = false;
    // The bound values: bound texts stay where they are until Close.
    QVariantList m_args;
    QSqlQuery *m_query = nullptr;
    bool m_onRow = false;
};

} // namespace orv::app
