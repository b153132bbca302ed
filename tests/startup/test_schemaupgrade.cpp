/*
 * Checks the database upgrade by running it on a real test database that is first put into a
 * chosen old shape, then reading the result back from the database itself. Tests build the
 * starting tables through Fixture or createOwnTables(), start the upgrade through
 * Database_Checking(), SchemaUpgrade::run() or a whole login, and compare the message boxes, the
 * version row and the columns, keys and indexes with tables of expected values. The texts in
 * kAllMessages stand in the order the upgrade shows them, so that list also says which step a
 * stopped run reached. State shared between the runs of a test is the engine from AdoEngine(), the
 * recorded boxes in msgs and the flag Database_Check_B, which is why tests clear or reset these
 * before a second run.
 */
#include "support/dbtest.h"
#include "startup/everysubsystem.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/db/schema.h"
#include "app/db/schemaregistry.h"
#include "app/db/sqldialect.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/loginsequence.h"
#include "app/upgrade/schemaupgrade.h"

#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

using namespace orv::app;

using Class_W_SubFunction::Database_Check_B;
using Class_W_SubFunction::Database_Checking;

namespace {


// A new database's own tables: the base's and those the upgrade creates,
// without the other places' tables that the upgrade changes.
bool createOwnTables()
{
    return Schema::ensure(AdoEngine(), orv::app::tables() + SchemaUpgrade::createdTables());
}

// The base tables the upgrade changes, in their shape before it: only the
// columns its statements touch, and their keys.
const char *const kBaseTables[] = {
    "CREATE TABLE medi (code_t varchar(10) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
    " PRIMARY KEY (code_t, ymd_t))",
    "CREATE TABLE person (chartno_t varchar(15) NOT NULL DEFAULT ' ', PRIMARY KEY (chartno_t))",
    "CREATE TABLE ip_inf (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
    " PRIMARY KEY (chartno_t, ymd_t))",
    "CREATE TABLE list (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
    " kwa_i smallint NOT NULL DEFAULT 0, ipwe_i smallint NOT NULL DEFAULT 0,"
    " price_s_sunaped_s double precision NOT NULL DEFAULT 0,"
    // the cash-desk list's columns, which the index the upgrade makes holds
    " sw_degi_i smallint NOT NULL DEFAULT 0, sw_sunap_i smallint NOT NULL DEFAULT 0,"
    " timejinrou_t varchar(8) NOT NULL DEFAULT ' ', nm_t varchar(20) NOT NULL DEFAULT ' ',"
    " age_t varchar(8) NOT NULL DEFAULT ' ', sil_i smallint NOT NULL DEFAULT 0,"
    " price_s_dc_s double precision NOT NULL DEFAULT 0, price_s_sunap_s double precision NOT NULL DEFAULT 0,"
    " price_s_sunapii_s double precision NOT NULL DEFAULT 0, price_s_sunapedii_s double precision NOT NULL DEFAULT 0,"
    " price_s_misu_s double precision NOT NULL DEFAULT 0, price_s_misuip_s double precision NOT NULL DEFAULT 0,"
    " price_s_hunmisu_s double precision NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, ymd_t, kwa_i, ipwe_i))",
    "CREATE TABLE lab_setup (code_t varchar(10) NOT NULL DEFAULT ' ', PRIMARY KEY (code_t))",
    "CREATE TABLE ask_head (ym_t varchar(6) NOT NULL DEFAULT ' ', masterbun_i smallint NOT NULL DEFAULT 0,"
    " asksw_i smallint NOT NULL DEFAULT 0, myuno_l integer NOT NULL DEFAULT 0,"
    " PRIMARY KEY (ym_t, masterbun_i, asksw_i, myuno_l))",
    "CREATE INDEX ask_head_ym_t ON ask_head (ym_t)",
    "CREATE TABLE ask_slip (ym_t varchar(6) NOT NULL DEFAULT ' ', masterbun_i smallint NOT NULL DEFAULT 0,"
    " asksw_i smallint NOT NULL DEFAULT 0, myuno_l integer NOT NULL DEFAULT 0, row_i smallint NOT NULL DEFAULT 0,"
    " PRIMARY KEY (ym_t, masterbun_i, asksw_i, myuno_l, row_i))",
    "CREATE TABLE ip_jangbu (chartno_t varchar(15) NOT NULL DEFAULT ' ', PRIMARY KEY (chartno_t))",
    "CREATE TABLE chart_slip (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
    " kwa_i smallint NOT NULL DEFAULT 0, ipwe_i smallint NOT NULL DEFAULT 0, row_i smallint NOT NULL DEFAULT 0,"
    " code_t varchar(10) NOT NULL DEFAULT ' ', PRIMARY KEY (chartno_t, row_i))",
    "CREATE TABLE diag_memos (code_t varchar(10) NOT NULL DEFAULT ' ', value_t varchar(500) NOT NULL DEFAULT ' ',"
    " PRIMARY KEY (code_t))",
};

// `userlist` as it was before the upgrade added its department, room and
// validity columns; a new database creates it with them.
const char *const kOldUserList =
    "CREATE TABLE userlist (userid_t varchar(20) NOT NULL DEFAULT ' ', username_t varchar(20) NOT NULL DEFAULT ' ',"
    " userjumin_t varchar(20) NOT NULL DEFAULT ' ', userpassword_t varchar(128) NOT NULL DEFAULT ' ',"
    " passpro_t varchar(40) NOT NULL DEFAULT ' ', passjob_t varchar(40) NOT NULL DEFAULT ' ',"
    " PRIMARY KEY (userid_t))";

// Several steps show this same text, one of them with a line added. It has to stay above
// kAllMessages, and kAllMessages above kScenarios, because they are built from one another at
// program start in the order they are written here.
const QString kEstimate1 = QStringLiteral("Database를 작성합니다.\n\n소요시간은 1분대 입니다.");

// Every box of a complete upgrade of the base tables holding one visit row.
// A probe that fails (the table or column is not there yet) is the
// upgrade's answer, not a failure: it shows nothing.
const QStringList kAllMessages = QStringList()
    << QStringLiteral("새로운 데이타베이스 업데이트 Database를 작성합니다.")
    << QStringLiteral("추가된 약가(병용금지약품관련) Database를 추가 작성합니다.")
    << QStringLiteral("병용금지 정보용 Database를 새로이 작성합니다.")
    << QStringLiteral("새로운 수납대장(통장식) Database를 작성합니다.")
    << QStringLiteral("새로운 영수증대장(1/2) Database를 작성합니다.")
    << QStringLiteral("새로운 영수증대장(2/2) Database를 작성합니다.")
    << QStringLiteral("새로운 영문백신접종증명서 설정Database를 작성합니다.")
    << QStringLiteral("새로운 Order Database를 작성합니다.")
    << QStringLiteral("새로운 Order Routine Database를 작성합니다.")
    << kEstimate1
    << kEstimate1 + QStringLiteral("\n\n 새로운 수납장부를 정산합니다.")
    << kEstimate1
    << QStringLiteral("새로운 수납대장용 장부Database를 작성합니다.")
    << QStringLiteral("새로운 산부인과용 분만Database를 작성합니다.")
    << QStringLiteral("새로운 산부인과용 산과Database를 작성합니다.")
    << QStringLiteral("새로운 DRG 기초자료 Database를 작성합니다.")
    << QStringLiteral("새로운 DRG 영수증 Database를 작성합니다.")
    << QStringLiteral("새로운 DRG 영수증 Database를 작성합니다.")
    << QStringLiteral("새로운 진단서 Database를 작성합니다.")
    << QStringLiteral("새로운 재고관리(거래처) Database를 작성합니다.")
    << QStringLiteral("새로운 재고관리(재고약품) Database를 작성합니다.")
    << QStringLiteral("새로운 재고관리(재고량) Database를 작성합니다.")
    << QStringLiteral("새로운 재고관리(재고정리) Database를 작성합니다.")
    << QStringLiteral("새로운 재고관리(장부) Database를 작성합니다.")
    << QStringLiteral("새로운 예진 Database를 작성합니다.")
    << kEstimate1
    << QStringLiteral("검사 데이타베이스에 컬럼을 추가합니다.")
    << QStringLiteral("청구 데이타베이스에 컬럼을 추가합니다.")
    << QStringLiteral("현금영수증 인증 Database를 작성합니다.")
    << QStringLiteral("사용자정보에 컬럼을 추가합니다.")
    << QStringLiteral("청구마스터에 컬럼을 추가합니다.")
    << QStringLiteral("입원정보에 컬럼을 추가합니다.")
    << QStringLiteral("수정된 Database 작성완료");

// From the boxes of the failed probe `query` to the end.
QStringList messagesFrom(const QString &first) { return kAllMessages.mid(kAllMessages.indexOf(first)); }
// The list up to and including `last`, as a step that fails has already shown its box. indexOf
// takes the first match, so a text that occurs more than once, such as kEstimate1, would cut at
// its first place. For the `medi` text at index 1 the result is mid(0, 2), two boxes; for the
// `lab_setup` text at index 26 it is 27 of the 33. A text that is not in the list gives index -1
// and so an empty list.
QStringList messagesUpTo(const QString &last)
{
    return kAllMessages.mid(0, kAllMessages.indexOf(last) + 1);
}

// The boxes shown; a statement's text never reaches one, and no probe's
// failure is left for the windows to show.
QStringList shownBoxes(const Msg::Scripted &m)
{
    // EXPECT rather than ASSERT, because the fatal form needs a function that returns void and
    // this one returns the texts.
    for (const QString &t : m.texts())
        EXPECT_FALSE(t.contains(QLatin1String("SELECT "))) << t.toStdString();
    EXPECT_FALSE(DbFailures::pending());
    return m.texts();
}

// The query must name its result column `n`. A query that fails or brings no row gives -1, which
// no COUNT can equal, so a broken statement shows up as a wrong number and is not mistaken for
// zero rows.
int count(const Sql &q)
{
    const QueryResult r = AdoEngine().Open_Rs_I(q);
    const int n = r == QueryResult::Rows ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
    AdoEngine().Close_Rs();
    return n;
}

// The stored text for the current upgrade version, or an empty string. The table is looked for
// first because an upgrade that stopped may have left no `db_update`, and the tests ask for the
// value in that state too. Expected values of QString() match whether the table or just the row is
// missing, since Qt compares null and empty strings as equal.
QString versionValue()
{
    if (!Schema::tableExists(AdoEngine(), QStringLiteral("db_update")))
        return {};
    AdoEngine().Open_Rs_I(Sql("SELECT value_t FROM db_update WHERE ymd_t = ?", {SchemaUpgrade::version()}));
    const QString v = AdoEngine().Rs.Text(QStringLiteral("value_t"));
    AdoEngine().Close_Rs();
    return v;
}

// The declared width as the database's own catalogue tells it. The handle is used between
// Open_Db_B and Close_Db. A missing table is expected to give -1, which the diag_memos cases rely
// on.
int width(const char *table, const char *column)
{
    AdoEngine().Open_Db_B();
    const int w = SqlDialect::columnWidth(AdoEngine().Db.database(), QLatin1String(table), QLatin1String(column));
    AdoEngine().Close_Db();
    return w;
}

// Names come back in lower case and sorted, so comparisons don't depend on how a driver spells or
// orders them. The check is therefore about which columns form the key and not about their order
// in it; expected lists must be written alphabetically, for example asksw_i before askweek_i.
QStringList primaryKey(const char *table)
{
    AdoEngine().Open_Db_B();
    const QSqlIndex key = AdoEngine().Db.database().primaryIndex(QLatin1String(table));
    AdoEngine().Close_Db();
    QStringList out;
    for (int i = 0; i < key.count(); ++i)
        out << key.fieldName(i).toLower();
    out.sort();
    return out;
}

// Puts the old-shaped tables and rows into the database. It is a plain class without access to the
// test's own exec, so it is given a function to run statements with.
class Fixture
{
public:
    explicit Fixture(std::function<void(const Sql &)> exec) : m_exec(std::move(exec)) {}

    // Builds the state before the upgrade, leaving out the one base table named by `without`. The
    // blank added after the name makes the prefix match the whole table name and not just its
    // beginning. Only the CREATE TABLE is skipped: `ask_head` has a separate index statement and
    // `list` gets a row below, so those two cannot be left out this way.
    void baseTables(const char *without = nullptr)
    {
        for (const char *ddl : kBaseTables)
            if (!without || !QByteArray(ddl).startsWith(QByteArray("CREATE TABLE ") + without + ' '))
                m_exec(Sql(ddl));
        // The program's own tables that predate the upgrade.
        m_exec(Sql(kOldUserList));
        // Tables to skip in the loop below: `userlist`, which was just made in its old shape, and
        // the tables the upgrade creates. Had those been made here, the upgrade would find them
        // present and their boxes would not appear. Names are compared in lower case because the
        // lists may spell them differently.
        QStringList separate{QStringLiteral("userlist")};
        for (const QString &t : SchemaUpgrade::createdTableNames())
            separate << t.toLower();
        for (const Schema::Table &t : orv::app::tables()) {
            if (separate.contains(t.name.toLower()))
                continue;
            m_exec(Sql(t.createSql));
            for (const QString &index : t.indexSql)
                m_exec(Sql(index));
        }
        // One visit with a collected amount of 5000, the other columns at their defaults. It gives
        // the settlement step something to set back to 0 and lets a test see that rows outlive the
        // table changes.
        m_exec(Sql("INSERT INTO list (chartno_t, ymd_t, price_s_sunaped_s) VALUES (?, ?, ?)",
                   {QStringLiteral("1"), QStringLiteral("20050701"), 5000.0}));
    }

    // `ask_slip` with the claim lines' days nullable, and a line without
    // them: the widening of the days fails on it.
    void claimLineWithoutDays()
    {
        // Needs a database built with baseTables("ask_slip"), or the table would exist already.
        // `slipdays_t` has neither NOT NULL nor a default, so the insert below, which names just
        // the month, leaves it null. `askweek_i` is already in the table and its key, so what is
        // left to fail on is the days column, whose width of 100 the tests look for afterwards.
        m_exec(Sql("CREATE TABLE ask_slip (ym_t varchar(6) NOT NULL DEFAULT ' ', masterbun_i smallint NOT NULL DEFAULT 0,"
                   " asksw_i smallint NOT NULL DEFAULT 0, myuno_l integer NOT NULL DEFAULT 0,"
                   " row_i smallint NOT NULL DEFAULT 0, askweek_i smallint NOT NULL DEFAULT 0,"
                   " sliprows_t varchar(100) NOT NULL DEFAULT ' ', slipdays_t varchar(100),"
                   " PRIMARY KEY (ym_t, askweek_i, masterbun_i, asksw_i, myuno_l, row_i))"));
        m_exec(Sql("INSERT INTO ask_slip (ym_t) VALUES (?)", {QStringLiteral("200507")}));
    }

private:
    std::function<void(const Sql &)> m_exec;
};

// A starting state and what one Database_Checking() call should do with it. With newDatabase set,
// missingBaseTable is not looked at, because no base tables are made. `messages` holds the exact
// boxes in order, and `versionRow` says whether the version row should be there at the end.
struct Scenario {
    const char *name;
    bool newDatabase;             // only the program's own tables, no base tables
    const char *missingBaseTable; // nullptr: all base tables present
    bool upgradedBefore;          // a complete upgrade ran in an earlier program run
    bool loggedInBefore;          // a login of this program run already ran the upgrade
    QStringList messages;
    bool versionRow;
};

// The rows with a missing table show that the failing step's own box is the last one: 2 boxes
// without `medi`, 27 without `lab_setup`, and no version row in either. The new database has no
// `medi` either, but its list lacks the first box of the full run.
const Scenario kScenarios[] = {
    {"up_to_date", false, nullptr, true, false, {}, true},
    {"pre_upgrade_runs_every_step", false, nullptr, false, false, kAllMessages, true},
    {"missing_lab_setup_stops_at_its_step", false, "lab_setup", false, false,
     messagesUpTo(QStringLiteral("검사 데이타베이스에 컬럼을 추가합니다.")), false},
    {"missing_medi_stops_at_the_first_change", false, "medi", false, false,
     messagesUpTo(QStringLiteral("추가된 약가(병용금지약품관련) Database를 추가 작성합니다.")), false},
    {"new_database_stops_at_the_first_change_of_a_base_table", true, nullptr, false, false,
     {QStringLiteral("추가된 약가(병용금지약품관련) Database를 추가 작성합니다.")},
     false},
    {"second_login_of_the_run_does_not_probe", false, nullptr, false, true, {}, false},
};

} // namespace

// The upgrade on the test's database: the clock fixed (the version row
// holds the day) and the base tables on demand.
template <typename Base>
class UpgradeFixture : public Base
{
protected:
    // The base class sets up first, then the clock is fixed. The date 2026-12-13 is the one the
    // expected version texts carry, so changing it here means changing it in those strings as
    // well.
    void SetUp() override
    {
        Base::SetUp();
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        orvtest::registerEveryRules();
    }
    // `this->` is needed because exec comes from a template base and would not be found by name
    // alone. The lambda holds the test object's address, which is sound since Fixture is a member
    // and ends with it; nothing runs until a test calls it.
    Fixture fixture{[this](const Sql &q) { this->exec(q); }};
};

class UpgradeCases : public UpgradeFixture<DbTest>
{
};

class UpgradeScenarios : public UpgradeFixture<DbCaseTest<Scenario>>
{
};

// Covers the guard around the upgrade: once per program run by the flag, once per version by the
// stored row. Each case prepares the database, makes a single Database_Checking() call and
// compares what that call showed and wrote.
TEST_P(UpgradeScenarios, LoginRunsTheUpgradeOnce)
{
    const Scenario &s = row();
    if (s.newDatabase) {
        ASSERT_TRUE(createOwnTables());
    } else {
        fixture.baseTables(s.missingBaseTable);
    }
    // The earlier complete upgrade made `dur`; dropping it leaves a trace to look for. If the call
    // under test ran its steps again the table would come back, so its absence at the end proves
    // that a current database is left alone. The boxes of this preparing run are cleared so that
    // they don't count.
    if (s.upgradedBefore) {
        ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
        exec(Sql("DROP TABLE dur"));
        msgs->clear();
    }
    // Set in both directions, because the flag outlives a call and an earlier case leaves it true.
    Database_Check_B = s.loggedInBefore;

    Database_Checking();

    // Holds for the stopped upgrades too: a failed attempt is not repeated within the same program
    // run, and a test that wants another attempt has to put the flag back to false.
    EXPECT_TRUE(Database_Check_B);
    EXPECT_EQ(shownBoxes(*msgs), s.messages);
    EXPECT_EQ(versionValue(), s.versionRow ? QStringLiteral("마지막 업데이트 일자 : 2026-12-13") : QString());
    if (s.upgradedBefore) {
        EXPECT_FALSE(Schema::tableExists(AdoEngine(), QStringLiteral("dur"))) << "nothing runs once current";
    }
    // With the flag already set not even the version table is made, so the call returned before
    // the first step.
    if (s.loggedInBefore) {
        EXPECT_FALSE(Schema::tableExists(AdoEngine(), QStringLiteral("db_update")));
    }
}

ORV_DB_CASE_TEST_SUITE(UpgradeScenarios, kScenarios);

TEST_P(UpgradeCases, CompleteUpgradeChangesTheBaseTables)
{
    fixture.baseTables();
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);

    // The prepared visit starts at 5000 and would be counted if the settlement had not run. The
    // row count further down tells this apart from a row that was simply lost.
    EXPECT_EQ(count(Sql("SELECT COUNT(*) AS n FROM list WHERE price_s_sunaped_s > ?", {0.0})), 0)
        << "collected amounts are settled back to 0";
    EXPECT_EQ(width("diag_memos", "value_t"), 1000);
    EXPECT_EQ(width("ask_slip", "slipdays_t"), 1000);
    const QStringList headKey{"asksw_i", "askweek_i", "masterbun_i", "myuno_l", "ym_t"};
    EXPECT_EQ(primaryKey("ask_head"), headKey) << "sorted";
    EXPECT_EQ(primaryKey("ask_slip"), QStringList({"asksw_i", "askweek_i", "masterbun_i", "myuno_l", "row_i", "ym_t"}));
    EXPECT_EQ(count(Sql("SELECT COUNT(*) AS n FROM list")), 1) << "a rebuilt or changed table keeps its rows";
    // These two rows differ in `askweek_i` alone; the remaining key columns take their default 0.
    // Under the old key of ym_t, masterbun_i, asksw_i and myuno_l the second insert would be a
    // duplicate, so both going in shows that the new key is enforced and not just listed.
    exec(Sql("INSERT INTO ask_head (ym_t, askweek_i) VALUES (?, ?)", {QStringLiteral("200507"), 1}));
    exec(Sql("INSERT INTO ask_head (ym_t, askweek_i) VALUES (?, ?)", {QStringLiteral("200507"), 2}));
    EXPECT_TRUE(Schema::columns(AdoEngine(), QStringLiteral("ob_san")).contains(QStringLiteral("para6_t")));
    // A refused CREATE INDEX is the proof here: the name is still taken. A key change that
    // rebuilds the table could lose the index, and then this statement would succeed and the check
    // fail.
    EXPECT_FALSE(AdoEngine().Execute_B(Sql("CREATE INDEX ask_head_ym_t ON ask_head (ym_t)")))
        << "the table's own index survives the key change";
}

// The first call stops at the `lab_setup` step, and the second must go on from there. Steps
// already done find their tables and columns in place and show nothing, so 7 of the 33 boxes
// remain, starting with the one the first call ended on. That box comes again because its step had
// not succeeded.
TEST_P(UpgradeCases, StoppedUpgradeResumesAtTheNextProgramRun)
{
    fixture.baseTables("lab_setup");
    Database_Checking();
    ASSERT_EQ(versionValue(), QString());
    exec(Sql("CREATE TABLE lab_setup (code_t varchar(10) NOT NULL DEFAULT ' ', PRIMARY KEY (code_t))"));
    msgs->clear();
    Database_Check_B = false; // a new program run

    Database_Checking();

    EXPECT_EQ(shownBoxes(*msgs), messagesFrom(QStringLiteral("검사 데이타베이스에 컬럼을 추가합니다.")));
    EXPECT_EQ(versionValue(), QStringLiteral("마지막 업데이트 일자 : 2026-12-13"));
}

// Call it for a table and column known to exist: a statement refused for another reason also reads
// as true. When the index is not there the call makes it, so ask once per name and not before the
// upgrade has run.
bool indexExists(const char *name, const char *table, const char *column)
{
    // An index of that name exists when another cannot be made under it.
    return !AdoEngine().Execute_B(Sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                          .arg(QLatin1String(name), QLatin1String(table), QLatin1String(column))));
}

// The stock-ledger step creates `stock_list`, then indexes `chart_slip`:
// without `chart_slip` its second statement fails, as a run killed between
// the two would leave it.
TEST_P(UpgradeCases, StepStoppedBetweenItsStatementsIsRedoneWholeByTheNextRun)
{
    // SchemaUpgrade::run() is called directly, past the once-per-run flag, so the second call can
    // stand for the next program run without a reset. That `stock_list` is gone after the stop
    // matters for the repeat: if it had stayed, its step could take the table for finished and
    // never reach the index on `chart_slip`.
    fixture.baseTables("chart_slip");
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Stopped);
    EXPECT_FALSE(Schema::tableExists(AdoEngine(), QStringLiteral("stock_list"))) << "the step is undone whole";
    EXPECT_EQ(versionValue(), QString());

    exec(Sql("CREATE TABLE chart_slip (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
             " kwa_i smallint NOT NULL DEFAULT 0, ipwe_i smallint NOT NULL DEFAULT 0, row_i smallint NOT NULL DEFAULT 0,"
             " code_t varchar(10) NOT NULL DEFAULT ' ', PRIMARY KEY (chartno_t, row_i))"));
    msgs->clear();
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);

    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("stock_list")));
    EXPECT_TRUE(indexExists("stock_list_medi_code_t", "stock_list", "medi_code_t"));
    EXPECT_TRUE(indexExists("chart_slip_code_t", "chart_slip", "code_t")) << "the statement after the stop ran too";
    EXPECT_EQ(versionValue(), QStringLiteral("마지막 업데이트 일자 : 2026-12-13"));
}

// A change to the old tables that makes one chosen statement fail. In the first row the settlement
// finds `price_s_sunaped_s` gone, after its step had added `price_s_sunsu_s`, so that addition
// must be undone. In the second row `Sepa_Ask_I` exists beforehand and adding it again is refused;
// as the first change to `ip_inf` it has nothing before it to undo, hence nullptr.
struct FailingStatement {
    const char *name;
    const char *change;        // made to the base tables before the upgrade
    const char *lastBox;       // the last box shown: the upgrade stops in that step
    const char *undoneColumn;  // "table.column" the failed step added first, now undone; nullptr: none
};

// Statements whose outcome once went untested: each failure stops the upgrade.
const FailingStatement kFailingStatements[] = {
    {"settlement_of_collected_amounts", "ALTER TABLE list DROP COLUMN price_s_sunaped_s",
     "Database를 작성합니다.\n\n소요시간은 1분대 입니다.\n\n 새로운 수납장부를 정산합니다.", "list.price_s_sunsu_s"},
    {"first_change_of_ip_inf", "ALTER TABLE ip_inf ADD COLUMN Sepa_Ask_I smallint NOT NULL DEFAULT 0",
     "입원정보에 컬럼을 추가합니다.", nullptr},
};

class FailingStatements : public UpgradeFixture<DbCaseTest<FailingStatement>>
{
};

TEST_P(FailingStatements, FailureStopsTheUpgrade)
{
    const FailingStatement &c = row();
    fixture.baseTables();
    exec(Sql(c.change));

    EXPECT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Stopped);

    EXPECT_EQ(shownBoxes(*msgs).last(), QString::fromUtf8(c.lastBox));
    EXPECT_FALSE(msgs->texts().contains(QStringLiteral("수정된 Database 작성완료")));
    EXPECT_EQ(versionValue(), QString());
    if (c.undoneColumn) {
        // Splits at the dot: "list.price_s_sunsu_s" gives table `list` and column
        // `price_s_sunsu_s`. The table is still there, so a missing column shows that the step was
        // rolled back.
        const QString column = QString::fromLatin1(c.undoneColumn);
        EXPECT_FALSE(Schema::columns(AdoEngine(), column.section(QLatin1Char('.'), 0, 0))
                         .contains(column.section(QLatin1Char('.'), 1)))
            << "the step's earlier statement is undone";
    }
}

ORV_DB_CASE_TEST_SUITE(FailingStatements, kFailingStatements);

TEST_P(UpgradeCases, ClosingBoxOnlyOnceTheVersionRowIsWritten)
{
    fixture.baseTables();
    // A version table that reads but cannot be written.
    exec(Sql("CREATE VIEW db_update AS SELECT ' ' AS ymd_t, ' ' AS value_t WHERE 1 = 0"));

    // The steps themselves succeed and writing the version row is what fails. The result must
    // still be Stopped, because without the row the next run would not know the database as
    // current.
    EXPECT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Stopped);

    // mid(1, 31) of the 33 texts. The first is left out because the view answers the version
    // probe, so no version table is made, and the last because completion may not be announced
    // before the row is stored.
    EXPECT_EQ(shownBoxes(*msgs), kAllMessages.mid(1, kAllMessages.size() - 2))
        << "every step's box, without the closing one";
}

enum class ColumnKind { Text, Small, Float };

// What one added column must look like after the upgrade. Number columns are checked against the
// value 0 in the test itself, so their width and initial value are placeholders that are not read.
struct AddedColumn {
    const char *table;
    const char *column;
    ColumnKind kind;
    int width;            // texts only
    const char *initial;  // texts: the value an existing row gets
};

// Widths are those at the end of the whole upgrade: `ask_slip.slipdays_t` is listed with 1000, the
// result of the widening. Names may be in mixed case, since the type lookup ignores case. A column
// on a table not named here needs a row in kExistingRows too, or the test has no value to read.
const AddedColumn kAddedColumns[] = {
    {"medi", "dursw_t", ColumnKind::Text, 1, " "},
    {"medi", "durage_i", ColumnKind::Small, 0, nullptr},
    {"medi", "duragesw_i", ColumnKind::Small, 0, nullptr},
    {"medi", "mymedi_i", ColumnKind::Small, 0, nullptr},
    {"person", "email_t", ColumnKind::Text, 60, " "},
    {"ip_inf", "officenm_t", ColumnKind::Text, 30, " "},
    {"ip_inf", "Prev_Illness_I", ColumnKind::Small, 0, nullptr},
    {"ip_inf", "Sepa_Ask_I", ColumnKind::Small, 0, nullptr},
    {"list", "price_s_sunsu_s", ColumnKind::Float, 0, nullptr},
    {"list", "Price_S_SunSuBojung_S", ColumnKind::Float, 0, nullptr},
    {"list", "Price_S_HunChal_S", ColumnKind::Float, 0, nullptr},
    {"list", "TimeSuNap_T", ColumnKind::Text, 8, " "},
    {"list", "Nm_SuNap_T", ColumnKind::Text, 20, " "},
    {"list", "Jangbu_I", ColumnKind::Small, 0, nullptr},
    {"list", "YsPrint_I", ColumnKind::Small, 0, nullptr},
    {"list", "youyangilsu_I", ColumnKind::Small, 0, nullptr},
    {"list", "price_s_misuipcd_s", ColumnKind::Float, 0, nullptr},
    {"list", "CardName_T", ColumnKind::Text, 40, " "},
    {"list", "tooyaknebok_i", ColumnKind::Small, 0, nullptr},
    {"list", "tooyakjoosa_i", ColumnKind::Small, 0, nullptr},
    {"list", "price_s_Sunsu_cd_s", ColumnKind::Float, 0, nullptr},
    {"lab_setup", "unit_t", ColumnKind::Text, 20, " "},
    {"ask_head", "askweek_i", ColumnKind::Small, 0, nullptr},
    {"ask_head", "tooyaknebok_i", ColumnKind::Small, 0, nullptr},
    {"ask_head", "tooyakjoosa_i", ColumnKind::Small, 0, nullptr},
    {"ask_head", "price_excess_s", ColumnKind::Float, 0, nullptr},
    {"ask_head", "Sepa_Ask_I", ColumnKind::Small, 0, nullptr},
    {"ask_slip", "askweek_i", ColumnKind::Small, 0, nullptr},
    {"ask_slip", "sliprows_t", ColumnKind::Text, 100, " "},
    {"ask_slip", "slipdays_t", ColumnKind::Text, 1000, " "},
    {"ip_jangbu", "price_s_cd_s", ColumnKind::Float, 0, nullptr},
    {"userlist", "kwa_i", ColumnKind::Small, 0, nullptr},
    {"userlist", "sil_i", ColumnKind::Small, 0, nullptr},
    {"userlist", "stymd_t", ColumnKind::Text, 8, ""},
    {"userlist", "edymd_t", ColumnKind::Text, 8, ""},
};

// One row in every base table the upgrade adds columns to, before it runs.
const char *const kExistingRows[] = {
    "INSERT INTO medi (code_t) VALUES (?)",      "INSERT INTO person (chartno_t) VALUES (?)",
    "INSERT INTO ip_inf (chartno_t) VALUES (?)", "INSERT INTO lab_setup (code_t) VALUES (?)",
    "INSERT INTO ask_head (ym_t) VALUES (?)",    "INSERT INTO ask_slip (ym_t) VALUES (?)",
    "INSERT INTO ip_jangbu (chartno_t) VALUES (?)", "INSERT INTO userlist (userid_t) VALUES (?)",
};

// Looks through the table's record without regard to case, because the expected names are written
// like Prev_Illness_I and a database may report them in another case. A missing column gives
// UnknownType, which fits none of the expected types and so fails the check.
QMetaType::Type fieldType(const char *table, const char *column)
{
    AdoEngine().Open_Db_B();
    const QSqlRecord rec = AdoEngine().Db.database().record(QLatin1String(table));
    AdoEngine().Close_Db();
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return QMetaType::Type(rec.field(i).metaType().id());
    return QMetaType::UnknownType;
}

// The embedded driver reports smallint and double precision columns as
// text (the value read back then tells the number); the server's driver
// reports their types.
bool numberType(QMetaType::Type type, QMetaType::Type expected)
{
    return type == expected || type == QMetaType::QString;
}

TEST_P(UpgradeCases, AddedColumnsHaveTheirTypesWidthsAndDefaults)
{
    fixture.baseTables();
    // The rows must be there before the upgrade: what is tested is the value an existing row
    // receives when a column is added, not the default of a later insert. `list` has no statement
    // of its own because baseTables() has already given it a row.
    for (const char *insert : kExistingRows)
        exec(Sql(insert, {QStringLiteral("1")}));
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);

    for (const AddedColumn &c : kAddedColumns) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QMetaType::Type type = fieldType(c.table, c.column);
        // No WHERE is needed, as the tables checked here hold a single row. The assertion is fatal
        // because without a row there is no value to compare; the trace above names the column.
        ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT %1 AS v FROM %2").arg(c.column, c.table))), orv::app::QueryResult::Rows);
        const QVariant value = AdoEngine().Rs.Fields(QStringLiteral("v"));
        AdoEngine().Close_Rs();
        switch (c.kind) {
        case ColumnKind::Text:
            EXPECT_EQ(type, QMetaType::QString);
            EXPECT_EQ(width(c.table, c.column), c.width);
            EXPECT_EQ(value.toString(), QLatin1String(c.initial));
            break;
        // The value is compared as text because drivers hand it over as an integer, a double or a
        // string; a zero reads "0" in each of these forms.
        case ColumnKind::Small:
            EXPECT_TRUE(numberType(type, QMetaType::Int));
            EXPECT_EQ(value.toString(), QStringLiteral("0"));
            break;
        case ColumnKind::Float:
            EXPECT_TRUE(numberType(type, QMetaType::Double));
            EXPECT_EQ(value.toString(), QStringLiteral("0"));
            break;
        }
    }
}

// The column must exist in the table, so that a taken name is the reason the attempt is refused.
// The test does not look at which columns the existing index covers.
struct IndexCase {
    const char *name;
    const char *table;
    const char *column;
};

// Names are given as the upgrade creates them, including spellings such as jangbu_charno_t for an
// index on `chartno_t`. Tidying one here would make the trial CREATE INDEX succeed under the new
// name, and the test would fail.
const IndexCase kIndexes[] = {
    {"ys_head_nm_t", "ys_head", "nm_t"},
    {"jangbu_sw_list_i", "jangbu", "sw_list_i"},
    {"jangbu_ymd_t", "jangbu", "ymd_t"},
    {"jangbu_row_i", "jangbu", "row_i"},
    {"jangbu_charno_t", "jangbu", "chartno_t"},
    {"jangbu_ipwe_i", "jangbu", "ipwe_i"},
    {"jangbu_kwa_i", "jangbu", "kwa_i"},
    {"jangbu_nm_sunap_t", "jangbu", "nm_sunap_t"},
    {"jangbu_timesunap_t", "jangbu", "timesunap_t"},
    {"jangbu_delete_i", "jangbu", "delete_i"},
    {"ob_bunman_ymd_t", "ob_bunman", "ymd_t"},
    {"ob_bunman_row_i", "ob_bunman", "row_i"},
    {"ob_bunman_charno_t", "ob_bunman", "chartno_t"},
    {"ob_san_ymd_edc_t", "ob_san", "ymd_edc_t"},
    {"ob_san_ymd_lmp_t", "ob_san", "ymd_lmp_t"},
    {"ob_san_ymd_pmp_t", "ob_san", "ymd_pmp_t"},
    {"ob_san_ymd_ld_t", "ob_san", "ymd_ld_t"},
    {"ob_san_charno_t", "ob_san", "chartno_t"},
    {"drg_yshead_chartno_t", "drg_yshead", "chartno_t"},
    {"stock_office_office_code_t", "stock_office", "office_code_t"},
    {"stock_medi_Office_Code_T", "stock_medi", "Office_Code_T"},
    {"stock_medi_Medi_Code_T", "stock_medi", "Medi_Code_T"},
    {"stock_jego_Medi_Code_T", "stock_jego", "Medi_Code_T"},
    {"stock_jobday_stock_ymd_t", "stock_jobday", "stock_ymd_t"},
    {"stock_list_stock_ymd_t", "stock_list", "stock_ymd_t"},
    {"stock_list_stock_ymd_num_i", "stock_list", "stock_ymd_num_i"},
    {"stock_list_stock_sw_i", "stock_list", "stock_sw_i"},
    {"stock_list_office_code_t", "stock_list", "office_code_t"},
    {"stock_list_medi_code_t", "stock_list", "medi_code_t"},
    {"chart_slip_code_t", "chart_slip", "code_t"},
    {"chart_slip_history", "chart_slip", "chartno_t"},
    {"yejin_chartno_t", "yejin", "chartno_t"},
    {"yejin_ymd_t", "yejin", "ymd_t"},
};

TEST_P(UpgradeCases, EveryIndexIsCreatedUnderItsName)
{
    fixture.baseTables();
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    // Tries to make an index under the same name and expects a refusal. An index the upgrade did
    // not create would be made here, and Execute_B would return true.
    for (const IndexCase &c : kIndexes)
        EXPECT_FALSE(AdoEngine().Execute_B(Sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(
            QLatin1String(c.name), QLatin1String(c.table), QLatin1String(c.column)))))
            << c.name << " exists";
}

// The width change of ask_slip.slipdays_t runs at every upgrade; null values
// make it fail, and the upgrade stops before the later steps.
TEST_P(UpgradeCases, FailedSlipDaysWideningStopsBeforeTheLaterSteps)
{
    fixture.baseTables("ask_slip");
    fixture.claimLineWithoutDays();

    EXPECT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Stopped);

    // Width 100 means the column was left as it was. The missing `price_s_cd_s` on `ip_jangbu`,
    // which a later step would have added, shows that nothing went on after the failure.
    EXPECT_EQ(width("ask_slip", "slipdays_t"), 100);
    EXPECT_FALSE(Schema::columns(AdoEngine(), QStringLiteral("ip_jangbu")).contains(QStringLiteral("price_s_cd_s")));
    EXPECT_EQ(versionValue(), QString());
    EXPECT_EQ(shownBoxes(*msgs).last(), QStringLiteral("청구 데이타베이스에 컬럼을 추가합니다."))
        << "no box of its own";
}

// An upgrade that cannot finish (here the widening of the claim lines'
// days, which finds lines without days) ends the first login: one box that
// says so in the clinic's words (never the database's own), nobody logged
// in, no permission, and the program to end; nothing of the failed step
// stays and the version row is not written. The next program run, once the
// lines have their days, finishes the upgrade and logs in.
TEST_P(UpgradeCases, UpgradeThatCannotFinishEndsTheLoginWithOneBox)
{
    fixture.baseTables("ask_slip");
    fixture.claimLineWithoutDays();
    // Only the upgrade among the login's steps: the other tables are not there.
    LoginHooks &h = Login_Hooks();
    // The hooks are changed through a reference, so they stay empty for the second login below as
    // well. Left in place, they would read tables this database doesn't have, and their failures
    // would mix with the one under test.
    h.settingsLoad = h.usageTexts = h.durPairs = h.certificationColour = {};

    const LoginOutcome failed = LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374"));

    EXPECT_FALSE(failed.loggedIn);
    EXPECT_TRUE(failed.endProgram);
    EXPECT_EQ(failed.statusCaption, QStringLiteral("LogOff"));
    EXPECT_FALSE(UserRec().UserLogin_B);
    EXPECT_EQ(Pass().Pass_Setup_I, 0);
    const QStringList boxes = shownBoxes(*msgs);
    // Counting by a part of the text makes sure the failure is told once, not by both the upgrade
    // and the login. The checks below then pin its place as the last box, its title and its
    // wording.
    EXPECT_EQ(boxes.filter(QStringLiteral("준비하지 못하였습니다")).size(), 1);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하지 못하였습니다.")))
        << boxes.last().toStdString();
    EXPECT_EQ(msgs->titles().last(), QStringLiteral("데이터베이스 준비"));
    // The column name and the word "null" are what a database's complaint about this failure would
    // contain, so either of them in the box would mean that the raw error came through.
    EXPECT_FALSE(boxes.last().contains(QStringLiteral("slipdays_t")) || boxes.last().contains(QStringLiteral("null"), Qt::CaseInsensitive))
        << "not the database's words: " << boxes.last().toStdString();
    EXPECT_FALSE(AdoConnection::isUnreachableText(boxes.last())) << "the server answered";
    EXPECT_EQ(width("ask_slip", "slipdays_t"), 100);
    EXPECT_EQ(versionValue(), QString());

    // A blank in place of null is enough for the widening to succeed. With the boxes cleared and
    // the flag reset, the same login then runs the upgrade to its end and goes on to log the user
    // in.
    exec(Sql("UPDATE ask_slip SET slipdays_t = ?", {QStringLiteral(" ")}));
    msgs->clear();
    Database_Check_B = false; // the next program run

    EXPECT_TRUE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn);
    EXPECT_EQ(shownBoxes(*msgs).last(), QStringLiteral("수정된 Database 작성완료"));
    EXPECT_EQ(width("ask_slip", "slipdays_t"), 1000);
    EXPECT_EQ(versionValue(), QStringLiteral("마지막 업데이트 일자 : 2026-12-13"));
}

// `ddl` is just the type of `value_t`, put into the CREATE TABLE by the test, and not a whole
// statement. `message` says whether the step's box should appear, which goes with the width being
// changed.
struct DiagMemoCase {
    const char *name;
    const char *ddl; // nullptr: no diag_memos
    int widthAfter;
    bool message;
};

// The step acts on the width it finds: 500 becomes 1000, while 200 stays 200 without a box. With
// no table there is no width to find, so the step is passed over and the lookup afterwards gives
// -1.
const DiagMemoCase kDiagMemos[] = {
    {"width_500_is_widened", "varchar(500)", 1000, true},
    {"width_200_is_left_alone", "varchar(200)", 200, false},
    {"missing_table_is_skipped", nullptr, -1, false},
};

class DiagMemoWidths : public UpgradeFixture<DbCaseTest<DiagMemoCase>>
{
};

TEST_P(DiagMemoWidths, WidthDecidesTheStep)
{
    // All three rows expect Completed. A missing `diag_memos` does not stop the upgrade, unlike a
    // missing `medi` or `lab_setup`.
    const DiagMemoCase &c = row();
    fixture.baseTables("diag_memos");
    if (c.ddl)
        exec(Sql(QStringLiteral("CREATE TABLE diag_memos (code_t varchar(10) NOT NULL DEFAULT ' ', value_t %1"
                                " NOT NULL DEFAULT ' ', PRIMARY KEY (code_t))")
                     .arg(QLatin1String(c.ddl))));
    EXPECT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    EXPECT_EQ(width("diag_memos", "value_t"), c.widthAfter);
    EXPECT_EQ(msgs->texts().contains(QStringLiteral("새로운 진단서 Database를 작성합니다.")), c.message);
}

ORV_DB_CASE_TEST_SUITE(DiagMemoWidths, kDiagMemos);

// A new database gets the program's tables, then the upgrade; an old one
// only the upgrade. Both end with the same columns in every table.
TEST_P(UpgradeCases, NewAndOldDatabasesEndAlike)
{
    // The first half takes an old database through the upgrade and notes the columns of its tables
    // under lower-case names, so that the two halves can be matched whatever the spelling.
    fixture.baseTables();
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    QMap<QString, QStringList> old;
    for (const QString &t : AdoEngine().Db.database().tables())
        old[t.toLower()] = Schema::columns(AdoEngine(), t);

    // Starts over with an empty database inside the same test. The framework calls TearDown() once
    // more at the end, which pairs with this second SetUp().
    TearDown();
    SetUp();
    ASSERT_TRUE(createOwnTables());
    // The base tables belong to other places and are not among the program's own, so they are
    // added by hand. Using baseTables() would not do, as it creates the old `userlist` next to the
    // one createOwnTables() has just made.
    for (const char *ddl : kBaseTables)
        exec(Sql(ddl));
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    QMap<QString, QStringList> fresh;
    for (const QString &t : AdoEngine().Db.database().tables())
        fresh[t.toLower()] = Schema::columns(AdoEngine(), t);

    // Comparing the names first catches a table that exists in the new database alone, which the
    // loop over the old ones would not visit. Inside the loop, a table missing from `fresh` yields
    // an empty list and fails under its own name.
    EXPECT_EQ(fresh.keys(), old.keys());
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        EXPECT_EQ(fresh.value(it.key()), it.value()) << it.key().toStdString();
}

ORV_DB_TEST_SUITE(UpgradeCases);
