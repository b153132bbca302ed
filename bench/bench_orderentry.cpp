// One order-code entry in the doctor's chart on the embedded database: a
// drug marked for contraindicated pairs entered below 100 order lines that
// all take part in the pair check, with the 436 pairs of Dur_Dim loaded and
// a master of 2,000 items.
#include "benchdb.h"
#include "benchmain.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "chart/orders/orderentry.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/dur/durdim.h"
#include "masterdata/masterdataschema.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

// Times one code entry on a chart that is already full. The first call builds the static Fixture,
// which stores the master and sets process-wide state: Dur_Dim, settings, messages and clock. Each
// call then fills its own ChartScreen and enters item 1 on the row below. Fixture and screen must
// agree on item codes, date and bunsungbun_t strings, so change them together.
constexpr int kItems = 2000;
constexpr int kChartLines = 100;

void fail(const char *what)
{
    std::fprintf(stderr, "bench_orderentry: %s\n", what);
    std::abort();
}

QString itemCode(int n) { return QStringLiteral("M%1").arg(n, 4, 10, QLatin1Char('0')); }

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchorderentry"));
        if (!Schema::ensure(AdoEngine(), orv::masterdata::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        for (int n = 1; n <= kItems; ++n)
            db.Exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s, "
                        "dursw_t, bunsungbun_t) VALUES ('20000101', ?, ?, 'drug', 'drug', 12, 3, 100, 'Y', ?)",
                        {itemCode(n), QStringLiteral("Y%1").arg(n), QStringLiteral("%1A01").arg(1000 + n)}));
        if (!tx.commit())
            fail("fixture");
        db.Exec(Sql("ANALYZE"));
        AdoEngine().Close_Db();
        // Indexes start at 1. The pairs begin at 5001/7001, while the master's bunsungbun_t values
        // start with 1001 to 3000, so no stored item carries a number from a pair.
        for (int i = 1; i <= orv::masterdata::kDurEntries; ++i)
            Dur_Dim()[i] = orv::masterdata::Dur_Key_T(QString::number(5000 + i), QString::number(7000 + i));
        SetupRecord &s = Setup_Rec();
        s.User.UserKwaTabIndex = 1;
        s.User.Etc_Dur_HakIn_I = 1;
        s.Kwa(1).Jin.TimeJinrouStart_T = QStringLiteral("09:00");
        s.Kwa(1).Jin.TimeJinrouEnd_T = QStringLiteral("18:00");
        Msg::installScripted();
        // Noon lies within the hours set above and the date equals the screen's, whatever day the
        // benchmark runs.
        Clock::setFixed(QDateTime(QDate(2005, 8, 22), QTime(12, 0)));
    }
};

void BM_SlipCodeEnter(benchmark::State &state)
{
    // Static, because the benchmark library may call this function several times to settle the
    // iteration count.
    static Fixture f;
    ChartScreen s(ChartVariant::Doctor);
    s.DateCombo_W_Slip = QStringLiteral("20050822");
    s.Panel_W_Kwa = QStringLiteral("01.내과");
    s.Panel_W_Inf.at(3) = QStringLiteral("40.03");
    // Rows 2 to 101. Row 2 gets M0102 and 1102A01, as the master has them for item 102; M0001 is
    // on none of these rows.
    for (int r = 2; r <= kChartLines + 1; ++r) {
        s.Sp_W_Slip.setText(r, 1, itemCode(r + 100));
        s.Sp_W_Slip.setText(r, 2, QStringLiteral("drug"));
        s.Sp_W_Slip.setText(r, 20, QStringLiteral("12"));
        s.Sp_W_Slip.setText(r, 37, QStringLiteral("Y"));
        s.Sp_W_Slip.setText(r, 40, QStringLiteral("%1A01").arg(1000 + r + 100));
    }
    const orv::chart::OrderEntryServices svc = orv::chart::programOrderServices();
    const int row = kChartLines + 2;
    orv::chart::OrderResult r;
    for (auto _ : state)
        r = orv::chart::Slip_Code_Enter(s, row, itemCode(1), {}, svc);
    // Checks the last iteration, outside the timing. Y1 is the codey_t stored for M0001, so it
    // shows that the master row reached the chart.
    if (r.end != orv::chart::OrderEnd::Entered || s.Sp_W_Slip.text(row, 7) != QStringLiteral("Y1"))
        fail("the code was not entered");
    state.counters["lines"] = kChartLines;
}

BENCHMARK(BM_SlipCodeEnter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
