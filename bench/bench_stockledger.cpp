// The stock ledger on the embedded database (or PostgreSQL with the test
// server's variables): 500 registered drugs, a year's ledger of 100,000
// movements and a year's 100,000 chart order lines. Recomputing the
// current stock of every registered drug, and a posting run over one month
// (usage, the month's automatic entries replaced, every drug recomputed,
// the run records).
#include "benchdb.h"
#include "benchmain.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/session/class_w_rec_user.h"
#include "chart/chartschema.h"
#include "masterdata/masterdataschema.h"
#include "treatment/stock/ledgerwrite.h"
#include "treatment/stock/supplierdrugs.h"
#include "treatment/stock/usageposting.h"
#include "treatment/treatmentschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using namespace orv::treatment;

namespace {

// Times two writing operations on one shared ledger. The fixture stores drugs, movements and order
// lines, then reads the registered drugs back into two parallel lists: codes for the recomputation
// and drugs for the posting run. Both benchmarks commit their work, so each iteration starts from
// what the one before it left. All test data is derived from loop indexes, which makes every fill
// identical.
constexpr int kDrugs = 500;
constexpr int kMovements = 100000;
constexpr int kOrderLines = 100000;

QString drugCode(int i) { return QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0')); }
// 2023 has 365 days, so i = 365 wraps round to 20230101 and no date leaves the year.
QString dayOfYear(int i) { return QDate(2023, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyyMMdd")); }

struct LedgerFixture {
    QTemporaryDir dir;
    QList<PostingDrug> drugs;
    QStringList codes;
    LedgerFixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchstockledger"));
        if (!Schema::ensure(AdoEngine(), orv::masterdata::tables() + orv::chart::tables() + orv::treatment::tables()))
            std::abort();
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        for (int d = 0; d < kDrugs; ++d) {
            db.Exec(Sql("INSERT INTO stock_medi (Office_Code_T, Medi_Code_T, Medi_Ymd_T) VALUES (?, ?, '20230101')",
                        {QStringLiteral("S%1").arg(d % 5), drugCode(d)}));
            db.Exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES (?, '20230101', ?)",
                        {drugCode(d), QStringLiteral("약품%1").arg(d)}));
            db.Exec(Sql("INSERT INTO stock_jego (Medi_Code_T, Hun_JeGo_S, Def_JeGo_S) VALUES (?, 0, 100)", {drugCode(d)}));
        }
        // Entries numbered within their day; every fifth an automatic issue.
        for (int m = 0; m < kMovements; ++m)
            db.Exec(Sql("INSERT INTO stock_list (Stock_Ymd_T, Stock_Ymd_Num_I, Stock_Sw_I, Office_Code_T, Medi_Code_T, "
                        "In_TotDos_S, In_TotPrice_S, Out_TotDos_S) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {dayOfYear(m), m / 365 + 1, m % 5 == 0 ? 1 : 0, QStringLiteral("S%1").arg(m % 5),
                         drugCode(m * 7 % kDrugs), m % 2 ? 10.0 : 0.0, m % 2 ? 5000.0 : 0.0, m % 2 ? 0.0 : 3.0}));
        const char *suffix[] = {"", "", "+", "-", "/", "*", "~", "X"};
        // Every fourth line has an OTHER code, which is not a registered drug. The rest carry a
        // drug code with a suffix chosen by l % 8, which may be empty: l = 2 gives D0022+.
        for (int l = 0; l < kOrderLines; ++l)
            db.Exec(Sql("INSERT INTO chart_slip (ChartNo_T, Ymd_t, Kwa_I, IpWe_I, Row_I, Code_T, Dos_S, Day_S, Ps_I) "
                        "VALUES (?, ?, 1, 1, ?, ?, 1.5, 3, ?)",
                        {QString::number(l % 3000), dayOfYear(l), l / 1095 + 1,
                         l % 4 == 3 ? QStringLiteral("OTHER%1").arg(l % 97) : drugCode(l * 11 % kDrugs) + QLatin1String(suffix[l % 8]),
                         l % 9 == 0 ? 1 : 0}));
        tx.commit();
        db.Exec(Sql("ANALYZE"));
        // Takes the drugs from the stock status rather than from drugCode(), so both benchmarks
        // work on what the program itself lists. A failed read gives an empty list, which the size
        // check below turns into an abort.
        for (const QStringList &r : readStockStatus(db).value_or(QList<QStringList>())) {
            drugs << PostingDrug{r.at(1), r.at(3)};
            codes << r.at(1);
        }
        if (drugs.size() != kDrugs)
            std::abort();
    }
};

LedgerFixture &ledgerFixture()
{
    static LedgerFixture f;
    return f;
}

void BM_RecomputeEveryDrug(benchmark::State &state)
{
    LedgerFixture &f = ledgerFixture();
    AdoConnection &db = AdoEngine().Db;
    for (auto _ : state) {
        LedgerWriteScope scope(db);
        // The order matters: nothing is recomputed without a valid scope, and nothing is committed
        // after a failed recomputation. The commit is part of the measured time.
        if (!scope.ok() || !RecomputeCurrentStocks(f.codes, db) || !scope.commit())
            state.SkipWithError("recomputation failed");
    }
    state.counters["drugs"] = double(f.codes.size());
    state.SetLabel(benchBackend());
}

void BM_PostingRunOneMonth(benchmark::State &state)
{
    LedgerFixture &f = ledgerFixture();
    Class_W_Rec_User user;
    user.UserId_T = QStringLiteral("bench");
    user.UserName_T = QStringLiteral("bench");
    int posted = 0;
    for (auto _ : state) {
        // The same month is posted in each iteration, so from the second one on the run replaces
        // the entries of the run before.
        const PostingOutcome o = postUsage(f.drugs, QStringLiteral("20231101"), QStringLiteral("20231130"), user);
        if (!o.verdict.ok)
            state.SkipWithError("posting failed");
        // Reset for each run, so the counter gives the drugs with usage in the last run, not a sum
        // over all iterations.
        posted = 0;
        for (const double used : o.usage)
            posted += used > 0 ? 1 : 0;
    }
    state.counters["entries"] = posted;
    state.SetLabel(benchBackend());
}

// Registered first, so in the library's default order it runs before posting changes the ledger.
BENCHMARK(BM_RecomputeEveryDrug)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostingRunOneMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
