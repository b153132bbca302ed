#include "support/dbtest.h"

#include "app/base/orvpaths.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace orv::app;

namespace orvtest {

namespace {

QString pgHost() { return qEnvironmentVariable("ORVSQL_TEST_PG_HOST"); }
QString pgUser() { return qEnvironmentVariable("ORVSQL_TEST_PG_USER", QStringLiteral("sa")); }
QString pgPassword() { return qEnvironmentVariable("ORVSQL_TEST_PG_PASSWORD"); }

constexpr auto kAdminConnection = "orvtest_admin";

void closeAdmin() { QSqlDatabase::removeDatabase(QLatin1String(kAdminConnection)); }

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

ConnectionSettings createDatabase(SqlDialect::Backend backend)
{
    static int counter = 0;
    const QString name = QStringLiteral("orvt_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter)
                             .arg(QRandomGenerator::global()->bounded(1000000));
    if (backend == SqlDialect::Backend::Sqlite)
        return {SqlDialect::localServer(), name, QStringLiteral("sa"), QString()};
    QString error;
    if (pgHost().isEmpty())
        ADD_FAILURE() << "ORVSQL_TEST_PG_REQUIRED is set but ORVSQL_TEST_PG_HOST is not";
    else if (static const QString options = createOptions(&error);
             !adminExec(QStringLiteral("CREATE DATABASE ") + name + options, &error))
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

void DbFixture::setUpOn(SqlDialect::Backend backend)
{
    m_backend = backend;
    if (backend == SqlDialect::Backend::Postgres && qEnvironmentVariableIsEmpty("ORVSQL_TEST_PG_HOST")
        && qEnvironmentVariableIntValue("ORVSQL_TEST_PG_REQUIRED") != 1)
        GTEST_SKIP() << "no PostgreSQL test server (ORVSQL_TEST_PG_HOST); ./test.sh starts one";
    home = std::make_unique<TempHome>();
    msgs = &Msg::installScripted();
    db = createDatabase(backend);
    useDatabase(db);
}

void DbFixture::tearDown()
{
    if (!home)
        return;
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    dropDatabase(db);
    home.reset();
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
