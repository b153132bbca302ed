/*
 * Reads the rows of a query straight from SQLite or libpq. open() ends an earlier read, binds the
 * values and starts the statement; next() moves to a row, and the column functions then read that
 * row only; close() leaves the link free. m_stmt is set while SQLite serves the read, m_conn while
 * PostgreSQL still owes results, and m_row holds the result that m_at points into. The views given
 * by text() and textAt() point into the current row and end with the following next() or close().
 */
#include "app/db/nativerows.h"

#include "app/db/answerwait.h"
#include "app/db/dblog.h"
#include "app/db/nativeinsert.h"
#include "app/db/sqldialect.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>

using namespace orv::app;

namespace {

enum PgColumnKind { PgOther, PgWhole, PgReal, PgBool };

int pgKindOf(Oid type)
{
    switch (type) {
    case 16: // boolean
        return PgBool;
    case 20: // bigint
    case 21: // smallint
    case 23: // integer
        return PgWhole;
    case 700:  // real
    case 701:  // double precision
    case 1700: // numeric
        return PgReal;
    default:
        return PgOther;
    }
}

// Whether a bound value is one this read binds itself.
bool bindsNatively(const QVariant &v)
{
    // A null of whatever type is bound as NULL. Types outside the list, such as a date or a bool,
    // make available() false and open() fail.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// A text's number as QString::toDouble reads it; 0 when it is none.
double textNumber(std::string_view bytes)
{
    bool ok = false;
    const double d = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toDouble(&ok);
    return ok ? d : 0;
}

// The largest whole number a double holds exactly.
constexpr qint64 kExact = qint64(1) << 53;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int rounded(double d) { return static_cast<int>(std::lround(d)); }

// A number as the server writes it, every byte of it; false for anything else.
template <typename Number>
bool parsedExactly(std::string_view v, Number &out)
{
    // `12a` stops at the a and is refused, though `out` may hold 12 by then: `out` counts only on
    // true.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size();
}

} // namespace

bool NativeRows::available(const AdoConnection &db, const Sql &q)
{
    if (!db.sqliteHandle() && !idlePostgresHandle(db))
        return false;
    for (const QVariant &v : q.args)
        if (!bindsNatively(v))
            return false;
    return true;
}

bool NativeRows::fail(const QString &text)
{
    // m_done makes next() return false from here on. The log gets m_statement, so open() sets that
    // before its first check.
    m_failed = true;
    m_done = true;
    m_db.Errors << m_db.linkFailureText(text.isEmpty() ? QStringLiteral("?") : text);
    DbLog::failure(m_db.Errors.constLast(), m_statement);
    return false;
}

bool NativeRows::open(const Sql &q)
{
    // Comes first, since results left unread by an earlier PostgreSQL read would keep the link
    // busy and openPostgres() would be refused it.
    close();
    m_db.Errors.clear();
    m_failed = false;
    m_statement = SqlDialect::expandCaseBlind(m_db.backend(), q.text);
    for (const QVariant &v : q.args)
        if (!bindsNatively(v))
            return fail(QStringLiteral("Parameter type not supported"));
    if (m_db.sqliteHandle())
        return openSqlite(q);
    return openPostgres(q);
}

bool NativeRows::openSqlite(const Sql &q)
{
    sqlite3 *handle = m_db.sqliteHandle();
    if (sqlite3_prepare16_v2(handle, m_statement.utf16(), int(m_statement.size() * sizeof(QChar)), &m_stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return fail(QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    // SQLite would run with unbound marks as NULL, so a wrong count is refused here. m_stmt stays
    // set and is finalized by close().
    if (sqlite3_bind_parameter_count(m_stmt) != q.args.size())
        return fail(QStringLiteral("Parameter count mismatch"));
    // Reserved so that no string moves: a short std::string keeps its bytes inside itself, and the
    // pointers bound with SQLITE_STATIC would be left dangling. close() emptied m_bound before.
    m_bound.reserve(std::size_t(q.args.size()));
    int rc = SQLITE_OK;
    for (int i = 0; i < q.args.size() && rc == SQLITE_OK; ++i) {
        const QVariant &v = q.args.at(i);
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else if (v.typeId() == QMetaType::QString) {
            const std::string &utf8 = m_bound.emplace_back(v.toString().toStdString());
            if (utf8.find('\0') != std::string::npos)
                return fail(AdoConnection::nulText());
            rc = sqlite3_bind_text(m_stmt, i + 1, utf8.data(), int(utf8.size()), SQLITE_STATIC);
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
        } else {
            rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
        }
    }
    if (rc != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(handle)));
    m_done = false;
    return true;
}

bool NativeRows::openPostgres(const Sql &q)
{
    PGconn *conn = idlePostgresHandle(m_db);
    if (!conn)
        return fail(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    std::vector<const char *> values;
    m_bound.reserve(std::size_t(q.args.size()));
    for (const QVariant &v : q.args) {
        if (v.isNull()) {
            values.push_back(nullptr);
            continue;
        }
        // 17 digits bring the same double back: 0.1 goes as 0.10000000000000001. As in
        // openSqlite(), the strings must not move, since `values` points into them.
        const std::string &text = m_bound.emplace_back(
            v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17).toStdString()
                                            : v.toString().toStdString());
        if (text.find('\0') != std::string::npos)
            return fail(AdoConnection::nulText());
        values.push_back(text.c_str());
    }
    const QByteArray text = numberedMarks(m_statement).toUtf8();
    const AnswerWait sent(m_db, AnswerWait::For::Sending);
    // No parameter types are given, so the server works them out; the last 0 asks for results as
    // text, which the column functions parse.
    if (!PQsendQueryParams(conn, text.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        return fail(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    m_conn = conn;
    m_done = false;
    // Rows as the server sends them. Without it the whole result comes at
    // once, which reads the same.
    PQsetSingleRowMode(conn);
    return true;
}

bool NativeRows::next()
{
    // Needed for SQLite too: stepping a finished statement again would run it from the start.
    if (m_done)
        return false;
    if (m_stmt) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_done = true;
        if (rc != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errmsg(m_db.sqliteHandle())));
        return false;
    }
    // A result of 3 rows is served at m_at 0, 1 and 2 before another is fetched; in single-row
    // mode a result holds one row at most.
    if (m_row && ++m_at < PQntuples(m_row))
        return true;
    auto *conn = static_cast<PGconn *>(m_conn);
    PQclear(m_row);
    m_row = nextResult(m_db, conn);
    m_at = 0;
    // No result at all means the end and is read as success. Single-row mode also closes with a
    // result of no rows, which falls through to the end below.
    const ExecStatusType status = m_row ? PQresultStatus(m_row) : PGRES_TUPLES_OK;
    if ((status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) && m_row && PQntuples(m_row) > 0) {
        // Taken from the first result with rows and kept until close(), as the columns stay the
        // same throughout the read.
        if (m_kinds.empty())
            for (int i = 0; i < PQnfields(m_row); ++i)
                m_kinds.push_back(pgKindOf(PQftype(m_row, i)));
        return true;
    }
    // The end, or a failure: the connection is left idle.
    const QString error =
        status == PGRES_TUPLES_OK ? QString() : QString::fromUtf8(PQresultErrorMessage(m_row)).trimmed();
    PQclear(m_row);
    m_row = nullptr;
    // Only after the null result is the link idle for another statement, so this comes before a
    // failure is reported.
    while (PGresult *r = nextResult(m_db, conn))
        PQclear(r);
    m_conn = nullptr;
    m_done = true;
    if (!error.isEmpty())
        return fail(error);
    return false;
}

void NativeRows::close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    PQclear(m_row);
    m_row = nullptr;
    m_at = 0;
    if (auto *conn = static_cast<PGconn *>(m_conn)) {
        // The rest of the rows, unread.
        while (PGresult *r = nextResult(m_db, conn))
            PQclear(r);
        m_conn = nullptr;
    }
    // After the finalize above, since the statement's bindings point into these strings.
    m_bound.clear();
    m_kinds.clear();
    m_done = true;
}

bool NativeRows::isNull(int i) const
{
    if (m_stmt)
        return sqlite3_value_type(sqlite3_column_value(m_stmt, i)) == SQLITE_NULL;
    return !m_row || PQgetisnull(m_row, m_at, i);
}

bool NativeRows::textAt(int i, std::string_view *bytes) const
{
    if (m_stmt) {
        // One call into the database a value: each takes its lock.
        sqlite3_value *v = sqlite3_column_value(m_stmt, i);
        if (sqlite3_value_type(v) != SQLITE_TEXT)
            return false;
        *bytes = std::string_view(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                  std::size_t(sqlite3_value_bytes(v)));
        return true;
    }
    // Whole numbers pass, as the server's digits are already their text; real and bool columns are
    // left to otherText(), which writes 1.50 as 1.5 and t as true.
    if (!m_row || PQgetisnull(m_row, m_at, i) || pgKind(i) == PgReal || pgKind(i) == PgBool)
        return false;
    *bytes = std::string_view(PQgetvalue(m_row, m_at, i), std::size_t(PQgetlength(m_row, m_at, i)));
    return true;
}

std::string_view NativeRows::text(int i) const
{
    if (m_stmt) {
        sqlite3_value *v = sqlite3_column_value(m_stmt, i);
        // Asked for before the length: it may turn a number into text, and sqlite3_value_bytes()
        // then counts that text.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return bytes ? std::string_view(bytes, std::size_t(sqlite3_value_bytes(v))) : std::string_view();
    }
    if (!m_row || PQgetisnull(m_row, m_at, i))
        return {};
    return {PQgetvalue(m_row, m_at, i), std::size_t(PQgetlength(m_row, m_at, i))};
}

QString NativeRows::otherText(int i) const
{
    if (isNull(i))
        return {};
    if (m_stmt) {
        sqlite3_value *v = sqlite3_column_value(m_stmt, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v)).toString();
        default: break;
        }
    } else if (pgKind(i) == PgReal) {
        return QVariant(number(i)).toString();
    } else if (pgKind(i) == PgBool) {
        return QVariant(number(i) != 0).toString();
    }
    const std::string_view v = text(i);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

int NativeRows::pgKind(int i) const { return i >= 0 && std::size_t(i) < m_kinds.size() ? m_kinds[std::size_t(i)] : PgOther; }

double NativeRows::number(int i) const
{
    if (m_stmt) {
        sqlite3_value *v = sqlite3_column_value(m_stmt, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return sqlite3_value_double(v);
        default: return textNumber(text(i));
        }
    }
    if (isNull(i))
        return 0;
    const std::string_view v = text(i);
    const int kind = pgKind(i);
    if (kind == PgBool)
        return v == "t" ? 1 : 0;
    if (qint64 n = 0; kind == PgWhole && parsedExactly(v, n))
        return double(n);
    if (double d = 0; kind == PgReal && parsedExactly(v, d))
        return d;
    // Reached by PgOther texts and by numbers that from_chars refuses; a numeric too large for a
    // double fails both ways and gives 0.
    return textNumber(v);
}

int NativeRows::whole(int i) const
{
    if (m_stmt) {
        sqlite3_value *v = sqlite3_column_value(m_stmt, i);
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            const qint64 n = sqlite3_value_int64(v);
            // Up to 2^53 a double would hold the number unchanged, so the detour is spared. Beyond
            // it the double's rounding comes first: 9007199254740993 becomes 9007199254740992
            // before it is cut to int, as when number() is rounded.
            return n >= -kExact && n <= kExact ? static_cast<int>(n) : rounded(double(n));
        }
        if (sqlite3_value_type(v) == SQLITE_FLOAT)
            return rounded(sqlite3_value_double(v));
    }
    if (!m_stmt && pgKind(i) == PgWhole && !isNull(i)) {
        if (qint64 n = 0; parsedExactly(text(i), n))
            return rounded(double(n));
    }
    // Texts, NULL and PostgreSQL's real and bool columns end here: a numeric 2.5 gives 3, NULL
    // gives 0.
    return rounded(number(i));
}
