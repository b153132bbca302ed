/*
 * Builds the charts and the fee table that the engine tests price. A test takes a chart from
 * visit(), puts numbered order lines on it with the add functions, changes a returned line by
 * reference where it needs more, and hands the chart to price(), which runs a fresh engine over
 * it. Results are then read from two places: the returned engine and the chart itself, which the
 * engine writes into.
 */
#include "billing/engine/enginefixture.h"

#include "support/cases.h"

using orvtest::u;

namespace orvtest::engine {

orv::app::ZxTable feeTable()
{
    // Value-initialised, so a row that no set() call names keeps zero amounts.
    orv::app::ZxTable zx{};
    auto set = [&](int row, float je, const char *code = "", float heng = 0) {
        zx[std::size_t(row)] = {QString::fromLatin1(code), je, heng, 0};
    };
    set(43, 68.3f);
    set(1, 100, "AA154");
    set(2, 130, "1-N");
    set(3, 130, "1-H");
    set(4, 10, "2-6");
    set(158, 30, "2-1");
    set(159, 20, "2-3");
    set(5, 70, "AA254");
    set(6, 90, "1-N");
    set(7, 90, "AH1");
    set(8, 8, "1-6");
    set(160, 25, "2-1");
    set(161, 15, "2-3");
    set(9, 40, "AA700");
    set(10, 35, "3-T");
    set(44, 1500);
    set(45, 1200);
    set(46, 30);
    set(47, 1000);
    set(48, 500, "", 1000);
    set(50, 300);
    set(51, 15);
    set(53, 15000);
    set(54, 10);
    set(74, 10);
    set(75, 20);
    set(76, 10);
    set(77, 15);
    return zx;
}

std::unique_ptr<ChartRecord> visit(short kind)
{
    auto c = std::make_unique<ChartRecord>();
    c->Head.ChartNo_T = QStringLiteral("00000001");
    c->Head.Ymd_t = QStringLiteral("20260105");
    c->Head.Kwa_I = 1;
    c->Head.IpWe_I = 1;
    c->List.Ymd_t = c->Head.Ymd_t;
    c->List.IpWe_I = 1;
    c->List.BunBoHum_I = kind;
    c->List.Age_T = QStringLiteral("40.00");
    return c;
}

Class_W_Rec_Chart_Slip &addDrug(ChartRecord &chart, int n, double won, double days)
{
    Class_W_Rec_Chart_Slip &l = chart.Slip(n);
    l.Sw_I = 3;
    l.Code_T = QStringLiteral("D%1").arg(n);
    l.Nm_T = u("약 %1").arg(n);
    l.BunBoHum_I = 12;
    l.WonBon_BunBoHum_I = 12;
    l.BunChongGu_I = 3;
    l.PriceJe_S = won;
    l.Dos_S = 1;
    l.Day_S = days;
    return l;
}

Class_W_Rec_Chart_Slip &addFee(ChartRecord &chart, int n, double points, const QString &code)
{
    Class_W_Rec_Chart_Slip &l = chart.Slip(n);
    l.Sw_I = 3;
    l.Code_T = code;
    l.Nm_T = u("검사 %1").arg(n);
    l.BunBoHum_I = 30;
    l.WonBon_BunBoHum_I = 30;
    l.BunChongGu_I = 1;
    // Points go into PriceHeng_S and PriceJe_S is left alone; addDrug() does the reverse with its
    // won.
    l.PriceHeng_S = points;
    l.Dos_S = 1;
    l.Day_S = 1;
    return l;
}

Class_W_Rec_Chart_Slip &addWard(ChartRecord &chart, int n, double days, double points)
{
    // Built as a fee line first; the class and days set there are then overwritten, so the call
    // has to come before the assignments.
    Class_W_Rec_Chart_Slip &l = addFee(chart, n, points, QStringLiteral("W1"));
    l.BunBoHum_I = 5;
    l.WonBon_BunBoHum_I = 5;
    l.Day_S = days;
    return l;
}

Class_W_SumPrice price(ChartRecord &chart, const orv::app::ZxTable &zx, const orv::billing::PricingInputs &in)
{
    Class_W_SumPrice e;
    e.Price(chart, zx, in);
    return e;
}

} // namespace orvtest::engine
