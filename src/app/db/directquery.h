#pragma once
#include "app/db/adoconnection.h"
#include "app/db/bytetable.h"

#include <QString>
#include <QVariantList>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;
struct pg_result;

namespace orv::app {

// A hash of texts for maps that a batch looks short texts up in by the
// thousand (chart numbers, codes, dates): FNV-1a over the UTF-16 units,
// much cheaper than qHash on texts of a few characters.
struct TextHash {
    std::size_t operator()(const QString &t) const noexcept
    {
        std::size_t h = 14695981039346656037ULL;
        for (const QChar c : t)
            h = (h ^ c.unicode()) * 1099511628211ULL;
        return h;
    }
};

// Whether UTF-8 `bytes` begin or end with a character that
// QString::trimmed removes; true too when the bytes there are not
// well-formed (trim their decoded text then).
bool hasOuterSpace(std::string_view bytes);

// Appends `s` in UTF-8 to `out`. A caller that keeps pointers into `out`
// reserves room first (three bytes a UTF-16 unit), so that nothing moves.
void appendUtf8(std::string &out, const QString &s);

// Texts that a batch reads again and again (codes, names, dates), each
// kept once: read through a pool, a value equal to one read before shares
// that text instead of making its own.
class TextPool
{
public:
    // The text of UTF-8 `bytes`.
    QString text(std::string_view bytes);
    // The same for column `column` of a read: a value equal to the
    // column's last one is taken without a look-up.
    QString text(int column, std::string_view bytes);
    // `text` or an equal text of the pool; through column `column` of a
    // read as above.
    QString text(const QString &text);
    QString text(int column, const QString &text);
    // The text of `bytes` through column `column` as text(column, bytes),
    // without a copy: the pool's own, which stays where it is until the
    // pool takes a text it did not hold.
    const QString &textRef(int column, std::string_view bytes);
    void clear();

private:
    ByteTable<QString> m_table;
    std::vector<QString> m_lastText; // by column
    std::unordered_set<QString, TextHash> m_strings;
};

// A statement of a batch that runs thousands of small reads and writes,
// its rows read forward by position. On SQLite it runs on the database's
// own handle, kept prepared on the connection per text: values are bound
// and read without Qt's work per value (a placeholder name formatted for
// every bound value, a QVariant for every value read), which is most of
// what a small statement costs through Qt. Values bind as Qt's SQLite
// driver binds them and read as its values convert, so the rows written
// and the values read are the same either way. On other databases, and
// for values of a date or time, it runs through AdoConnection::run; on
// PostgreSQL the texts and numbers of the rows Qt's driver fetched are then
// read in place from the server's result, as its values would convert,
// instead of through a QVariant each.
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
    // Reads `rows`, a PostgreSQL result of rows sent as text that
    // readsInPlace() takes, which the query then owns: its values read as
    // Open's of the same statement would.
    QueryResult OpenRows(pg_result *rows);
    static bool readsInPlace(const pg_result *rows);
    // Runs a statement that returns no rows: the number of rows it
    // changed, -1 when it failed (as AdoConnection::ExecAffected).
    int Exec(const Sql &q);
    void Close();

    bool Eof() const { return !m_onRow; }
    void MoveNext();
    // The columns of the open read.
    int FieldCount() const;

    // Column `i` of the row: as text (NULL gives ""), as a number (0 when
    // it is none), as a whole number rounded (as AdoRecordset::Int).
    QString Text(int i) const;
    // The same through `pool`.
    QString Text(int i, TextPool &pool) const;
    double Num(int i) const;
    int Int(int i) const;
    // Whether column `i` of the row is NULL.
    bool IsNull(int i) const;
    // Column `i` of the row as the UTF-8 bytes the database holds, when it
    // is a text (not NULL) that can be read so: the bytes stay until the
    // query moves. False otherwise (read it through Text then).
    bool Utf8(int i, std::string_view &bytes) const;

private:
    struct BoundValues;
    // Prepares and binds `q`, whose bound values are `values`, natively;
    // false when it must run through Qt.
    bool bindNative(const Sql &q, const BoundValues &values, bool *failed);
    bool step();
    // Column `i` of the SQLite row, its type and value then read from it:
    // one call into the database per value instead of one per question.
    sqlite3_value *cell(int i) const;
    // Takes the server's result of m_query for reading in place.
    void takeResult();
    // The text of column `i` of the current row in the server's result, as
    // it was sent; nullptr when it is NULL or is not of `kind` (read through
    // Qt then).
    const char *inPlace(int i, unsigned char kind, int *length = nullptr) const;

    AdoConnection &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_owned = false;
    // The bound values, and the bound texts in UTF-8, which stay where
    // they are until Close.
    QVariantList m_args;
    std::string m_utf8;
    QSqlQuery *m_query = nullptr;
    bool m_onRow = false;
    // On PostgreSQL, the result m_query holds and the kind of each of its
    // columns (texts, whole numbers, other numbers, others); its number of
    // rows and the row m_query stands on, kept as it moves.
    pg_result *m_pg = nullptr;
    std::vector<unsigned char> m_pgKinds;
    int m_pgRows = 0;
    int m_pgRow = -1;
    // Whether m_pg is a result of OpenRows, owned here.
    bool m_ownsPg = false;
    // Moves m_query, or the row of the result owned, to its next row;
    // false past the last.
    bool nextQueryRow();
    // Whether rows are read from PostgreSQL's result (through Qt or owned).
    bool onServerRows() const { return m_query || m_ownsPg; }
    // Column `i` of the row as Qt's driver gives it.
    QVariant serverValue(int i) const;
};

} // namespace orv::app
