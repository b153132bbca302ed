#include "app/upgrade/schemaupgrade.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/answerwait.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/db/schemaregistry.h"
#include "app/db/schemawork.h"
#include "app/db/sqldialect.h"
#include "app/db/writebatch.h"

#include <functional>
#include <type_traits>

using namespace orv::app;

namespace Class_W_SubFunction {

bool Database_Check_B = false;

Verdict Database_Checking(Class_AdoEngine &engine)
{
    if (Database_Check_B)
        return Verdict::done();
    Database_Check_B = true;
    Verdict why;
    SchemaUpgrade::run(engine, &why);
    return why;
}

Verdict Database_Checking() { return Database_Checking(AdoEngine()); }

} // namespace Class_W_SubFunction

namespace orv::app::SchemaUpgrade {

namespace {

constexpr auto kVersionRow = "SELECT * FROM db_update WHERE ymd_t = ?";
constexpr auto kVisitCount = "SELECT COUNT(chartno_t) AS cnt FROM list";
constexpr auto kSettleCollected = "UPDATE list SET Price_S_SuNaped_S = ? WHERE Price_S_SuNaped_S > ?";
constexpr int kMediTimeOutSec = 300;
constexpr int kDiagMemoOldWidth = 500;
// `diag_memos` has no schema place (its columns are not known beyond
// `value_t`): the upgrade widens that one column when it finds the table.
constexpr auto kDiagMemoWidened = "varchar(1000)";
const QString kNoDate = QStringLiteral("99999999");
constexpr auto kCashDeskIndex = "list_day_cashdesk_cover";

// One of the upgrade's messages: an OK box, which the user answers while
// the work waits with the schema lock given back.
void tell(SchemaWork &work, const QString &text)
{
    work.whileAway([&text] { MsgBox(text); });
}

// The registered definition of `table`; a table no place defines is a
// failure of the step that needs it.
bool definitionOf(const char *table, Schema::Table &out)
{
    out = SchemaRegistry::table(QLatin1String(table));
    if (!out.name.isEmpty())
        return true;
    DbFailures::record({QStringLiteral("%1: 등록된 테이블 정의가 없습니다.").arg(QLatin1String(table)), QString()});
    return false;
}

bool columnOf(const Schema::Table &table, const QString &column, Schema::Column &out)
{
    if (const Schema::Column *c = Schema::find(table, column)) {
        out = *c;
        return true;
    }
    DbFailures::record({QStringLiteral("%1.%2: 등록된 컬럼 정의가 없습니다.").arg(table.name, column), QString()});
    return false;
}

// Runs the steps on one engine, under the schema work's lock. A step's
// statements run in one transaction (changes of tables are transactional on
// both databases): a run stopped between them, by a failure or a killed
// program, leaves the step undone, so its probe still fails and the next
// run does it whole.
class Runner
{
public:
    Runner(Class_AdoEngine &engine, SchemaWork &work) : m_engine(engine), m_work(work) {}

    // Runs a step's probe. A probe that fails (a table or column not there
    // yet) is the answer the step asks for, not a failure to report.
    QueryResult probe(const Sql &q)
    {
        const QueryResult found = m_engine.Open_Rs_I(q);
        m_engine.Close_Rs();
        if (found == QueryResult::Error)
            DbFailures::take();
        return found;
    }

    int width(const QString &table, const QString &column)
    {
        if (!open())
            return -1;
        return fromCatalogue([&](const QSqlDatabase &db) { return SqlDialect::columnWidth(db, table, column); });
    }

    // Runs `work` (the statements of one step) in one transaction; true when
    // every statement succeeded and the transaction committed.
    bool transaction(const std::function<bool(Runner &)> &work)
    {
        return m_work.transaction([&](AdoConnection &) { return work(*this); });
    }

    // The statements below run inside the step's transaction.
    bool exec(const Sql &q, int timeOut = 0)
    {
        m_engine.Db.setCommandTimeout(timeOut);
        return m_engine.Db.Exec(q);
    }

    // Creates `name` with its indexes as its schema place defines it.
    bool create(const char *name)
    {
        Schema::Table t;
        m_engine.Db.setCommandTimeout(0);
        return definitionOf(name, t) && Schema::create(m_engine.Db, {t});
    }

    // Adds `columns` to `table` as its schema place defines them.
    bool add(const char *table, const QStringList &columns, int timeOut = 0)
    {
        Schema::Table t;
        if (!definitionOf(table, t))
            return false;
        QStringList defs;
        for (const QString &name : columns) {
            Schema::Column c;
            if (!columnOf(t, name, c))
                return false;
            defs << Schema::definition(c);
        }
        return all(fromCatalogue([&](const QSqlDatabase &db) { return SqlDialect::addColumnsSql(db, t.name, defs); }),
                   timeOut);
    }

    // Gives `column` of `table` the type its schema place defines.
    bool retype(const char *table, const char *column)
    {
        Schema::Table t;
        Schema::Column c;
        return definitionOf(table, t) && columnOf(t, QLatin1String(column), c) &&
               changeType(t.name, QLatin1String(column), Schema::type(c));
    }

    bool changeType(const QString &table, const QString &column, const QString &type)
    {
        return all(fromCatalogue(
            [&](const QSqlDatabase &db) { return SqlDialect::changeColumnTypeSql(db, table, column, type); }));
    }

    // Gives `table` the primary key its schema place defines.
    bool rekey(const char *table)
    {
        Schema::Table t;
        return definitionOf(table, t)
               && all(fromCatalogue([&](const QSqlDatabase &db) { return SqlDialect::replacePrimaryKeySql(db, t.name, t.key); }));
    }

    // Creates the indexes `table`'s schema place defines.
    bool index(const char *table)
    {
        Schema::Table t;
        if (!definitionOf(table, t))
            return false;
        for (const QString &s : t.indexSql)
            if (!exec(Sql(s)))
                return false;
        return true;
    }

    // Shows the time estimate before a change of `list` (before the step's
    // transaction: a failed count must not end it).
    void estimate()
    {
        m_visits = -1;
        if (m_engine.Open_Rs_I(Sql(kVisitCount)) == QueryResult::Rows)
            m_visits = m_engine.Rs.Int(QStringLiteral("Cnt"));
        m_engine.Close_Rs();
        if (m_visits >= 0)
            tell(m_work, estimateText(m_visits));
    }
    int visits() const { return m_visits; }

    // Writes (or overwrites) the version row; true when it is written.
    bool writeVersionRow()
    {
        const QString value = QStringLiteral("마지막 업데이트 일자 : ") + Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
        return transaction([&](Runner &) {
            return writeRow(m_engine.Db, {QStringLiteral("db_update"),
                                          {QStringLiteral("ymd_t")},
                                          QStringLiteral("ymd_t = ?"),
                                          {version()},
                                          {QStringLiteral("ymd_t"), QStringLiteral("value_t")},
                                          {version(), value}});
        });
    }

    // Whether the database holds the index `name`; a failed look-up counts as
    // missing (the step that makes it finds it there and does nothing).
    bool hasIndex(const char *name)
    {
        const QString index = QString::fromLatin1(name).toLower();
        return probe(m_engine.Db.backend() == SqlDialect::Backend::Postgres
                         ? Sql("SELECT indexname FROM pg_indexes WHERE indexname = ?", {index})
                         : Sql("SELECT name FROM sqlite_master WHERE type = ? AND name = ?", {QStringLiteral("index"), index}))
               == QueryResult::Rows;
    }

    // Error: no db_update (the probe failed); NoRows: no version row; Rows: at the version.
    QueryResult versionState() { return probe(Sql(kVersionRow, {version()})); }

private:
    bool open() { return m_engine.Opened_Db_B || m_engine.Open_Db_B(); }

    // What `read` finds in the database's catalogue, waiting for the
    // server's answer as a statement does.
    template <typename Read>
    std::invoke_result_t<Read, const QSqlDatabase &> fromCatalogue(Read read)
    {
        const AnswerWait answer(m_engine.Db);
        return read(m_engine.Db.database());
    }

    // Runs one change's statements; a change that finds nothing to change
    // (its table missing) fails.
    bool all(const QStringList &statements, int timeOut = 0)
    {
        if (statements.isEmpty())
            return false;
        for (const QString &s : statements)
            if (!exec(Sql(s), timeOut))
                return false;
        return true;
    }

    Class_AdoEngine &m_engine;
    SchemaWork &m_work;
    int m_visits = -1;
};

enum class Probe { Query, Always, DiagMemoWidth, IndexMissing };

struct Step {
    Probe kind;
    Sql probe; // Query: the step runs when it fails
    const char *message;
    std::function<bool(Runner &)> work; // the statements, run in one transaction
    bool estimate = false;              // the time estimate of a change of `list` comes first
    QStringList creates = {};           // the tables `work` creates
    const char *index = nullptr;        // IndexMissing: the step runs when the database lacks it
    bool settles = false;               // after the estimate, the message of the settlement of collected amounts
};

bool needed(Runner &r, const Step &s)
{
    switch (s.kind) {
    case Probe::Always: return true;
    case Probe::DiagMemoWidth: return r.width(QStringLiteral("diag_memos"), QStringLiteral("value_t")) == kDiagMemoOldWidth;
    case Probe::IndexMissing: return !r.hasIndex(s.index);
    case Probe::Query: break;
    }
    return r.probe(s.probe) == QueryResult::Error;
}

Step step(const Sql &probe, const char *message, std::function<bool(Runner &)> work)
{
    return {Probe::Query, probe, message, std::move(work)};
}

// A step that creates `tables` among other work.
Step tablesStep(const Sql &probe, const char *message, const QStringList &tables, std::function<bool(Runner &)> work)
{
    Step s = step(probe, message, std::move(work));
    s.creates = tables;
    return s;
}

// A change of `list`, preceded by the time estimate.
Step listStep(const Sql &probe, std::function<bool(Runner &)> work)
{
    return {Probe::Query, probe, nullptr, std::move(work), true};
}

// The change of `list` that adds the payment columns and settles the
// collected amounts: the estimate, then the settlement's message.
Step settlementStep(const Sql &probe, std::function<bool(Runner &)> work)
{
    Step s = listStep(probe, std::move(work));
    s.settles = true;
    return s;
}

Step creates(const Sql &probe, const char *table, const char *message)
{
    Step s = step(probe, message, [table](Runner &r) { return r.create(table); });
    s.creates = {QLatin1String(table)};
    return s;
}

// Probes that test a table or column with a condition that normally matches
// no row, or only the first row; only whether they fail counts.
Sql where(const char *text, const QVariant &value) { return Sql(QLatin1String(text), {value}); }
Sql first(const char *text) { return Sql(QLatin1String(text), {1}); }
Sql firstWhere(const char *text, const QVariant &value) { return Sql(QLatin1String(text), {value, 1}); }

QList<Step> stepsUpTo14();
QList<Step> stepsFrom15();
QList<Step> claimSteps();

} // namespace

QStringList createdTableNames()
{
    QStringList out{QStringLiteral("db_update")};
    for (const Step &s : stepsUpTo14() + stepsFrom15())
        out += s.creates;
    return out;
}

QList<Schema::Table> createdTables()
{
    QList<Schema::Table> out;
    for (const QString &name : createdTableNames())
        if (const Schema::Table t = SchemaRegistry::table(name); !t.name.isEmpty())
            out << t;
    return out;
}

QStringList baseTables()
{
    return {QStringLiteral("medi"),      QStringLiteral("person"),   QStringLiteral("ip_inf"),
            QStringLiteral("list"),      QStringLiteral("lab_setup"), QStringLiteral("ask_head"),
            QStringLiteral("ask_slip"),  QStringLiteral("ip_jangbu"), QStringLiteral("userlist"),
            QStringLiteral("chart_slip")};
}

QStringList cashDeskIndexSql()
{
    return {Schema::index(kCashDeskIndex, "list",
                          "ymd_t, sw_degi_i, sw_sunap_i, timejinrou_t DESC, nm_t, age_t, price_s_dc_s, price_s_sunap_s,"
                          " price_s_sunapii_s, price_s_sunapedii_s, price_s_sunaped_s, price_s_misu_s, price_s_misuip_s,"
                          " price_s_hunmisu_s, kwa_i, sil_i, chartno_t, ipwe_i, price_s_misuipcd_s, cardname_t"),
            Schema::dropIndex("list_day_cashdesk")};
}

QString estimateText(int visitRows)
{
    return QStringLiteral("Database를 작성합니다.\n\n소요시간은 %1분대 입니다.").arg(visitRows / 10000 + 1);
}

QString settlementText(int visitRows)
{
    const QString tail = QStringLiteral("\n\n 새로운 수납장부를 정산합니다.");
    if (visitRows < 0)
        return tail;
    return QStringLiteral("Database를 작성합니다.\n\n소요시간은 %1분대 입니다.").arg(visitRows / 50000 + 1) + tail;
}

namespace {

// The run's steps; Completed once the version row is written (the closing
// box is the caller's). What is to be done is read without the schema lock;
// a step's boxes come with the lock given back, and once the lock is held
// again the step is read again: another workstation may have done it
// meanwhile.
Outcome runSteps(Runner &r, SchemaWork &work)
{
    const QueryResult state = r.versionState();
    if (state == QueryResult::Rows) {
        // A database an earlier build already brought to this version still
        // gets the indexes added since; they are made quietly.
        for (const Step &s : stepsUpTo14() + stepsFrom15())
            if (s.kind == Probe::IndexMissing && needed(r, s)
                && (!work.lock() || (needed(r, s) && !r.transaction(s.work))))
                return Outcome::Stopped;
        return Outcome::AlreadyCurrent;
    }
    if (state == QueryResult::Error) {
        tell(work, QStringLiteral("새로운 데이타베이스 업데이트 Database를 작성합니다."));
        if (!work.lock())
            return Outcome::Stopped;
        const QueryResult now = r.versionState();
        if (now == QueryResult::Rows)
            return Outcome::AlreadyCurrent;
        if (now == QueryResult::Error && !r.transaction([](Runner &run) { return run.create("db_update"); }))
            return Outcome::Stopped;
    }
    const QList<Step> steps = stepsUpTo14() + stepsFrom15();
    for (const Step &s : steps) {
        if (!needed(r, s))
            continue;
        if (s.message)
            tell(work, QString::fromUtf8(s.message));
        if (s.estimate)
            r.estimate();
        // Before the step's transaction: a box waiting for the user never
        // holds the tables a step changes, nor the lock.
        if (s.settles)
            tell(work, settlementText(r.visits()));
        if (!work.locked()) {
            if (!work.lock())
                return Outcome::Stopped;
            if (!needed(r, s))
                continue;
        }
        if (!r.transaction(s.work))
            return Outcome::Stopped;
    }
    if (!work.lock())
        return Outcome::Stopped;
    if (r.versionState() == QueryResult::Rows)
        return Outcome::AlreadyCurrent;
    return r.writeVersionRow() ? Outcome::Completed : Outcome::Stopped;
}

} // namespace

Outcome run(Class_AdoEngine &engine, Verdict *why)
{
    Outcome out = Outcome::Stopped;
    Verdict told;
    SchemaWork::run(engine, [&](Class_AdoEngine &own) {
        SchemaWork work(own);
        Runner r(own, work);
        if (work.ok())
            out = runSteps(r, work);
        // Reached at the login a moment ago: a database that cannot be
        // reached now is one lost in the middle of the work.
        told = work.ok() ? Verdict::done()
               : work.readiness() == Readiness::NotConnected ? SchemaWork::failedText(own.Db)
                                                             : work.failure();
    });
    if (why)
        *why = told;
    // Once the lock is given back: another workstation's start waits for
    // nobody's answer.
    if (out == Outcome::Completed)
        MsgBox(QStringLiteral("수정된 Database 작성완료"));
    return out;
}

namespace {

QList<Step> stepsUpTo14()
{
    const QString none = QStringLiteral("00");
    return {
        step(where("SELECT dursw_t FROM medi WHERE code_t = ?", none),
             "추가된 약가(병용금지약품관련) Database를 추가 작성합니다.",
             [](Runner &r) { return r.add("medi", {"dursw_t", "durage_i", "duragesw_i"}); }),
        creates(firstWhere("SELECT id_i FROM dur WHERE id_i = ? LIMIT ?", 1), "dur",
                "병용금지 정보용 Database를 새로이 작성합니다."),
        creates(where("SELECT * FROM list_append WHERE chartno_t = ?", QStringLiteral("1")), "list_append",
                "새로운 수납대장(통장식) Database를 작성합니다."),
        creates(where("SELECT * FROM ys_head WHERE chartno_t = ?", QStringLiteral("1")), "ys_head",
                "새로운 영수증대장(1/2) Database를 작성합니다."),
        creates(where("SELECT * FROM ys_list WHERE chartno_t = ?", QStringLiteral("1")), "ys_list",
                "새로운 영수증대장(2/2) Database를 작성합니다."),
        creates(firstWhere("SELECT row_i FROM vac_report_Setup WHERE row_i = ? LIMIT ?", 1), "vac_report_Setup",
                "새로운 영문백신접종증명서 설정Database를 작성합니다."),
        creates(firstWhere("SELECT ymd_t FROM AddOrder_Slip WHERE ymd_t = ? LIMIT ?", kNoDate), "AddOrder_Slip",
                "새로운 Order Database를 작성합니다."),
        tablesStep(firstWhere("SELECT rtcode_t FROM AddRt_Head WHERE rtcode_t = ? LIMIT ?", QStringLiteral(" ")),
                   "새로운 Order Routine Database를 작성합니다.", {"AddRt_Head", "AddRt_Slip"},
                   [](Runner &r) { return r.create("AddRt_Head") && r.create("AddRt_Slip"); }),
        step(where("SELECT email_t FROM person WHERE chartno_t = ?", none), nullptr,
             [](Runner &r) { return r.add("person", {"email_t"}); }),
        step(where("SELECT officenm_t FROM ip_inf WHERE chartno_t = ?", none), nullptr,
             [](Runner &r) { return r.add("ip_inf", {"officenm_t"}); }),
        step(where("SELECT mymedi_i FROM medi WHERE code_t = ?", none), nullptr,
             [](Runner &r) { return r.add("medi", {"mymedi_i"}, kMediTimeOutSec); }),
        settlementStep(where("SELECT Price_S_SunSu_S FROM list WHERE chartno_t = ?", none),
                       [](Runner &r) {
                           return r.add("list", {"price_s_sunsu_s", "Price_S_SunSuBojung_S", "Price_S_HunChal_S",
                                                 "TimeSuNap_T", "Nm_SuNap_T", "Jangbu_I", "YsPrint_I"})
                                  && r.exec(Sql(kSettleCollected, {0.0, 0.0}));
                       }),
        listStep(where("SELECT youyangilsu_i FROM list WHERE chartno_t = ?", none),
                 [](Runner &r) { return r.add("list", {"youyangilsu_I"}); }),
    };
}

QList<Step> stockSteps()
{
    return {
        creates(firstWhere("SELECT Office_Code_T FROM Stock_Office WHERE Office_Code_T = ? LIMIT ?", kNoDate),
                "stock_office", "새로운 재고관리(거래처) Database를 작성합니다."),
        creates(firstWhere("SELECT Office_Code_T FROM Stock_Medi WHERE Office_Code_T = ? LIMIT ?", kNoDate),
                "stock_medi", "새로운 재고관리(재고약품) Database를 작성합니다."),
        creates(firstWhere("SELECT Medi_Code_T FROM Stock_JeGo WHERE Medi_Code_T = ? LIMIT ?", kNoDate),
                "stock_jego", "새로운 재고관리(재고량) Database를 작성합니다."),
        creates(firstWhere("SELECT Stock_Ymd_T FROM Stock_jobday WHERE Stock_Ymd_T = ? LIMIT ?", kNoDate),
                "stock_jobday", "새로운 재고관리(재고정리) Database를 작성합니다."),
        tablesStep(firstWhere("SELECT Stock_Ymd_T FROM Stock_list WHERE Stock_Ymd_T = ? LIMIT ?", kNoDate),
                   "새로운 재고관리(장부) Database를 작성합니다.", {"stock_list"},
                   [](Runner &r) { return r.create("stock_list") && r.index("chart_slip"); }),
    };
}

QList<Step> stepsFrom15()
{
    QList<Step> out{
        creates(firstWhere("SELECT ymd_t FROM jangbu WHERE ymd_t = ? LIMIT ?", kNoDate), "jangbu",
                "새로운 수납대장용 장부Database를 작성합니다."),
        creates(firstWhere("SELECT ymd_t FROM ob_bunman WHERE ymd_t = ? LIMIT ?", kNoDate), "ob_bunman",
                "새로운 산부인과용 분만Database를 작성합니다."),
        creates(firstWhere("SELECT chartno_t FROM ob_san WHERE chartno_t = ? LIMIT ?", kNoDate), "ob_san",
                "새로운 산부인과용 산과Database를 작성합니다."),
        creates(firstWhere("SELECT key_t FROM drginit WHERE ymd_t = ? LIMIT ?", kNoDate), "drginit",
                "새로운 DRG 기초자료 Database를 작성합니다."),
        creates(firstWhere("SELECT ymd_t FROM drg_yshead WHERE ymd_t = ? LIMIT ?", kNoDate), "drg_yshead",
                "새로운 DRG 영수증 Database를 작성합니다."),
        creates(firstWhere("SELECT ymd_t FROM drg_yslist WHERE ymd_t = ? LIMIT ?", kNoDate), "drg_yslist",
                "새로운 DRG 영수증 Database를 작성합니다."),
        {Probe::DiagMemoWidth, Sql(), "새로운 진단서 Database를 작성합니다.",
         [](Runner &r) {
             return r.changeType(QStringLiteral("diag_memos"), QStringLiteral("value_t"), QLatin1String(kDiagMemoWidened));
         }},
    };
    out += stockSteps();
    out += {
        creates(firstWhere("SELECT ChartNo_T FROM Yejin WHERE chartno_T = ? LIMIT ?", kNoDate), "yejin",
                "새로운 예진 Database를 작성합니다."),
        listStep(where("SELECT Price_S_MiSuIpCD_S FROM list WHERE chartno_t = ?", QStringLiteral("00")),
                 [](Runner &r) { return r.add("list", {"price_s_misuipcd_s", "CardName_T"}); }),
        // The cash-desk list's index holds these columns: made right after them on an
        // older database, at the first login on a new one.
        {Probe::IndexMissing, Sql(), nullptr,
         [](Runner &r) {
             for (const QString &s : cashDeskIndexSql())
                 if (!r.exec(Sql(s)))
                     return false;
             return true;
         },
         false, {}, kCashDeskIndex},
        step(first("SELECT unit_t FROM lab_setup LIMIT ?"), "검사 데이타베이스에 컬럼을 추가합니다.",
             [](Runner &r) { return r.add("lab_setup", {"unit_t"}); }),
    };
    return out + claimSteps();
}

QList<Step> claimSteps()
{
    return {
        step(first("SELECT askweek_i FROM ask_head LIMIT ?"), "청구 데이타베이스에 컬럼을 추가합니다.",
             [](Runner &r) { return r.add("ask_head", {"askweek_i"}) && r.rekey("ask_head"); }),
        step(first("SELECT askweek_i FROM ask_slip LIMIT ?"), nullptr,
             [](Runner &r) { return r.add("ask_slip", {"askweek_i"}) && r.rekey("ask_slip"); }),
        creates(first("SELECT * FROM ask_memo LIMIT ?"), "ask_memo", nullptr),
        step(first("SELECT tooyaknebok_i FROM list LIMIT ?"), nullptr,
             [](Runner &r) { return r.add("list", {"tooyaknebok_i", "tooyakjoosa_i"}); }),
        step(first("SELECT tooyaknebok_i FROM ask_head LIMIT ?"), nullptr,
             [](Runner &r) { return r.add("ask_head", {"tooyaknebok_i", "tooyakjoosa_i"}); }),
        step(first("SELECT sliprows_t FROM ask_slip LIMIT ?"), nullptr,
             [](Runner &r) { return r.add("ask_slip", {"sliprows_t", "slipdays_t"}); }),
        {Probe::Always, Sql(), nullptr, [](Runner &r) { return r.retype("ask_slip", "slipdays_t"); }},
        step(first("SELECT price_s_cd_s FROM ip_jangbu LIMIT ?"), nullptr,
             [](Runner &r) { return r.add("ip_jangbu", {"price_s_cd_s"}); }),
        step(first("SELECT price_s_Sunsu_cd_s FROM list LIMIT ?"), nullptr,
             [](Runner &r) { return r.add("list", {"price_s_Sunsu_cd_s"}); }),
        creates(firstWhere("SELECT * FROM aprvlog WHERE chartno_t = ? LIMIT ?", QStringLiteral("1")), "aprvlog",
                "현금영수증 인증 Database를 작성합니다."),
        step(first("SELECT kwa_i, sil_i, stymd_t, edymd_t FROM userlist LIMIT ?"), "사용자정보에 컬럼을 추가합니다.",
             [](Runner &r) {
                 return r.add("userlist", {"kwa_i", "sil_i", "stymd_t", "edymd_t"});
             }),
        step(first("SELECT price_excess_s FROM ask_head LIMIT ?"), "청구마스터에 컬럼을 추가합니다.",
             [](Runner &r) { return r.add("ask_head", {"price_excess_s"}); }),
        step(first("SELECT prev_illness_i FROM ip_inf LIMIT ?"), "입원정보에 컬럼을 추가합니다.",
             [](Runner &r) {
                 return r.add("ip_inf", {"Prev_Illness_I", "Sepa_Ask_I"}) && r.add("ask_head", {"Sepa_Ask_I"});
             }),
    };
}

} // namespace

} // namespace orv::app::SchemaUpgrade
