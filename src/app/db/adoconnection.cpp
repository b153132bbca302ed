#include "app/db/adoconnection.h"

#include "app/db/dblog.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>

using namespace orv::app;

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("orv_conn_%1").arg(counter.fetchAndAddRelaxed(1));
}
constexpr int kMaxCachedStatements = 64;

// Idle connections to the shared server, kept per thread for the next
// connection with the same settings: on the server each new connection starts
// a process of its own, which costs far more than a query, and the program's
// short-lived engines would otherwise pay it every time. A connection is parked
// only with its session reset (no transaction, locks, temporary tables or
// settings of its last user).
struct IdleConnection {
    QString name;
    ConnectionSettings settings;
};
constexpr qsizetype kMaxIdleConnections = 8;

void closeConnection(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct IdlePool {
    QList<IdleConnection> idle;
    ~IdlePool()
    {
        for (const IdleConnection &c : std::as_const(idle))
            closeConnection(c.name);
        gone = true;
    }
    // Set when the thread's pool was destroyed: connections closed later
    // (the program-wide engine's, at exit) are closed, not parked.
    static thread_local bool gone;
};
thread_local bool IdlePool::gone = false;

IdlePool &idlePool()
{
    thread_local IdlePool pool;
    return pool;
}

// Resets the session of the open connection `name` and keeps it; false when
// it cannot be reset (the caller closes it).
bool park(const QString &name, const ConnectionSettings &settings)
{
    if (IdlePool::gone)
        return false;
    {
        QSqlQuery reset(QSqlDatabase::database(name, false));
        if (!reset.exec(QStringLiteral("DISCARD ALL")))
            return false;
    }
    QList<IdleConnection> &idle = idlePool().idle;
    idle.append({name, settings});
    if (idle.size() > kMaxIdleConnections)
        closeConnection(idle.takeFirst().name);
    return true;
}

// The name of a live idle connection with `settings`, taken out of the pool;
// empty when there is none. Connections found dead (the server restarted, the
// database was dropped) are closed on the way.
QString adopt(const ConnectionSettings &settings)
{
    if (IdlePool::gone)
        return {};
    QList<IdleConnection> &idle = idlePool().idle;
    for (qsizetype i = idle.size() - 1; i >= 0; --i) {
        if (!(idle.at(i).settings == settings))
            continue;
        const QString name = idle.takeAt(i).name;
        bool alive = false;
        {
            QSqlQuery probe(QSqlDatabase::database(name, false));
            alive = probe.exec(QStringLiteral("SELECT 1"));
        }
        if (alive)
            return name;
        closeConnection(name);
    }
    return {};
}

// PostgreSQL refuses a text holding U+0000 and SQLite would keep it: such a
// value is refused before it reaches either.
bool holdsNul(const QVariantList &args)
{
    return std::any_of(args.begin(), args.end(), [](const QVariant &v) {
        return v.typeId() == QMetaType::QString && v.toString().contains(QChar(0));
    });
}
} // namespace

QString AdoConnection::nulText() { return QStringLiteral("NUL 문자(\\0)가 들어 있는 값은 쓸 수 없습니다."); }

Sql Sql::insert(const QString &table, const QStringList &columns, QVariantList values)
{
    return Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), marks(columns.size())),
               std::move(values));
}

QString Sql::marks(qsizetype count)
{
    QString text;
    text.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return text;
}

Sql &Sql::andIn(QLatin1String column, const QVariantList &values)
{
    if (values.isEmpty()) {
        text += QStringLiteral(" AND 1 = 0");
        return *this;
    }
    text += QStringLiteral(" AND %1 IN (%2)").arg(column, marks(values.size()));
    args += values;
    return *this;
}

AdoConnection::AdoConnection() : m_name(nextConnectionName()) {}

AdoConnection::~AdoConnection() { Disconnect(); }

QString AdoConnection::errorText(const QSqlError &e)
{
    const QString db = withoutStatement(e.databaseText().trimmed());
    const QString drv = e.driverText().trimmed();
    if (!db.isEmpty())
        return db;
    return drv.isEmpty() ? e.text() : drv;
}

QString AdoConnection::withoutStatement(const QString &text)
{
    // The server quotes the statement where it stopped reading it:
    // "LINE 1: SELECT ..." and a line with a caret under the place.
    QStringList kept;
    bool caretNext = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (caretNext && line.trimmed() == QLatin1String("^")) {
            caretNext = false;
            continue;
        }
        caretNext = false;
        if (line.startsWith(QLatin1String("LINE ")) && line.indexOf(QLatin1Char(':')) > 5) {
            caretNext = true;
            continue;
        }
        kept << line;
    }
    return kept.join(QLatin1Char('\n')).trimmed();
}

void AdoConnection::note(const QSqlError &e)
{
    const QString text = errorText(e);
    if (Errors.isEmpty()) {
        m_numberedText = text;
        m_number = e.nativeErrorCode();
    }
    Errors << text;
    DbLog::failure(text, m_statement);
}

QString AdoConnection::FirstErrorNumber() const
{
    return !Errors.isEmpty() && Errors.first() == m_numberedText ? m_number : QString();
}

QSqlDatabase AdoConnection::database() const { return QSqlDatabase::database(m_name, false); }

bool AdoConnection::Open(const ConnectionSettings &s, int connectTimeoutSec)
{
    Errors.clear();
    if (m_open)
        Close();
    if (m_physical && s == m_settings && database().isOpen() && !m_lost) {
        m_open = true;
        return true;
    }
    Disconnect();

    m_settings = s;
    m_backend = SqlDialect::backendFor(s.server);
    if (m_backend == SqlDialect::Backend::Postgres) {
        if (const QString idle = adopt(s); !idle.isEmpty()) {
            m_name = idle;
            QSqlDatabase db = database();
            SqlDialect::afterConnect(db);
            m_physical = true;
            m_open = true;
            m_commandTimeout = 0;
            return true;
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(SqlDialect::driverName(m_backend), m_name);
        QString err;
        if (!SqlDialect::configure(db, s.server.trimmed(), s.dbName.trimmed(), s.id.trimmed(),
                                   s.password.trimmed(), connectTimeoutSec, &err)) {
            Errors << err;
        } else if (!db.open()) {
            const QString driverText = errorText(db.lastError());
            const QString missing = SqlDialect::missingDatabaseText(s.server.trimmed(), s.dbName.trimmed(), s.id.trimmed(),
                                                                   s.password.trimmed(), connectTimeoutSec, driverText);
            Errors << (missing.isEmpty() ? driverText : missing);
        } else {
            SqlDialect::afterConnect(db);
            // Qt's SQLite driver runs on the system's SQLite library, the
            // one this program links: its handle serves DirectQuery.
            const QVariant handle = db.driver()->handle();
            if (m_backend == SqlDialect::Backend::Sqlite && handle.isValid()
                && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                m_sqlite = *static_cast<sqlite3 *const *>(handle.constData());
            m_physical = true;
            m_open = true;
            m_commandTimeout = 0;
        }
    }
    if (!m_physical) {
        QSqlDatabase::removeDatabase(m_name);
        DbLog::failure(Errors.value(0), QStringLiteral("connect %1 / %2").arg(s.server.trimmed(), s.dbName.trimmed()));
        return false;
    }
    return true;
}

void AdoConnection::closeIdle()
{
    if (IdlePool::gone)
        return;
    QList<IdleConnection> &idle = idlePool().idle;
    while (!idle.isEmpty())
        closeConnection(idle.takeLast().name);
}

void AdoConnection::Close()
{
    if (m_inTransaction)
        RollbackTrans();
    m_open = false;
}

void AdoConnection::dropCache()
{
    m_cache.clear();
    m_extra.clear();
    for (auto &[text, stmt] : m_native)
        sqlite3_finalize(stmt);
    m_native.clear();
}

size_t AdoConnection::TextEnds::operator()(const QString &t) const noexcept
{
    constexpr qsizetype kEnd = 48;
    const QStringView v(t);
    return qHashMulti(0, t.size(), v.left(kEnd), v.right(kEnd));
}

sqlite3_stmt *AdoConnection::nativeStatement(const QString &text, bool *owned)
{
    *owned = false;
    auto it = m_native.find(text);
    if (it != m_native.end() && !sqlite3_stmt_busy(it->second))
        return it->second;
    const QString sql = SqlDialect::expandCaseBlind(m_backend, text);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(m_sqlite, sql.utf16(), int(sql.size() * sizeof(QChar)), &stmt, nullptr) != SQLITE_OK) {
        noteNative();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (it == m_native.end() && m_native.size() < static_cast<size_t>(kMaxCachedStatements)) {
        m_native.emplace(text, stmt);
        return stmt;
    }
    *owned = true;
    return stmt;
}

void AdoConnection::noteNative()
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_sqlite));
    if (Errors.isEmpty()) {
        m_numberedText = text;
        m_number = QString::number(sqlite3_extended_errcode(m_sqlite));
    }
    Errors << text;
    DbLog::failure(text, m_statement);
}

void AdoConnection::checkAlive()
{
    // A failed statement may mean the server went away (a restart, a dropped
    // network): then the kept connection is dead and the next Open must
    // connect afresh. Inside a transaction the server refuses everything
    // after a failure anyway, so the probe is left to the next Open.
    if (m_inTransaction)
        return;
    QSqlQuery probe(database());
    if (!probe.exec(QStringLiteral("SELECT 1")))
        m_lost = true;
}

void AdoConnection::Disconnect()
{
    const bool reusable = m_physical && !m_lost && m_backend == SqlDialect::Backend::Postgres && database().isOpen();
    if (m_inTransaction)
        database().rollback();
    m_lost = false;
    m_open = false;
    m_inTransaction = false;
    dropCache();
    m_sqlite = nullptr;
    if (m_physical) {
        if (reusable && park(m_name, m_settings))
            m_name = nextConnectionName();
        else
            closeConnection(m_name);
        m_physical = false;
    }
}

bool AdoConnection::BeginTrans()
{
    Errors.clear();
    if (!openForUse() || m_inTransaction) {
        Errors << QStringLiteral("트랜잭션을 시작할 수 없습니다.");
        return false;
    }
    QSqlDatabase db = database();
    if (m_backend == SqlDialect::Backend::Sqlite) {
        // Begun as a writer: two transactions that read first and then
        // write would otherwise both hold a read lock and neither could
        // become the writer (SQLite fails one at once, without waiting).
        m_statement = QStringLiteral("BEGIN IMMEDIATE");
        QSqlQuery begin(db);
        if (!begin.exec(m_statement)) {
            note(begin.lastError());
            return false;
        }
    } else {
        m_statement = QStringLiteral("BEGIN");
        if (!db.transaction()) {
            note(db.lastError());
            return false;
        }
    }
    m_inTransaction = true;
    return true;
}

bool AdoConnection::CommitTrans()
{
    if (!m_inTransaction)
        return false;
    QSqlDatabase db = database();
    m_inTransaction = false;
    m_statement = QStringLiteral("COMMIT");
    if (!db.commit()) {
        note(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

bool AdoConnection::RollbackTrans()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    return database().rollback();
}

void AdoConnection::setCommandTimeout(int seconds)
{
    if (seconds == m_commandTimeout || !m_open)
        return;
    QSqlDatabase db = database();
    SqlDialect::setCommandTimeout(db, seconds);
    m_commandTimeout = seconds;
}

QSqlQuery *AdoConnection::acquire(const QString &text)
{
    auto it = m_cache.find(text);
    if (it != m_cache.end() && !it->second.inUse) {
        it->second.inUse = true;
        return it->second.query.get();
    }
    auto q = std::make_unique<QSqlQuery>(database());
    q->setForwardOnly(SqlDialect::streamsRows(m_backend));
    if (!q->prepare(SqlDialect::expandCaseBlind(m_backend, text))) {
        note(q->lastError());
        m_extra.push_back(std::move(q));
        return m_extra.back().get();
    }
    if (it == m_cache.end() && m_cache.size() < static_cast<size_t>(kMaxCachedStatements)) {
        Cached &c = m_cache[text];
        c.query = std::move(q);
        c.inUse = true;
        return c.query.get();
    }
    m_extra.push_back(std::move(q));
    return m_extra.back().get();
}

void AdoConnection::release(QSqlQuery *q)
{
    if (!q)
        return;
    for (auto &[text, c] : m_cache) {
        if (c.query.get() == q) {
            q->finish();
            c.inUse = false;
            return;
        }
    }
    for (auto it = m_extra.begin(); it != m_extra.end(); ++it) {
        if (it->get() == q) {
            m_extra.erase(it);
            return;
        }
    }
}

bool AdoConnection::openForUse()
{
    if (!m_open && m_reopen)
        m_reopen();
    return m_open;
}

QSqlQuery *AdoConnection::run(const Sql &s)
{
    openForUse();
    m_statement = s.text;
    if (!m_open) {
        Errors << QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return nullptr;
    }
    if (holdsNul(s.args)) {
        Errors << nulText();
        return nullptr;
    }
    QSqlQuery *q = nullptr;
    bool ok = false;
    if (s.args.isEmpty()) {
        m_extra.push_back(std::make_unique<QSqlQuery>(database()));
        q = m_extra.back().get();
        q->setForwardOnly(SqlDialect::streamsRows(m_backend));
        ok = q->exec(SqlDialect::expandCaseBlind(m_backend, s.text));
    } else {
        q = acquire(s.text);
        if (Errors.isEmpty()) {
            for (qsizetype i = 0; i < s.args.size(); ++i)
                q->bindValue(static_cast<int>(i), s.args.at(i));
            ok = q->exec();
        }
    }
    if (!ok) {
        if (Errors.isEmpty())
            note(q->lastError());
        release(q);
        checkAlive();
        return nullptr;
    }
    return q;
}

bool AdoConnection::Exec(const Sql &s) { return ExecAffected(s) >= 0; }

int AdoConnection::ExecAffected(const Sql &s)
{
    Errors.clear();
    QSqlQuery *q = run(s);
    if (!q)
        return -1;
    const int n = std::max(0, q->numRowsAffected());
    release(q);
    return n;
}
