// The upgrade of a clinic's database made by the version before order lines
// had numbers of their own, on the embedded database (or PostgreSQL with the
// test server's variables): a screening clinic's decade, 2,000,000
// laboratory order lines (20 a patient's date, each item twice), and the
// start of this version on it (SchemaRegistry::prepare), which numbers
// every line once under the database's schema lock. The first login's
// upgrade has nothing to do on such a database (its version row is there).
// And the start on a database this version prepared, which only reads.
#include "benchdb.h"
#include "benchmain.h"

#include "app/appschema.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/db/schemaregistry.h"
#include "chart/chartschema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace orv::app;

namespace {

constexpr int kLines = 2000000;

void fail(const char *what, const QStringList &errors = {})
{
    std::fprintf(stderr, "bench_schemaupgrade: %s %s\n", what, qPrintable(errors.value(0)));
    std::abort();
}

// The registered tables as the earlier version made them: without the
// columns that number the rows, nor anything that gives numbers.
QList<Schema::Table> earlierTables()
{
    QList<Schema::Table> out;
    for (Schema::Table t : SchemaRegistry::tables()) {
        if (const Schema::Column *c = Schema::find(t, t.serial)) {
            t.createSql.remove(QStringLiteral(", ") + Schema::definition(*c));
            t.serial.clear();
        }
        out << t;
    }
    return out;
}

// The lines, written by the server itself: patient n / 40's dates, 20
// lines a date, each item twice.
Sql fillLines()
{
    const QString select =
        benchOnPostgres()
            ? QStringLiteral("SELECT (i / 40)::text, '2005' || lpad(((i % 40) / 20 + 1)::text, 4, '0'), i % 20 + 1,"
                             " 'G' || (i % 7), 'N' || (i % 13), 'C' || (i % 20 / 2), (i % 1000)::text, 'Kim'"
                             " FROM generate_series(0, ? - 1) AS s(i)")
            : QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < ?)"
                             " SELECT CAST(i / 40 AS TEXT), '2005' || substr('000' || ((i % 40) / 20 + 1), -4),"
                             " i % 20 + 1, 'G' || (i % 7), 'N' || (i % 13), 'C' || (i % 20 / 2), CAST(i % 1000 AS TEXT),"
                             " 'Kim' FROM s");
    return Sql(QStringLiteral("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t, drname_t) ")
                   + select,
               {kLines});
}

void BM_StartNumbersTheLinesOfAnEarlierVersionsDatabase(benchmark::State &state)
{
    QTemporaryDir dir;
    SchemaRegistry::add(QStringLiteral("app"), orv::app::tables());
    SchemaRegistry::add(QStringLiteral("chart"), orv::chart::tables());
    for (auto _ : state) {
        state.PauseTiming();
        useBenchDatabase(dir.path(), QStringLiteral("benchschemaupgrade"));
        if (!Schema::ensure(AdoEngine(), earlierTables()))
            fail("earlier tables", AdoEngine().Db.Errors);
        if (!AdoEngine().Execute_B(fillLines()))
            fail("lines", AdoEngine().Db.Errors);
        AdoEngine().Close_Db();
        state.ResumeTiming();

        const SchemaRegistry::Preparation p = SchemaRegistry::prepare(AdoEngine());

        state.PauseTiming();
        if (p.readiness != Readiness::Ready)
            fail("start", {p.verdict.text});
        if (AdoEngine().Open_Rs_I(Sql("SELECT MAX(linekey_l) AS n FROM lab_list")) != QueryResult::Rows
            || AdoEngine().Rs.Int(QStringLiteral("n")) != kLines)
            fail("numbering");
        AdoEngine().Close_Rs();
        AdoEngine().Db.Disconnect();
        state.ResumeTiming();
    }
    state.SetLabel(benchBackend());
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_StartNumbersTheLinesOfAnEarlierVersionsDatabase)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Every later start on the database this version prepared: it reads the
// level row and the catalogue, finds nothing to do and takes no lock.
void BM_StartOnAPreparedDatabaseOnlyReads(benchmark::State &state)
{
    QTemporaryDir dir;
    SchemaRegistry::add(QStringLiteral("app"), orv::app::tables());
    SchemaRegistry::add(QStringLiteral("chart"), orv::chart::tables());
    useBenchDatabase(dir.path(), QStringLiteral("benchschemaready"));
    if (const SchemaRegistry::Preparation p = SchemaRegistry::prepare(AdoEngine()); p.readiness != Readiness::Ready)
        fail("first start", {p.verdict.text});
    for (auto _ : state) {
        const SchemaRegistry::Preparation p = SchemaRegistry::prepare(AdoEngine());
        if (p.readiness != Readiness::Ready)
            fail("start", {p.verdict.text});
    }
    state.SetLabel(benchBackend());
}
BENCHMARK(BM_StartOnAPreparedDatabaseOnlyReads)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
