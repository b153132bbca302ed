// Round trips to the shared server, counted by a stand-in on its port: what a
// clinic's network between a workstation and its server costs each action.
#include "support/dbtest.h"
#include "support/wireproxy.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/idlelinks.h"
#include "app/db/statementcache.h"

#include <functional>

using namespace orv::app;

namespace {

class RoundTrips : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!isPostgres())
            GTEST_SKIP() << "the embedded database has no network";
        exec(Sql("CREATE TABLE t_rt (k integer NOT NULL, v varchar(20) NOT NULL DEFAULT ' ', PRIMARY KEY (k))"));
        proxy = std::make_unique<orvtest::WireProxy>(db.server);
        viaProxy = db;
        viaProxy.server = proxy->server();
    }
    void TearDown() override
    {
        AdoConnection::closeIdle();
        Clock::reset();
        DbTest::TearDown();
    }

    // Read number `n`: a statement of its own text, its value bound.
    static bool read(AdoConnection &c, int n)
    {
        AdoRecordset rs;
        return rs.Open(c, Sql(QStringLiteral("SELECT CAST(? AS integer) + %1 AS v").arg(n), {n})) == QueryResult::Rows
               && rs.Int(QStringLiteral("v")) == 2 * n;
    }
    static bool write(AdoConnection &c)
    {
        return c.Exec(Sql("UPDATE t_rt SET v = ? WHERE k = ?", {QStringLiteral("w"), 1}));
    }
    // The round trips `work` cost.
    template <typename Work>
    long roundTripsOf(Work work)
    {
        const long before = proxy->roundTrips();
        work();
        return proxy->roundTrips() - before;
    }

    std::unique_ptr<orvtest::WireProxy> proxy;
    ConnectionSettings viaProxy;
};

} // namespace

// A working day runs far more statements on a connection than it keeps
// prepared: the ones it goes on using still cost one round trip each, the
// one used all along and those just used alike.
TEST_P(RoundTrips, AStatementInUseCostsOneRoundTripHoweverManyOthersTheDayUsed)
{
    AdoConnection c;
    ASSERT_TRUE(c.Open(viaProxy, 5)) << c.Errors.join(u'|').toStdString();
    constexpr int kAllDay = 0;
    const int day = int(StatementCache::kKept) + 150;
    for (int n = 1; n <= day; ++n) {
        ASSERT_TRUE(read(c, n)) << n;
        ASSERT_TRUE(read(c, kAllDay)) << n;
    }

    EXPECT_EQ(roundTripsOf([&] {
                  for (int n = day - 19; n <= day; ++n)
                      ASSERT_TRUE(read(c, n));
              }),
              20)
        << "the 20 statements just used";
    EXPECT_EQ(roundTripsOf([&] { ASSERT_TRUE(read(c, kAllDay)); }), 1) << "the one used all day";
    EXPECT_GT(roundTripsOf([&] { ASSERT_TRUE(read(c, 1)); }), 1) << "the first of the day was let go";
}

// A short-lived connection takes a link kept idle with the statements it
// had prepared: each of its statements costs one round trip, and the link
// none of its own. A session its user changed is reset as the link is
// returned (its answer read as the next one takes it): nothing of it is left
// to the next.
TEST_P(RoundTrips, ABorrowedLinkCostsItsStatementsAndAChangedOneTheResetItIsReturnedWith)
{
    const auto setting = [](AdoConnection &c) { ASSERT_TRUE(c.Exec(Sql("SET client_min_messages TO debug1"))); };
    const auto timeout = [](AdoConnection &c) { c.setCommandTimeout(3); };
    {
        // The statements the borrowers run, prepared on the link once.
        AdoConnection first;
        ASSERT_TRUE(first.Open(viaProxy, 5));
        ASSERT_TRUE(read(first, 1) && read(first, 2));
        timeout(first);
    }
    struct Borrow {
        const char *name;
        std::function<void(AdoConnection &)> change;
        long roundTrips; // its two reads, the change, the reset
    };
    const Borrow borrows[] = {
        {"reads_alone", {}, 2},
        {"a_setting_changed", setting, 2 + 1 + 1},
        {"after_the_reset", {}, 2},
        {"a_statement_timeout_asked", timeout, 2 + 1 + 1},
    };
    for (const Borrow &b : borrows) {
        AdoConnection temp;
        EXPECT_EQ(roundTripsOf([&] {
                      ASSERT_TRUE(temp.Open(viaProxy, 5));
                      ASSERT_TRUE(read(temp, 1) && read(temp, 2));
                      if (b.change)
                          b.change(temp);
                      temp.Disconnect();
                  }),
                  b.roundTrips)
            << b.name;
        ASSERT_TRUE(temp.Open(viaProxy, 5));
        AdoRecordset rs;
        ASSERT_EQ(rs.Open(temp, Sql("SELECT current_setting('client_min_messages') AS m, "
                                    "current_setting('statement_timeout') AS t, current_setting('client_encoding') AS e, "
                                    "current_setting('DateStyle') AS d, current_setting('bytea_output') AS b")),
                  QueryResult::Rows);
        EXPECT_EQ(rs.Text(QStringLiteral("m")), QStringLiteral("warning")) << b.name;
        EXPECT_EQ(rs.Text(QStringLiteral("t")), QStringLiteral("0")) << b.name;
        EXPECT_EQ(rs.Text(QStringLiteral("e")), QStringLiteral("UTF8")) << b.name;
        EXPECT_TRUE(rs.Text(QStringLiteral("d")).startsWith(QStringLiteral("ISO"))) << b.name;
        EXPECT_EQ(rs.Text(QStringLiteral("b")), QStringLiteral("escape")) << b.name;
    }
}

// A link kept idle longer than it is known alive is asked after as it is
// taken; one known alive is asked after only before a statement that does
// more than read, which could not run again on a fresh link. Either way a
// link the server ended meanwhile is not used.
TEST_P(RoundTrips, ALinkNotKnownAliveIsCheckedBeforeUse)
{
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    auto park = [&] {
        AdoConnection c;
        ASSERT_TRUE(c.Open(viaProxy, 5));
        ASSERT_TRUE(read(c, 1) && write(c));
    };
    struct Use {
        const char *name;
        qint64 idleMs;
        bool firstWrites;
        long roundTrips; // the check, if any, and the statement
    };
    const Use uses[] = {
        {"known_alive_read", IdleLinks::kKnownAliveMs, false, 1},
        {"known_alive_write", IdleLinks::kKnownAliveMs, true, 2},
        {"kept_long_read", IdleLinks::kKnownAliveMs + 1, false, 2},
        {"kept_long_write", IdleLinks::kKnownAliveMs + 1, true, 2},
    };
    for (const Use &u : uses) {
        park();
        Clock::advance(u.idleMs);
        AdoConnection c;
        EXPECT_EQ(roundTripsOf([&] {
                      ASSERT_TRUE(c.Open(viaProxy, 5));
                      ASSERT_TRUE(u.firstWrites ? write(c) : read(c, 1)) << c.Errors.join(u'|').toStdString();
                  }),
                  u.roundTrips)
            << u.name;
    }

    park();
    ASSERT_GE(dropProgramConnections(), 1);
    AdoConnection after;
    ASSERT_TRUE(after.Open(viaProxy, 5)) << after.Errors.join(u'|').toStdString();
    EXPECT_TRUE(write(after)) << after.Errors.join(u'|').toStdString();
}

ORV_DB_TEST_SUITE(RoundTrips);

using KeptStatements = DbTest;

// A statement kept prepared on a link (all day, and for the link's next
// connection) reads a table another workstation changed meanwhile: it
// reads the table as it is now.
TEST_P(KeptStatements, ReadATableWhoseColumnsChangedSince)
{
    if (!isPostgres())
        GTEST_SKIP() << "the shared server's tables are changed by other workstations";
    exec(Sql("CREATE TABLE t_kept (k integer NOT NULL, v varchar(20) NOT NULL DEFAULT ' ', PRIMARY KEY (k))"));
    exec(Sql("INSERT INTO t_kept (k, v) VALUES (1, 'one')"));
    const Sql read("SELECT * FROM t_kept WHERE k = ?", {1});
    AdoConnection c;
    ASSERT_TRUE(c.Open(db, 5));
    AdoRecordset rs;
    ASSERT_EQ(rs.Open(c, read), QueryResult::Rows);
    EXPECT_EQ(rs.FieldCount(), 2);
    rs.Close();
    orvtest::execElsewhere(db, {Sql("ALTER TABLE t_kept ADD COLUMN w varchar(20) NOT NULL DEFAULT 'new'")});

    ASSERT_EQ(rs.Open(c, read), QueryResult::Rows) << c.Errors.join(u'|').toStdString();
    EXPECT_EQ(rs.FieldCount(), 3);
    EXPECT_EQ(rs.Text(QStringLiteral("w")), QStringLiteral("new"));
}

ORV_DB_TEST_SUITE(KeptStatements);

namespace {

struct SessionCase {
    const char *name;
    const char *statement;
    bool changes;
};

const SessionCase kSessionCases[] = {
    {"read", "SELECT chartno_t FROM list WHERE ymd_t = ?", false},
    {"read_in_a_cte", "WITH d AS (SELECT 1 AS n) SELECT n FROM d", false},
    {"row_writes", "  insert INTO list (chartno_t) VALUES (?)", false},
    {"update", "UPDATE list SET nm_t = ? WHERE chartno_t = ?", false},
    {"delete", "DELETE FROM list WHERE chartno_t = ?", false},
    {"table_lock_of_the_transaction", "LOCK TABLE lab_list IN SHARE ROW EXCLUSIVE MODE", false},
    {"savepoint", "SAVEPOINT chart_stamp", false},
    {"savepoint_released", "RELEASE SAVEPOINT chart_stamp", false},
    {"savepoint_rolled_back", "ROLLBACK TO SAVEPOINT chart_stamp", false},
    {"lock_of_the_transaction", "SELECT pg_advisory_xact_lock(CAST(? AS integer), CAST(? AS integer))", false},
    {"setting", "SET plan_cache_mode = auto", true},
    {"setting_by_function", "SELECT set_config('statement_timeout', ?, false)", true},
    {"session_lock", "SELECT pg_advisory_lock(?)", true},
    {"session_lock_tried", "SELECT pg_try_advisory_lock(?)", true},
    {"table_made_by_a_read", "SELECT * INTO TEMP t FROM list", true},
    {"temporary_table", "CREATE TEMPORARY TABLE t (a integer)", true},
    {"anything_else", "ANALYZE", true},
};

class SessionChanges : public ::testing::TestWithParam<SessionCase>
{
};

} // namespace

// What a kept link's next user could meet of its last one is reset; rows
// written and a transaction's own locks and savepoints end with it.
TEST_P(SessionChanges, AreToldFromRowsAndTransactions)
{
    EXPECT_EQ(IdleLinks::changesSession(QString::fromLatin1(GetParam().statement)), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Statements, SessionChanges, ::testing::ValuesIn(kSessionCases),
                         [](const ::testing::TestParamInfo<SessionCase> &i) { return std::string(i.param.name); });
