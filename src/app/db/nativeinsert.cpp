#include "app/db/nativeinsert.h"

#include "app/db/dblog.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <cstring>

using namespace orv::app;

namespace {

// Rows of one statement at most: more save little and cost a long text to
// prepare.
constexpr int kInsertRows = 64;

// The SQLite handle under `db`; nullptr on other databases or when it is
// not open.
sqlite3 *sqliteHandleOf(const AdoConnection &db)
{
    if (db.backend() != SqlDialect::Backend::Sqlite)
        return nullptr;
    const QSqlDatabase d = db.database();
    if (!d.isOpen() || !d.driver())
        return nullptr;
    const QVariant handle = d.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Appends `s` in UTF-8 to `out`; false when it holds U+0000.
bool putUtf8(std::string &out, const QString &s)
{
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && p[i].unicode() < 0x80 && p[i].unicode() != 0)
        ++i;
    if (i == n) {
        const std::size_t at = out.size();
        out.resize(at + std::size_t(n));
        for (qsizetype k = 0; k < n; ++k)
            out[at + std::size_t(k)] = char(p[k].unicode());
        return true;
    }
    const QByteArray utf8 = s.toUtf8();
    if (std::memchr(utf8.constData(), 0, std::size_t(utf8.size())))
        return false;
    out.append(utf8.constData(), std::size_t(utf8.size()));
    return true;
}

} // namespace

NativeInsert::NativeInsert(AdoConnection &db, const QString &table, const QStringList &columns)
    : m_db(db), m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")))),
      m_row(QLatin1Char('(') + Sql::marks(columns.size()) + QLatin1Char(')')), m_columns(int(columns.size()))
{
}

NativeInsert::~NativeInsert() { finalizeAll(); }

bool NativeInsert::available(const AdoConnection &db) { return sqliteHandleOf(db) != nullptr; }

void NativeInsert::finalizeAll()
{
    for (const auto &[rows, stmt] : m_statements)
        sqlite3_finalize(stmt);
    m_statements.clear();
}

bool NativeInsert::fail(const QString &text, sqlite3_stmt *stmt)
{
    m_db.Errors << text;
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
    if (m_columns == 0)
        return true;
    sqlite3 *handle = sqliteHandleOf(m_db);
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
                rc = sqlite3_bind_text(stmt, pos, m_utf8.data() + at, int(m_utf8.size() - at), SQLITE_STATIC);
                break;
            }
            }
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        const bool written = rc == SQLITE_DONE;
        const QString error = written ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!written)
            return fail(error, stmt);
        done += n;
    }
    return true;
}
