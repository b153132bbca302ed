#include "app/db/sqldialect.h"

#include "app/base/orvpaths.h"
#include "app/db/answerwait.h"
#include "app/db/connectattempt.h"
#include "app/db/embeddeddb.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace orv::app::SqlDialect {

namespace {
// How long a statement waits for another connection's write to end.
constexpr int kSqliteBusyWaitSec = 30;
} // namespace

Backend backendFor(const QString &serverName)
{
    return serverName.trimmed().compare(localServer(), Qt::CaseInsensitive) == 0 ? Backend::Sqlite
                                                                                  : Backend::Postgres;
}

namespace {
// SQLite's result code of `errorNumber` (an extended code's low byte); -1
// when it is no number.
int sqliteCode(const QString &errorNumber)
{
    bool number = false;
    const int code = errorNumber.toInt(&number);
    return number ? code & 0xff : -1;
}
} // namespace

bool sessionEndedByServer(Backend b, const QString &errorNumber)
{
    // Operator intervention: the server ended the session (a shutdown, a
    // terminated backend), which rolls back whatever it was running.
    return b == Backend::Postgres && errorNumber.startsWith(QLatin1String("57P"));
}

bool isKeyConflict(Backend b, const QString &errorNumber)
{
    if (b == Backend::Postgres)
        return errorNumber == QLatin1String("23505");
    // SQLITE_CONSTRAINT, or its extended codes for a primary and a unique key.
    return errorNumber == QLatin1String("19") || errorNumber == QLatin1String("1555") ||
           errorNumber == QLatin1String("2067");
}

bool isLockWait(Backend b, const QString &errorNumber)
{
    if (b == Backend::Postgres)
        return errorNumber == QLatin1String("55P03");
    // SQLITE_BUSY, or one of its extended codes (the low byte is the code).
    return sqliteCode(errorNumber) == 5;
}

bool isDiskFull(Backend b, const QString &errorNumber)
{
    // disk_full; SQLITE_FULL
    return b == Backend::Postgres ? errorNumber == QLatin1String("53100") : sqliteCode(errorNumber) == 13;
}

bool isNotPermitted(Backend b, const QString &errorNumber)
{
    // insufficient_privilege; SQLITE_READONLY, SQLITE_PERM
    if (b == Backend::Postgres)
        return errorNumber == QLatin1String("42501");
    const int code = sqliteCode(errorNumber);
    return code == 8 || code == 3;
}

QString writeLockSql(Backend b, const QString &table)
{
    if (b == Backend::Postgres)
        return QStringLiteral("LOCK TABLE ") + table + QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE");
    return QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE 1 = 0");
}

QString lockingSelect(Backend b, const QString &select)
{
    return b == Backend::Postgres ? select + QStringLiteral(" FOR UPDATE") : select;
}

QStringList stampOnWriteSql(Backend b, const QString &table, const QString &stampTable)
{
    // Statements that never meet a conflict: a statement in a trigger takes
    // the conflict rule of the statement that fired it, so an INSERT OR
    // REPLACE of the stamp would leave it as it was under an INSERT OR
    // IGNORE of the table, and an INSERT OR IGNORE would fail a plain one.
    if (b == Backend::Sqlite) {
        const QString touch =
            QStringLiteral("INSERT INTO %1 (id_i, stamp_t) SELECT 1, ' ' WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE id_i = 1);"
                           " UPDATE %1 SET stamp_t = lower(hex(randomblob(16))) WHERE id_i = 1")
                .arg(stampTable);
        QStringList out;
        for (const QString &event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")})
            out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_stamp_%2 AFTER %3 ON %1 BEGIN %4; END")
                       .arg(table, event.toLower(), event, touch);
        out << QStringLiteral("INSERT OR IGNORE INTO %1 (id_i, stamp_t) VALUES (1, lower(hex(randomblob(16))))")
                   .arg(stampTable);
        return out;
    }
    // md5 of the backend's random number, the clock and the session: 32 hex
    // digits that no other write, session or database gives again.
    const QString fresh = QStringLiteral("md5(random()::text || clock_timestamp()::text || pg_backend_pid()::text)");
    const QString function = table + QStringLiteral("_stamp");
    return {QStringLiteral("DO $do$ BEGIN"
                           " IF to_regproc('%1') IS NULL THEN"
                           " CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $fn$ BEGIN"
                           " INSERT INTO %2 (id_i, stamp_t) VALUES (1, %3)"
                           " ON CONFLICT (id_i) DO UPDATE SET stamp_t = EXCLUDED.stamp_t;"
                           " RETURN NULL; END $fn$;"
                           " END IF;"
                           " IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = '%1' AND tgrelid = '%4'::regclass) THEN"
                           " CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %4"
                           " FOR EACH STATEMENT EXECUTE FUNCTION %1();"
                           " END IF;"
                           " END $do$")
                .arg(function, stampTable, fresh, table),
            QStringLiteral("INSERT INTO %1 (id_i, stamp_t) VALUES (1, %2) ON CONFLICT (id_i) DO NOTHING").arg(stampTable, fresh)};
}

QList<CatalogueRead> catalogueReads(Backend b)
{
    if (b == Backend::Sqlite) {
        const QString kind = QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?");
        return {{&Catalogue::tables, kind, {QStringLiteral("table")}},
                {&Catalogue::indexes, kind, {QStringLiteral("index")}},
                {&Catalogue::triggers, kind, {QStringLiteral("trigger")}},
                {&Catalogue::columns,
                 QStringLiteral("SELECT m.name || '.' || p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p"
                                " WHERE m.type = ?"),
                 {QStringLiteral("table")}}};
    }
    // The relations of the kinds given (pg_class.relkind).
    const auto relations = [](QSet<QString> Catalogue::*into, const QStringList &kinds) {
        QStringList marks;
        QVariantList args;
        for (const QString &k : kinds) {
            marks << QStringLiteral("?");
            args << k;
        }
        return CatalogueRead{into,
                             QStringLiteral("SELECT c.relname FROM pg_class AS c JOIN pg_namespace AS n ON n.oid = c.relnamespace"
                                            " WHERE n.nspname = current_schema() AND c.relkind::text IN (%1)")
                                 .arg(marks.join(QStringLiteral(", "))),
                             args};
    };
    return {relations(&Catalogue::tables, {QStringLiteral("r"), QStringLiteral("p")}),
            relations(&Catalogue::indexes, {QStringLiteral("i"), QStringLiteral("I")}),
            relations(&Catalogue::sequences, {QStringLiteral("S")}),
            {&Catalogue::triggers,
             QStringLiteral("SELECT t.tgname FROM pg_trigger AS t JOIN pg_class AS c ON c.oid = t.tgrelid"
                            " JOIN pg_namespace AS n ON n.oid = c.relnamespace"
                            " WHERE n.nspname = current_schema() AND NOT t.tgisinternal"),
             {}},
            {&Catalogue::routines,
             QStringLiteral("SELECT p.proname FROM pg_proc AS p JOIN pg_namespace AS n ON n.oid = p.pronamespace"
                            " WHERE n.nspname = current_schema()"),
             {}},
            {&Catalogue::columns,
             QStringLiteral("SELECT table_name || '.' || column_name FROM information_schema.columns"
                            " WHERE table_schema = current_schema()"),
             {}}};
}

bool serialColumnReady(Backend b, const Catalogue &c, const QString &table, const QString &column)
{
    const QString name = (table + QLatin1Char('_') + column).toLower();
    const bool common = c.columns.contains((table + QLatin1Char('.') + column).toLower())
                        && c.triggers.contains(name + QStringLiteral("_serial"));
    if (b == Backend::Sqlite)
        return common && c.tables.contains(QStringLiteral("rowserial"));
    return common && c.sequences.contains(name + QStringLiteral("_seq"))
           && c.routines.contains(name + QStringLiteral("_serial"));
}

bool stampOnWriteReady(Backend b, const Catalogue &c, const QString &table)
{
    const QString name = table.toLower() + QStringLiteral("_stamp");
    if (b == Backend::Postgres)
        return c.triggers.contains(name) && c.routines.contains(name);
    for (const char *event : {"_insert", "_update", "_delete"})
        if (!c.triggers.contains(name + QLatin1String(event)))
            return false;
    return true;
}

QString schemaLockFile(Backend b, const QString &dbName)
{
    return b == Backend::Sqlite ? sqliteFile(dbName) + QStringLiteral("-schema") : QString();
}

QString schemaLockSql(bool atOnce)
{
    return atOnce ? QStringLiteral("SELECT pg_try_advisory_lock(?)") : QStringLiteral("SELECT pg_advisory_lock(?)");
}

QString schemaUnlockSql() { return QStringLiteral("SELECT pg_advisory_unlock(?)"); }

qint64 schemaLockKey()
{
    // "ORVSCHEM" in ASCII: a key no other lock of the database uses.
    return 0x4f5256534348454dLL;
}

QStringList schemaSessionSql(Backend b)
{
    if (b != Backend::Postgres)
        return {};
    return {QStringLiteral("SET lock_timeout = 0"), QStringLiteral("SET tcp_keepalives_idle = 60"),
            QStringLiteral("SET tcp_keepalives_interval = 10"), QStringLiteral("SET tcp_keepalives_count = 6")};
}

QStringList schemaSessionEndSql(Backend b)
{
    if (b != Backend::Postgres)
        return {};
    return {QStringLiteral("RESET lock_timeout"), QStringLiteral("RESET tcp_keepalives_idle"),
            QStringLiteral("RESET tcp_keepalives_interval"), QStringLiteral("RESET tcp_keepalives_count")};
}

QString driverName(Backend b)
{
    return b == Backend::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

bool isValidDbName(const QString &name)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,62}$"));
    return ok.match(name).hasMatch();
}

QString sqliteFile(const QString &dbName) { return OrvPaths::home() + QLatin1Char('/') + dbName + QStringLiteral(".db"); }

namespace {
struct HostPort {
    QString host;
    QString port; // empty: the server's default
};
// The host and port of a server text "host" or "host:port" ("[::1]:5432" too).
std::optional<HostPort> hostPort(const QString &server)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9._-]+|\\[[0-9A-Fa-f:]+\\])(?::(\\d{1,5}))?$"));
    const auto m = re.match(server.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString host = m.captured(1);
    if (host.startsWith(QLatin1Char('[')))
        host = host.mid(1, host.size() - 2);
    return HostPort{host, m.captured(2)};
}
} // namespace

namespace {
// How long a link stays silent before the system asks the other end whether
// it is still there.
constexpr int kKeepAliveIdleSec = 60;
// How much sooner than a statement's wait for its answer a wait for another
// session's lock ends, so that the server tells it first.
constexpr int kLockWaitMarginMs = 1000;

// The connect options of a link to the shared server, all set once for the
// session; a connection reused from the idle pool (its session reset)
// keeps them.
QString postgresOptions(int connectTimeoutSec)
{
    // The program keeps its statements prepared on the connection. After a
    // few runs the server may plan such a statement once for any bound values
    // and guess a range of dates or numbers to hold a row or two, which turned
    // a stay's bill of some thousand rows from 4 ms into 60 ms: each run is
    // planned for its own values instead.
    // A wait for a row that another workstation holds ends before the wait
    // for the server's answer (AnswerWait), with the server's own answer.
    const int lockWaitMs = ConnectAttempt::answerTimeoutSec() * 1000 - kLockWaitMarginMs;
    // A link that a network dropped without a word (a firewall or a router
    // that forgot it, a server without power) is found within the connect's
    // wait: data the other end did not take in that time ends the link, and
    // an idle link is asked after, so that it is found before its next use.
    // Texts travel in UTF-8, dates and bytes in the forms the driver sets
    // (and reads), and the server's notices below a warning stay out of the
    // log. Being the session's own, every setting comes back when a session
    // is reset for reuse (IdleLinks).
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%1;"
                          "tcp_user_timeout=%3;client_encoding=UTF8;"
                          "options='-c plan_cache_mode=force_custom_plan -c lock_timeout=%4 "
                          "-c client_min_messages=warning -c datestyle=ISO -c bytea_output=escape'")
        .arg(connectTimeoutSec)
        .arg(kKeepAliveIdleSec)
        .arg(connectTimeoutSec * 1000)
        .arg(lockWaitMs);
}
} // namespace

bool configure(QSqlDatabase &db, const QString &server, const QString &dbName, const QString &id,
               const QString &password, int connectTimeoutSec, QString *error)
{
    if (!isValidDbName(dbName)) {
        *error = QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + dbName;
        return false;
    }
    if (backendFor(server) == Backend::Sqlite) {
        OrvPaths::ensureHome();
        if (const QString wrong = EmbeddedDb::prepare(sqliteFile(dbName)); !wrong.isEmpty()) {
            *error = wrong;
            return false;
        }
        db.setDatabaseName(sqliteFile(dbName));
        // A statement that meets another workstation's write waits for it
        // instead of failing with "database is locked".
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(kSqliteBusyWaitSec, connectTimeoutSec) * 1000));
        return true;
    }
    const std::optional<HostPort> at = hostPort(server);
    if (!at) {
        *error = QStringLiteral("서버 이름이 올바르지 않습니다: ") + server;
        return false;
    }
    db.setHostName(at->host);
    if (!at->port.isEmpty())
        db.setPort(at->port.toInt());
    db.setDatabaseName(dbName);
    db.setUserName(id);
    db.setPassword(password);
    db.setConnectOptions(postgresOptions(connectTimeoutSec > 0 ? connectTimeoutSec : 15));
    return true;
}

namespace {
// Whether the server, reached with these settings through its own database,
// lists no database `dbName`; false when it cannot be asked.
bool catalogueLacks(const QString &server, const QString &dbName, const QString &id, const QString &password,
                    int connectTimeoutSec)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("orv_catalogue_%1").arg(counter.fetchAndAddRelaxed(1));
    bool lacks = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName(Backend::Postgres), name);
        QString err;
        if (configure(db, server, QStringLiteral("postgres"), id, password, connectTimeoutSec, &err) && db.open()) {
            const AnswerWait answer(db, server, qint64(connectTimeoutSec) * 1000);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(dbName);
            lacks = q.exec() && !q.next();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return lacks;
}
} // namespace

QString missingDatabaseText(const QString &server, const QString &dbName, const QString &id,
                            const QString &password, int connectTimeoutSec, const QString &driverText)
{
    if (backendFor(server) != Backend::Postgres)
        return {};
    // A server that got as far as the database names it in quotes, in any
    // language; without that (no server, a refused host) there is nothing to
    // ask it. Its catalogue then tells whether the database exists; where
    // the login may not read it, the server's own English words do.
    const QString quoted = QLatin1Char('"') + dbName + QLatin1Char('"');
    if (!driverText.contains(quoted))
        return {};
    const bool missing = driverText.contains(QStringLiteral("database ") + quoted + QStringLiteral(" does not exist"))
                         || catalogueLacks(server, dbName, id, password, connectTimeoutSec);
    return missing ? missingDatabaseNotice(server, dbName, id) : QString();
}

QString missingDatabaseNotice(const QString &server, const QString &dbName, const QString &id)
{
    return QStringLiteral("데이터베이스 \"%1\"이(가) 서버 %2에 없습니다.\n\n"
                          "서버 관리자가 만들어야 합니다. 예:\n"
                          "  createdb --owner=%3 --encoding=UTF8 --template=template0 %1\n"
                          "(README의 PostgreSQL 설정 참조)")
        .arg(dbName, server, id);
}

bool hostAndPort(const QString &server, QString *host, QString *port)
{
    const std::optional<HostPort> at = hostPort(server);
    if (backendFor(server) != Backend::Postgres || !at)
        return false;
    *host = at->host;
    *port = at->port;
    return true;
}

namespace {
// Connects `c` (started by PQconnectStartParams) until it is done or
// `deadline` passes; false when the time ran out.
bool pollConnect(PGconn *c, const QDeadlineTimer &deadline)
{
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        pollfd fd{PQsocket(c), short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const qint64 left = deadline.remainingTime();
        if (fd.fd < 0 || left == 0 || ::poll(&fd, 1, int(std::min<qint64>(left, 60000))) == 0)
            return deadline.remainingTime() != 0;
        state = PQconnectPoll(c);
    }
    return true;
}

// The SQLSTATE and the reason of a server's refusal in libpq's verbose
// error text ("...FATAL:  28P01: password authentication failed ...");
// false when the text holds none (the server was never heard).
bool refusalOf(const QString &error, ServerAnswer *answer)
{
    static const QRegularExpression re(QStringLiteral(":  ([0-9A-Z]{5}): ([^\n]*)"));
    const QRegularExpressionMatch m = re.match(error);
    if (!m.hasMatch())
        return false;
    answer->sqlState = m.captured(1);
    answer->reason = m.captured(2).trimmed();
    return true;
}
} // namespace

ServerAnswer askServer(const QString &server, const QString &dbName, const QString &id, const QString &password,
                       int connectTimeoutSec)
{
    ServerAnswer answer;
    QString hostText, portText;
    if (!hostAndPort(server, &hostText, &portText))
        return answer;
    const QByteArray host = hostText.toUtf8(), port = portText.toUtf8(), db = dbName.toUtf8(), user = id.toUtf8(),
                     pass = password.toUtf8();
    std::vector<const char *> keys{"host", "dbname", "user", "password"};
    std::vector<const char *> values{host.constData(), db.constData(), user.constData(), pass.constData()};
    if (!port.isEmpty()) {
        keys.push_back("port");
        values.push_back(port.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(connectTimeoutSec, 1)));
    PGconn *c = PQconnectStartParams(keys.data(), values.data(), 0);
    if (!c)
        return answer;
    // The SQLSTATE goes into the error text only at this verbosity.
    PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
    if (PQstatus(c) != CONNECTION_BAD && pollConnect(c, deadline)) {
        if (PQstatus(c) == CONNECTION_OK)
            answer.answered = true;
        else if (refusalOf(QString::fromUtf8(PQerrorMessage(c)), &answer))
            // Starting up or shutting down: nothing that takes a login yet.
            answer.answered = answer.sqlState != QLatin1String("57P03");
    }
    PQfinish(c);
    return answer;
}

void afterConnect(QSqlDatabase &db)
{
    // The shared server's session settings come with its connect (configure).
    if (db.driverName() != QLatin1String("QSQLITE"))
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Every commit reaches the disk before it is reported: a save that
    // the program reports done survives a power cut.
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // The shared server compares texts without regard to case through its
    // collation; here that is done explicitly by upper-casing where needed.
    q.exec(QStringLiteral("PRAGMA case_sensitive_like=OFF"));
    // A page cache of up to 64 MB: a month's visits and claim rows stay in
    // memory between reads instead of being copied in from the file again
    // for every list (the default keeps 2 MB).
    q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
}

bool streamsRows(Backend b) { return b == Backend::Sqlite; }

bool keptPlanOutdated(Backend b, const QString &errorNumber)
{
    // "cached plan must not change result type": the statement did not run.
    return b == Backend::Postgres && errorNumber == QLatin1String("0A000");
}

QString commandTimeoutSql(Backend b)
{
    return b == Backend::Postgres ? QStringLiteral("SELECT set_config('statement_timeout', ?, false)") : QString();
}


namespace {

struct Marker {
    QLatin1StringView name;
    int args;
};
constexpr Marker kMarkers[] = {{QLatin1StringView("CI_EQ("), 2},
                               {QLatin1StringView("CI_LIKE("), 2},
                               {QLatin1StringView("CI_LIKE_ESC("), 2},
                               {QLatin1StringView("CI_KEY("), 1}};

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString expandOne(Backend b, const Marker &m, const QStringList &a)
{
    const bool lite = b == Backend::Sqlite;
    if (m.name == QLatin1StringView("CI_EQ("))
        return lite ? QStringLiteral("(%1 = %2 COLLATE NOCASE)").arg(a[0], a[1])
                    : QStringLiteral("(UPPER(%1) = UPPER(%2))").arg(a[0], a[1]);
    if (m.name == QLatin1StringView("CI_LIKE("))
        return lite ? QStringLiteral("(%1 LIKE %2)").arg(a[0], a[1])
                    : QStringLiteral("(UPPER(%1) LIKE UPPER(%2) ESCAPE '')").arg(a[0], a[1]);
    if (m.name == QLatin1StringView("CI_LIKE_ESC("))
        return lite ? QStringLiteral("(%1 LIKE %2 ESCAPE '\\')").arg(a[0], a[1])
                    : QStringLiteral("(UPPER(%1) LIKE UPPER(%2) ESCAPE '\\')").arg(a[0], a[1]);
    return lite ? QStringLiteral("%1 COLLATE NOCASE").arg(a[0])
                : QStringLiteral("UPPER(%1) text_pattern_ops").arg(a[0]);
}

} // namespace

QString expandCaseBlind(Backend b, const QString &sql)
{
    if (!sql.contains(QLatin1StringView("CI_")))
        return sql;
    QString out;
    out.reserve(sql.size() + 64);
    qsizetype i = 0;
    while (i < sql.size()) {
        const Marker *hit = nullptr;
        if (i == 0 || !isIdentChar(sql.at(i - 1))) {
            for (const Marker &m : kMarkers)
                if (QStringView(sql).mid(i).startsWith(m.name))
                    hit = &m;
        }
        const qsizetype close = hit ? sql.indexOf(QLatin1Char(')'), i) : -1;
        if (close < 0) {
            out += sql.at(i++);
            continue;
        }
        const qsizetype open = i + hit->name.size();
        QStringList args = sql.mid(open, close - open).split(QLatin1Char(','));
        for (QString &a : args)
            a = a.trimmed();
        if (args.size() != hit->args) {
            out += sql.at(i++);
            continue;
        }
        out += expandOne(b, *hit, args);
        i = close + 1;
    }
    return out;
}

} // namespace orv::app::SqlDialect
