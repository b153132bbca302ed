/*
 * Writes batches of rows through the SQLite or libpq handle that lies under a Qt connection, and
 * finds the libpq handle for other code. insert() clears the errors and chooses by backend. The
 * SQLite way cuts the rows into groups, takes a kept statement for each group's size, binds and
 * steps it; the PostgreSQL way builds the whole COPY text first and then sends it. Both count in
 * whole rows of m_columns values. What the database refuses goes through fail(), which returns
 * false for the caller to pass on.
 */
#include "app/db/nativeinsert.h"

#include "app/db/answerwait.h"
#include "app/db/dblog.h"
#include "app/db/directquery.h"

#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cstring>

using namespace orv::app;

namespace {

// Rows of one statement at most: more save little and cost a long text to
// prepare.
constexpr int kInsertRows = 64;

} // namespace

// `a = ? AND b = '?'` becomes `a = $1 AND b = '?'`. Only ' and " open a quoted part, and the same
// character ends it; a doubled quote inside ends it and opens it again at once, so what follows
// still counts as quoted.
QString orv::app::numberedMarks(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

PGconn *orv::app::postgresHandle(const AdoConnection &db)
{
    if (db.backend() != SqlDialect::Backend::Postgres)
        return nullptr;
    return postgresHandle(db.database());
}

PGconn *orv::app::postgresHandle(const QSqlDatabase &d)
{
    if (!d.isOpen() || !d.driver())
        return nullptr;
    // The variant holds the driver's own pointer type, known here only by name; libpq's PGconn is
    // a typedef of struct pg_conn, so either name is accepted. The pointer stays the driver's and
    // must not be finished by the caller.
    const QVariant handle = d.driver()->handle();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

PGconn *orv::app::idlePostgresHandle(const AdoConnection &db)
{
    PGconn *conn = postgresHandle(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQisBusy(conn) || db.suspect())
        return nullptr;
    const PGTransactionStatusType t = PQtransactionStatus(conn);
    return t == PQTRANS_IDLE || t == PQTRANS_INTRANS ? conn : nullptr;
}

namespace {

// Appends `s` to `out` as a value of COPY's text format: UTF-8, the
// backslash, tab, line feed and carriage return escaped; false when it
// holds U+0000.
bool putCopyText(std::string &out, const QString &s)
{
    // A backslash is doubled, so a text of \N arrives as \\N and is not taken for COPY's null
    // mark; an empty text gives an empty field, which is not null either. On false `out` keeps a
    // part of the value, and insertPostgres() throws it away.
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = p[i].unicode();
        if (c == 0)
            return false;
        if (c >= 0x80) {
            // The rest in UTF-8 at once, escaped byte by byte: no byte of
            // a multi-byte character is below 0x80.
            const QByteArray utf8 = QStringView(p + i, n - i).toUtf8();
            for (const char b : utf8) {
                switch (b) {
                case 0: return false;
                case '\\': out += "\\\\"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                default: out += b;
                }
            }
            return true;
        }
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += char(c);
        }
        ++i;
    }
    return true;
}

// Appends `s` in UTF-8 to `out`; false when it holds U+0000.
bool putUtf8(std::string &out, const QString &s)
{
    const std::size_t at = out.size();
    appendUtf8(out, s);
    return !std::memchr(out.data() + at, 0, out.size() - at);
}

} // namespace

// Table and column names go into the SQL as given, so they must already be quoted where they need
// it. The two-argument arg() fills both places in one pass: a %2 in the table name is not taken
// for a place.
NativeInsert::NativeInsert(AdoConnection &db, const QString &table, const QStringList &columns)
    : m_db(db), m_table(table), m_names(columns),
      m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")))),
      m_row(QLatin1Char('(') + Sql::marks(columns.size()) + QLatin1Char(')')), m_columns(int(columns.size()))
{
}

NativeInsert::~NativeInsert() { finalizeAll(); }

bool NativeInsert::available(const AdoConnection &db)
{
    return db.sqliteHandle() != nullptr || idlePostgresHandle(db) != nullptr;
}

void NativeInsert::finalizeAll()
{
    for (const auto &[rows, stmt] : m_statements)
        sqlite3_finalize(stmt);
    m_statements.clear();
}

bool NativeInsert::fail(const QString &text, sqlite3_stmt *stmt, const QString &errorNumber)
{
    m_db.Errors << m_db.linkFailureText(text, errorNumber);
    // m_lastText may be of another number of rows when a kept statement fails, so a statement at
    // hand is asked for its own text.
    DbLog::failure(text, stmt ? QString::fromUtf8(sqlite3_sql(stmt)) : m_lastText);
    return false;
}

sqlite3_stmt *NativeInsert::statement(int rows)
{
    const auto found = m_statements.find(rows);
    if (found != m_statements.end())
        return found->second;
    QString text = m_head + m_row;
    for (int i = 1; i < rows; ++i)
        text += QStringLiteral(", ") + m_row;
    m_lastText = text;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(m_handle, text.utf16(), int(text.size() * sizeof(QChar)), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(QString::fromUtf8(sqlite3_errmsg(m_handle)), nullptr);
        return nullptr;
    }
    m_statements.emplace(rows, stmt);
    return stmt;
}

bool NativeInsert::insert(const RowValues &values, qsizetype fromRow)
{
    m_db.Errors.clear();
    // Also keeps the divisions by m_columns below from zero. With 3 columns and 6 values,
    // `fromRow` 2 finds 6 <= 6: nothing to write, which is a success.
    if (m_columns == 0 || values.size() <= fromRow * m_columns)
        return true;
    return m_db.backend() == SqlDialect::Backend::Postgres ? insertPostgres(values, fromRow)
                                                           : insertSqlite(values, fromRow);
}

bool NativeInsert::insertPostgres(const RowValues &values, qsizetype fromRow)
{
    PGconn *conn = idlePostgresHandle(m_db);
    if (!conn) {
        m_db.Errors << QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return false;
    }
    m_lastText = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_table, m_names.join(QStringLiteral(", ")));
    std::string data;
    const qsizetype rows = values.size() / m_columns;
    data.reserve(std::size_t((rows - fromRow) * m_columns) * 8);
    // The whole text is built before COPY starts, so a text refused for U+0000 leaves the server
    // untouched and the link idle.
    for (qsizetype i = fromRow * m_columns; i < rows * m_columns; ++i) {
        const RowValues::Value &v = values.at(i);
        switch (v.type) {
        case RowValues::Type::Null: data += "\\N"; break;
        case RowValues::Type::Whole:
        case RowValues::Type::Real: {
            // The shortest text that reads back as the same number.
            char number[32];
            // The 32 bytes suffice: a qint64 takes at most 20 characters, a double in its shortest
            // form at most 24, as in -2.2250738585072014e-308.
            const auto written = v.type == RowValues::Type::Whole ? std::to_chars(number, number + sizeof number, v.whole)
                                                                  : std::to_chars(number, number + sizeof number, v.real);
            data.append(number, written.ptr);
            break;
        }
        case RowValues::Type::Text:
            if (!putCopyText(data, v.text)) {
                m_db.Errors << AdoConnection::nulText();
                return false;
            }
            break;
        }
        data += (i + 1) % m_columns == 0 ? '\n' : '\t';
    }
    const QByteArray statement = m_lastText.toUtf8();
    const AnswerWait answer(m_db);
    PGresult *started = PQexec(conn, statement.constData());
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    QString error = copying ? QString() : QString::fromUtf8(PQresultErrorMessage(started)).trimmed();
    QString state = copying ? QString() : QString::fromUtf8(PQresultErrorField(started, PG_DIAG_SQLSTATE));
    PQclear(started);
    if (copying) {
        // In pieces of a few megabytes, as libpq sends them.
        constexpr std::size_t kPiece = std::size_t(1) << 22;
        bool sent = true;
        // 10000000 bytes go as 4194304, 4194304 and 1611392. A piece may end inside a row, since
        // the server reads them as one stream.
        for (std::size_t at = 0; sent && at < data.size(); at += kPiece)
            sent = PQputCopyData(conn, data.data() + at, int(std::min(kPiece, data.size() - at))) == 1;
        // COPY is ended in either case, or the link would stay in copy mode. An error text makes
        // the server fail the COPY, so no row of it is kept.
        if (PQputCopyEnd(conn, sent ? nullptr : "not sent") != 1 || !sent)
            error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // Read up to the null result, without which the link would not be idle again. The first
        // error is the one reported.
        while (PGresult *r = PQgetResult(conn)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty()) {
                error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
                state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            }
            PQclear(r);
        }
    }
    if (error.isEmpty())
        return true;
    return fail(error, nullptr, state);
}

bool NativeInsert::insertSqlite(const RowValues &values, qsizetype fromRow)
{
    sqlite3 *handle = m_db.sqliteHandle();
    if (!handle) {
        m_db.Errors << QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return false;
    }
    if (handle != m_handle) {
        // Another connection under the same name: its statements are of
        // the old one.
        finalizeAll();
        m_handle = handle;
    }
    const qsizetype rows = values.size() / m_columns;
    for (qsizetype done = fromRow; done < rows;) {
        // Halving keeps the group sizes to 64, 32, 16, 8, 4, 2 and 1, so at most seven statements
        // are kept. 100 rows go as 64, 32 and 4. Each group is a statement of its own: outside a
        // transaction, the groups before a failing one stay written.
        int n = kInsertRows;
        while (n > rows - done)
            n /= 2;
        sqlite3_stmt *stmt = statement(n);
        if (!stmt)
            return false;
        // Room for every text so that none moves once bound.
        std::size_t room = 0;
        const qsizetype first = done * m_columns;
        const qsizetype end = (done + n) * m_columns;
        // A UTF-16 unit takes at most 3 bytes in UTF-8; a surrogate pair takes 4 for its two
        // units.
        for (qsizetype i = first; i < end; ++i)
            if (values.at(i).type == RowValues::Type::Text)
                room += std::size_t(values.at(i).text.size()) * 3;
        m_utf8.clear();
        m_utf8.reserve(room);
        int rc = SQLITE_OK;
        for (qsizetype i = first; i < end && rc == SQLITE_OK; ++i) {
            const RowValues::Value &v = values.at(i);
            const int pos = int(i - first) + 1;
            switch (v.type) {
            case RowValues::Type::Null: rc = sqlite3_bind_null(stmt, pos); break;
            case RowValues::Type::Whole:
                rc = v.whole == qint64(int(v.whole)) ? sqlite3_bind_int(stmt, pos, int(v.whole))
                                                     : sqlite3_bind_int64(stmt, pos, v.whole);
                break;
            case RowValues::Type::Real: rc = sqlite3_bind_double(stmt, pos, v.real); break;
            case RowValues::Type::Text: {
                const std::size_t at = m_utf8.size();
                if (!putUtf8(m_utf8, v.text)) {
                    // Refused before it runs, as the connection refuses it.
                    sqlite3_clear_bindings(stmt);
                    m_db.Errors << AdoConnection::nulText();
                    return false;
                }
                // SQLITE_STATIC makes SQLite keep the pointer without copying, so m_utf8 must not
                // move or change until the bindings are cleared.
                rc = sqlite3_bind_text(stmt, pos, m_utf8.data() + at, int(m_utf8.size() - at), SQLITE_STATIC);
                break;
            }
            }
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        const bool written = rc == SQLITE_DONE;
        const QString error = written ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
        const QString code = written ? QString() : QString::number(sqlite3_extended_errcode(handle));
        // The statement is kept for the next group of this size, so it is made ready again and
        // lets go of its pointers into m_utf8.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!written)
            return fail(error, stmt, code);
        done += n;
    }
    return true;
}
