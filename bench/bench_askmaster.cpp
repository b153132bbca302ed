// The claim master of one month: 10,000 patients (also 2,500) with four
// insured outpatient visits each, one statement per patient, so 40,000
// visits and 200,000 order lines, with five order lines per visit: a
// consultation, an injection
// and three drugs that the patient gets again at every visit, so lines
// merge across the month. Every fifth patient's consultation asks for a
// time memo, every tenth patient has a user memo to link, every twentieth
// sees two departments on one day.
//
// BM_MakeMasterOfAMonth/N is one whole monthly build of N statements
// (deletions, statements, their lines and memos); BM_InsertTheSameRows/N
// inserts the rows that build wrote (heads, lines, generated memos) one by
// one with prepared statements in one transaction, the floor a build is
// measured against. Each size has a database of its own, built once.
// On PostgreSQL, longest_statement_ms is the longest the server took over
// one statement of the build (LongestStatement).
#include "benchdb.h"
#include "benchmain.h"
#include "longeststatement.h"

#include "app/base/orvpaths.h"
#include "app/db/adorecordset.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "billing/billingschema.h"
#include "billing/rules/class_w_zxconst.h"
#include "chart/chartschema.h"
#include "claims/claimsschema.h"
#include "claims/master/masterbuild.h"
#include "claims/targets/claimtarget.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace orv::app;
using namespace orv::claims;
using namespace orv::claims::master;

namespace {

// The first day is special: addVisit gives it its own visit kind and the user memo. The same four
// days are spelled out as text in the Days cell that addPatient writes, so both must change
// together.
constexpr int kVisitDays[] = {3, 10, 17, 24};
// Drug codes run from D0 to D19; addVisit wraps its drug numbers with this count, so every code it
// orders has a medi row from the fixture.
constexpr int kDrugs = 20;

// Lets a build run unattended: each question is answered with true and every other call does
// nothing, so no display work enters the timing.
struct QuietMaster : MasterRunContext {
    void setPercent(int) override {}
    void setCaption(const QString &) override {}
    void yield() override {}
    void message(const QString &) override {}
    void failure(const orv::app::Verdict &) override {}
    bool question(const QString &, const QString &) override { return true; }
    void notice(const QString &, const QString &) override {}
};

// Columns and values pair up by position. A failed insert ends the program, so no benchmark runs
// on a half-filled database.
void insert(const char *table, const QStringList &cols, const QVariantList &vals)
{
    if (!AdoEngine().Db.Exec(Sql::insert(QString::fromLatin1(table), cols, vals)))
        std::abort();
}

// One row for chart_slip before its visit key is added. code fills both code_t and nm_t, while
// codeY goes to codey_t.
struct OrderLine {
    const char *hang;
    QString codeY;
    QString code;
    double dosAsk;
    double day;
    double danGa;
    short bunChongGu;
    short i_ii;
};

// Writes one visit: its list row, chart head, five order lines and perhaps a memo. The patient
// number p picks the variants by remainder, so patient 20 has all three of them, patient 10 the
// time memo and the user memo, and patient 5 the time memo alone.
void addVisit(const QString &chartNo, int p, int day)
{
    // Days are padded to two digits, so day 3 gives 20260103.
    const QString ymd = QStringLiteral("202601%1").arg(day, 2, 10, QLatin1Char('0'));
    const bool twoDepartments = p % 20 == 0;
    // The two-department case is tested first and wins on every day: patient 20 gets 7 on all four
    // visits, while patient 1 gets 1 on the 3rd and 4 on the later days.
    const short kind = twoDepartments ? 7 : day == kVisitDays[0] ? 1 : 4;
    insert("list",
           {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunchojejin_i", "johapno_t", "jungno_t",
            "sw_etc4_i", "tooyaknebok_i", "price_b_bu_s"},
           {chartNo, ymd, 1, 1, 1, kind, QStringLiteral("12345678"), QStringLiteral("12345"), 1, 3, 1500});
    insert("chart_head", {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t"},
           {chartNo, ymd, 1, 1, QStringLiteral("2026-01-%1 10:30:00").arg(day, 2, 10, QLatin1Char('0'))});
    const QString consult = p % 5 == 0 ? QStringLiteral("AA15401") : QStringLiteral("AA15400");
    // The drugs depend on p and not on the day, which is what makes them repeat at each visit. The
    // remainder wraps the codes: patient 19 gets D19, D0 and D1.
    const OrderLine lines[] = {
        {"01", consult, QStringLiteral("CONSULT"), 1, 1, 12340, 1, 2},
        {"05", QStringLiteral("L1211"), QStringLiteral("INJ"), 1, 1, 2500, 1, 2},
        {"03", QStringLiteral("D%1").arg(p % kDrugs), QStringLiteral("D%1").arg(p % kDrugs), 1, 3, 120, 3, 1},
        {"03", QStringLiteral("D%1").arg((p + 1) % kDrugs), QStringLiteral("D%1").arg((p + 1) % kDrugs), 0.5, 3,
         240, 3, 1},
        {"03", QStringLiteral("D%1").arg((p + 2) % kDrugs), QStringLiteral("D%1").arg((p + 2) % kDrugs), 2, 3, 75,
         3, 1},
    };
    // Raised before use, so the five lines are stored as rows 1 to 5.
    short row = 0;
    for (const OrderLine &l : lines)
        insert("chart_slip",
               {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "yb_t", "dosask_s",
                "day_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s"},
               {chartNo, ymd, 1, 1, ++row, 3, l.code, l.code, QStringLiteral("T3"), l.dosAsk, l.day,
                QString::fromLatin1(l.hang), QStringLiteral("01"), l.bunChongGu, l.i_ii, l.codeY, l.danGa});
    // Only the first visit carries the user memo. Its row_i of 1 keeps it out of the row_i > 100
    // filter by which BM_InsertTheSameRows picks the generated memos.
    if (p % 10 == 0 && day == kVisitDays[0])
        insert("ask_memo", {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "memocode_t", "memo1_t"},
               {chartNo, ymd, 1, 1, 1, QStringLiteral("JS001"), QStringLiteral("L")});
}

// Stores one patient with card, diagnoses and visits, then appends the matching target row to the
// grid. The database rows and the grid row repeat the same chart number, card numbers and days,
// and have to stay in step.
void addPatient(SpreadModel &grid, int p)
{
    const QString chartNo = QString::number(10000 + p);
    insert("person", {"chartno_t", "nm_t", "jumin_t"}, {chartNo, QStringLiteral("환자"), QStringLiteral("8001011234567")});
    insert("personjohap", {"chartno_t", "ymdjohap_t", "johapno_t", "jungno_t", "piname_t", "johapbun_i"},
           {chartNo, QStringLiteral("20200101"), QStringLiteral("12345678"), QStringLiteral("12345"),
            QStringLiteral("환자"), 1});
    insert("chart_dis", {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "diskwa_i"},
           {chartNo, QStringLiteral("202601"), 1, 1, 1, QStringLiteral("J00"), 1});
    // The second diagnosis carries department 3 in diskwa_i, where the first one has 1. Its
    // condition is the same p % 20 that addVisit uses for the two-department visits.
    if (p % 20 == 0)
        insert("chart_dis", {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "diskwa_i"},
               {chartNo, QStringLiteral("202601"), 1, 1, 2, QStringLiteral("K21"), 3});
    for (int day : kVisitDays)
        addVisit(chartNo, p, day);

    // The grid grows by one row before its cells are written. The fixture starts it at zero rows,
    // so patient p lands on row p.
    const int r = grid.MaxRows() + 1;
    grid.setMaxRows(r);
    grid.setText(r, TargetCol::ChartNo, chartNo);
    grid.setText(r, TargetCol::Name, QStringLiteral("환자"));
    grid.setText(r, TargetCol::Group, QStringLiteral("1"));
    grid.setText(r, TargetCol::Category, QStringLiteral("23보험외래"));
    grid.setText(r, TargetCol::Scheme, QStringLiteral("3"));
    grid.setText(r, TargetCol::Part, QStringLiteral("0"));
    grid.setText(r, TargetCol::JohapNo, QStringLiteral("12345678"));
    grid.setText(r, TargetCol::JungNo, QStringLiteral("12345"));
    grid.setText(r, TargetCol::Days, QStringLiteral(" 3,10,17,24"));
}

// Owns the database folder, the target grid and the choices for one size. The destructor body runs
// before the members are destroyed, so the connection is closed before QTemporaryDir removes the
// folder.
struct Fixture {
    QTemporaryDir dir;
    SpreadModel grid;
    MasterChoice choice;
    int patients = 0;

    explicit Fixture(int patientCount) : patients(patientCount)
    {
        // The size is part of the name, for example benchmaster2500, so the two sizes do not share
        // a database.
        useBenchDatabase(dir.path(), QStringLiteral("benchmaster%1").arg(patients));
        for (const auto &tables : {orv::reception::tables(), orv::chart::tables(), orv::claims::tables(),
                                   orv::masterdata::tables(), orv::billing::tables()})
            if (!Schema::ensure(AdoEngine(), tables))
                std::abort();
        // Starting at zero rows matters because addPatient appends after the current last row.
        grid.setMaxCols(TargetCol::Count);
        grid.setMaxRows(0);
        choice.ym = QStringLiteral("202601");
        AdoEngine().Open_Db_B();
        // All rows go in under one transaction, which spares a commit for each of the several
        // hundred thousand inserts.
        TransactionScope tx(AdoEngine().Db);
        insert("automedi", {"ymd_t", "ganada_i", "row_i", "priceje_s"},
               {QStringLiteral("20200101"), 3, Class_W_ZxConst::B_BH_We_Yul_Y, 30});
        for (const char *code : {"CONSULT", "INJ"})
            insert("medi", {"code_t", "ymd_t"}, {QString::fromLatin1(code), QStringLiteral("20250101")});
        for (int d = 0; d < kDrugs; ++d) {
            insert("medi", {"code_t", "ymd_t"}, {QStringLiteral("D%1").arg(d), QStringLiteral("20250101")});
            // D0, D4, D8, D12 and D16 get a second row dated January 10, so the visit on the 3rd
            // falls before it and the other three on or after it.
            if (d % 4 == 0) // a new price in the claim month
                insert("medi", {"code_t", "ymd_t"}, {QStringLiteral("D%1").arg(d), QStringLiteral("20260110")});
        }
        for (int p = 1; p <= patients; ++p)
            addPatient(grid, p);
        // ANALYZE runs only once the commit has succeeded, so the planner's statistics describe
        // the full tables.
        if (!tx.commit() || !AdoEngine().Db.Exec(Sql("ANALYZE")))
            std::abort();
        AdoEngine().Close_Db();
    }

    ~Fixture() { AdoEngine().Db.Disconnect(); }

    // Runs the build over the same grid and choice each time, with a fresh run context. Both
    // benchmarks call it: one to time it, the other to produce its rows.
    void build()
    {
        QuietMaster run;
        Ask_MakeMaster(grid, run, choice);
    }
};

// The fixture of the size that runs; dropped before the program-wide
// engine ends.
std::unique_ptr<Fixture> g_fixture;

// The fixture of `patients` statements; the one of another size is
// dropped first.
Fixture &fixture(int patients)
{
    if (!g_fixture || g_fixture->patients != patients) {
        // The old fixture must go before the new one is made. make_unique alone would build the
        // new database first and then destroy the old fixture, whose destructor disconnects the
        // engine that both share.
        g_fixture.reset();
        g_fixture = std::make_unique<Fixture>(patients);
    }
    return *g_fixture;
}

void BM_MakeMasterOfAMonth(benchmark::State &state)
{
    // Fetched ahead of the loop, so filling the database is not timed.
    Fixture &f = fixture(int(state.range(0)));
    // Created after the fixture and stopped after the loop, so it spans the builds and not the
    // inserts that filled the database.
    LongestStatement longest;
    for (auto _ : state)
        f.build();
    state.counters["longest_statement_ms"] = longest.stop();
    // With 10,000 patients this gives 40,000 visits, and 200,000 lines below. The factor 5 there
    // repeats the length of the array in addVisit.
    const int visits = f.patients * int(std::size(kVisitDays));
    state.counters["statements"] = f.patients;
    state.counters["visits"] = visits;
    state.counters["lines"] = visits * 5;
    state.SetLabel(benchBackend());
}

// The rows of one table, read back as bound values.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// Reads a whole result into memory, so the rows survive the deletions that follow. Column names
// come from the result itself, so a changed table needs no edit here.
TableRows readRows(const QString &table, const Sql &q)
{
    TableRows t{table, {}, {}};
    QSqlQuery *query = AdoEngine().Db.run(q);
    if (!query)
        std::abort();
    const QSqlRecord rec = query->record();
    for (int i = 0; i < rec.count(); ++i)
        t.columns << rec.fieldName(i);
    while (query->next()) {
        QVariantList values;
        for (int i = 0; i < rec.count(); ++i)
            values << query->value(i);
        t.rows << values;
    }
    // The query obtained from run is handed back here, once the last row has been copied.
    AdoEngine().Db.release(query);
    return t;
}

// Builds once untimed, keeps the resulting rows in memory, then in each iteration empties the
// tables and writes the rows back. The build makes this benchmark work even when it is run alone
// through a filter.
void BM_InsertTheSameRows(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    f.build();
    AdoEngine().Open_Db_B();
    const QList<TableRows> tables{readRows(QStringLiteral("ask_head"), Sql("SELECT * FROM ask_head")),
                                  readRows(QStringLiteral("ask_slip"), Sql("SELECT * FROM ask_slip")),
                                  readRows(QStringLiteral("ask_memo"), Sql("SELECT * FROM ask_memo WHERE row_i > 100"))};
    Class_AdoEngine &e = AdoEngine();
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The deletions happen with the clock stopped and before the transaction opens, so only
        // the inserts and their commit are timed. User memos are spared by the same row_i filter
        // that the reading used.
        e.Db.Exec(Sql("DELETE FROM ask_head"));
        e.Db.Exec(Sql("DELETE FROM ask_slip"));
        e.Db.Exec(Sql("DELETE FROM ask_memo WHERE row_i > 100"));
        state.ResumeTiming();
        TransactionScope tx(e.Db);
        // Reset in each iteration, so the counter shows the rows of one pass and not their sum.
        written = 0;
        for (const TableRows &t : tables) {
            // One placeholder per column: three columns give "?, ?, ?".
            QStringList marks;
            for (int i = 0; i < t.columns.size(); ++i)
                marks << QStringLiteral("?");
            QSqlQuery q(e.Db.database());
            // Prepared once per table and executed for each row, so parsing the statement is not
            // repeated with every row.
            q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(t.table, t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            for (const QVariantList &row : t.rows) {
                // Positions start at 0 and follow the column order of readRows, which is also the
                // order in the column list of the INSERT.
                for (int i = 0; i < row.size(); ++i)
                    q.bindValue(i, row[i]);
                if (!q.exec())
                    std::abort();
                ++written;
            }
        }
        if (!tx.commit())
            std::abort();
    }
    e.Close_Db();
    state.counters["rows"] = double(written);
    state.SetLabel(benchBackend());
}

} // namespace

// Each size's two benchmarks one after the other: a size's database is
// built once.
BENCHMARK(BM_MakeMasterOfAMonth)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertTheSameRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMasterOfAMonth)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertTheSameRows)->Arg(2500)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const int rc = runBenchmarks(argc, argv);
    g_fixture.reset();
    return rc;
}
