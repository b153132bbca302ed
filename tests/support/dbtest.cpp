#include "support/dbtest.h"

#include "app/base/orvpaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace orv::app;

namespace orvtest {

namespace {

QString pgHost() { return qEnvironmentVariable("ORVSQL_TEST_PG_HOST"); }
QString pgUser() { return qEnvironmentVariable("ORVSQL_TEST_PG_USER", QStringLiteral("sa")); }
QString pgPassword() { return qEnvironmentVariable("ORVSQL_TEST_PG_PASSWORD"); }

constexpr auto kAdminConnection = "orvtest_admin";

// Databases of prepared tables, by the hash of their statements. They are the
// test server's, shared by every test process (the cluster goes with the test
// run), so that each set of tables is built once per run, not once per
// process.
QHash<QByteArray, QString> &preparedDatabases()
{
    static QHash<QByteArray, QString> prepared;
    return prepared;
}

// A test database left by a finished test with its tables as made and every
// row deleted, ready for the next test of the process with the same tables:
// the next test skips creating a database and connecting to it afresh.
QHash<QByteArray, ConnectionSettings> &emptiedDatabases()
{
    static QHash<QByteArray, ConnectionSettings> emptied;
    return emptied;
}

// The name under which an emptied database waits for a test of another
// process of the run: "orve_<tables' hash>_<process>_<n>".
QString pooledPrefix(const QByteArray &key)
{
    return QStringLiteral("orve_") + QString::fromLatin1(key) + QLatin1Char('_');
}

// Databases whose public schema a finished test left empty (dropped and made
// anew), for the next test without tables of its fixture: resetting a schema
// costs much less than dropping a database and creating another.
QList<ConnectionSettings> &blankDatabases()
{
    static QList<ConnectionSettings> blank;
    return blank;
}

const QByteArray kBlank = QByteArrayLiteral("blank");

// At the end of the process, its emptied databases are handed to the other
// test processes of the run (renamed into the pool) rather than dropped: the
// next process with the same tables then neither copies a database nor
// drops one. The cluster goes with the run.
void closeAdmin()
{
    AdoConnection::closeIdle();
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kAdminConnection), false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            int n = 0;
            const auto pool = [&](const QByteArray &key, const ConnectionSettings &s) {
                const QString pooled = pooledPrefix(key) + QString::number(QCoreApplication::applicationPid())
                                       + QLatin1Char('_') + QString::number(++n);
                if (!q.exec(QStringLiteral("ALTER DATABASE ") + s.dbName + QStringLiteral(" RENAME TO ") + pooled))
                    q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + s.dbName + QStringLiteral(" WITH (FORCE)"));
            };
            for (auto it = emptiedDatabases().constBegin(); it != emptiedDatabases().constEnd(); ++it)
                pool(it.key(), *it);
            for (const ConnectionSettings &s : std::as_const(blankDatabases()))
                pool(kBlank, s);
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(kAdminConnection));
}

// The server's maintenance database, opened once per test process: a new
// connection costs about as much as creating a database.
QSqlDatabase admin(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(kAdminConnection), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QLatin1String(kAdminConnection));
        SqlDialect::configure(db, pgHost(), QStringLiteral("postgres"), pgUser(), pgPassword(), 10, error);
        qAddPostRoutine(closeAdmin);
    }
    if (!db.isOpen() && !db.open())
        *error = db.lastError().text();
    return db;
}

// Runs `sql` on the server's maintenance database.
bool adminExec(const QString &sql, QString *error)
{
    QSqlDatabase db = admin(error);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = q.lastError().text();
    return false;
}

// From version 15 on, copying the template's files makes a database several
// times faster than writing it through the log (the default).
QString createOptions(QString *error)
{
    QSqlDatabase db = admin(error);
    QSqlQuery q(db);
    const bool fileCopy = db.isOpen() && q.exec(QStringLiteral("SHOW server_version_num")) && q.next()
                          && q.value(0).toInt() >= 150000;
    return fileCopy ? QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0 STRATEGY FILE_COPY")
                    : QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0");
}

QString preparedName(const QByteArray &key) { return QStringLiteral("orvp_") + QString::fromLatin1(key); }

// The prepared database of `key` when the server has it (made by this
// process or another); empty otherwise.
QString sharedPrepared(const QByteArray &key)
{
    if (const auto it = preparedDatabases().constFind(key); it != preparedDatabases().constEnd())
        return *it;
    QString error;
    QSqlDatabase db = admin(&error);
    if (!db.isOpen())
        return {};
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname = ?"));
    q.addBindValue(preparedName(key));
    if (!q.exec() || !q.next())
        return {};
    preparedDatabases().insert(key, preparedName(key));
    return preparedName(key);
}

// Takes a database of `key`'s tables that another process of the run left
// emptied, renaming it to `name` (a rename fails while anyone is connected,
// so two processes never get the same one); false when there is none.
bool claimPooled(const QByteArray &key, const QString &name)
{
    QString error;
    QSqlDatabase db = admin(&error);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ? ORDER BY datname"));
    q.addBindValue(int(pooledPrefix(key).size()));
    q.addBindValue(pooledPrefix(key));
    if (!q.exec())
        return false;
    QStringList candidates;
    while (q.next())
        candidates << q.value(0).toString();
    for (const QString &candidate : std::as_const(candidates))
        if (adminExec(QStringLiteral("ALTER DATABASE ") + candidate + QStringLiteral(" RENAME TO ") + name, &error))
            return true;
    return false;
}

// Serialises the building of one prepared database between test processes.
void lockPrepared(const QByteArray &key, bool lock)
{
    QString error;
    adminExec(QStringLiteral("SELECT ") + (lock ? QStringLiteral("pg_advisory_lock(") : QStringLiteral("pg_advisory_unlock("))
                  + QString::number(key.left(15).toLongLong(nullptr, 16)) + QStringLiteral(")"),
              &error);
}

} // namespace

std::vector<SqlDialect::Backend> backends()
{
    return {SqlDialect::Backend::Sqlite, SqlDialect::Backend::Postgres};
}

std::string backendName(const ::testing::TestParamInfo<SqlDialect::Backend> &info)
{
    return info.param == SqlDialect::Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

TempHome::TempHome()
{
    OrvPaths::setHome(m_dir.path());
}

TempHome::~TempHome() { OrvPaths::setHome(QString()); }

namespace {

QString newDatabaseName()
{
    static int counter = 0;
    return QStringLiteral("orvt_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

} // namespace

ConnectionSettings createDatabase(SqlDialect::Backend backend, const QString &copyOf)
{
    const QString name = newDatabaseName();
    if (backend == SqlDialect::Backend::Sqlite)
        return {SqlDialect::localServer(), name, QStringLiteral("sa"), QString()};
    QString error;
    if (pgHost().isEmpty())
        ADD_FAILURE() << "ORVSQL_TEST_PG_REQUIRED is set but ORVSQL_TEST_PG_HOST is not";
    else if (static const QString options = createOptions(&error);
             !adminExec(QStringLiteral("CREATE DATABASE ") + name
                            + (copyOf.isEmpty() ? options : QStringLiteral(" TEMPLATE ") + copyOf + QStringLiteral(" STRATEGY FILE_COPY")),
                        &error))
        ADD_FAILURE() << "cannot create the test database: " << error.toStdString();
    return {pgHost(), name, pgUser(), pgPassword()};
}

void dropDatabase(const ConnectionSettings &s)
{
    if (SqlDialect::backendFor(s.server) == SqlDialect::Backend::Sqlite || pgHost().isEmpty())
        return;
    QString error;
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + s.dbName + QStringLiteral(" WITH (FORCE)"), &error);
}

void useDatabase(const ConnectionSettings &s)
{
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    AdoEngine().setServerName_T(s.server);
    AdoEngine().setDbname_T(s.dbName);
    AdoEngine().setID_T(s.id);
    AdoEngine().setPassword_T(s.password);
}

QString awayServer()
{
    // A port the system hands out and that is closed again at once.
    int port = 1;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &size) == 0)
        port = ntohs(at.sin_port);
    if (fd >= 0)
        ::close(fd);
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

SilentServer::SilentServer()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    // The system completes each connect on its own; nothing is ever read
    // or written on it.
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0 && ::listen(m_fd, 64) == 0
        && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&at), &size) == 0)
        m_port = ntohs(at.sin_port);
}

SilentServer::~SilentServer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SilentServer::server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

int SilentServer::connects()
{
    for (int taken; (taken = ::accept(m_fd, nullptr, nullptr)) >= 0; ++m_taken)
        ::close(taken);
    return m_taken;
}

namespace {

QByteArray statementsHash(const QList<QList<Schema::Table>> &sets)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QList<Schema::Table> &set : sets) {
        for (const Schema::Table &t : set) {
            hash.addData(t.createSql.toUtf8());
            for (const QString &index : t.indexSql)
                hash.addData(index.toUtf8());
            hash.addData(t.serial.toUtf8());
            hash.addData("\n");
        }
        hash.addData("\f");
    }
    return hash.result().toHex().left(16);
}

QStringList tableNames(const QList<QList<Schema::Table>> &sets)
{
    QStringList names;
    for (const QList<Schema::Table> &set : sets)
        for (const Schema::Table &t : set)
            names << t.name;
    return names;
}

bool ensureEach(const QList<QList<Schema::Table>> &sets, QString *error)
{
    for (const QList<Schema::Table> &set : sets)
        if (!Schema::ensure(AdoEngine(), set, error))
            return false;
    return true;
}

void disconnectEngine()
{
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
}

// Leaves the engine open on the database, as Schema::ensure does.
bool reopenEngine(QString *error)
{
    if (AdoEngine().Open_Db_B())
        return true;
    if (error)
        *error = AdoEngine().Db.Errors.value(0);
    return false;
}

// Statements that make a database note any change of its schema: an event
// trigger draws a number from a sequence of its own schema on every command
// that creates, alters or drops something (rolled back or not). A test that
// left the sequence undrawn changed no table, so its database can be emptied
// for the next test instead of dropped. Nothing of it is a table.
const char *const kSchemaWatch[] = {
    "CREATE SCHEMA orvtest",
    "CREATE SEQUENCE orvtest.ddl_seen",
    "CREATE FUNCTION orvtest.ddl_seen() RETURNS event_trigger LANGUAGE plpgsql AS "
    "$$ BEGIN PERFORM nextval('orvtest.ddl_seen'); END $$",
    "CREATE EVENT TRIGGER orvtest_ddl ON ddl_command_end EXECUTE FUNCTION orvtest.ddl_seen()",
    "CREATE EVENT TRIGGER orvtest_drop ON sql_drop EXECUTE FUNCTION orvtest.ddl_seen()",
};

bool watchSchema(AdoConnection &c)
{
    for (const char *sql : kSchemaWatch)
        if (!c.Exec(Sql(sql)))
            return false;
    return true;
}

// True when the database's schema is as it was made (its watch undrawn).
bool schemaUnchanged(AdoConnection &c)
{
    AdoRecordset rs;
    if (rs.Open(c, Sql("SELECT CASE WHEN is_called THEN 'changed' ELSE 'as made' END AS v FROM orvtest.ddl_seen")) != QueryResult::Rows)
        return false;
    const bool unchanged = rs.Text(QStringLiteral("v")) == QLatin1String("as made");
    rs.Close();
    return unchanged;
}

// Deletes every row of `tables` on `s`'s database when its schema is as it
// was made (a test that made, changed or dropped anything leaves a database
// that is dropped instead); false when it was not emptied.
bool emptyForNextTest(const ConnectionSettings &s, const QStringList &tables)
{
    if (tables.isEmpty())
        return false;
    AdoConnection c;
    if (!c.Open(s, 5))
        return false;
    // A test that left a transaction open on a connection of its own holds
    // locks: give up rather than wait.
    if (!c.Exec(Sql("SET lock_timeout = '2s'")) || !schemaUnchanged(c))
        return false;
    QString deletes;
    for (const QString &t : tables)
        deletes += QStringLiteral("DELETE FROM ") + t + QStringLiteral(";");
    return c.Exec(Sql(deletes));
}

// Drops everything of `s`'s public schema and makes the schema anew; false
// when that fails (a test that left a transaction open holds locks).
bool blankForNextTest(const ConnectionSettings &s)
{
    AdoConnection c;
    return c.Open(s, 5) && c.Exec(Sql("SET lock_timeout = '2s'"))
           && c.Exec(Sql("DROP EVENT TRIGGER IF EXISTS orvtest_ddl; DROP EVENT TRIGGER IF EXISTS orvtest_drop;"
                         " DROP SCHEMA IF EXISTS orvtest CASCADE; DROP SCHEMA public CASCADE; CREATE SCHEMA public"));
}

} // namespace

bool DbFixture::takeEmptied(const QByteArray &key, QString *error)
{
    const auto it = emptiedDatabases().constFind(key);
    if (it == emptiedDatabases().constEnd())
        return false;
    db = *it;
    emptiedDatabases().erase(it);
    useDatabase(db);
    m_key = key;
    m_untouched = false;
    if (!reopenEngine(error))
        return false;
    return true;
}

bool DbFixture::createTables(const QList<QList<Schema::Table>> &sets, QString *error)
{
    // Only a database that nothing has connected to since it was made is
    // surely empty.
    const bool untouched = m_untouched && !AdoEngine().Db.database().isOpen();
    m_untouched = false;
    if (!isPostgres() || !untouched)
        return ensureEach(sets, error);
    const QByteArray key = statementsHash(sets);
    m_tables = tableNames(sets);
    QString adminError;
    if (emptiedDatabases().contains(key)) {
        disconnectEngine();
        dropDatabase(db);
        return takeEmptied(key, error);
    }
    m_key = key;
    // Another process may be building these tables: wait for it, then copy.
    lockPrepared(key, true);
    const QString shared = sharedPrepared(key);
    if (!shared.isEmpty())
        lockPrepared(key, false);
    if (const auto it = preparedDatabases().constFind(key); it != preparedDatabases().constEnd()) {
        disconnectEngine();
        if (adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + db.dbName + QStringLiteral(" WITH (FORCE)"), &adminError)
            && adminExec(QStringLiteral("CREATE DATABASE ") + db.dbName + QStringLiteral(" TEMPLATE ") + *it
                             + QStringLiteral(" STRATEGY FILE_COPY"),
                         &adminError))
            return reopenEngine(error);
        // The copy failed: build the tables on a new empty database.
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + db.dbName + QStringLiteral(" WITH (FORCE)"), &adminError);
        QString createError;
        if (!adminExec(QStringLiteral("CREATE DATABASE ") + db.dbName + createOptions(&createError), &createError)) {
            if (error)
                *error = createError;
            return false;
        }
        return ensureEach(sets, error);
    }
    if (!ensureEach(sets, error)) {
        lockPrepared(key, false);
        return false;
    }
    // An empty set of tables leaves the engine closed.
    if (!(AdoEngine().Opened_Db_B || AdoEngine().Open_Db_B()) || !watchSchema(AdoEngine().Db)) {
        if (error)
            *error = AdoEngine().Db.Errors.value(0);
        lockPrepared(key, false);
        return false;
    }
    // Keep a copy for the next test with the same tables; a copy that cannot
    // be made (another session on the database) only costs the time.
    disconnectEngine();
    const QString prepared = preparedName(key);
    if (adminExec(QStringLiteral("CREATE DATABASE ") + prepared + QStringLiteral(" TEMPLATE ") + db.dbName
                      + QStringLiteral(" STRATEGY FILE_COPY"),
                  &adminError))
    {
        preparedDatabases().insert(key, prepared);
    }
    lockPrepared(key, false);
    return reopenEngine(error);
}

QList<Schema::Table> tablesNamed(const QList<Schema::Table> &from, const QStringList &names)
{
    QList<Schema::Table> out;
    for (const Schema::Table &t : from)
        if (names.contains(t.name, Qt::CaseInsensitive))
            out << t;
    return out;
}

void DbFixture::setUpOn(SqlDialect::Backend backend)
{
    m_backend = backend;
    if (backend == SqlDialect::Backend::Postgres && qEnvironmentVariableIsEmpty("ORVSQL_TEST_PG_HOST")
        && qEnvironmentVariableIntValue("ORVSQL_TEST_PG_REQUIRED") != 1)
        GTEST_SKIP() << "no PostgreSQL test server (ORVSQL_TEST_PG_HOST); ./test.sh starts one";
    home = std::make_unique<TempHome>();
    msgs = &installAnswers();
    const QList<QList<Schema::Table>> sets = initialTables();
    const QByteArray key = backend == SqlDialect::Backend::Postgres && !sets.isEmpty() ? statementsHash(sets) : QByteArray();
    m_key.clear();
    m_tables = tableNames(sets);
    if (QString error; !key.isEmpty() && emptiedDatabases().contains(key)) {
        if (!takeEmptied(key, &error))
            FAIL() << "cannot open the emptied test database: " << error.toStdString();
        return;
    }
    if (QString name; backend == SqlDialect::Backend::Postgres && sets.isEmpty()
                      && (!blankDatabases().isEmpty() || claimPooled(kBlank, name = newDatabaseName()))) {
        db = blankDatabases().isEmpty() ? ConnectionSettings{pgHost(), name, pgUser(), pgPassword()}
                                        : blankDatabases().takeLast();
        useDatabase(db);
        m_untouched = true;
        return;
    }
    if (QString error, name = newDatabaseName(); !key.isEmpty() && claimPooled(key, name)) {
        db = {pgHost(), name, pgUser(), pgPassword()};
        useDatabase(db);
        m_key = key;
        m_untouched = false;
        if (!reopenEngine(&error))
            FAIL() << "cannot open the pooled test database: " << error.toStdString();
        return;
    }
    const QString prepared = key.isEmpty() ? QString() : sharedPrepared(key);
    db = createDatabase(backend, prepared);
    m_key = key;
    useDatabase(db);
    m_untouched = true;
    if (sets.isEmpty())
        return;
    QString error;
    if (prepared.isEmpty() ? !createTables(sets, &error) : !reopenEngine(&error))
        FAIL() << "cannot create the tables: " << error.toStdString();
}

void DbFixture::tearDown()
{
    if (!home)
        return;
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    if (isPostgres() && !m_key.isEmpty() && !emptiedDatabases().contains(m_key)
        && emptyForNextTest(db, m_tables)) {
        emptiedDatabases().insert(m_key, db);
    } else if (isPostgres() && blankDatabases().size() < 4 && blankForNextTest(db)) {
        blankDatabases() << db;
    } else {
        AdoConnection::closeIdle();
        dropDatabase(db);
    }
    home.reset();
}

int DbFixture::dropProgramConnections()
{
    if (!isPostgres())
        return 0;
    // A connection of its own outside the program's idle pool, so that it
    // is not one of those it ends.
    const QString name = QStringLiteral("orv_test_terminator");
    int ended = -1;
    {
        QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        QString error;
        if (SqlDialect::configure(server, db.server, db.dbName, db.id, db.password, 10, &error) && server.open()) {
            // The pids first, each ended on its own: in one statement the
            // server may call the function before it filters the rows.
            QList<int> pids;
            QSqlQuery q(server);
            if (q.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                                      " AND pid <> pg_backend_pid()"))) {
                while (q.next())
                    pids << q.value(0).toInt();
                ended = 0;
            }
            QSqlQuery end(server);
            end.prepare(QStringLiteral("SELECT pg_terminate_backend(?)"));
            for (const int pid : std::as_const(pids)) {
                end.addBindValue(pid);
                if (end.exec() && end.next() && end.value(0).toBool())
                    ++ended;
            }
            // Until each is gone (the server's own wait looks every 100 ms).
            QSqlQuery left(server);
            left.prepare(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"));
            QElapsedTimer waited;
            waited.start();
            for (const int pid : std::as_const(pids)) {
                left.addBindValue(pid);
                while (left.exec() && left.next() && waited.elapsed() < 5000) {
                    QThread::msleep(1);
                    left.addBindValue(pid);
                }
            }
        }
        server.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_GE(ended, 0) << "the server ended the connections";
    return ended;
}

void execElsewhere(const ConnectionSettings &db, const QList<Sql> &statements)
{
    AdoConnection other;
    ASSERT_TRUE(other.Open(db, 15)) << other.Errors.join(QStringLiteral(" | ")).toStdString();
    for (const Sql &q : statements)
        EXPECT_TRUE(other.Exec(q)) << other.Errors.join(QStringLiteral(" | ")).toStdString() << " : "
                                   << q.text.toStdString();
    other.Disconnect();
}

void DbFixture::exec(const Sql &q)
{
    if (!AdoEngine().Opened_Db_B) {
        ASSERT_TRUE(AdoEngine().Open_Db_B()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    }
    ASSERT_TRUE(AdoEngine().Db.Exec(q)) << AdoEngine().Db.Errors.join(QStringLiteral(" | ")).toStdString() << " : "
                                        << q.text.toStdString();
}

} // namespace orvtest
