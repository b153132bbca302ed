// Connects that fail, links that drop at a commit, and the sockets of
// dropped links, on the shared server; the embedded database has no server.
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/programsettings.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/connectattempt.h"
#include "app/db/dbfailures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace orv::app;

namespace {
constexpr auto kConnTable = "CREATE TABLE t_conn (k varchar(20) NOT NULL, v varchar(20) NOT NULL, PRIMARY KEY (k))";
constexpr auto kConnInsert = "INSERT INTO t_conn (k, v) VALUES (?, ?)";
constexpr auto kConnByKey = "SELECT k, v FROM t_conn WHERE k = ?";
constexpr auto kConnCount = "SELECT COUNT(*) AS n FROM t_conn";

// The ConnectAttempt hooks a test replaces, put back when it ends.
class KeptHooks
{
public:
    KeptHooks() : m_kept(ConnectAttempt::hooks()) {}
    ~KeptHooks() { ConnectAttempt::hooks() = m_kept; }

private:
    ConnectAttempt::Hooks m_kept;
};

int rowsStored()
{
    AdoRecordset rs;
    if (rs.Open(programDb(), Sql(kConnCount)) != QueryResult::Rows)
        return -1;
    return rs.Int(QStringLiteral("n"));
}

// The sockets of this process to `port` that the server closed and the
// process did not (TCP state CLOSE-WAIT).
int halfClosedTo(int port)
{
    QSet<QString> mine;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget().section(QLatin1Char('/'), -1);
        if (target.startsWith(QLatin1String("socket:[")))
            mine << target.mid(8).chopped(1);
    }
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    if (!tcp.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    for (const QByteArray &line : tcp.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 10 || f[3] != "08" || !mine.contains(QString::fromLatin1(f[9])))
            continue;
        if (f[2].mid(f[2].indexOf(':') + 1).toInt(nullptr, 16) == port)
            ++count;
    }
    return count;
}
} // namespace

using ConnectFailures = DbTest;

// A server that takes the connect and never answers holds the program for
// the short wait of the setting, not more; while the pause lasts, the next
// statements are told at once that the server is away, without connecting
// again, and the windows were shown one wait that names the server tried.
TEST_P(ConnectFailures, AServerThatNeverAnswersIsLeftAfterTheShortWaitAndNotAskedAgainInThePause)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    exec(Sql(kConnTable));
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), 2);
    orvtest::SilentServer silent;
    ConnectionSettings tried = db;
    tried.server = silent.server();
    orvtest::useDatabase(tried);
    const KeptHooks kept;
    QStringList waits;
    int ends = 0;
    ConnectAttempt::hooks() = {[&](const QString &where) { waits << where; }, [&] { ++ends; }};

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kConnByKey, {QStringLiteral("a")})), QueryResult::Error);
    EXPECT_LT(clock.elapsed(), 3000) << "the setting's two seconds and nothing after them";
    const QString away = AdoConnection::unreachableText(tried);
    EXPECT_TRUE(away.contains(QStringLiteral("포트 %1").arg(tried.server.section(u':', 1)))) << away.toStdString();
    EXPECT_TRUE(away.contains(db.dbName));
    EXPECT_EQ(DbFailures::take().value(0).text, away);
    EXPECT_EQ(waits, QStringList{ConnectAttempt::place(tried)});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(silent.connects(), 1);

    clock.restart();
    EXPECT_FALSE(AdoEngine().Execute_B(Sql(kConnInsert, {QStringLiteral("a"), QStringLiteral("v")})));
    EXPECT_EQ(AdoEngine().Db.Errors, QStringList{away});
    AdoConnection own;
    EXPECT_FALSE(own.Open(tried));
    EXPECT_EQ(own.Errors, QStringList{away});
    EXPECT_LT(clock.elapsed(), 500) << "told at once";
    EXPECT_EQ(silent.connects(), 1) << "no connect during the pause";
    EXPECT_EQ(waits.size(), 1);
    DbFailures::take();
    orvtest::useDatabase(db);
}

namespace {
enum class Told { LoginRefused, TooManyConnections, MissingDatabase, Unreachable };

struct Refusal {
    const char *name;
    // The role's attributes when the case logs in with a role of its own.
    const char *role;
    bool wrongPassword;
    bool missingDatabase;
    bool serverAway;
    Told told;
};

const Refusal kRefusals[] = {
    {"wrong_password", nullptr, true, false, false, Told::LoginRefused},
    {"role_that_may_not_log_in", "NOLOGIN", false, false, false, Told::LoginRefused},
    {"role_at_its_connection_limit", "LOGIN CONNECTION LIMIT 0", false, false, false, Told::TooManyConnections},
    {"database_that_does_not_exist", nullptr, false, true, false, Told::MissingDatabase},
    {"server_away", nullptr, false, false, true, Told::Unreachable},
};

class ConnectRefusals : public DbCaseTest<Refusal>
{
protected:
    void TearDown() override
    {
        if (!m_role.isEmpty())
            exec(Sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role)));
        DbCaseTest<Refusal>::TearDown();
    }
    // A role of `attributes` with the password "pw-1", named for the test's database.
    QString makeRole(const char *attributes)
    {
        m_role = QStringLiteral("orvrole_") + db.dbName.toLower();
        exec(Sql(QStringLiteral("CREATE ROLE %1 %2 PASSWORD 'pw-1'").arg(m_role, QString::fromLatin1(attributes))));
        return m_role;
    }
    QString m_role;
};
} // namespace

// Only the server's refusal of the password or the role is told as a wrong
// OrvSql.ini password; a full server and a missing database are told as
// what they are, a server away as away, naming the server tried.
TEST_P(ConnectRefusals, OnlyAPasswordOrRoleRefusalIsToldAsTheLogin)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server login";
    const Refusal &c = row();
    ConnectionSettings s = db;
    if (c.role) {
        s.id = makeRole(c.role);
        s.password = QStringLiteral("pw-1");
    }
    if (c.wrongPassword)
        s.password += QStringLiteral("-wrong");
    if (c.missingDatabase)
        s.dbName += QStringLiteral("_gone");
    if (c.serverAway)
        s.server = orvtest::awayServer();
    AdoConnection conn;
    ASSERT_FALSE(conn.Open(s, 5));
    const QString text = conn.Errors.value(0);
    switch (c.told) {
    case Told::LoginRefused:
        EXPECT_EQ(text, AdoConnection::loginRefusedText(s.id));
        break;
    case Told::TooManyConnections:
        EXPECT_NE(text, AdoConnection::loginRefusedText(s.id));
        EXPECT_TRUE(text.contains(QStringLiteral("연결된 수가 한도에 이르렀습니다"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("max_connections"))) << "the setting to look at";
        EXPECT_FALSE(text.contains(QStringLiteral("암호"))) << text.toStdString();
        break;
    case Told::MissingDatabase:
        EXPECT_EQ(text, SqlDialect::missingDatabaseNotice(s.server, s.dbName, s.id));
        break;
    case Told::Unreachable:
        EXPECT_EQ(text, AdoConnection::unreachableText(s));
        break;
    }
}

ORV_DB_CASE_TEST_SUITE(ConnectRefusals, kRefusals);

// The link ends at the commit (the server ends the program's own session
// as the commit runs): the save is told as one that may or may not have
// been stored, not as a refusal in the driver's words, and a read after it
// shows what the server kept.
TEST_P(ConnectFailures, ALinkEndedAtTheCommitIsToldAsMaybeStored)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no link to lose";
    exec(Sql(kConnTable));
    exec(Sql("CREATE FUNCTION t_conn_end_session() RETURNS trigger LANGUAGE plpgsql AS"
             " $fn$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $fn$"));
    exec(Sql("CREATE CONSTRAINT TRIGGER t_conn_at_commit AFTER INSERT ON t_conn DEFERRABLE INITIALLY DEFERRED"
             " FOR EACH ROW EXECUTE FUNCTION t_conn_end_session()"));

    EXPECT_FALSE(AdoEngine().Execute_B(Sql(kConnInsert, {QStringLiteral("a"), QStringLiteral("v")})));
    EXPECT_EQ(AdoEngine().Db.Errors, QStringList{AdoConnection::unsureCommitText()});

    AdoConnection &conn = programDb();
    {
        TransactionScope tx(conn);
        ASSERT_TRUE(tx.ok()) << conn.Errors.join(u'|').toStdString();
        ASSERT_TRUE(conn.Exec(Sql(kConnInsert, {QStringLiteral("b"), QStringLiteral("v")})));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(conn.Errors, QStringList{AdoConnection::unsureCommitText()});
    EXPECT_EQ(rowsStored(), 0) << "read afresh: the server kept neither";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The server ends every connection of the program: one kept for reuse, two
// open and waiting for their next statement, one with a record set still
// open. The next use of one connects afresh and first closes the sockets of
// the links that were ended, none left half closed; the record set keeps
// its rows, and the others connect afresh at their next use.
TEST_P(ConnectFailures, DroppedLinksAreClosedWhenTheProgramConnectsAfresh)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no sockets";
    exec(Sql(kConnTable));
    exec(Sql(kConnInsert, {QStringLiteral("a"), QStringLiteral("v")}));
    AdoConnection first, second;
    ASSERT_TRUE(first.Open(db));
    ASSERT_TRUE(second.Open(db));
    {
        AdoConnection kept;
        ASSERT_TRUE(kept.Open(db));
    }
    AdoRecordset held;
    ASSERT_EQ(held.Open(second, Sql(kConnByKey, {QStringLiteral("a")})), QueryResult::Rows);
    const int port = db.server.section(u':', 1).toInt();

    EXPECT_GE(dropProgramConnections(), 4);
    const QDeadlineTimer limit(std::chrono::seconds(10));
    while (halfClosedTo(port) < 4 && !limit.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(halfClosedTo(port), 4) << "the server's ends reached the program";

    EXPECT_EQ(rowsStored(), 1) << "connected afresh";
    EXPECT_EQ(halfClosedTo(port), 0);
    EXPECT_EQ(held.Text(QStringLiteral("v")), QStringLiteral("v")) << "the open record set keeps its rows";
    held.Close();
    for (AdoConnection *c : {&first, &second}) {
        AdoRecordset rs;
        EXPECT_EQ(rs.Open(*c, Sql(kConnByKey, {QStringLiteral("a")})), QueryResult::Rows) << c->Errors.join(u'|').toStdString();
    }
}

ORV_DB_TEST_SUITE(ConnectFailures);

namespace {
struct WaitCase {
    const char *name;
    const char *setting; // database/connect_timeout; nullptr: not in the file
    int asked;           // the caller's own wait, 0 for the setting's
    int waited;
};

const WaitCase kWaits[] = {
    {"default", nullptr, 0, 5},
    {"setting_within_the_range", "30", 0, 30},
    {"setting_at_the_bound", "60", 0, 60},
    {"setting_far_above_the_bound", "999999", 0, 60},
    {"setting_below_libpqs_shortest", "1", 0, 2},
    {"setting_that_is_no_number", "soon", 0, 2},
    {"callers_wait_above_the_bound", "5", 600, 60},
    {"callers_wait", "999999", 10, 10},
};

class ConnectWaits : public ::testing::TestWithParam<WaitCase> {};
} // namespace

// However long the setting or a caller asks, a connect waits at most a
// minute: the windows wait with it.
TEST_P(ConnectWaits, AreHeldToTheirRange)
{
    const WaitCase &c = GetParam();
    orvtest::TempHome home;
    if (c.setting)
        ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), QString::fromLatin1(c.setting));
    EXPECT_EQ(ConnectAttempt::timeoutSec(c.asked), c.waited);
}
INSTANTIATE_TEST_SUITE_P(Db, ConnectWaits, ::testing::ValuesIn(kWaits), orvtest::caseName);

namespace {
struct PauseCase {
    const char *name;
    int stalls;       // connects in a row that waited their whole time for the server
    bool refusedLast; // then one that the stopped server refused at once
    bool reached;     // then one that reached it
    int afterSec;     // the program's clock since the last
    bool userPaused;  // a connect of the user's action is left out
    bool timerPaused; // a background connect (a window's timer) is left out
};

const PauseCase kPauses[] = {
    {"user_within_the_short_pause", 1, false, false, 4, true, true},
    {"user_tries_once_the_short_pause_is_over", 1, false, false, 5, false, true},
    {"timer_within_the_first_stall_pause", 1, false, false, 9, false, true},
    {"timer_after_the_first_stall_pause", 1, false, false, 10, false, false},
    {"second_stall_doubles_the_pause", 2, false, false, 19, false, true},
    {"second_stall_pause_over", 2, false, false, 20, false, false},
    {"third_stall_doubles_it_again", 3, false, false, 39, false, true},
    {"never_more_than_a_minute", 9, false, false, 59, false, true},
    {"a_minute_is_over", 9, false, false, 60, false, false},
    {"stopped_server_within_the_short_pause", 0, true, false, 4, true, true},
    {"stopped_server_keeps_the_short_pause_for_the_timer", 0, true, false, 5, false, false},
    {"a_refusal_after_stalls_starts_over", 3, true, false, 5, false, false},
    {"reaching_the_server_ends_every_pause", 3, false, true, 1, false, false},
    {"a_clock_set_back_ends_the_pause", 2, false, false, -3600, false, false},
};

class ConnectPauses : public ::testing::TestWithParam<PauseCase> {};
} // namespace

TEST_P(ConnectPauses, TimersLeaveAServerThatLeftThemWaitingForLonger)
{
    const PauseCase &c = GetParam();
    const QString server = QStringLiteral("192.168.0.10:5432");
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    for (int i = 0; i < c.stalls; ++i)
        ConnectAttempt::noteAway(server, true);
    if (c.refusedLast)
        ConnectAttempt::noteAway(server, false);
    if (c.reached)
        ConnectAttempt::noteReached(server);
    Clock::advance(qint64(c.afterSec) * 1000);

    EXPECT_EQ(ConnectAttempt::paused(server), c.userPaused);
    const ConnectAttempt::Background timer;
    EXPECT_EQ(ConnectAttempt::paused(server), c.timerPaused);
    EXPECT_EQ(ConnectAttempt::paused(QStringLiteral("192.168.0.11")), false) << "another server";
}
INSTANTIATE_TEST_SUITE_P(Db, ConnectPauses, ::testing::ValuesIn(kPauses), orvtest::caseName);

namespace {
// A step of the boxes' story, on the program's clock: the server found
// away (after a connect that waited its whole time), a box comes up, the
// box is answered, time passes.
struct BoxStep {
    enum What { Away, Up, Answered, Wait } what;
    int sec = 0;
};
struct BoxPauseCase {
    const char *name;
    std::vector<BoxStep> steps;
    bool userPaused; // a connect of the user's action now is left out
    bool timerPaused;
};

using S = BoxStep;
const BoxPauseCase kBoxPauses[] = {
    {"box_up_long_after_the_outage_holds", {{S::Away}, {S::Up}, {S::Wait, 60}}, true, true},
    {"box_answered_late_counts_from_its_answer", {{S::Away}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Wait, 4}}, true, true},
    {"pause_over_five_seconds_after_the_answer", {{S::Away}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Wait, 5}}, false, true},
    {"second_box_counts_from_its_own_answer",
     {{S::Away}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Wait, 3}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Wait, 4}},
     true, true},
    {"third_box_too",
     {{S::Away}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Wait, 4}, {S::Up},
      {S::Wait, 30}, {S::Answered}, {S::Wait, 4}},
     true, true},
    {"box_shown_after_the_pause_holds_nothing",
     {{S::Away}, {S::Up}, {S::Wait, 8}, {S::Answered}, {S::Wait, 6}, {S::Up}, {S::Wait, 8}, {S::Answered}}, false, false},
    {"box_up_before_the_outage_holds_nothing",
     {{S::Up}, {S::Wait, 20}, {S::Away}, {S::Wait, 20}, {S::Answered}, {S::Wait, 4}}, false, false},
    {"box_up_before_the_outage_leaves_the_outages_own_pause",
     {{S::Up}, {S::Wait, 20}, {S::Away}, {S::Wait, 2}, {S::Answered}, {S::Wait, 2}}, true, true},
    {"box_over_a_box_up_before_the_outage_holds_it",
     {{S::Up}, {S::Wait, 20}, {S::Away}, {S::Up}, {S::Wait, 30}, {S::Answered}, {S::Wait, 4}}, true, true},
    {"box_up_before_the_outage_answered_after_the_one_over_it_holds_nothing",
     {{S::Up}, {S::Wait, 20}, {S::Away}, {S::Up}, {S::Wait, 30}, {S::Answered}, {S::Wait, 5}, {S::Answered}}, false,
     true},
    {"box_answered_before_the_outage_holds_nothing", {{S::Up}, {S::Wait, 20}, {S::Answered}, {S::Away}, {S::Wait, 5}},
     false, true},
    {"timers_pause_counts_from_the_answer_too",
     {{S::Away}, {S::Up}, {S::Wait, 30}, {S::Answered}, {S::Wait, 9}}, false, true},
    {"timers_pause_over", {{S::Away}, {S::Up}, {S::Wait, 30}, {S::Answered}, {S::Wait, 10}}, false, false},
};

class BoxesHoldThePause : public ::testing::TestWithParam<BoxPauseCase> {};
} // namespace

// Every box shown while the server is known away holds the pause until it
// is answered, and the pause then counts from the last answer, however many
// boxes the action showed and however long each was up. A box up before
// the outage holds nothing, also while another box over it does.
TEST_P(BoxesHoldThePause, FromTheLastAnswer)
{
    const QString server = QStringLiteral("192.168.0.10:5432");
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
    // The boxes up, the last over the others: it is answered first.
    std::vector<std::unique_ptr<Msg::BoxUp>> boxes;
    for (const BoxStep &step : GetParam().steps) {
        switch (step.what) {
        case BoxStep::Away: ConnectAttempt::noteAway(server, true); break;
        case BoxStep::Up: boxes.push_back(std::make_unique<Msg::BoxUp>()); break;
        case BoxStep::Answered: boxes.pop_back(); break;
        case BoxStep::Wait: Clock::advance(qint64(step.sec) * 1000); break;
        }
    }

    EXPECT_EQ(ConnectAttempt::paused(server), GetParam().userPaused);
    const ConnectAttempt::Background timer;
    EXPECT_EQ(ConnectAttempt::paused(server), GetParam().timerPaused);
}
INSTANTIATE_TEST_SUITE_P(Db, BoxesHoldThePause, ::testing::ValuesIn(kBoxPauses), orvtest::caseName);
