// Pricing one outpatient visit on the embedded database: a return visit of
// an insured patient with 20 order lines (drugs in house and on the outside
// prescription, injections, laboratory, x-ray and general lines), while
// `automedi` holds ten dated versions of each of the three fee groups. Each
// iteration is one whole SumPrice, the load of the fee table for the chart
// date included: after the first, the fee table's change check and the rows
// kept from the first. A second chart is an inpatient's discharge day with 100
// order lines entered for the whole stay at once, on day 17 of the stay: its
// five ward-fee lines of five days each move into the first reduced band,
// its drug management reloads the fee table for the admission date and
// counts the stay's days with in-house medication.
#include "benchdb.h"
#include "benchmain.h"

#include "app/base/orvpaths.h"
#include "app/db/schema.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "billing/autofee/autofeestore.h"
#include "billing/billingschema.h"
#include "billing/engine/class_w_sumprice.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"
#include "chart/services/ipcalcrecord.h"

#include <QTemporaryDir>

#include <cstdlib>

using namespace orv::app;

namespace {

QList<orv::billing::AutoFeeRow> feeVersion(int version)
{
    QList<orv::billing::AutoFeeRow> rows;
    for (int r = 1; r <= kZxRows; ++r)
        rows << orv::billing::AutoFeeRow{QStringLiteral("행 %1").arg(r), QStringLiteral("AA%1").arg(r), 10.0 + r % 7,
                                         double(r % 3), 0};
    rows[42].PriceJe_S = 60 + version;  // unit value of a point
    rows[43].PriceJe_S = 1500;          // fixed copay
    rows[45].PriceJe_S = 30;            // copay rate
    rows[52].PriceJe_S = 15000;         // threshold
    rows[53].PriceJe_S = 10;            // act-fee surcharge
    return rows;
}

ChartRecord visit()
{
    ChartRecord c;
    c.Head.ChartNo_T = QStringLiteral("00000001");
    c.Head.Ymd_t = QStringLiteral("20260105");
    c.Head.Kwa_I = 1;
    c.Head.IpWe_I = 1;
    c.List.IpWe_I = 1;
    c.List.BunBoHum_I = 1;
    c.List.BunChoJeJin_I = 4;
    c.List.Age_T = QStringLiteral("45.03");
    const short classes[] = {12, 12, 12, 13, 12, 12, 16, 17, 18, 21, 30, 30, 31, 33, 35, 26, 12, 13, 1, 30};
    for (int n = 1; n <= 20; ++n) {
        Class_W_Rec_Chart_Slip &l = c.Slip(n);
        const short cls = classes[n - 1];
        l.Sw_I = 3;
        l.Code_T = QStringLiteral("C%1%2").arg(n).arg(n == 20 ? QStringLiteral("*") : n == 19 ? QStringLiteral("+") : QString());
        l.Nm_T = QStringLiteral("항목 %1").arg(n);
        l.BunBoHum_I = l.WonBon_BunBoHum_I = cls;
        const bool drug = cls == 12 || cls == 13 || (cls >= 16 && cls <= 21);
        l.BunChongGu_I = drug ? 3 : 1;
        l.PriceJe_S = drug ? 120.0 * n : 0;
        l.PriceHeng_S = drug ? 0 : 25.5 + n;
        l.PriceIL_S = cls == 1 ? 15000 : 0;
        l.Ps_I = (n == 5 || n == 6 || n == 18) ? 1 : 0;
        l.Dos_S = 1;
        l.Day_S = drug ? 3 : 1;
    }
    return c;
}

ChartRecord discharge()
{
    ChartRecord c;
    c.Head.ChartNo_T = QStringLiteral("00000002");
    c.Head.Ymd_t = QStringLiteral("20260105");
    c.Head.Kwa_I = 1;
    c.Head.IpWe_I = c.List.IpWe_I = 2;
    c.Head.IpWon_Count_I = 16;
    c.List.Ymd_t = c.Head.Ymd_t;
    c.List.BunBoHum_I = 7;
    c.List.Age_T = QStringLiteral("67.02");
    const short classes[] = {5, 12, 12, 13, 16, 16, 17, 18, 19, 20, 21, 30, 31, 33, 40, 12, 16, 30, 24, 12};
    for (int n = 1; n <= 100; ++n) {
        Class_W_Rec_Chart_Slip &l = c.Slip(n);
        const short cls = classes[(n - 1) % 20];
        l.Sw_I = 3;
        l.Code_T = QStringLiteral("I%1").arg(n);
        l.Nm_T = QStringLiteral("입원 항목 %1").arg(n);
        l.BunBoHum_I = l.WonBon_BunBoHum_I = cls;
        const bool drug = cls == 12 || cls == 13 || (cls >= 16 && cls <= 21) || cls == 40;
        l.BunChongGu_I = drug ? 3 : 1;
        l.PriceJe_S = drug ? 80.0 * (n % 20 + 1) : 0;
        l.PriceHeng_S = drug ? 0 : 30.5 + n % 20;
        l.Dos_S = 1;
        l.Day_S = cls == 5 ? 5 : 1;
    }
    return c;
}

struct Fixture {
    QTemporaryDir dir;
    ChartRecord chart = visit();
    ChartRecord inpatient = discharge();
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchfees"));
        if (!Schema::ensure(AdoEngine(), orv::billing::tables()) || !Schema::ensure(AdoEngine(), orv::chart::tables()))
            std::abort();
        for (short group = 1; group <= 3; ++group)
            for (int v = 0; v < 10; ++v)
                if (!orv::billing::saveAutoFee(QStringLiteral("2017%1").arg(101 + v * 100, 4, 10, QLatin1Char('0')),
                                               group, feeVersion(v))
                         .ok)
                    std::abort();
        AdoEngine().Open_Db_B();
        Setup_Rec().User.UserKwaTabIndex = 1;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_SumPriceOutpatient20Lines(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state) {
        ChartRec() = f.chart;
        W_SumPrice().SumPrice();
        benchmark::DoNotOptimize(ChartRec().List.Price_S_SuNap_S);
    }
    if (ChartRec().List.Price_B_Tot_S <= 0)
        state.SkipWithError("the visit priced at 0");
}
BENCHMARK(BM_SumPriceOutpatient20Lines)->Unit(benchmark::kMicrosecond);

void BM_SumPriceInpatientDischarge100Lines(benchmark::State &state)
{
    const Fixture &f = fixture();
    Setup_Rec().Kwa(1).Jin.IpwonBatchIn_B = true;
    IpCalc_Record().StartYmd_T = QStringLiteral("20251220");
    IpCalc_Record().EndYmd_T = QStringLiteral("20260105");
    for (auto _ : state) {
        ChartRec() = f.inpatient;
        W_SumPrice().SumPrice();
        benchmark::DoNotOptimize(ChartRec().List.Price_S_SuNap_S);
    }
    Setup_Rec().Kwa(1).Jin.IpwonBatchIn_B = false;
    IpCalc_Record() = IpCalcRecord();
    if (ChartRec().List.Price_B_Tot_S <= 0)
        state.SkipWithError("the visit priced at 0");
    if (ChartRec().Slip(1).SoGeRow_I != -1)
        state.SkipWithError("the ward fee was not split into its bands");
}
BENCHMARK(BM_SumPriceInpatientDischarge100Lines)->Unit(benchmark::kMicrosecond);

// The load of the fee table alone, the part of SumPrice that reads the
// database: the change check with the rows kept, and the first read after a
// change (the kept rows dropped).
void BM_ZxRead(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        Class_W_SubFunction::Zx_Read(QStringLiteral("20260105"), 1);
}
BENCHMARK(BM_ZxRead)->Unit(benchmark::kMicrosecond);

void BM_ZxReadAfterAChange(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        Class_W_SubFunction::Zx_Forget();
        Class_W_SubFunction::Zx_Read(QStringLiteral("20260105"), 1);
    }
}
BENCHMARK(BM_ZxReadAfterAChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
