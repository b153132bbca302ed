#pragma once
#include "app/db/adoconnection.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
struct pg_result;

namespace orv::app {

// A read of many rows taken straight from the database's own handle, its
// values typed as they come: a text as its UTF-8 bytes where they lie, a
// number as a number. A batch that reads hundreds of thousands of rows
// saves a text made for every value. On SQLite the statement runs on the
// connection's handle; on PostgreSQL it is sent on the connection's own
// libpq connection and its rows are taken one by one as the server sends
// them, so that the program works on the first rows while the server
// still finds the next. The values read as DirectQuery reads the same
// columns (Text, Num, Int). Rows are read forward to the end: a read left
// before its end drops the rest when it closes. While a read runs, its
// connection runs nothing else (on PostgreSQL a statement run meanwhile
// would drop the rows still to come). A NativeRows ends before its
// connection closes.
class NativeRows
{
public:
    explicit NativeRows(AdoConnection &db) : m_db(db) {}
    ~NativeRows() { close(); }
    NativeRows(const NativeRows &) = delete;
    NativeRows &operator=(const NativeRows &) = delete;

    // Whether `q` can be read this way on `db`: an open SQLite connection
    // with its handle, or a PostgreSQL one idle for a statement of its own;
    // values bound of texts, whole and real numbers or none.
    static bool available(const AdoConnection &db, const Sql &q);

    // Runs `q`; false when it failed, with db.Errors and the log saying why
    // (on PostgreSQL the server's refusal may come at the first next()
    // instead). The first row is then read by next().
    bool open(const Sql &q);
    // Moves to the next row; false past the last row, or when the read
    // failed on the way (failed() then, with db.Errors and the log).
    bool next();
    bool failed() const { return m_failed; }
    void close();

    // Column `i` of the row: whether it is NULL; true with its UTF-8
    // bytes in `*bytes` when it is a text that DirectQuery::Text reads as
    // those bytes (false for NULL and other values); its bytes (none for
    // NULL); the text of another value, as DirectQuery::Text reads it; as a
    // number (0 for NULL or a text that is none, as DirectQuery::Num); as a
    // whole number rounded (as DirectQuery::Int). Bytes stay until the next
    // row.
    bool isNull(int i) const;
    bool textAt(int i, std::string_view *bytes) const;
    std::string_view text(int i) const;
    QString otherText(int i) const;
    double number(int i) const;
    int whole(int i) const;

private:
    bool openSqlite(const Sql &q);
    bool openPostgres(const Sql &q);
    bool fail(const QString &text);
    // The PostgreSQL kind of column `i`: whole number, other number, other.
    int pgKind(int i) const;

    AdoConnection &m_db;
    QString m_statement;
    bool m_failed = false;
    bool m_done = true;
    sqlite3_stmt *m_stmt = nullptr;
    // The bound texts in UTF-8, which stay until the read closes.
    std::vector<std::string> m_bound;
    void *m_conn = nullptr; // PGconn
    // The result holding the row and the row's place in it.
    pg_result *m_row = nullptr;
    int m_at = 0;
    std::vector<int> m_kinds;
};

} // namespace orv::app
