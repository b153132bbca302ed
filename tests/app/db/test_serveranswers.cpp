// A server that stops answering in the middle of a session (its processes
// stopped, or a network that loses every packet): a statement on a
// connection already open is given up within the installation's wait, the
// statements after it are told at once, and once the server answers again
// the next one connects afresh. The stand-in between the program and the
// test's server stops passing on what it is sent (ServerProxy).
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/serverproxy.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/connectattempt.h"
#include "app/db/dbfailures.h"
#include "app/db/directquery.h"
#include "app/db/nativerows.h"
#include "app/db/readpipeline.h"

#include <QElapsedTimer>

#include <functional>
#include <string>

using namespace orv::app;
using Mode = orvtest::ServerProxy::Mode;

namespace {

constexpr auto kAnswerTable = "CREATE TABLE t_answer (k varchar(20) NOT NULL, v varchar(20) NOT NULL, PRIMARY KEY (k))";
constexpr auto kAnswerInsert = "INSERT INTO t_answer (k, v) VALUES (?, ?)";
constexpr auto kAnswerByKey = "SELECT k, v FROM t_answer WHERE k = ?";
constexpr auto kAnswerAll = "SELECT k, v FROM t_answer WHERE k <> ? ORDER BY k";

// The installation's waits of these tests: a statement's and a connect's.
constexpr int kAnswerSec = 2;
constexpr int kConnectSec = 2;
// What a give-up may take beyond its wait: the watchdog's look and the
// program's own work.
constexpr qint64 kLateMs = 1500;
// A statement told at once.
constexpr qint64 kAtOnceMs = 500;

// What the user or a rule does on a connection of the program that waits for
// the server: true when it succeeded; the connection's errors tell why not.
using Action = bool (*)(AdoConnection &db);

bool read(AdoConnection &db)
{
    AdoRecordset rs;
    return rs.Open(db, Sql(kAnswerByKey, {QStringLiteral("a")})) == QueryResult::Rows;
}

bool save(AdoConnection &db)
{
    TransactionScope tx(db);
    return tx.ok() && db.Exec(Sql(kAnswerInsert, {QStringLiteral("b"), QStringLiteral("v")})) && tx.commit();
}

// As a batch reads its rows: as they come while the link takes it, else
// through the driver, which connects afresh.
bool readNatively(AdoConnection &db)
{
    const Sql q(kAnswerAll, {QStringLiteral("-")});
    if (!NativeRows::available(db, q))
        return read(db);
    NativeRows rows(db);
    return rows.open(q) && rows.next() && !rows.failed();
}

bool readTogether(AdoConnection &db)
{
    ReadPipeline reads(db);
    reads.start({Sql(kAnswerByKey, {QStringLiteral("a")}), Sql(kAnswerAll, {QStringLiteral("-")})});
    DirectQuery first(db), second(db);
    return reads.open(0, first) == QueryResult::Rows && reads.open(1, second) == QueryResult::Rows;
}

struct StopCase {
    const char *name;
    Mode mode;
    Action action;
};

const StopCase kStops[] = {
    {"stopped_server_read", Mode::Stall, read},
    {"stopped_server_save", Mode::Stall, save},
    {"stopped_server_read_of_rows_as_they_come", Mode::Stall, readNatively},
    {"stopped_server_reads_sent_together", Mode::Stall, readTogether},
    {"lost_packets_read", Mode::Drop, read},
    {"lost_packets_save", Mode::Drop, save},
};

// A table of cases on the test's server behind the stand-in.
template <typename Case>
class BehindTheStandIn : public DbCaseTest<Case>
{
protected:
    void SetUp() override
    {
        DbCaseTest<Case>::SetUp();
        if (this->IsSkipped() || !this->isPostgres())
            return;
        this->exec(Sql(kAnswerTable));
        this->exec(Sql(kAnswerInsert, {QStringLiteral("a"), QStringLiteral("v")}));
        ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kAnswerSec);
        ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), kConnectSec);
        proxy = std::make_unique<orvtest::ServerProxy>(this->db.server);
        viaProxy = this->db;
        viaProxy.server = proxy->server();
    }
    void TearDown() override
    {
        AdoEngine().Db.Disconnect();
        AdoConnection::closeIdle();
        proxy.reset();
        DbCaseTest<Case>::TearDown();
    }
    // How long `action` took on `conn`, in milliseconds.
    static qint64 timed(Action action, AdoConnection &conn, bool *done)
    {
        return timedWork(action, conn, done);
    }
    static qint64 timedWork(const std::function<bool(AdoConnection &)> &work, AdoConnection &conn, bool *done)
    {
        QElapsedTimer clock;
        clock.start();
        *done = work(conn);
        return clock.elapsed();
    }
    int stored(const char *key)
    {
        AdoConnection direct;
        AdoRecordset rs;
        EXPECT_TRUE(direct.Open(this->db));
        return rs.Open(direct, Sql(kAnswerByKey, {QString::fromLatin1(key)})) == QueryResult::Rows ? 1 : 0;
    }

    std::unique_ptr<orvtest::ServerProxy> proxy;
    ConnectionSettings viaProxy;
};

using ServerStops = BehindTheStandIn<StopCase>;

} // namespace

// Two connections open through the stand-in; it stops answering. The
// action waits no longer than the installation's wait and fails with the
// text that names the server; the other connection's next statement, and
// the first's, fail at once during the pause; nothing of a save is stored.
// Once the server answers again and the pause is over, both connect afresh
// and the action works.
TEST_P(ServerStops, AStatementWithoutAnAnswerIsGivenUpAndTheNextActionAfterItConnectsAfresh)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    AdoConnection first, second;
    ASSERT_TRUE(first.Open(viaProxy)) << first.Errors.join(u'|').toStdString();
    ASSERT_TRUE(second.Open(viaProxy)) << second.Errors.join(u'|').toStdString();
    ASSERT_TRUE(read(first) && read(second)) << "answered while passed on";
    const QStringList away{AdoConnection::unreachableText(viaProxy)};

    proxy->setMode(row().mode);
    bool done = true;
    const qint64 waited = timed(row().action, first, &done);
    EXPECT_FALSE(done);
    EXPECT_LT(waited, kAnswerSec * 1000 + kLateMs) << "given up within the wait";
    EXPECT_EQ(first.Errors, away);
    const qint64 other = timed(read, second, &done);
    EXPECT_FALSE(done);
    EXPECT_LT(other, kAtOnceMs) << "known not to answer";
    EXPECT_EQ(second.Errors, away);
    EXPECT_LT(timed(row().action, first, &done), kAtOnceMs);
    EXPECT_FALSE(done);

    proxy->setMode(Mode::Forward);
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    EXPECT_EQ(stored("b"), 0) << "nothing of the save";
    EXPECT_TRUE(row().action(first)) << first.Errors.join(u'|').toStdString();
    EXPECT_TRUE(read(second)) << second.Errors.join(u'|').toStdString();
    DbFailures::take();
}

ORV_DB_CASE_TEST_SUITE(ServerStops, kStops);

using TimerReadsOfAStoppedServer = ServerStops;

// A window's timer reads (a background scope) on a connection open through
// the stand-in when it stops answering, with the installation's wait long:
// the read is given up within the short connect's wait, and the timer's
// reads after it are told at once while the timers' longer pause lasts.
TEST_P(TimerReadsOfAStoppedServer, AreGivenUpWithinTheConnectsWaitAndThenAtOnce)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 60);
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    AdoConnection conn;
    ASSERT_TRUE(conn.Open(viaProxy)) << conn.Errors.join(u'|').toStdString();
    ASSERT_TRUE(read(conn));

    proxy->setMode(row().mode);
    const ConnectAttempt::Background timer;
    bool done = true;
    EXPECT_LT(timed(row().action, conn, &done), kConnectSec * 1000 + kLateMs) << "the connect's wait, not the minute";
    EXPECT_FALSE(done);
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    EXPECT_LT(timed(row().action, conn, &done), kAtOnceMs) << "the timers' pause is longer than the user's";
    EXPECT_FALSE(done);
    EXPECT_EQ(conn.Errors.value(0), AdoConnection::unreachableText(viaProxy));
}

const StopCase kTimerStops[] = {
    {"stopped_server", Mode::Stall, read},
    {"lost_packets", Mode::Drop, read},
};
ORV_DB_CASE_TEST_SUITE(TimerReadsOfAStoppedServer, kTimerStops);

namespace {

// The waits of the tests of a dead path: a statement's wait well above the
// connect's, so that a second whole wait shows.
constexpr int kLongAnswerSec = 6;

struct DeadPathCase {
    const char *name;
    Mode mode;
    // Whether new links pass the path while the old ones are dead.
    bool newLinksPass;
    Action action;
};

const DeadPathCase kDeadPaths[] = {
    {"forgotten_links_read", Mode::DropCarried, true, read},
    {"forgotten_links_save", Mode::DropCarried, true, save},
    {"forgotten_links_read_of_rows_as_they_come", Mode::DropCarried, true, readNatively},
    {"forgotten_links_reads_sent_together", Mode::DropCarried, true, readTogether},
    {"stopped_server_read_of_rows_as_they_come", Mode::Stall, false, readNatively},
    {"stopped_server_reads_sent_together", Mode::Stall, false, readTogether},
};

using DeadPaths = BehindTheStandIn<DeadPathCase>;

} // namespace

// Two links open through the stand-in when the path dies under them (a
// router that forgot them, new links passing) or the server stops: the
// first link's read waits the statement's whole wait and is given up. After
// the pause (and, where new links pass, a new link's read that works), the
// second old link's action waits at most the connect's wait: it works where
// new links pass, and is told the server away where they do not. The
// actions after it work once the server answers.
TEST_P(DeadPaths, ASecondLinkOfTheSamePathCostsAtMostTheConnectsWait)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kLongAnswerSec);
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    AdoConnection first, second;
    ASSERT_TRUE(first.Open(viaProxy)) << first.Errors.join(u'|').toStdString();
    ASSERT_TRUE(second.Open(viaProxy)) << second.Errors.join(u'|').toStdString();
    ASSERT_TRUE(read(first) && read(second)) << "answered while passed on";

    proxy->setMode(row().mode, std::chrono::seconds(60));
    bool done = true;
    const qint64 firstWait = timed(read, first, &done);
    EXPECT_FALSE(done);
    EXPECT_LT(firstWait, kLongAnswerSec * 1000 + kLateMs) << "given up within the statement's wait";
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    if (row().newLinksPass) {
        AdoConnection fresh;
        EXPECT_LT(timedWork([this](AdoConnection &c) { return c.Open(viaProxy) && read(c); }, fresh, &done), kAtOnceMs);
        EXPECT_TRUE(done) << fresh.Errors.join(u'|').toStdString();
    }

    const qint64 secondWait = timed(row().action, second, &done);
    RecordProperty("first_link_ms", std::to_string(firstWait));
    RecordProperty("second_link_ms", std::to_string(secondWait));
    EXPECT_LT(secondWait, kConnectSec * 1000 + kLateMs) << "the connect's wait, not the statement's";
    EXPECT_EQ(done, row().newLinksPass) << second.Errors.join(u'|').toStdString();
    if (!row().newLinksPass) {
        EXPECT_EQ(second.Errors.value(0), AdoConnection::unreachableText(viaProxy));
        proxy->setMode(Mode::Forward);
        Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
        EXPECT_TRUE(row().action(second)) << second.Errors.join(u'|').toStdString();
    }
    EXPECT_TRUE(read(first)) << first.Errors.join(u'|').toStdString();
    EXPECT_EQ(stored("b"), row().action == save ? 1 : 0) << "the save stored once";
    DbFailures::take();
}

ORV_DB_CASE_TEST_SUITE(DeadPaths, kDeadPaths);

using TimerRounds = ServerStops;

// A window's timer opens a connection while the server does not answer
// (stopped, or a network that loses every packet), with a link kept for
// reuse from before: the check of the kept link and the connect after it
// hold the timer's round for at most the connect's wait together, and so
// does the round after the timers' pause.
TEST_P(TimerRounds, HoldTheWindowAtMostTheConnectsWaitInAll)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kLongAnswerSec);
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    {
        AdoConnection kept;
        ASSERT_TRUE(kept.Open(viaProxy) && read(kept)) << kept.Errors.join(u'|').toStdString();
    }

    proxy->setMode(row().mode, std::chrono::seconds(60));
    const ConnectAttempt::Background timer;
    const auto round = [this](AdoConnection &c) { return c.Open(viaProxy) && read(c); };
    for (int r = 0; r < 2; ++r) {
        AdoConnection conn;
        bool done = true;
        const qint64 held = timedWork(round, conn, &done);
        RecordProperty("round_" + std::to_string(r + 1) + "_ms", std::to_string(held));
        EXPECT_LT(held, kConnectSec * 1000 + kLateMs) << "round " << r + 1;
        EXPECT_FALSE(done);
        EXPECT_EQ(conn.Errors.value(0), AdoConnection::unreachableText(viaProxy));
        Clock::advance(qint64(ConnectAttempt::kFirstStallPauseSec) * 1000);
    }
}

const StopCase kTimerRounds[] = {
    {"stopped_server", Mode::Stall, read},
    {"lost_packets", Mode::Drop, read},
};
ORV_DB_CASE_TEST_SUITE(TimerRounds, kTimerRounds);

namespace {
struct AnswerSetting {
    const char *name;
    const char *setting; // database/answer_timeout; nullptr: not in the file
    int waited;
};

const AnswerSetting kAnswerSettings[] = {
    {"default", nullptr, 30},
    {"setting_within_the_range", "120", 120},
    {"setting_far_above_the_range", "999999", 600},
    {"setting_below_the_range", "1", 2},
    {"setting_that_is_no_number", "soon", 2},
};

class AnswerWaits : public ::testing::TestWithParam<AnswerSetting> {};
} // namespace

TEST_P(AnswerWaits, AreHeldToTheirRange)
{
    const AnswerSetting &c = GetParam();
    orvtest::TempHome home;
    if (c.setting)
        ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), QString::fromLatin1(c.setting));
    EXPECT_EQ(ConnectAttempt::answerTimeoutSec(), c.waited);
}
INSTANTIATE_TEST_SUITE_P(Db, AnswerWaits, ::testing::ValuesIn(kAnswerSettings), orvtest::caseName);

namespace {
struct ServerStateCase {
    const char *name;
    bool stalled;      // a statement or connect found the server away
    bool answered;     // then a statement got its answer
    int afterSec;      // the program's clock since
    qint64 userMs;     // a statement of the user's action waits
    qint64 timerMs;    // a statement of a window's timer waits
};

// With a statement's wait of 30 s and a connect's of 5 s.
const ServerStateCase kServerStates[] = {
    {"server_answering", false, false, 0, 30000, 5000},
    {"within_the_pause", true, false, 4, 0, 0},
    {"pause_over_and_not_reached_since", true, false, 5, 5000, 0},
    {"timers_pause_over", true, false, 10, 5000, 5000},
    {"an_answer_ends_it", true, true, 1, 30000, 5000},
};

class AnswerWaitsByServerState : public ::testing::TestWithParam<ServerStateCase> {};
} // namespace

TEST_P(AnswerWaitsByServerState, AreTheStatementsOrNoneOrTheConnects)
{
    const ServerStateCase &c = GetParam();
    const QString server = QStringLiteral("192.168.0.10:5432");
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    if (c.stalled)
        ConnectAttempt::noteAway(server, true);
    if (c.answered)
        ConnectAttempt::noteAnswered(server);
    Clock::advance(qint64(c.afterSec) * 1000);

    EXPECT_EQ(ConnectAttempt::answerWaitMs(server, 30, 5), c.userMs);
    const ConnectAttempt::Background timer;
    EXPECT_EQ(ConnectAttempt::answerWaitMs(server, 30, 5), c.timerMs);
    EXPECT_EQ(ConnectAttempt::answerWaitMs(QStringLiteral("192.168.0.11"), 30, 5), 5000) << "another server";
}
INSTANTIATE_TEST_SUITE_P(Db, AnswerWaitsByServerState, ::testing::ValuesIn(kServerStates), orvtest::caseName);
