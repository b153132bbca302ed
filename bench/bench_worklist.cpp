// The examination desks' worklist on the embedded database (or PostgreSQL
// with the test server's variables):
//  - BM_WaitingListLoad: a month of 20,000 visits, 2,000 of them ordered
//    for the laboratory; the laboratory desk's list of its ordered visits
//    over the whole month read and drawn into the worklist grid.
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "examdesks/worklist/waitinglist.h"
#include "reception/receptionschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using namespace orv::examdesks;

namespace {

constexpr int kVisits = 20000;
// Must divide kVisits evenly, or the row count expected after the run would be one short.
constexpr int kOrderedEvery = 10;
constexpr int kDays = 30;

// Days repeat after kDays, so visit 30 is on 20261101 again. With every tenth visit ordered, the
// ordered ones all fall on the 1st, 11th and 21st.
QString dayOf(int n) { return QDate(2026, 11, 1).addDays(n % kDays).toString(QStringLiteral("yyyyMMdd")); }

void fail(const char *what)
{
    std::fprintf(stderr, "bench_worklist: %s\n", what);
    std::abort();
}

struct Fixture {
    QTemporaryDir dir;
    SpreadModel grid;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchworklist"));
        if (!Schema::ensure(AdoEngine(), orv::reception::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        // One transaction around the 20,000 inserts, which would otherwise each commit on their
        // own.
        TransactionScope tx(db);
        // SW_Lab_I is 1 for visits 0, 10, 20 and so on, and 3 for the rest. The two time columns
        // hold v modulo 1440 as four digits, from 0000 to 1439.
        for (int v = 0; v < kVisits; ++v)
            db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejinrou_t, "
                        "timejubsu_t, sw_degi_i, SW_Lab_I, Sw_SuNap_I) VALUES (?, ?, 1, 1, 1, ?, '40', ?, ?, 1, ?, ?)",
                        {QString::number(100000 + v), dayOf(v), QStringLiteral("patient %1").arg(v),
                         QStringLiteral("%1").arg(v % 1440, 4, 10, QLatin1Char('0')),
                         QStringLiteral("%1").arg(v % 1440, 4, 10, QLatin1Char('0')), v % kOrderedEvery == 0 ? 1 : 3,
                         v % 2}));
        if (!tx.commit())
            fail("fixture");
        db.Exec(Sql("ANALYZE"));
    }
};

Fixture &fixture()
{
    // Filled once, at the first call, since the library may run the benchmark function several
    // times to settle its iteration count.
    static Fixture f;
    return f;
}

void BM_WaitingListLoad(benchmark::State &state)
{
    Fixture &f = fixture();
    const DeskVariant &lab = deskVariant(Desk::Lab);
    WorklistFilter filter{dayOf(0), dayOf(kDays - 1), 0, 0, 3, false};
    for (auto _ : state) {
        const WorklistLoad load = waitingListLoad(lab, filter);
        fillWorklist(lab, load.rows, f.grid);
    }
    // Checked once after the timing: 20000 / 10 = 2000 rows. The grid is reused by every pass, so
    // this also shows that a fill replaces the earlier rows instead of adding to them.
    if (f.grid.MaxRows() != kVisits / kOrderedEvery)
        fail("listed rows");
}

} // namespace

BENCHMARK(BM_WaitingListLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
