#include "app/db/adoconnection.h"

#include "app/db/answerwait.h"
#include "app/db/connectattempt.h"
#include "app/db/dblog.h"
#include "app/db/idlelinks.h"
#include "app/db/nativeinsert.h"
#include "app/db/statementcache.h"
#include "app/db/workthread.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>
#include <sys/socket.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>

using namespace orv::app;

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("orv_conn_%1").arg(counter.fetchAndAddRelaxed(1));
}
// The statements DirectQuery keeps prepared on the SQLite handle.
constexpr std::size_t kMaxNativeStatements = 64;
// The links made or adopted so far, by every connection of the process.
std::atomic<quint64> g_links{0};

// The windows show that a connect to the server waits while one lives (by
// the windows' thread, also for a connect of a job of WorkThread).
class WaitShown
{
public:
    explicit WaitShown(const QString &where) : m_shown(!where.isEmpty())
    {
        if (m_shown && ConnectAttempt::hooks().waiting)
            WorkThread::onCaller([&where] { ConnectAttempt::hooks().waiting(where); });
    }
    ~WaitShown()
    {
        if (m_shown && ConnectAttempt::hooks().done)
            WorkThread::onCaller([] { ConnectAttempt::hooks().done(); });
    }
    WaitShown(const WaitShown &) = delete;
    WaitShown &operator=(const WaitShown &) = delete;

private:
    bool m_shown;
};

// PostgreSQL refuses a text holding U+0000 and SQLite would keep it: such a
// value is refused before it reaches either.
bool holdsNul(const QVariantList &args)
{
    return std::any_of(args.begin(), args.end(), [](const QVariant &v) {
        return v.typeId() == QMetaType::QString && v.toString().contains(QChar(0));
    });
}

// Whether `text` only reads, so that running it once more changes nothing.
bool onlyReads(const QString &text)
{
    return QStringView(text).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}
} // namespace

QString AdoConnection::nulText() { return QStringLiteral("NUL 문자(\\0)가 들어 있는 값은 쓸 수 없습니다."); }

QString AdoConnection::unreachableText(const ConnectionSettings &tried)
{
    return ConnectAttempt::unreachableText(tried);
}

bool AdoConnection::isUnreachableText(const QString &text) { return ConnectAttempt::isUnreachableText(text); }

QString AdoConnection::loginRefusedText(const QString &id) { return ConnectAttempt::loginRefusedText(id); }

QString AdoConnection::inUseText()
{
    return QStringLiteral("다른 곳에서 같은 자료를 저장하고 있어 이 작업을 하지 못하였습니다. 잠시 후 다시 하십시오.");
}

bool AdoConnection::tellsItAll(const QString &text)
{
    return isUnreachableText(text) || text == unsureCommitText() || text == inUseText();
}

QString AdoConnection::unsureCommitText()
{
    return QStringLiteral("저장을 마치는 순간 데이터베이스 서버와의 연결이 끊어졌습니다. 저장되었을 수도 있고 "
                          "저장되지 않았을 수도 있습니다.\n\n다시 하기 전에 저장되었는지 확인하십시오 (챠트나 "
                          "목록을 다시 열어 보십시오). 저장되지 않았으면 다시 하십시오.");
}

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

AdoConnection::AdoConnection() : m_name(nextConnectionName()), m_cache(std::make_unique<StatementCache>())
{
    IdleLinks::addLive(this);
}

AdoConnection::~AdoConnection()
{
    IdleLinks::removeLive(this);
    Disconnect();
    // The links first: the driver frees no statement of a closed one.
    for (Retired &r : m_retired)
        IdleLinks::closeConnection(r.name);
    m_retired.clear();
}

QString AdoConnection::errorText(const QSqlError &e) const
{
    const QString db = withoutStatement(e.databaseText().trimmed());
    const QString drv = e.driverText().trimmed();
    if (!db.isEmpty())
        return db;
    if (!drv.isEmpty())
        return drv;
    // The driver says nothing when it has no connection left to ask.
    return e.text().trimmed().isEmpty() ? unreachableText(m_settings) : e.text();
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
    const QString said = errorText(e);
    const QString text = SqlDialect::isLockWait(m_backend, e.nativeErrorCode()) ? inUseText() : said;
    if (Errors.isEmpty()) {
        m_numberedText = text;
        m_number = e.nativeErrorCode();
    }
    Errors << text;
    DbLog::failure(said, m_statement);
}

QString AdoConnection::FirstErrorNumber() const
{
    return !Errors.isEmpty() && Errors.first() == m_numberedText ? m_number : QString();
}

QSqlDatabase AdoConnection::database() const { return QSqlDatabase::database(m_name, false); }

QStringList AdoConnection::tables()
{
    const AnswerWait answer(*this);
    return database().tables(QSql::Tables);
}

QSqlRecord AdoConnection::record(const QString &table)
{
    const AnswerWait answer(*this);
    return database().record(table);
}

bool AdoConnection::Open(const ConnectionSettings &s, int connectTimeoutSec)
{
    Errors.clear();
    if (m_open)
        Close();
    m_dropped = false;
    m_connectTimeout = connectTimeoutSec;
    m_reconnectTarget = s;
    if (m_physical && s == m_settings && database().isOpen() && !IsLost()) {
        m_open = true;
        return true;
    }
    Disconnect();

    m_settings = s;
    m_backend = SqlDialect::backendFor(s.server);
    if (m_backend != SqlDialect::Backend::Postgres)
        return connectAfresh(s, QDeadlineTimer(QDeadlineTimer::Forever), false);
    if (ConnectAttempt::paused(s.server)) {
        Errors << unreachableText(s);
        return false;
    }
    m_answerSec = ConnectAttempt::answerTimeoutSec();
    m_shortAnswerSec = ConnectAttempt::timeoutSec(m_connectTimeout);
    // The checks of kept links and the connect wait one connect's wait
    // together: a connect after a check given up is tried in what is left
    // (a path that dropped the kept links may still take new ones), and its
    // failure counts no second stall.
    const QDeadlineTimer deadline(qint64(m_shortAnswerSec) * 1000);
    closeHungUpLinks();
    if (IdleLinks::Adopted idle = IdleLinks::adopt(s, deadline); !idle.name.isEmpty()) {
        // Nothing of its last user's session is left (IdleLinks::park);
        // its statements come with it.
        m_name = idle.name;
        m_cache = std::move(idle.statements);
        m_unchecked = idle.unchecked;
        m_physical = true;
        m_open = true;
        m_commandTimeout = 0;
        m_provenIn = ConnectAttempt::giveUps();
        m_link = ++g_links;
        return true;
    }
    return connectAfresh(s, deadline, ConnectAttempt::paused(s.server));
}

bool AdoConnection::connectAfresh(const ConnectionSettings &s, const QDeadlineTimer &deadline, bool awayNoted)
{
    int timeout = ConnectAttempt::timeoutSec(m_connectTimeout);
    if (!deadline.isForever()) {
        // In whole seconds, as libpq counts them.
        timeout = int(std::min<qint64>(timeout, (deadline.remainingTime() + 999) / 1000));
        if (timeout < ConnectAttempt::kShortestTimeoutSec) {
            // The kept links' checks took the wait: nothing answered in it.
            Errors << unreachableText(s);
            DbLog::failure(Errors.constFirst(), QStringLiteral("connect %1 / %2").arg(s.server.trimmed(), s.dbName.trimmed()));
            return false;
        }
    }
    const WaitShown shown(m_backend == SqlDialect::Backend::Postgres ? ConnectAttempt::place(s) : QString());
    QElapsedTimer clock;
    clock.start();
    QString driverText;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(SqlDialect::driverName(m_backend), m_name);
        QString err;
        if (!SqlDialect::configure(db, s.server.trimmed(), s.dbName.trimmed(), s.id.trimmed(), s.password.trimmed(),
                                   timeout, &err)) {
            Errors << err;
        } else if (!db.open()) {
            driverText = errorText(db.lastError());
            // libpq counts its time-out in whole seconds.
            const bool timedOut = clock.elapsed() >= (timeout - 1) * 1000;
            const ConnectAttempt::Failure told = ConnectAttempt::describe(s, timeout, driverText, timedOut);
            Errors << told.text;
            if (told.away && !awayNoted)
                ConnectAttempt::noteAway(s.server, timedOut);
        } else {
            m_provenIn = ConnectAttempt::giveUps();
            {
                const AnswerWait answer(*this);
                SqlDialect::afterConnect(db);
            }
            // Qt's SQLite driver runs on the system's SQLite library, the
            // one this program links: its handle serves DirectQuery.
            const QVariant handle = db.driver()->handle();
            if (m_backend == SqlDialect::Backend::Sqlite && handle.isValid()
                && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                m_sqlite = *static_cast<sqlite3 *const *>(handle.constData());
            m_physical = true;
            m_open = true;
            m_commandTimeout = 0;
            m_link = ++g_links;
            ConnectAttempt::noteReached(s.server);
        }
    }
    if (!m_physical) {
        QSqlDatabase::removeDatabase(m_name);
        DbLog::failure(driverText.isEmpty() ? Errors.value(0) : driverText,
                       QStringLiteral("connect %1 / %2").arg(s.server.trimmed(), s.dbName.trimmed()));
        return false;
    }
    return true;
}

void AdoConnection::closeIdle()
{
    IdleLinks::closeAll();
}

void AdoConnection::Close()
{
    if (m_inTransaction)
        RollbackTrans();
    m_open = false;
    m_dropped = false;
}

void AdoConnection::retire(std::unique_ptr<StatementCache> statements)
{
    std::size_t inUse = 0;
    std::vector<std::unique_ptr<QSqlQuery>> all = statements->takeAll(&inUse);
    Retired r{m_name, std::move(m_extra), {}};
    m_extra.clear();
    for (std::size_t i = 0; i < all.size(); ++i)
        (i < inUse ? r.queries : r.idle).push_back(std::move(all[i]));
    m_retired.push_back(std::move(r));
}

void AdoConnection::finalizeNative()
{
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
    if (it == m_native.end() && m_native.size() < kMaxNativeStatements) {
        m_native.emplace(text, stmt);
        return stmt;
    }
    *owned = true;
    return stmt;
}

void AdoConnection::noteNative()
{
    const QString said = QString::fromUtf8(sqlite3_errmsg(m_sqlite));
    const QString number = QString::number(sqlite3_extended_errcode(m_sqlite));
    const QString text = SqlDialect::isLockWait(m_backend, number) ? inUseText() : said;
    if (Errors.isEmpty()) {
        m_numberedText = text;
        m_number = number;
    }
    Errors << text;
    DbLog::failure(said, m_statement);
}

bool AdoConnection::linkDown()
{
    // A failed statement may mean the server went away (a restart, a
    // dropped network). Inside a transaction the server refuses everything
    // after a failure anyway, so only the driver's own state tells there.
    if (m_lost)
        return true;
    if (!m_physical || !database().isOpen())
        m_lost = true;
    else if (PGconn *pg = postgresHandle(*this); pg && PQstatus(pg) == CONNECTION_BAD)
        m_lost = true;
    else if (!m_inTransaction) {
        const AnswerWait answer(*this);
        QSqlQuery probe(database());
        m_lost = !probe.exec(QStringLiteral("SELECT 1"));
    }
    return m_lost;
}

void AdoConnection::closeHungUpLinks()
{
    IdleLinks::closeHungUp();
    // The next use of each connects afresh; record sets keep their rows.
    for (AdoConnection *c : IdleLinks::live()) {
        if (c->m_physical && !c->m_inTransaction && !c->m_lost && IdleLinks::hungUp(c->m_name)) {
            c->m_lost = true;
            c->dropLink();
        }
    }
}

bool AdoConnection::suspect() const
{
    return m_physical && m_backend == SqlDialect::Backend::Postgres
           && ConnectAttempt::givenUpSince(m_settings.server, m_provenIn);
}

void AdoConnection::noteProven() { m_provenIn = ConnectAttempt::giveUps(); }

LinkWatch *AdoConnection::linkWatch(PGconn *conn)
{
    if (!m_watch || !m_watch->watches(conn))
        m_watch = std::make_unique<LinkWatch>(conn);
    return m_watch.get();
}

void AdoConnection::abandonLink()
{
    // Nothing waits on it any more, the driver's own statements as it
    // closes included (Qt frees the prepared statements one by one).
    if (PGconn *pg = postgresHandle(*this); pg && PQsocket(pg) >= 0)
        ::shutdown(PQsocket(pg), SHUT_RDWR);
    m_lost = true;
}

void AdoConnection::dropLink()
{
    // The watchdog's descriptor would keep the socket open.
    m_watch.reset();
    database().close();
}

bool AdoConnection::reconnect()
{
    m_lost = true;
    IdleLinks::noteDropped();
    const ConnectionSettings s = m_reconnectTarget;
    const bool ok = Open(s, m_connectTimeout);
    m_dropped = !ok;
    return ok;
}

void AdoConnection::Disconnect()
{
    const bool held = !m_extra.empty() || m_cache->anyInUse();
    if (!m_inTransaction && !IdleLinks::ended() && suspect())
        abandonLink();
    const bool lost = m_lost;
    const bool reusable = m_physical && !lost && !held && m_backend == SqlDialect::Backend::Postgres
                          && database().isOpen();
    const bool changed = m_sessionChanged || m_commandTimeout != 0;
    if (m_inTransaction) {
        const AnswerWait answer(*this);
        database().rollback();
    }
    m_inTransaction = false;
    finalizeNative();
    m_lost = false;
    m_open = false;
    m_unchecked = false;
    m_sessionChanged = false;
    m_sqlite = nullptr;
    m_link = 0;
    m_watch.reset();
    std::unique_ptr<StatementCache> kept = std::exchange(m_cache, std::make_unique<StatementCache>());
    if (m_physical) {
        if (reusable && IdleLinks::park(m_name, m_settings, changed, kept)) {
            m_name = nextConnectionName();
        } else if (held) {
            // The record sets keep the rows they fetched; a dropped link's
            // socket is closed now, not when the last of them is.
            if (lost)
                database().close();
            retire(std::move(kept));
            m_name = nextConnectionName();
        } else
            IdleLinks::closeConnection(m_name, std::move(kept));
        m_physical = false;
    }
}

bool AdoConnection::BeginTrans()
{
    Errors.clear();
    if (!openForUse() || m_inTransaction) {
        if (!m_dropped)
            Errors << QStringLiteral("트랜잭션을 시작할 수 없습니다.");
        return false;
    }
    if (!begin()) {
        // Nothing of the transaction has run yet: on a dropped link it
        // begins on a fresh one.
        if (!linkDown() || !reconnect())
            return false;
        Errors.clear();
        if (!begin()) {
            if (linkDown())
                Errors = QStringList{unreachableText(m_reconnectTarget)};
            return false;
        }
    }
    m_inTransaction = true;
    m_unchecked = false;
    return true;
}

bool AdoConnection::begin()
{
    const AnswerWait answer(*this);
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
        return true;
    }
    m_statement = QStringLiteral("BEGIN");
    if (!db.transaction()) {
        note(db.lastError());
        return false;
    }
    return true;
}

bool AdoConnection::CommitTrans()
{
    if (!m_inTransaction)
        return false;
    QSqlDatabase db = database();
    m_inTransaction = false;
    m_commitUnsure = false;
    Errors.clear();
    m_statement = QStringLiteral("COMMIT");
    bool committed = false;
    {
        const AnswerWait answer(*this);
        committed = db.commit();
        if (!committed) {
            note(db.lastError());
            // The SQLite driver's failed COMMIT carries no number (a full
            // disk comes there): the handle has it.
            if (m_sqlite && m_number.isEmpty() && sqlite3_extended_errcode(m_sqlite) != SQLITE_OK)
                m_number = QString::number(sqlite3_extended_errcode(m_sqlite));
            db.rollback();
        }
    }
    if (!committed) {
        // The server may have stored the transaction before the link went.
        m_commitUnsure = linkDown();
        if (m_commitUnsure)
            Errors = QStringList{unsureCommitText()};
        return false;
    }
    return true;
}

bool AdoConnection::RollbackTrans()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    const AnswerWait answer(*this);
    return database().rollback();
}

void AdoConnection::setCommandTimeout(int seconds)
{
    if (seconds == m_commandTimeout || !m_open)
        return;
    if (const QString text = SqlDialect::commandTimeoutSql(m_backend); !text.isEmpty())
        release(run(Sql(text, {QString::number(std::max(0, seconds) * 1000)})));
    m_commandTimeout = seconds;
}

bool AdoConnection::execBound(QSqlQuery *q, const QVariantList &args)
{
    for (qsizetype i = 0; i < args.size(); ++i)
        q->bindValue(static_cast<int>(i), args.at(i));
    return q->exec();
}

QSqlQuery *AdoConnection::acquire(const QString &text, bool *kept)
{
    *kept = false;
    if (QSqlQuery *q = m_cache->take(text)) {
        *kept = true;
        return q;
    }
    auto q = std::make_unique<QSqlQuery>(database());
    q->setForwardOnly(SqlDialect::streamsRows(m_backend));
    if (!q->prepare(SqlDialect::expandCaseBlind(m_backend, text))) {
        note(q->lastError());
        return nullptr;
    }
    QSqlQuery *prepared = q.get();
    if (!m_cache->keep(text, q))
        m_extra.push_back(std::move(q));
    return prepared;
}

void AdoConnection::release(QSqlQuery *q)
{
    if (!q || m_cache->giveBack(q))
        return;
    for (auto it = m_extra.begin(); it != m_extra.end(); ++it) {
        if (it->get() == q) {
            m_extra.erase(it);
            return;
        }
    }
    for (auto r = m_retired.begin(); r != m_retired.end(); ++r) {
        auto it = std::find_if(r->queries.begin(), r->queries.end(), [q](const auto &held) { return held.get() == q; });
        if (it == r->queries.end())
            continue;
        r->queries.erase(it);
        if (r->queries.empty()) {
            // The link first: the driver frees no statement of a closed one.
            IdleLinks::closeConnection(r->name);
            m_retired.erase(r);
        }
        return;
    }
}

bool AdoConnection::openForUse()
{
    // A link the driver already knows dead, or a suspect one, is connected
    // afresh before use.
    if (m_open && !m_lost && !m_inTransaction) {
        if (PGconn *pg = postgresHandle(*this); pg && PQstatus(pg) == CONNECTION_BAD)
            m_lost = true;
        else if (m_provenIn < ConnectAttempt::giveUps() && suspect())
            abandonLink();
    }
    if (m_open && m_lost && !m_inTransaction)
        reconnect();
    else if (!m_open && m_reopen)
        m_reopen();
    else if (!m_open && m_dropped)
        reconnect();
    return m_open;
}

QSqlQuery *AdoConnection::run(const Sql &s)
{
    // What an earlier statement met is over: its refusal was told.
    Errors.clear();
    // A link taken from the idle pool unchecked is asked after before a
    // statement that does more than read: such a statement that met a
    // dead link could not be run again.
    if (std::exchange(m_unchecked, false) && m_open && !m_inTransaction && !onlyReads(s.text) && linkDown())
        reconnect();
    QSqlQuery *q = runOnce(s);
    if (q || !m_open || !linkDown())
        return q;
    // The server dropped the link; the driver's text is in the log. A
    // statement runs once more on a fresh link when it surely did nothing:
    // a read, or one the server refused by ending the session.
    if (!m_inTransaction) {
        const bool didNothing = onlyReads(s.text) || SqlDialect::sessionEndedByServer(m_backend, FirstErrorNumber());
        if (!reconnect())
            return nullptr;
        if (didNothing) {
            Errors.clear();
            q = runOnce(s);
            if (q || !linkDown())
                return q;
        }
    }
    Errors = QStringList{unreachableText(m_reconnectTarget)};
    return nullptr;
}

QSqlQuery *AdoConnection::runOnce(const Sql &s)
{
    openForUse();
    m_statement = s.text;
    if (!m_open) {
        // A fresh connect that failed just now told why.
        if (!m_dropped)
            Errors << QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return nullptr;
    }
    if (holdsNul(s.args)) {
        Errors << nulText();
        return nullptr;
    }
    const AnswerWait answer(*this);
    m_sessionChanged = m_sessionChanged || IdleLinks::changesSession(s.text);
    QSqlQuery *q = nullptr;
    bool ok = false;
    if (s.args.isEmpty()) {
        m_extra.push_back(std::make_unique<QSqlQuery>(database()));
        q = m_extra.back().get();
        q->setForwardOnly(SqlDialect::streamsRows(m_backend));
        ok = q->exec(SqlDialect::expandCaseBlind(m_backend, s.text));
    } else {
        bool kept = false;
        q = acquire(s.text, &kept);
        if (!q)
            return nullptr;
        ok = execBound(q, s.args);
        if (!ok && kept && !m_inTransaction
            && SqlDialect::keptPlanOutdated(m_backend, q->lastError().nativeErrorCode())) {
            // Prepared before the tables it reads changed their columns:
            // it is prepared afresh, and runs once more.
            release(q);
            m_cache->drop(s.text);
            q = acquire(s.text, &kept);
            if (!q)
                return nullptr;
            ok = execBound(q, s.args);
        }
    }
    if (!ok) {
        note(q->lastError());
        release(q);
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

int AdoConnection::answerBoundSec() const
{
    // The server's own time-out ends such a statement with its answer.
    constexpr int kServerTellsSec = 5;
    return m_commandTimeout > 0 ? std::max(m_answerSec, m_commandTimeout + kServerTellsSec) : m_answerSec;
}

QString AdoConnection::linkFailureText(const QString &text, const QString &errorNumber) const
{
    if (SqlDialect::isLockWait(m_backend, errorNumber))
        return inUseText();
    // The server's driver tells a link that is no longer whole as closed.
    const bool gone = m_backend == SqlDialect::Backend::Postgres && m_physical && !database().isOpen();
    return gone ? unreachableText(m_reconnectTarget) : text;
}
