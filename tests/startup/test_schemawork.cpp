// The start's schema work and the first login's upgrade as workstations meet
// them: several programs starting at once (each a process of its own) on a
// database an earlier version made and on a new one, a step that takes
// longer than a statement's answer wait, a program that holds the work
// while another starts, and a database a later program prepared.
#include "support/dbtest.h"
#include "support/verdict.h"
#include "support/workstations.h"
#include "startup/everysubsystem.h"

#include "app/base/programsettings.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/connectattempt.h"
#include "app/db/dblog.h"
#include "app/db/schemaregistry.h"
#include "app/db/schemawork.h"
#include "app/db/writebatch.h"
#include "app/session/loginsequence.h"
#include "app/upgrade/schemaupgrade.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <optional>

#include <poll.h>
#include <unistd.h>

using namespace orv::app;

namespace {

const QString kGranted = QStringLiteral("사용자 권한이 부여 되었습니다.");
const QString kClosingBox = QStringLiteral("수정된 Database 작성완료");
const QString kBox = QStringLiteral("box: ");

// The tables whose rows have a number of their own, and the rows an
// earlier version's database holds in each.
struct Numbered {
    const char *table;
    const char *key;
    int rows;
};
const Numbered kNumbered[] = {
    {"lab_list", "linekey_l", 2000},  {"xray_list", "linekey_l", 60},   {"physic_list", "linekey_l", 60},
    {"ip_jangbu", "depositkey_l", 40}, {"nurse_chart", "notekey_l", 40}, {"ask_memo", "memokey_l", 40},
};

// Row `i` of a numbered table: twenty a patient's date, the laboratory's
// items each twice (twins).
Sql rowOf(const QString &table, int i)
{
    const QString chart = QString::number(1000 + i / 20);
    const QString day = QStringLiteral("20050701");
    const int line = i % 20;
    if (table.endsWith(QLatin1String("_list")))
        return Sql::insert(table, {"chartno_t", "ymd_t", "listrow_i", "code_t", "value_t"},
                           {chart, day, line + 1, QStringLiteral("C%1").arg(line / 2), QString::number(i)});
    if (table == QLatin1String("ip_jangbu"))
        return Sql::insert(table, {"chartno_t", "col_i", "ymd_t", "price_s_sunap_s"}, {chart, line, day, 1000.0 * i});
    if (table == QLatin1String("nurse_chart"))
        return Sql::insert(table, {"chartno_t", "ymd_t", "time_t", "note_t"},
                           {chart, day, QStringLiteral("%1").arg(line, 4, 10, QLatin1Char('0')), QStringLiteral("note")});
    return Sql::insert(table, {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "memo1_t"},
                       {chart, day, 1, 0, line, QStringLiteral("memo")});
}

// What a numbered table's numbers are: "rows, lowest..highest, how many
// numbers"; each row numbered once reads "n rows, 1..n, n numbers".
QString numbering(const Numbered &n)
{
    AdoRecordset rs;
    rs.Open(AdoEngine().connection(),
            Sql(QStringLiteral("SELECT COUNT(*) AS n, MIN(%1) AS lo, MAX(%1) AS hi, COUNT(DISTINCT %1) AS d FROM %2")
                    .arg(QLatin1String(n.key), QLatin1String(n.table))));
    return QStringLiteral("%1 rows, %2..%3, %4 numbers")
        .arg(rs.Text(QStringLiteral("n")), rs.Text(QStringLiteral("lo")), rs.Text(QStringLiteral("hi")),
             rs.Text(QStringLiteral("d")));
}

QString onceNumbered(int rows) { return QStringLiteral("%1 rows, 1..%1, %1 numbers").arg(rows); }

// The version table's value of the row `ymd`; empty without it.
QString versionRow(const QString &ymd)
{
    AdoRecordset rs;
    if (rs.Open(AdoEngine().connection(), Sql("SELECT value_t FROM db_update WHERE ymd_t = ?", {ymd})) != QueryResult::Rows)
        return {};
    return rs.Text(QStringLiteral("value_t"));
}

// Waits until `ready` holds, at most `limitMs`; whether it held.
bool waitUntil(const std::function<bool()> &ready, int limitMs = 60000)
{
    const QDeadlineTimer deadline(limitMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// What the workstations told: their boxes ("box: " lines) and any other
// failure, each as "workstation n: ...".
struct Told {
    QStringList boxes;
    QStringList failures;
};
Told sorted(const QStringList &lines)
{
    Told t;
    for (const QString &line : lines)
        (line.contains(QStringLiteral(": ") + kBox) ? t.boxes : t.failures) << line;
    return t;
}

} // namespace

// A test's database with every subsystem's schema place registered, as
// main registers them.
template <typename Base>
class WorkFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        orvtest::registerEveryRules();
    }

    // Every registered table as the version before numbered rows made it
    // (without the columns that number them and nothing that gives
    // numbers), its first login's upgrade done, and rows in the numbered
    // tables.
    void earlierVersion()
    {
        QList<Schema::Table> earlier;
        for (Schema::Table t : SchemaRegistry::tables()) {
            if (const Schema::Column *c = Schema::find(t, t.serial)) {
                t.createSql.remove(QStringLiteral(", ") + Schema::definition(*c));
                t.serial.clear();
            }
            earlier << t;
        }
        QString error;
        ASSERT_TRUE(Schema::ensure(AdoEngine(), earlier, &error)) << error.toStdString();
        ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
        for (const Numbered &n : kNumbered) {
            const Verdict filled = inOneTransaction(AdoEngine(), [&n](AdoConnection &db) {
                for (int i = 0; i < n.rows; ++i)
                    if (!db.Exec(rowOf(QLatin1String(n.table), i)))
                        return false;
                return true;
            });
            ASSERT_TRUE(filled.ok) << n.table << ": " << filled.text.toStdString();
        }
        ASSERT_FALSE(Schema::columns(AdoEngine(), QStringLiteral("lab_list")).contains(QStringLiteral("linekey_l")));
        this->msgs->clear();
    }

    // A workstation's start and first login as the program does them: what
    // went wrong, and its boxes as "box: " lines.
    QStringList startAndLogIn()
    {
        QStringList out;
        const SchemaRegistry::Preparation p = SchemaRegistry::prepareOnce(AdoEngine());
        if (p.readiness != Readiness::Ready)
            out << QStringLiteral("start: ") + p.verdict.text;
        else if (!LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn)
            out << QStringLiteral("no login");
        for (const QString &text : this->msgs->texts())
            out << kBox + text;
        AdoEngine().Db.Disconnect();
        return out;
    }
};

using SchemaWorkTest = WorkFixture<DbTest>;

struct AtOnceCase {
    const char *name;
    bool earlier; // a database the earlier version made and used; else a new one
};
const AtOnceCase kAtOnce[] = {{"earlier_version", true}, {"new_database", false}};

class ProgramsStartingAtOnce : public WorkFixture<DbCaseTest<AtOnceCase>>
{
};

// Two programs start together (let through one gate) on the same database,
// each a process of its own, and log in: the schema work is done once, by
// whichever comes first; the other waits for it and then finds it done.
// Both start and log in without a box of the database; each row is numbered
// once (1 to n, as one numbering gives) and a row added afterwards takes
// the next number; the database holds this program's level. On a new
// database the first login's closing box comes once, from the one that
// upgraded it.
TEST_P(ProgramsStartingAtOnce, DoTheSchemaWorkOnceAndBothStart)
{
    const AtOnceCase &c = row();
    if (c.earlier)
        earlierVersion();
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);

    orvtest::Workstations starts(2, [&](int) {
        ::close(gate[1]);
        char opened = 0;
        [[maybe_unused]] const ssize_t none = ::read(gate[0], &opened, 1);
        return startAndLogIn();
    });
    ::close(gate[1]);
    const Told told = sorted(starts.finish());
    ::close(gate[0]);

    EXPECT_EQ(told.failures, QStringList()) << told.failures.join(u'\n').toStdString();
    const QString upgraded = QStringLiteral(": ") + kBox + kClosingBox;
    const QString granted = QStringLiteral(": ") + kBox + kGranted;
    EXPECT_EQ(told.boxes.filter(granted).size(), 2);
    EXPECT_EQ(told.boxes.filter(upgraded).size(), c.earlier ? 0 : 1) << "the upgrade's closing box, once";
    EXPECT_EQ(told.boxes.size(), c.earlier ? 2 : 3) << told.boxes.join(u'\n').toStdString();
    for (const Numbered &n : kNumbered) {
        if (c.earlier)
            EXPECT_EQ(numbering(n).toStdString(), onceNumbered(n.rows).toStdString()) << n.table;
        else
            EXPECT_TRUE(numbering(n).startsWith(QStringLiteral("0 rows"))) << n.table;
    }
    exec(rowOf(QStringLiteral("lab_list"), 2000));
    AdoRecordset added;
    ASSERT_EQ(added.Open(AdoEngine().connection(),
                         Sql("SELECT linekey_l FROM lab_list WHERE chartno_t = ?", {QStringLiteral("1100")})),
              QueryResult::Rows);
    EXPECT_EQ(added.Int(QStringLiteral("linekey_l")), c.earlier ? 2001 : 1) << "the next number";
    added.Close();
    EXPECT_EQ(versionRow(QStringLiteral("level")).toStdString(), std::to_string(SchemaRegistry::kLevel));
    EXPECT_FALSE(versionRow(SchemaUpgrade::version()).isEmpty());
}

ORV_DB_CASE_TEST_SUITE(ProgramsStartingAtOnce, kAtOnce);

// A program starts while another holds the schema work (as a start that
// numbers a large table does): its status line says that the database is
// being prepared, then, while it waits, that another workstation prepares
// it; once the work is given back it does its own and starts, its status
// line saying again that the database is being prepared, and cleared at
// the end.
TEST_P(SchemaWorkTest, AStartWaitsForTheWorkOfAnotherAndThenStarts)
{
    Class_AdoEngine other;
    Class_W_SubFunction::Ado_Set_TempAdo(other);
    std::optional<SchemaWork> holder(std::in_place, other);
    ASSERT_TRUE(holder->lock()) << holder->failure().text.toStdString();
    int told[2];
    ASSERT_EQ(::pipe(told), 0);

    orvtest::Workstations start(1, [&](int) {
        ::close(told[0]);
        QStringList out;
        SchemaWork::hooks().notice = [&](const QString &text) {
            out << QStringLiteral("notice: ") + text;
            const char waits = 'w';
            if (text == SchemaWork::waitingText())
                [[maybe_unused]] const ssize_t sent = ::write(told[1], &waits, 1);
        };
        const SchemaRegistry::Preparation p = SchemaRegistry::prepareOnce(AdoEngine());
        if (p.readiness != Readiness::Ready)
            out << QStringLiteral("start: ") + p.verdict.text;
        return out;
    });
    ::close(told[1]);
    pollfd waiting{told[0], POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 60000), 1) << "the start said it waits";
    EXPECT_TRUE(start.running()) << "and waits";
    holder.reset();
    const QStringList report = start.finish();
    ::close(told[0]);

    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.filter(QStringLiteral("start: ")).join(u'|').toStdString(), "");
    const QString prefix = QStringLiteral("workstation 0: notice: ");
    EXPECT_EQ(report, QStringList({prefix + SchemaWork::preparingText(), prefix + SchemaWork::waitingText(),
                                   prefix + SchemaWork::preparingText(), prefix}))
        << report.join(u'\n').toStdString();
    for (const Schema::Table &t : SchemaRegistry::tables())
        EXPECT_TRUE(Schema::tableExists(AdoEngine(), t.name)) << t.name.toStdString();
}

// A database this version prepared, its upgrade done: a start and first
// login read what they need and are done, without the schema lock: they
// start while another program holds it (as one that prepares a database
// does), and show no box but the login's.
TEST_P(SchemaWorkTest, APreparedDatabaseStartsWithoutTheLockWhileAnotherHoldsIt)
{
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    msgs->clear();
    Class_AdoEngine other;
    Class_W_SubFunction::Ado_Set_TempAdo(other);
    std::optional<SchemaWork> holder(std::in_place, other);
    ASSERT_TRUE(holder->lock()) << holder->failure().text.toStdString();

    orvtest::Workstations start(1, [&](int) { return startAndLogIn(); });
    const bool started = waitUntil([&] { return !start.running(); });
    holder.reset();
    const QStringList report = start.finish();

    EXPECT_TRUE(started) << "the start waited for the lock";
    EXPECT_EQ(report, QStringList{QStringLiteral("workstation 0: ") + kBox + kGranted}) << report.join(u'\n').toStdString();
}

namespace {

// A user who leaves the box of `text` up: says so on `up` when it comes,
// and answers it once told on `answer`.
class BoxLeftUp : public Msg::Scripted
{
public:
    BoxLeftUp(const QString &text, int up, int answer) : m_text(text), m_up(up), m_answer(answer) {}
    int show(const QString &text, int style, const QString &title) override
    {
        const int answer = Msg::Scripted::show(text, style, title);
        if (text == m_text) {
            char c = 'u';
            [[maybe_unused]] const ssize_t told = ::write(m_up, &c, 1);
            [[maybe_unused]] const ssize_t answered = ::read(m_answer, &c, 1);
        }
        return answer;
    }

private:
    QString m_text;
    int m_up;
    int m_answer;
};

// Whether `fd` has something to read within `limitMs`.
bool readable(int fd, int limitMs = 60000)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, limitMs) == 1;
}

} // namespace

// A database an earlier version upgraded without its last step: at the
// first login the upgrade shows that step's box. One workstation's user
// leaves it up; another workstation starts and logs in meanwhile, its own
// upgrade doing the step; once the first user answers, the first
// workstation finds the step done and logs in too. Each upgrade's boxes
// come as they come at every first login; the closing box once, from the
// one that finished.
TEST_P(SchemaWorkTest, AStartAndLoginWaitForNobodysAnswerAtAnotherWorkstation)
{
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    exec(Sql("DELETE FROM db_update WHERE ymd_t = ?", {SchemaUpgrade::version()}));
    exec(Sql("ALTER TABLE lab_setup DROP COLUMN unit_t"));
    msgs->clear();
    const QString step = QStringLiteral("검사 데이타베이스에 컬럼을 추가합니다.");
    int up[2], answer[2], second[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(answer), 0);
    ASSERT_EQ(::pipe(second), 0);

    orvtest::Workstations stations(2, [&](int n) {
        if (n == 0) {
            auto box = std::make_unique<BoxLeftUp>(step, up[1], answer[0]);
            msgs = box.get();
            Msg::install(std::move(box));
            return startAndLogIn();
        }
        if (!readable(up[0]))
            return QStringList{QStringLiteral("the first workstation's box never came")};
        const QStringList out = startAndLogIn();
        const char done = 'd';
        [[maybe_unused]] const ssize_t told = ::write(second[1], &done, 1);
        return out;
    });
    const bool secondStarted = readable(second[0]);
    const char go = 'a';
    [[maybe_unused]] const ssize_t answered = ::write(answer[1], &go, 1);
    const Told told = sorted(stations.finish());
    for (int fd : {up[0], up[1], answer[0], answer[1], second[0], second[1]})
        ::close(fd);

    EXPECT_TRUE(secondStarted) << "the second workstation waited for the first one's box";
    EXPECT_EQ(told.failures, QStringList()) << told.failures.join(u'\n').toStdString();
    const QString first = QStringLiteral("workstation 0: ") + kBox, other = QStringLiteral("workstation 1: ") + kBox;
    EXPECT_EQ(told.boxes, QStringList({first + kGranted, first + step, other + kGranted, other + step, other + kClosingBox}))
        << told.boxes.join(u'\n').toStdString();
    EXPECT_TRUE(Schema::columns(AdoEngine(), QStringLiteral("lab_setup")).contains(QStringLiteral("unit_t")));
    EXPECT_FALSE(versionRow(SchemaUpgrade::version()).isEmpty());
}

namespace {
struct LogCase {
    const char *name;
    bool logWritten; // the log can be written; else a folder stands in its place
};
const LogCase kLogs[] = {{"log_written", true}, {"log_not_written", false}};
} // namespace

class FailedSteps : public WorkFixture<DbCaseTest<LogCase>>
{
};

// A step of the start that the database refuses (a statement it cannot
// run): the box names the database's error number, and points at the log
// for the rest only when the log holds it; a log that could not be written
// is told as such.
TEST_P(FailedSteps, NameTheLogOnlyWhenItHoldsTheFailure)
{
    Schema::Table broken;
    broken.name = QStringLiteral("broken_t");
    broken.createSql = QStringLiteral("CREATE TABLE IF NOT EXISTS broken_t (x integer NOT NULL DEFAULT)");
    SchemaRegistry::add(QStringLiteral("broken"), {broken});
    if (!row().logWritten) {
        ASSERT_TRUE(QDir().mkpath(DbLog::path()));
    }

    const SchemaRegistry::Preparation p = SchemaRegistry::prepareOnce(AdoEngine());

    EXPECT_EQ(p.readiness, Readiness::Unusable);
    const QString number = isPostgres() ? QStringLiteral("42601") : QStringLiteral("1");
    EXPECT_TRUE(p.verdict.text.contains(QStringLiteral("데이터베이스가 오류 번호 %1을(를) 알렸습니다.").arg(number)))
        << p.verdict.text.toStdString();
    EXPECT_EQ(p.verdict.text.contains(QStringLiteral("자세한 내용은 %1에 있습니다.").arg(DbLog::path())), row().logWritten)
        << p.verdict.text.toStdString();
    EXPECT_EQ(p.verdict.text.contains(QStringLiteral("그 내용을 기록 파일 %1에도 쓰지 못하였습니다").arg(DbLog::path())),
              !row().logWritten)
        << p.verdict.text.toStdString();
}

ORV_DB_CASE_TEST_SUITE(FailedSteps, kLogs);

// A database that a program of a higher level prepared is not worked on:
// the start refuses it in one box of its own, and nothing is made or
// changed (a table missing stays missing).
TEST_P(SchemaWorkTest, ADatabaseALaterProgramPreparedIsRefusedWhole)
{
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
    const int later = SchemaRegistry::kLevel + 1;
    exec(Sql("UPDATE db_update SET value_t = ? WHERE ymd_t = ?", {QString::number(later), QStringLiteral("level")}));
    exec(Sql("DROP TABLE holiday"));

    const SchemaRegistry::Preparation p = SchemaRegistry::prepareOnce(AdoEngine());

    EXPECT_EQ(p.readiness, Readiness::Unusable);
    EXPECT_EQ(p.verdict, SchemaRegistry::laterLevelText(later));
    EXPECT_TRUE(p.verdict.text.contains(QStringLiteral("새 버전의 프로그램")));
    EXPECT_FALSE(Schema::tableExists(AdoEngine(), QStringLiteral("holiday"))) << "nothing made";
    EXPECT_EQ(versionRow(QStringLiteral("level")).toStdString(), std::to_string(later));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "main shows the verdict";
}

ORV_DB_TEST_SUITE(SchemaWorkTest);

namespace {

struct LongStep {
    const char *name;
    const char *held;   // the table another session holds while the step waits for it
    bool firstLogin;    // the first login's upgrade; else the start's schema work
};
const LongStep kLongSteps[] = {
    {"numbering_of_the_lines_at_the_start", "lab_list", false},
    {"column_added_at_the_first_login", "list", true},
};

// The sessions of the test's database that waited more than `seconds` for a lock.
int waitingLongerThan(const ConnectionSettings &db, int seconds)
{
    AdoConnection look;
    AdoRecordset rs;
    if (!look.Open(db, 15)
        || rs.Open(look, Sql("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE datname = current_database()"
                             " AND wait_event_type = ? AND now() - query_start > make_interval(secs => ?)",
                             {QStringLiteral("Lock"), double(seconds)}))
               != QueryResult::Rows)
        return -1;
    const int n = rs.Int(QStringLiteral("n"));
    rs.Close();
    look.Disconnect();
    return n;
}

} // namespace

class LongSteps : public WorkFixture<DbCaseTest<LongStep>>
{
};

// With the shortest answer wait, a step of the schema work waits longer
// than it (for the table another session holds, as a large table's
// numbering or a column added to a year's visits takes long): the step is
// not given up; once the table is free it finishes, at the first start or
// login, and nothing is told.
TEST_P(LongSteps, AStepLongerThanTheAnswerWaitFinishes)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no answer wait";
    const LongStep &c = row();
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), ConnectAttempt::kShortestAnswerSec);
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), ConnectAttempt::kShortestTimeoutSec);
    earlierVersion();
    if (c.firstLogin) {
        ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
        exec(Sql("DELETE FROM db_update WHERE ymd_t = ?", {SchemaUpgrade::version()}));
        exec(Sql("ALTER TABLE list DROP COLUMN tooyaknebok_i, DROP COLUMN tooyakjoosa_i"));
    }
    AdoEngine().Db.Disconnect();
    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db, 15));
    ASSERT_TRUE(holder.BeginTrans());
    ASSERT_TRUE(holder.Exec(Sql(QStringLiteral("LOCK TABLE %1 IN ACCESS SHARE MODE").arg(QLatin1String(c.held)))));

    orvtest::Workstations start(1, [&](int) {
        const Verdict v = c.firstLogin ? Class_W_SubFunction::Database_Checking()
                                       : SchemaRegistry::prepareOnce(AdoEngine()).verdict;
        AdoEngine().Db.Disconnect();
        return v.ok ? QStringList() : QStringList{v.text};
    });
    const int longer = ConnectAttempt::kShortestAnswerSec + 1;
    EXPECT_TRUE(waitUntil([&] { return waitingLongerThan(db, longer) == 1 || !start.running(); }));
    EXPECT_TRUE(start.running()) << "still waiting, past the answer wait";
    holder.RollbackTrans();
    holder.Disconnect();

    EXPECT_EQ(start.finish().join(u'|').toStdString(), "");
    if (c.firstLogin) {
        EXPECT_FALSE(versionRow(SchemaUpgrade::version()).isEmpty());
        EXPECT_TRUE(Schema::columns(AdoEngine(), QStringLiteral("list")).contains(QStringLiteral("tooyaknebok_i")));
    } else {
        EXPECT_EQ(numbering(kNumbered[0]).toStdString(), onceNumbered(kNumbered[0].rows).toStdString());
    }
}

ORV_DB_CASE_TEST_SUITE(LongSteps, kLongSteps);
