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
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString *>(v.constData())->isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(v.constData())->isNull();
    return false;
}

// The PostgreSQL driver's result of `q`, which holds all the rows of a
// read that is not forward-only (the query's row is the result's row);
// nullptr otherwise.
const pg_result *pgResult(const QSqlQuery &q)
{
    if (q.isForwardOnly() || !q.isSelect() || !q.result())
        return nullptr;
    const QVariant handle = q.result()->handle();
    // The driver's type "PGresult*", which Qt names by its struct.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_result*") != 0 && qstrcmp(handle.typeName(), "PGresult*") != 0))
        return nullptr;
    return *static_cast<const pg_result *const *>(handle.constData());
}

// The types of the columns read from the driver's result (pg_type).
constexpr Oid kPgInt8 = 20;
constexpr Oid kPgInt2 = 21;
constexpr Oid kPgInt4 = 23;
constexpr Oid kPgText = 25;
constexpr Oid kPgFloat4 = 700;
constexpr Oid kPgFloat8 = 701;
constexpr Oid kPgBpchar = 1042;
constexpr Oid kPgVarchar = 1043;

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
                utf8Room += std::size_t(s->size()) * 3;
            } else if (t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime
                       || t == QMetaType::QUuid) {
                takenByQt = true;
            }
        }
    }
};

namespace {

// Appends `s` in UTF-8 to `out`, whose room must not run out (three bytes
// a UTF-16 unit).
void appendUtf8(std::string &out, const QString &s)
{
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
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

// Binds `v` at `pos` (from 1) as Qt's SQLite driver does: a text as the
// UTF-8 the database stores it in, from `utf8`.
int bindValue(sqlite3_stmt *stmt, int pos, const QVariant &v, std::string &utf8)
{
    if (boundAsNull(v))
        return sqlite3_bind_null(stmt, pos);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto *ba = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(stmt, pos, ba->constData(), int(ba->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, pos, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, pos, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, pos, v.toLongLong());
    case QMetaType::QString: {
        const auto *s = static_cast<const QString *>(v.constData());
        const std::size_t at = utf8.size();
        appendUtf8(utf8, *s);
        return sqlite3_bind_text(stmt, pos, utf8.data() + at, int(utf8.size() - at), SQLITE_STATIC);
    }
    default: {
        const QString s = v.toString();
        return sqlite3_bind_text16(stmt, pos, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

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
    m_args = q.args;
    if (sqlite3_bind_parameter_count(m_stmt) != m_args.size()) {
        m_db.Errors << QStringLiteral("Parameter count mismatch");
        *failed = true;
        return true;
    }
    m_utf8.clear();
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
        m_db.Errors << QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return QueryResult::Error;
    }
    const BoundValues values(q.args);
    if (values.nulText) {
        m_db.Errors << AdoConnection::nulText();
        return QueryResult::Error;
    }
    bool failed = false;
    if (!bindNative(q, values, &failed)) {
        m_query = m_db.run(q);
        if (!m_query)
            return QueryResult::Error;
        m_pg = pgResult(*m_query);
        m_onRow = m_query->next();
        return m_onRow ? QueryResult::Rows : QueryResult::NoRows;
    }
    if (!failed) {
        m_onRow = step();
        failed = !m_onRow && !m_db.Errors.isEmpty();
    }
    if (failed) {
        Close();
        return QueryResult::Error;
    }
    return m_onRow ? QueryResult::Rows : QueryResult::NoRows;
}

int DirectQuery::Exec(const Sql &q)
{
    if (Open(q) == QueryResult::Error)
        return -1;
    int changed = 0;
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
    m_pg = nullptr;
    m_onRow = false;
}

void DirectQuery::MoveNext()
{
    if (!m_onRow)
        return;
    if (m_query)
        m_onRow = m_query->next();
    else
        m_onRow = step();
}

QString DirectQuery::Text(int i) const
{
    if (!m_onRow)
        return {};
    if (pgKind(i) == PgKind::Text) {
        int length = 0;
        const char *text = pgValue(i, &length);
        return text ? QString::fromUtf8(text, length) : QString();
    }
    if (m_query) {
        const QVariant v = m_query->value(i);
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString *>(v.constData());
        return v.toString();
    }
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i)).toString();
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i));
    }
    }
}

QString TextPool::text(std::string_view bytes) { return entry(bytes).second; }

const std::pair<const std::string_view, QString> &TextPool::entry(std::string_view bytes)
{
    const auto found = m_texts.find(bytes);
    if (found != m_texts.end())
        return *found;
    const std::string_view key = m_bytes.emplace_back(bytes);
    return *m_texts.emplace(key, QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))).first;
}

QString TextPool::text(const QString &text)
{
    return *m_strings.insert(text).first;
}

QString TextPool::text(int column, std::string_view bytes)
{
    if (column < 0)
        return text(bytes);
    if (std::size_t(column) >= m_last.size())
        m_last.resize(std::size_t(column) + 1);
    auto &[lastBytes, lastText] = m_last[std::size_t(column)];
    if (lastBytes.data() && lastBytes == bytes)
        return lastText;
    const auto &[key, value] = entry(bytes);
    lastBytes = key;
    lastText = value;
    return value;
}

QString TextPool::text(int column, const QString &value)
{
    if (column < 0)
        return text(value);
    if (std::size_t(column) >= m_lastText.size())
        m_lastText.resize(std::size_t(column) + 1);
    QString &last = m_lastText[std::size_t(column)];
    if (last.isNull() || last != value)
        last = text(value);
    return last;
}

void TextPool::clear()
{
    m_last.clear();
    m_lastText.clear();
    m_texts.clear();
    m_bytes.clear();
    m_strings.clear();
}

QString DirectQuery::Text(int i, TextPool &pool) const
{
    if (m_onRow && pgKind(i) == PgKind::Text) {
        int length = 0;
        const char *text = pgValue(i, &length);
        return text ? pool.text(i, std::string_view(text, std::size_t(length))) : QString();
    }
    if (m_query && m_onRow)
        return pool.text(i, Text(i));
    if (!m_onRow || m_query || sqlite3_column_type(m_stmt, i) != SQLITE_TEXT)
        return Text(i);
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    return pool.text(i, std::string_view(text, std::size_t(sqlite3_column_bytes(m_stmt, i))));
}

DirectQuery::PgKind DirectQuery::pgKind(int i) const
{
    if (!m_pg || i < 0 || i >= PQnfields(m_pg))
        return PgKind::None;
    switch (PQftype(m_pg, i)) {
    case kPgText:
    case kPgVarchar:
    case kPgBpchar:
        return PgKind::Text;
    case kPgInt2:
    case kPgInt4:
    case kPgInt8:
        return PgKind::Whole;
    case kPgFloat4:
    case kPgFloat8:
        return PgKind::Real;
    default:
        return PgKind::None;
    }
}

const char *DirectQuery::pgValue(int i, int *length) const
{
    const int row = m_query->at();
    if (PQgetisnull(m_pg, row, i))
        return nullptr;
    *length = PQgetlength(m_pg, row, i);
    return PQgetvalue(m_pg, row, i);
}

namespace {

// The number the server wrote, a whole number when `whole`; false when
// the text is not one (it is then read through Qt).
bool pgNumber(const char *text, int length, bool whole, double *out)
{
    const char *end = text + length;
    if (whole) {
        long long n = 0;
        const auto [at, ec] = std::from_chars(text, end, n);
        *out = double(n);
        return ec == std::errc() && at == end;
    }
    const auto [at, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && at == end;
}

} // namespace

bool DirectQuery::IsNull(int i) const
{
    if (!m_onRow)
        return true;
    if (m_pg && i >= 0 && i < PQnfields(m_pg))
        return PQgetisnull(m_pg, m_query->at(), i);
    if (m_query)
        return m_query->isNull(i);
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

double DirectQuery::Num(int i) const
{
    if (!m_onRow)
        return 0;
    if (const PgKind kind = pgKind(i); kind == PgKind::Whole || kind == PgKind::Real) {
        int length = 0;
        const char *text = pgValue(i, &length);
        double d = 0;
        if (!text)
            return 0;
        if (pgNumber(text, length, kind == PgKind::Whole, &d))
            return d;
    }
    if (m_query) {
        const QVariant v = m_query->value(i);
        if (v.typeId() == QMetaType::Double)
            return *static_cast<const double *>(v.constData());
        if (v.typeId() == QMetaType::Int)
            return *static_cast<const int *>(v.constData());
        return v.toDouble();
    }
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    default:
        return Text(i).toDouble();
    }
}

int DirectQuery::Int(int i) const
{
    if (!m_onRow)
        return 0;
    bool ok = false;
    double d = 0;
    if (const PgKind kind = pgKind(i); kind == PgKind::Whole || kind == PgKind::Real) {
        int length = 0;
        const char *text = pgValue(i, &length);
        if (!text)
            return 0;
        if (pgNumber(text, length, kind == PgKind::Whole, &d))
            return static_cast<int>(std::lround(d));
    }
    if (m_query) {
        const QVariant v = m_query->value(i);
        if (v.typeId() == QMetaType::Int)
            return *static_cast<const int *>(v.constData());
        d = v.toDouble(&ok);
    } else {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            d = double(sqlite3_column_int64(m_stmt, i));
            ok = true;
            break;
        case SQLITE_FLOAT:
            d = sqlite3_column_double(m_stmt, i);
            ok = true;
            break;
        default:
            d = Text(i).toDouble(&ok);
        }
    }
    return ok ? static_cast<int>(std::lround(d)) : 0;
}
