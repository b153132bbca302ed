// The claim review of one month on the embedded database: 1,000 insured
// outpatient visits of 500 patients with 10 order lines each (10,000 lines),
// every tenth line without a unit price, plus their patients, cards, chart
// heads and diagnoses. Each iteration is one whole review: the deletion of
// the month's old findings, the visit selection, the three look-ups per
// visit and the 1,000 findings written in batches.
#include "benchdb.h"
#include "benchmain.h"
#include "claimpatients.h"

#include "app/base/orvpaths.h"
#include "app/db/schema.h"
#include "chart/chartschema.h"
#include "chart/services/claimservices.h"
#include "claims/claimsschema.h"
#include "claims/review/class_w_askmodule.h"
#include "reception/receptionschema.h"

#include <QTemporaryDir>

#include <cstdlib>

using namespace orv::app;

namespace {

// 500 patients with 2 visits of 10 lines make 10,000 order lines. The visit number times ten is
// the day in January, so more than three visits per patient would leave the month.
constexpr int kPatients = 500;
constexpr int kVisitsPerPatient = 2;
constexpr int kLinesPerVisit = 10;

// Swallows progress, captions and messages, so the timing holds the review without any display
// work.
struct Quiet : orv::chart::ClaimRunContext {
    void setPercent(int) override {}
    void setCaption(const QString &) override {}
    void yield() override {}
    void message(const QString &) override {}
    void failure(const orv::app::Verdict &) override {}
};

// Fills the database once in its constructor: schemas first, then the extra table, then all rows
// in one transaction. A schema or commit that fails ends the program.
struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchreview"));
        for (const auto &tables : {orv::reception::tables(), orv::chart::tables(), orv::claims::tables()})
            if (!Schema::ensure(AdoEngine(), tables))
                std::abort();
        AdoEngine().Open_Db_B();
        // Made by hand, after the three schemas are in place and before the transaction that holds
        // the rows.
        AdoEngine().Db.Exec(Sql("CREATE TABLE ip_inf (chartno_t varchar(15) NOT NULL DEFAULT ' ',"
                                " col_i smallint NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, col_i))"));
        TransactionScope tx(AdoEngine().Db);
        // Runs on across visits and patients and is never reset. As each visit has ten lines, the
        // multiples of ten always fall on a visit's row 10.
        int line = 0;
        for (int p = 1; p <= kPatients; ++p) {
            const QString chartNo = QString::number(10000 + p);
            insertClaimPatient(chartNo);
            for (int v = 1; v <= kVisitsPerPatient; ++v) {
                // Visit 1 falls on 20260110 and visit 2 on 20260120, both inside the range the
                // benchmark reviews.
                const QString ymd = QStringLiteral("202601%1").arg(v * 10, 2, 10, QLatin1Char('0'));
                insert("list",
                       {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "johapbun_i",
                        "price_b_tot_s", "price_b_cho_s", "price_s_tot_s"},
                       {chartNo, ymd, 1, 1, 1, QStringLiteral("12345678"), QStringLiteral("12345"), 1, 10000, 7000,
                        3000});
                insert("chart_head", {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t", "jinroukwa_i"},
                       {chartNo, ymd, 1, 1, QStringLiteral("2026-01-10 10:30"), 1});
                for (int r = 1; r <= kLinesPerVisit; ++r)
                    insert("chart_slip",
                           {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "dos_s", "day_s",
                            "dosask_s", "hang_t", "bunchonggu_i", "codey_t", "danga_s"},
                           {chartNo, ymd, 1, 1, r, 3, QStringLiteral("AA%1").arg(r), 1, 1, 1, QStringLiteral("01"), 1,
                            QStringLiteral("AA%1").arg(r), ++line % 10 == 0 ? 0 : 1000});
            }
        }
        if (!tx.commit())
            std::abort();
        AdoEngine().Close_Db();
    }
};

// The static fixture is built on the first call and kept, since the library may call this function
// several times while it settles the iteration count. It is built before the loop and so is not
// timed.
void BM_AskSimsaOfAMonth(benchmark::State &state)
{
    static Fixture fixture;
    Quiet run;
    // Each pass reviews the same unchanged visits over the whole of January, so the iterations
    // stay comparable.
    for (auto _ : state)
        AskModule().Ask_Simsa(run, QStringLiteral("20260101"), QStringLiteral("20260131"), QStringLiteral("00.All"),
                              QStringLiteral("00.All"), 0);
    state.counters["order_lines"] = kPatients * kVisitsPerPatient * kLinesPerVisit;
}

} // namespace

BENCHMARK(BM_AskSimsaOfAMonth)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
