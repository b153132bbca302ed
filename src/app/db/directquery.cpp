/*
 * Runs one statement at a time and reads its rows forward, one cell at a time. Open steps a native
 * SQLite statement where it can and otherwise runs the query through Qt's driver; OpenRows takes a
 * finished libpq result instead. All three sources share the current-row flag, and the getters
 * choose their way of reading by source: SQLite cells directly, PostgreSQL cells in place from the
 * result's bytes, and the rest through a QVariant. Every opening begins with Close, which gives
 * back what the former statement held. The end of the code holds the UTF-8 helpers for binding
 * texts and for finding outer spaces.
 */
#include "app/db/directquery.h"

#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>

using namespace orv::app;

namespace {

// A value Qt's driver binds as NULL: no value, a null text or bytes.
bool boundAsNull(const QVariant &v)
{
    if (v.isNull())
        return true;
    // A QVariant that holds a null text need not count as null itself, so the held value is asked.
    // An empty text that is not null stays an empty text.
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString *>(v.constData())->isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(v.constData())->isNull();
    return false;
}

} // namespace

// What a statement's bound values ask of it, found in one pass: a text
// holding U+0000 (refused); a date or time, which Qt's driver writes in
// formats of its own (the statement goes through it); the room of the
// texts in UTF-8 (three bytes a UTF-16 unit at most).
struct DirectQuery::BoundValues {
    bool nulText = false;
    bool takenByQt = false;
    std::size_t utf8Room = 0;

    explicit BoundValues(const QVariantList &args)
    {
        for (const QVariant &v : args) {
            const int t = v.typeId();
            if (t == QMetaType::QString) {
                const auto *s = static_cast<const QString *>(v.constData());
                nulText = nulText || s->contains(QChar(0));
                // This bound lets bindNative reserve once. Two Hangul syllables are 2 units and
                // need exactly the 6 bytes counted; a surrogate pair is also 2 units but needs
                // only 4.
                utf8Room += std::size_t(s->size()) * 3;
            } else if (t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime
                       || t == QMetaType::QUuid) {
                takenByQt = true;
            }
        }
    }
};

namespace {

// Binds `v` at `pos` (from 1) as Qt's SQLite driver does: a text as the
// UTF-8 the database stores it in, from `utf8`.
int bindValue(sqlite3_stmt *stmt, int pos, const QVariant &v, std::string &utf8)
{
    if (boundAsNull(v))
        return sqlite3_bind_null(stmt, pos);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto *ba = static_cast<const QByteArray *>(v.constData());
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must live
        // until the binding is cleared. m_args holds them until then.
        return sqlite3_bind_blob(stmt, pos, ba->constData(), int(ba->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, pos, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, pos, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // An unsigned value above 2147483647 does not fit the 32-bit binding, so it goes with the
        // 64-bit ones.
        return sqlite3_bind_int64(stmt, pos, v.toLongLong());
    case QMetaType::QString: {
        const auto *s = static_cast<const QString *>(v.constData());
        // The text's start is kept as an offset because all texts of the statement lie one after
        // another in the same buffer.
        const std::size_t at = utf8.size();
        appendUtf8(utf8, *s);
        return sqlite3_bind_text(stmt, pos, utf8.data() + at, int(utf8.size() - at), SQLITE_STATIC);
    }
    default: {
        const QString s = v.toString();
        // The converted string dies at the end of this block, so SQLite has to make its own copy.
        return sqlite3_bind_text16(stmt, pos, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// The return value says whether the native path took the statement, not whether it worked: false
// sends Open to Qt's driver, while true with *failed set is an error already settled here.
bool DirectQuery::bindNative(const Sql &q, const BoundValues &values, bool *failed)
{
    *failed = false;
    if (!m_db.m_sqlite || values.takenByQt)
        return false;
    m_stmt = m_db.nativeStatement(q.text, &m_owned);
    if (!m_stmt) {
        *failed = true;
        return true;
    }
    // The arguments are kept in the object because blobs are bound by pointer to their data; the
    // caller's Sql may be gone while rows are still being read.
    m_args = q.args;
    // SQLite would treat an unbound parameter as NULL without any error, so a wrong count is
    // refused before anything is bound.
    if (sqlite3_bind_parameter_count(m_stmt) != m_args.size()) {
        m_db.Errors << QStringLiteral("Parameter count mismatch");
        *failed = true;
        return true;
    }
    m_utf8.clear();
    // The buffer must not grow while the loop binds: a reallocation would leave the texts bound
    // earlier pointing at freed memory.
    m_utf8.reserve(values.utf8Room);
    for (int i = 0; i < m_args.size(); ++i) {
        if (bindValue(m_stmt, i + 1, m_args.at(i), m_utf8) != SQLITE_OK) {
            m_db.noteNative();
            *failed = true;
            return true;
        }
    }
    return true;
}

// The value stays the statement's: read on the connection's own thread
// and only until the statement moves, as every DirectQuery is.
sqlite3_value *DirectQuery::cell(int i) const { return sqlite3_column_value(m_stmt, i); }

// False means the end of the rows or a failure alike. Open tells them apart by Errors, which it
// empties beforehand.
bool DirectQuery::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_db.noteNative();
    return false;
}

QueryResult DirectQuery::Open(const Sql &q)
{
    Close();
    m_db.Errors.clear();
    m_db.openForUse();
    m_db.m_statement = q.text;
    if (!m_db.m_open) {
        // A fresh connect that failed just now told why.
        if (!m_db.m_dropped)
            m_db.Errors << QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return QueryResult::Error;
    }
    const BoundValues values(q.args);
    // This comes before a path is chosen, so the refusal is the same for SQLite and for the
    // server.
    if (values.nulText) {
        m_db.Errors << AdoConnection::nulText();
        return QueryResult::Error;
    }
    bool failed = false;
    if (!bindNative(q, values, &failed)) {
        m_query = m_db.run(q);
        if (!m_query)
            return QueryResult::Error;
        // The result has to be taken before the first move, because nextQueryRow sets the row
        // number for in-place reading only when m_pg is known.
        takeResult();
        m_onRow = nextQueryRow();
        return m_onRow ? QueryResult::Rows : QueryResult::NoRows;
    }
    if (!failed) {
        m_onRow = step();
        // No row and no error is an empty result, or a statement that returns none; both end as
        // NoRows.
        failed = !m_onRow && !m_db.Errors.isEmpty();
    }
    if (failed) {
        Close();
        return QueryResult::Error;
    }
    return m_onRow ? QueryResult::Rows : QueryResult::NoRows;
}

// Open already runs the statement by its first step, so a change needs no further moving. Gives -1
// on failure, and 0 when nothing was changed.
int DirectQuery::Exec(const Sql &q)
{
    if (Open(q) == QueryResult::Error)
        return -1;
    int changed = 0;
    // The count has to be read before Close, which forgets both the statement and the query.
    if (m_stmt)
        changed = sqlite3_changes(m_db.m_sqlite);
    else if (m_query)
        changed = std::max(0, m_query->numRowsAffected());
    Close();
    return changed;
}

void DirectQuery::Close()
{
    if (m_stmt) {
        // A statement that is not owned is used again later, so it is only reset. Its bindings are
        // cleared while m_args and m_utf8 still hold the bytes they point to; emptying those first
        // would leave dangling pointers.
        if (m_owned)
            sqlite3_finalize(m_stmt);
        else {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    m_stmt = nullptr;
    m_owned = false;
    m_args.clear();
    m_utf8.clear();
    if (m_query)
        m_db.release(m_query);
    m_query = nullptr;
    // Only a result given to OpenRows is freed here. One found by takeResult belongs to Qt's
    // query, and clearing it too would free it twice.
    if (m_ownsPg)
        PQclear(m_pg);
    m_ownsPg = false;
    m_pg = nullptr;
    m_pgKinds.clear();
    m_pgRows = 0;
    m_pgRow = -1;
    m_onRow = false;
}

namespace {

// The kinds of PostgreSQL columns read in place, by the type the server
// names: those Qt's driver gives as a text, as a whole number and as a
// double. Values of other types are read through the driver.
enum PgKind : unsigned char { kPgOther, kPgText, kPgWhole, kPgDouble };

// A type not listed, such as numeric or date, gives kPgOther and is therefore not read in place.
PgKind pgKind(Oid type)
{
    switch (type) {
    case 19:   // name
    case 25:   // text
    case 1042: // character
    case 1043: // character varying
        return kPgText;
    case 20: // bigint
    case 21: // smallint
    case 23: // integer
        return kPgWhole;
    case 700: // real
    case 701: // double precision
        return kPgDouble;
    default:
        return kPgOther;
    }
}

// A whole number or a double as the server writes it; false for anything
// else (the infinities and NaN among them), which is read through Qt.
bool parseWhole(const char *v, int length, qint64 &out)
{
    const auto [end, ec] = std::from_chars(v, v + length, out);
    // The whole cell must be used up: "12a" parses as 12 but stops one character early and is
    // refused, as is a number too large for 64 bits.
    return ec == std::errc() && end == v + length;
}

// The largest whole number a double holds exactly.
constexpr qint64 kExactWhole = qint64(1) << 53;

bool parseDouble(const char *v, int length, double &out)
{
    // from_chars also accepts spellings such as "inf" and "nan", which this turns away by their
    // first character. "-Infinity" gets past it and is stopped by the isfinite test below.
    if (length == 0 || !(std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-'))
        return false;
    const auto [end, ec] = std::from_chars(v, v + length, out);
    return ec == std::errc() && end == v + length && std::isfinite(out);
}

} // namespace

// Finds the libpq result behind Qt's query so that cells can be read without a QVariant each. If
// any check fails, m_pg stays null and the getters fall back to the query's values.
void DirectQuery::takeResult()
{
    m_pg = nullptr;
    m_pgKinds.clear();
    m_pgRows = 0;
    m_pgRow = -1;
    if (m_db.backend() != SqlDialect::Backend::Postgres || !m_query->result())
        return;
    const QVariant handle = m_query->result()->handle();
    // Qt names the type of libpq's result by its struct.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_result*") != 0 && qstrcmp(handle.typeName(), "PGresult*") != 0))
        return;
    // The handle holds the pointer itself. It is only borrowed: m_ownsPg stays false, and the
    // pointer may be used only while the query lives.
    m_pg = *static_cast<PGresult *const *>(handle.constData());
    if (!m_pg)
        return;
    m_pgRows = PQntuples(m_pg);
    const int n = PQnfields(m_pg);
    m_pgKinds.resize(std::size_t(std::max(n, 0)));
    // A column sent in binary format has no text to parse, so it is marked as other whatever its
    // type.
    for (int i = 0; i < n; ++i)
        m_pgKinds[std::size_t(i)] = PQfformat(m_pg, i) == 0 ? pgKind(PQftype(m_pg, i)) : kPgOther;
}

// Gives the cell's bytes only when the column is of the asked kind and the cell is not NULL; null
// otherwise, so callers can try one kind after another and then fall back. An empty text gives a
// valid pointer and length 0. The bytes belong to the result.
const char *DirectQuery::inPlace(int i, unsigned char kind, int *length) const
{
    if (!m_pg || i < 0 || std::size_t(i) >= m_pgKinds.size() || m_pgKinds[std::size_t(i)] != kind)
        return nullptr;
    const int row = m_pgRow;
    if (row < 0 || row >= m_pgRows)
        return nullptr;
    // libpq gives a NULL as an empty value: only an empty one is asked.
    const int n = PQgetlength(m_pg, row, i);
    if (n == 0 && PQgetisnull(m_pg, row, i))
        return nullptr;
    if (length)
        *length = n;
    return PQgetvalue(m_pg, row, i);
}

bool DirectQuery::nextQueryRow()
{
    // An owned result starts at row -1, so the first call lands on row 0. With 3 rows the fourth
    // call reaches 3 and gives false.
    if (m_ownsPg)
        return ++m_pgRow < m_pgRows;
    const bool on = m_query->next();
    // The row number follows the query's own position. At the end it goes back to -1, which makes
    // inPlace refuse.
    m_pgRow = on && m_pg ? m_query->at() : -1;
    return on;
}

// An owned result has no Qt query to fall back on, so one column of another type or in binary
// format rules out the whole result.
bool DirectQuery::readsInPlace(const pg_result *rows)
{
    if (!rows || PQresultStatus(rows) != PGRES_TUPLES_OK)
        return false;
    for (int i = 0; i < PQnfields(rows); ++i)
        if (PQfformat(rows, i) != 0 || pgKind(PQftype(rows, i)) == kPgOther)
            return false;
    return true;
}

// Takes ownership of the result whatever the outcome: a refused one is cleared here, so the caller
// must not clear it again. PQclear accepts a null pointer.
QueryResult DirectQuery::OpenRows(pg_result *rows)
{
    Close();
    m_db.Errors.clear();
    if (!readsInPlace(rows)) {
        PQclear(rows);
        m_db.Errors << QStringLiteral("?");
        return QueryResult::Error;
    }
    m_pg = rows;
    m_ownsPg = true;
    m_pgRows = PQntuples(rows);
    m_pgKinds.resize(std::size_t(PQnfields(rows)));
    // The format needs no second look, since readsInPlace has let only text format through.
    for (std::size_t i = 0; i < m_pgKinds.size(); ++i)
        m_pgKinds[i] = pgKind(PQftype(rows, int(i)));
    m_onRow = nextQueryRow();
    return m_onRow ? QueryResult::Rows : QueryResult::NoRows;
}

QVariant DirectQuery::serverValue(int i) const
{
    if (m_query)
        return m_query->value(i);
    // An owned result holds texts, whole numbers and doubles only; what is
    // not read in place is a NULL or a double the server spells out.
    if (m_pgRow < 0 || m_pgRow >= m_pgRows || i < 0 || std::size_t(i) >= m_pgKinds.size())
        return {};
    const unsigned char kind = m_pgKinds[std::size_t(i)];
    if (PQgetisnull(m_pg, m_pgRow, i)) {
        // A NULL of the column's type, as the driver gives it (a number's
        // text then reads "0").
        return QVariant(kind == kPgText    ? QMetaType::fromType<QString>()
                        : kind == kPgWhole ? QMetaType::fromType<qlonglong>()
                                           : QMetaType::fromType<double>());
    }
    const char *v = PQgetvalue(m_pg, m_pgRow, i);
    switch (kind) {
    case kPgText:
        return QString::fromUtf8(v, PQgetlength(m_pg, m_pgRow, i));
    case kPgWhole:
        return QString::fromLatin1(v).toLongLong();
    default:
        // Only a double column gets here. The server's spelling of the infinities is matched by
        // hand before Qt's number parser is tried.
        if (qstricmp(v, "Infinity") == 0)
            return qInf();
        if (qstricmp(v, "-Infinity") == 0)
            return -qInf();
        bool ok = false;
        const double d = QString::fromLatin1(v).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
}

int DirectQuery::FieldCount() const
{
    if (m_stmt)
        return sqlite3_column_count(m_stmt);
    if (m_pg)
        return PQnfields(m_pg);
    return m_query ? m_query->record().count() : 0;
}

void DirectQuery::MoveNext()
{
    // Moving past the end has to do nothing: stepping a finished SQLite statement again would
    // start it from the beginning.
    if (!m_onRow)
        return;
    if (onServerRows())
        m_onRow = nextQueryRow();
    else
        m_onRow = step();
}

QString DirectQuery::Text(int i) const
{
    if (!m_onRow)
        return {};
    if (onServerRows()) {
        int length = 0;
        if (const char *v = inPlace(i, kPgText, &length))
            return QString::fromUtf8(v, length);
        // The server's digits are already the wanted text, so they are taken over without being
        // parsed.
        if (const char *v = inPlace(i, kPgWhole, &length))
            return QString::fromLatin1(v, length);
        const QVariant v = serverValue(i);
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString *>(v.constData());
        return v.toString();
    }
    sqlite3_value *v = cell(i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v)).toString();
    default: {
        // The text is asked for before its length, because sqlite3_value_text may convert the
        // value and the byte count must be that of the converted text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(text, sqlite3_value_bytes(v));
    }
    }
}

namespace {

QString textOfBytes(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

} // namespace

QString TextPool::text(std::string_view bytes) { return m_table.find(bytes, textOfBytes); }

QString TextPool::text(const QString &text)
{
    // insert gives the entry already there when an equal text is known, so equal texts share one
    // string's data.
    return *m_strings.insert(text).first;
}

QString TextPool::text(int column, std::string_view bytes) { return textRef(column, bytes); }

const QString &TextPool::textRef(int column, std::string_view bytes) { return m_table.find(column, bytes, textOfBytes); }

// Remembers the last text of each column, so a run of equal values needs no search of the set. For
// "A", "A", "B" in one column the set is searched for the first "A" and for "B" only.
QString TextPool::text(int column, const QString &value)
{
    if (column < 0)
        return text(value);
    if (std::size_t(column) >= m_lastText.size())
        m_lastText.resize(std::size_t(column) + 1);
    QString &last = m_lastText[std::size_t(column)];
    // A new slot holds a null string, which Qt compares as equal to an empty one. Without the
    // isNull test an empty value would come back as null.
    if (last.isNull() || last != value)
        last = text(value);
    return last;
}

void TextPool::clear()
{
    m_table.clear();
    m_lastText.clear();
    m_strings.clear();
}

QString DirectQuery::Text(int i, TextPool &pool) const
{
    if (onServerRows() && m_onRow) {
        int length = 0;
        if (const char *v = inPlace(i, kPgText, &length))
            return pool.text(i, std::string_view(v, std::size_t(length)));
        // Numbers and values read through the driver have no UTF-8 text to look up, so their text
        // is built first and then pooled.
        return pool.text(i, Text(i));
    }
    if (!m_onRow || onServerRows())
        return Text(i);
    sqlite3_value *v = cell(i);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return Text(i);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return pool.text(i, std::string_view(text, std::size_t(sqlite3_value_bytes(v))));
}

// The view points into the statement's own memory and is good only until the row moves or the
// query closes. False leaves `bytes` untouched; it means no row, a NULL or a value that is not
// text, and the caller then needs another getter.
bool DirectQuery::Utf8(int i, std::string_view &bytes) const
{
    if (!m_onRow)
        return false;
    if (onServerRows()) {
        int length = 0;
        const char *v = inPlace(i, kPgText, &length);
        if (!v)
            return false;
        bytes = std::string_view(v, std::size_t(length));
        return true;
    }
    sqlite3_value *v = cell(i);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    bytes = std::string_view(text ? text : "", std::size_t(sqlite3_value_bytes(v)));
    return true;
}

bool DirectQuery::IsNull(int i) const
{
    if (!m_onRow)
        return true;
    if (m_pg && i >= 0 && std::size_t(i) < m_pgKinds.size() && m_pgRow >= 0 && m_pgRow < m_pgRows)
        return PQgetisnull(m_pg, m_pgRow, i);
    // An owned result gets here only with a column outside its range, which counts as NULL.
    if (onServerRows())
        return m_query ? m_query->isNull(i) : true;
    return sqlite3_value_type(cell(i)) == SQLITE_NULL;
}

double DirectQuery::Num(int i) const
{
    if (!m_onRow)
        return 0;
    if (onServerRows()) {
        int length = 0;
        qint64 whole = 0;
        double d = 0;
        if (const char *v = inPlace(i, kPgWhole, &length); v && parseWhole(v, length, whole))
            return double(whole);
        if (const char *v = inPlace(i, kPgDouble, &length); v && parseDouble(v, length, d))
            return d;
        // Reached for a NULL, for types such as numeric and for doubles that parseDouble refused.
        const QVariant v = serverValue(i);
        if (v.typeId() == QMetaType::Double)
            return *static_cast<const double *>(v.constData());
        if (v.typeId() == QMetaType::Int)
            return *static_cast<const int *>(v.constData());
        return v.toDouble();
    }
    sqlite3_value *v = cell(i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        // A text that is no number gives 0.
        return Text(i).toDouble();
    }
}

int DirectQuery::Int(int i) const
{
    if (!m_onRow)
        return 0;
    bool ok = false;
    double d = 0;
    if (onServerRows()) {
        int length = 0;
        qint64 whole = 0;
        // lround rounds halves away from zero, so the double below turns 2.5 into 3 and -2.5 into
        // -3. A whole number passes through unchanged.
        if (const char *v = inPlace(i, kPgWhole, &length); v && parseWhole(v, length, whole))
            return static_cast<int>(std::lround(double(whole)));
        if (const char *v = inPlace(i, kPgDouble, &length); v && parseDouble(v, length, d))
            return static_cast<int>(std::lround(d));
        const QVariant v = serverValue(i);
        if (v.typeId() == QMetaType::Int)
            return *static_cast<const int *>(v.constData());
        d = v.toDouble(&ok);
    } else {
        sqlite3_value *v = cell(i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER: {
            const qint64 whole = sqlite3_value_int64(v);
            // Exact as a double: rounding it changes nothing.
            if (whole >= -kExactWhole && whole <= kExactWhole)
                return static_cast<int>(whole);
            d = double(whole);
            ok = true;
            break;
        }
        case SQLITE_FLOAT:
            d = sqlite3_value_double(v);
            ok = true;
            break;
        default:
            d = Text(i).toDouble(&ok);
        }
    }
    // `ok` is still false for a NULL in SQLite and for a text that is no number, and both give 0.
    return ok ? static_cast<int>(std::lround(d)) : 0;
}

namespace orv::app {

namespace {

// The code point of the UTF-8 sequence at `p` of `n` bytes (its lead byte
// first); -1 when malformed.
char32_t decodeUtf8(const unsigned char *p, std::size_t n)
{
    if (n == 1)
        return p[0] < 0x80 ? p[0] : char32_t(-1);
    // The mask strips the length mark from the lead byte, and each further byte adds six bits. For
    // the wide space E3 80 80 the lead leaves 3, then 3 << 6 is C0 and C0 << 6 is 3000, so the
    // result is U+3000.
    char32_t c = n == 2 ? p[0] & 0x1f : n == 3 ? p[0] & 0x0f : p[0] & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xc0) != 0x80)
            return char32_t(-1);
        c = (c << 6) | (p[k] & 0x3f);
    }
    return c;
}

std::size_t utf8Length(unsigned char lead)
{
    // 0 marks a byte that cannot start a character: a continuation byte, or one from F8 up.
    return lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
}

bool isSpaceAt(const unsigned char *p, std::size_t n)
{
    const char32_t c = decodeUtf8(p, n);
    return c != char32_t(-1) && QChar::isSpace(c);
}

} // namespace

// Looks only at the first and last character, without building a QString. A bad lead byte or a
// sequence of the wrong length at either end also gives true, so true does not prove that there is
// a space.
bool hasOuterSpace(std::string_view bytes)
{
    if (bytes.empty())
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = bytes.size();
    // The first character.
    const std::size_t first = utf8Length(p[0]);
    if (first == 0 || first > size)
        return true;
    if (isSpaceAt(p, first))
        return true;
    // The last: back over at most three continuation bytes to its lead.
    std::size_t lead = size - 1;
    // For "a" followed by E3 80 80 the size is 4, and the walk goes from index 3 back to 1, where
    // the lead byte stands. The 3 bytes left match the length that lead announces.
    while (lead > 0 && size - lead < 4 && (p[lead] & 0xc0) == 0x80)
        --lead;
    const std::size_t last = utf8Length(p[lead]);
    // A stray continuation byte fails here: in 41 80 the walk ends at 41, which stands for 1 byte
    // while 2 are left.
    if (last != size - lead)
        return true;
    return isSpaceAt(p + lead, last);
}

void appendUtf8(std::string &out, const QString &s)
{
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    // A text of plain ASCII, the empty one included, is copied unit by unit into the buffer and
    // needs no temporary QByteArray. The first unit from 0x80 up sends the whole text through
    // toUtf8.
    while (i < n && p[i].unicode() < 0x80)
        ++i;
    if (i == n) {
        const std::size_t at = out.size();
        out.resize(at + std::size_t(n));
        for (qsizetype k = 0; k < n; ++k)
            out[at + std::size_t(k)] = char(p[k].unicode());
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace orv::app
