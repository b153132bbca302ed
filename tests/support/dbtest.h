#pragma once
#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/db/sqldialect.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace orv::app::SqlDialect {
inline void PrintTo(Backend b, std::ostream *os) { *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }
} // namespace orv::app::SqlDialect

namespace orvtest {

// The backends the data-layer tests run on: SQLite, and PostgreSQL at
// ORVSQL_TEST_PG_HOST. Without a server the PostgreSQL cases are skipped,
// unless ORVSQL_TEST_PG_REQUIRED is 1 (test.sh sets it with the server it
// starts), when they fail.
std::vector<orv::app::SqlDialect::Backend> backends();
std::string backendName(const ::testing::TestParamInfo<orv::app::SqlDialect::Backend> &info);

// A data folder of its own for a test (ORVSQL_HOME), removed afterwards.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Settings of a fresh database on `backend`, empty or on PostgreSQL a copy
// of the database `copyOf`; the database is dropped by dropDatabase().
orv::app::ConnectionSettings createDatabase(orv::app::SqlDialect::Backend backend, const QString &copyOf = {});
void dropDatabase(const orv::app::ConnectionSettings &s);

// Points the program-wide engine at `s`.
void useDatabase(const orv::app::ConnectionSettings &s);

// "127.0.0.1:port" of a port on which nothing listens: a database server
// that is away (a connect there is refused at once).
QString awayServer();

// A database server that takes connections and never answers (a hung
// server, a network that swallows its replies), on a port of its own while
// it lives: "127.0.0.1:port".
class SilentServer
{
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    QString server() const;
    // How many connects reached it so far.
    int connects();

private:
    int m_fd = -1;
    int m_port = 0;
    int m_taken = 0;
};

// The tables of a schema place (`from`) that `names` names (without regard
// to case), for a fixture's initial tables.
QList<orv::app::Schema::Table> tablesNamed(const QList<orv::app::Schema::Table> &from, const QStringList &names);

// Runs `statements` on database `db` through a connection of their own, as
// another workstation writes; each must succeed.
void execElsewhere(const orv::app::ConnectionSettings &db, const QList<orv::app::Sql> &statements);

// Scripted answers without a box, for the rules programs; while the first
// box is up, `whileOpen` runs once (a window's timer firing behind the box).
// The window programs' ModalBox (support/modalbox.h) has its own.
class WorkBehindTheBox : public orv::app::Msg::Scripted
{
public:
    std::function<void()> whileOpen;
    int show(const QString &text, int style, const QString &title) override
    {
        const int answer = orv::app::Msg::Scripted::show(text, style, title);
        if (auto behind = std::exchange(whileOpen, {}))
            behind();
        return answer;
    }
};

} // namespace orvtest

namespace orvtest {

// What a test on a real database has: a fresh data folder, a fresh empty
// database on one backend behind the program-wide engine, and the test
// program's kind of scripted answers (`msgs`, support/answers.h). The rest
// of the process state is at its start already (support/processreset.h).
class DbFixture
{
public:
    virtual ~DbFixture() = default;

protected:
    // The tables a fixture's tests start with, made on the fresh database
    // as createTables() makes them.
    virtual QList<QList<orv::app::Schema::Table>> initialTables() const { return {}; }
    void setUpOn(orv::app::SqlDialect::Backend backend);
    void tearDown();

    bool isPostgres() const { return m_backend == orv::app::SqlDialect::Backend::Postgres; }
    // Runs a statement that must succeed.
    void exec(const orv::app::Sql &q);
    // On PostgreSQL: ends from the server's side every connection to this
    // test's database (the program's own, idle ones included: nothing else
    // connects to a test's database) as a server restart does, and waits
    // until they are gone; the number ended. The program notices only at
    // its next statement on each.
    int dropProgramConnections();
    // Creates `sets` of tables in order on the fresh database, as
    // Schema::ensure does (false with the database's text in `error`). On
    // PostgreSQL a first such call, before anything connected to the new
    // database, copies a database that an earlier test of the process built
    // with the same statements: creating the tables one by one costs the
    // server many times more.
    bool createTables(const QList<QList<orv::app::Schema::Table>> &sets, QString *error = nullptr);

    std::unique_ptr<TempHome> home;
    orv::app::ConnectionSettings db;
    orv::app::Msg::Scripted *msgs = nullptr;

private:
    // Switches to the emptied database of `key` (see tearDown()).
    bool takeEmptied(const QByteArray &key, QString *error);

    orv::app::SqlDialect::Backend m_backend = orv::app::SqlDialect::Backend::Sqlite;
    bool m_untouched = false;
    // On PostgreSQL: the hash of the tables the database was made with, and
    // their names; a test that leaves them as made hands its database, rows
    // deleted, to the next test with the same tables.
    QByteArray m_key;
    QStringList m_tables;
};

// Test names of a table of cases on both backends: "<row name>_SQLite".
template <typename Case>
std::string dbCaseName(const ::testing::TestParamInfo<std::tuple<orv::app::SqlDialect::Backend, Case>> &info)
{
    const bool sqlite = std::get<0>(info.param) == orv::app::SqlDialect::Backend::Sqlite;
    return std::string(std::get<1>(info.param).name) + (sqlite ? "_SQLite" : "_PostgreSQL");
}

} // namespace orvtest

// A test on a real database, once per backend:
//   using Organiser = DbTest;  TEST_P(Organiser, ...) ...  ORV_DB_TEST_SUITE(Organiser);
class DbTest : public ::testing::TestWithParam<orv::app::SqlDialect::Backend>, protected orvtest::DbFixture
{
protected:
    void SetUp() override { setUpOn(GetParam()); }
    void TearDown() override { tearDown(); }
};

#define ORV_DB_TEST_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::ValuesIn(orvtest::backends()), orvtest::backendName)

// A table of cases on a real database: one test per row and backend, each on
// a fresh database; the row is row(). Rows need a `name`:
//   class Scenarios : public DbCaseTest<Scenario> {};  TEST_P(Scenarios, Run) { row() ... }
//   ORV_DB_CASE_TEST_SUITE(Scenarios, kScenarios);
template <typename Case>
class DbCaseTest : public ::testing::TestWithParam<std::tuple<orv::app::SqlDialect::Backend, Case>>,
                   protected orvtest::DbFixture
{
public:
    using Row = Case;

protected:
    void SetUp() override { setUpOn(std::get<0>(this->GetParam())); }
    void TearDown() override { tearDown(); }
    const Case &row() const { return std::get<1>(this->GetParam()); }
};

#define ORV_DB_CASE_TEST_SUITE(Suite, cases)                                                                \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                                     \
                             ::testing::Combine(::testing::ValuesIn(orvtest::backends()), ::testing::ValuesIn(cases)), \
                             orvtest::dbCaseName<Suite::Row>)
