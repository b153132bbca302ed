/*
 * Checks how a ward fee is reduced as a stay grows longer, and how a line entered for several days
 * is split where a limit is crossed. wardChart builds the inpatient chart, wardRates supplies the
 * band percentages, and price rewrites the chart, adding lines after the ordered ones when a split
 * is needed. The table of cases walks along both sides of the day limits for each group of kinds,
 * day by day and in batch. Three further tests cover the general inpatient percentage and missing
 * rate rows.
 */
#include "app/rules/class_w_const.h"
#include "billing/engine/enginefixture.h"
#include "support/cases.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvtest::engine;
using orvtest::u;

namespace {

// The band rates: 90 % for days 16-30, 85 % from day 31, 80 % and 70 % for
// the two bands of car insurance and industrial accident.
orv::app::ZxTable wardRates()
{
    // Rows 69 and 70 serve the kinds with limits at days 15 and 30. Rows 72 and 73 are shared by
    // car insurance and industrial accident, whose second limits differ: day 180 and day 150.
    orv::app::ZxTable zx = feeTable();
    zx[69].PriceJe_S = 90;
    zx[70].PriceJe_S = 85;
    zx[71].PriceJe_S = 99; // the car-insurance row no band reads
    zx[72].PriceJe_S = 80;
    zx[73].PriceJe_S = 70;
    return zx;
}

// A line of the bill after pricing: 45.67 + 300 points at 68.3 won a point
// are 23,610 won; band points are rounded to two decimals (311.10, 293.82,
// 276.54, 241.97: 21,250, 20,070, 18,890 and 16,530 won).
struct WardLine {
    const char *name;
    const char *codeY;
    // Points and unit price are for one day; the test multiplies the unit price by the days to get
    // the amount of the line.
    double points, unitPrice, days;
};

struct WardCase {
    const char *name;
    short kind;
    bool batch;
    short stayDay; // IpWon_Count_I: 0 on the admission day
    double days;
    const char *codeY;
    // The lines expected in subtotal row 9, in slot order; the entered line is left out when other
    // lines have replaced it.
    std::vector<WardLine> bill;
};

const char *kWard = "입원료";
const WardLine kFull1 = {kWard, "AB22003", 345.67, 23610, 1};

const WardCase kWardCases[] = {
    // One line a day.
    {"per_day_day_15_full_fee", 7, false, 14, 1, "AB22003", {kFull1}},
    {"per_day_day_16_band_1", 7, false, 15, 1, "AB22003", {{"입원료 16일~30일", "AB220830", 311.1, 21250, 1}}},
    {"per_day_day_30_band_1", 7, false, 29, 1, "AB22003", {{"입원료 16일~30일", "AB220830", 311.1, 21250, 1}}},
    {"per_day_day_31_band_2", 7, false, 30, 1, "AB22003", {{"입원료 30일초과", "AB220930", 293.82, 20070, 1}}},
    {"per_day_medical_aid_day_16", 9, false, 15, 1, "AB22003", {{"입원료 16일~30일", "AB220830", 311.1, 21250, 1}}},
    {"per_day_short_code_padded", 7, false, 15, 1, "AB220", {{"입원료 16일~30일", "AB220800", 311.1, 21250, 1}}},
    {"per_day_car_day_50_full_fee", 13, false, 49, 1, "AB22003", {kFull1}},
    {"per_day_car_day_51_band_1", 13, false, 50, 1, "AB22003", {{"입원료 51일~180일", "AB220830", 276.54, 18890, 1}}},
    {"per_day_car_day_180_band_1", 13, false, 179, 1, "AB22003", {{"입원료 51일~180일", "AB220830", 276.54, 18890, 1}}},
    {"per_day_car_day_181_band_2_row_73", 13, false, 180, 1, "AB22003", {{"입원료 180일초과", "AB220930", 241.97, 16530, 1}}},
    {"per_day_industrial_day_50_full_fee", 15, false, 49, 1, "AB22003", {kFull1}},
    {"per_day_industrial_day_51_band_1", 15, false, 50, 1, "AB22003", {{"입원료 51일~150일", "AB220830", 276.54, 18890, 1}}},
    {"per_day_industrial_day_150_band_1", 15, false, 149, 1, "AB22003", {{"입원료 51일~150일", "AB220830", 276.54, 18890, 1}}},
    {"per_day_industrial_day_151_band_2", 15, false, 150, 1, "AB22003", {{"입원료 150일초과", "AB220930", 241.97, 16530, 1}}},
    {"per_day_sixth_character_2_keeps_full_fee", 7, false, 40, 1, "AB2202", {{kWard, "AB2202", 345.67, 23610, 1}}},
    {"per_day_sixth_character_1_keeps_full_fee", 7, false, 40, 1, "AB22010", {{kWard, "AB22010", 345.67, 23610, 1}}},
    // One line for several days.
    {"batch_within_full_fee_days", 7, true, 10, 3, "AB22003", {{kWard, "AB22003", 345.67, 23610, 3}}},
    {"batch_full_fee_then_band_1", 7, true, 10, 10, "AB22003",
     {{kWard, "AB22003", 345.67, 23610, 5}, {"입원료 16일~30일", "AB220830", 311.1, 21250, 5}}},
    {"batch_already_in_band_1", 7, true, 15, 10, "AB22003", {{"입원료 16일~30일", "AB220830", 311.1, 21250, 10}}},
    {"batch_band_1_then_band_2", 7, true, 25, 10, "AB22003",
     {{"입원료 16일~30일", "AB220830", 311.1, 21250, 5}, {"입원료 30일초과", "AB220930", 293.82, 20070, 5}}},
    // Days 11-15 fall into the band-1 line as well: two lines, as laid down.
    {"batch_crossing_both_limits_early_in_stay", 7, true, 10, 30, "AB22003",
     {{"입원료 16일~30일", "AB220830", 311.1, 21250, 20}, {"입원료 30일초과", "AB220930", 293.82, 20070, 10}}},
    {"batch_already_in_band_2", 7, true, 30, 5, "AB22003", {{"입원료 30일초과", "AB220930", 293.82, 20070, 5}}},
    {"batch_half_day_rounds_to_even", 7, true, 14, 2.5, "AB22003",
     {{kWard, "AB22003", 345.67, 23610, 1}, {"입원료 16일~30일", "AB220830", 311.1, 21250, 1}}},
    {"batch_car_across_day_180", 13, true, 170, 20, "AB22003",
     {{"입원료 51일~180일", "AB220830", 276.54, 18890, 10}, {"입원료 180일초과", "AB220930", 241.97, 16530, 10}}},
    {"batch_industrial_within_full_fee_days", 15, true, 40, 5, "AB22003", {{kWard, "AB22003", 345.67, 23610, 5}}},
    {"batch_industrial_full_fee_then_band_1", 15, true, 45, 10, "AB22003",
     {{kWard, "AB22003", 345.67, 23610, 5}, {"입원료 51일~150일", "AB220830", 276.54, 18890, 5}}},
    {"batch_sixth_character_2_keeps_the_line", 7, true, 25, 10, "AB2202", {{kWard, "AB2202", 345.67, 23610, 10}}},
};

// An inpatient chart of kind `kind` on day `stayDay` + 1 of the stay whose
// first order line is a ward fee of 45.67 + 300 points for `days` days.
std::unique_ptr<ChartRecord> wardChart(short kind, short stayDay, double days, const char *codeY)
{
    auto chart = visit(kind);
    chart->Head.IpWe_I = chart->List.IpWe_I = Class_W_Const::Chart_IpWon;
    chart->Head.IpWon_Count_I = stayDay;
    Class_W_Rec_Chart_Slip &ward = addWard(*chart, 1, days, 300);
    ward.Nm_T = u(kWard);
    // These points are added to the 300 given above; the percentages apply to the sum of 345.67.
    ward.PriceJe_S = 45.67;
    ward.CodeY_T = QString::fromLatin1(codeY);
    return chart;
}

orv::billing::PricingInputs batchEntry()
{
    orv::billing::PricingInputs in;
    in.wardBatch = true;
    return in;
}

class WardFee : public ::testing::TestWithParam<WardCase>
{
};

TEST_P(WardFee, LinesOfTheBillAndTheirSubtotalRow)
{
    const WardCase &c = GetParam();
    auto chart = wardChart(c.kind, c.stayDay, c.days, c.codeY);
    // Pricing changes the chart in place, so this reference can be compared with the billed lines
    // afterwards to tell whether the entered line is still among them.
    const Class_W_Rec_Chart_Slip &ward = chart->Slip(1);
    // A second order directly behind the ward fee shows that added ward lines do not overwrite it
    // or make it count twice.
    addDrug(*chart, 2, 100);
    orv::billing::PricingInputs in;
    in.wardBatch = c.batch;
    const Class_W_SumPrice e = price(*chart, wardRates(), in);

    std::vector<const Class_W_Rec_Chart_Slip *> bill;
    // Lines are chosen by subtotal row, which drops an entered line that was replaced, since its
    // row is then -1. Lines of class 12 are passed over even if they share row 9.
    for (int i = 1; i <= e.SlipLast_I; ++i)
        if (chart->Slip(i).BunBoHum_I != 12 && chart->Slip(i).SoGeRow_I == 9)
            bill.push_back(&chart->Slip(i));
    // A fatal check, because the loop below uses the same index for both lists and would read past
    // the expected one if a line too many were billed.
    ASSERT_EQ(bill.size(), c.bill.size());
    double amount = 0, days = 0;
    for (std::size_t n = 0; n < bill.size(); ++n) {
        const Class_W_Rec_Chart_Slip &l = *bill[n];
        const WardLine &x = c.bill[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(l.Nm_T, u(x.name));
        EXPECT_EQ(l.CodeY_T, u(x.codeY));
        EXPECT_EQ(l.Code_T, u("W1"));
        EXPECT_EQ(l.Hang_T, u("02"));
        EXPECT_EQ(l.Mok_T, u("01"));
        EXPECT_FLOAT_EQ(float(l.JumSu_S), float(x.points));
        EXPECT_DOUBLE_EQ(l.DanGa_S, x.unitPrice);
        EXPECT_DOUBLE_EQ(l.Day_S, x.days);
        EXPECT_DOUBLE_EQ(l.Price_S, x.unitPrice * x.days);
        amount += l.Price_S;
        days += l.Day_S;
    }
    // The entered line is either billed itself, as in the per-day cases, or taken out and replaced
    // by automatic lines. In the second case it keeps its slot with item 00, row -1 and a price of
    // 0.
    const bool split = bill.empty() || bill.front() != &ward;
    EXPECT_EQ(ward.Hang_T, split ? u("00") : u("02"));
    EXPECT_EQ(ward.SoGeRow_I, split ? -1 : 9);
    if (split) {
        EXPECT_DOUBLE_EQ(ward.Price_S, 0) << "the entered line is out of the bill";
    }
    for (const Class_W_Rec_Chart_Slip *l : bill) {
        // The entered line was ordered by hand and does not carry the marks of an automatic line.
        if (l == &ward)
            continue;
        EXPECT_EQ(l->Sw_I, Class_W_Const::Slip_AutoSuGa_I);
        EXPECT_EQ(l->BunChongGu_I, 1);
        EXPECT_EQ(l->BunILBan_I, 2);
        EXPECT_EQ(l->I_II_I, 1);
        EXPECT_DOUBLE_EQ(l->DosAsk_S, 1);
    }
    const Class_W_Rec_Chart_Head &h = chart->Head;
    // The amount may stand in either of the two columns, so their sum is compared; the days must
    // equal those of the billed lines, without the replaced one.
    EXPECT_DOUBLE_EQ(h.SoGe_Je_S(9) + h.SoGe_Su_S(9), amount);
    EXPECT_DOUBLE_EQ(h.SoGe_He_S(9), days);
    EXPECT_DOUBLE_EQ(h.SoGe_Je_S(19), 100) << "the next ordered line is priced once, in its slot";
}

INSTANTIATE_TEST_SUITE_P(Stays, WardFee, ::testing::ValuesIn(kWardCases), orvtest::caseName);

TEST(WardFeeRules, BatchLinesTakeNoGeneralInpatientPrice)
{
    auto chart = wardChart(6, 10, 10, "AB220");
    orv::billing::PricingInputs in = batchEntry();
    // At 150 percent the full fee would rise from 23,610 to 35,415 won. Days 11 to 20 are split in
    // two, and neither line may show such a rise.
    in.generalInpatientPercent = 150;
    const Class_W_SumPrice e = price(*chart, wardRates(), in);

    // The entered line and two automatic ones: the full fee in slot 2 and the first band in slot
    // 3.
    ASSERT_EQ(e.SlipLast_I, 3);
    EXPECT_DOUBLE_EQ(chart->Slip(2).DanGa_S, 23610);
    EXPECT_DOUBLE_EQ(chart->Slip(3).DanGa_S, 21250);
}

TEST(WardFeeRules, AbsentRateRowPricesTheDayAtZero)
{
    auto chart = wardChart(7, 15, 1, "AB22003");
    orv::app::ZxTable zx = wardRates();
    // An empty row reads as 0 percent, so the points and the price become 0, while the line still
    // takes the name and code of the band. The full fee is not used as a fallback.
    zx[69] = {};
    const Class_W_SumPrice e = price(*chart, zx, orv::billing::PricingInputs{});

    // Per-day entry rewrites the entered line in its own slot, so no line is added.
    ASSERT_EQ(e.SlipLast_I, 1);
    EXPECT_EQ(chart->Slip(1).Nm_T, u("입원료 16일~30일"));
    EXPECT_EQ(chart->Slip(1).CodeY_T, u("AB220830"));
    EXPECT_DOUBLE_EQ(chart->Slip(1).JumSu_S, 0);
    EXPECT_DOUBLE_EQ(chart->Slip(1).Price_S, 0);
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Je_S(9), 0);
}

TEST(WardFeeRules, AbsentRateRowPricesTheBandAtZero)
{
    auto chart = wardChart(7, 25, 10, "AB220");
    orv::app::ZxTable zx = wardRates();
    // Row 70 is the rate from day 31. Days 26 to 30 still use row 69, so the first of the two
    // lines keeps its price.
    zx[70] = {};
    const Class_W_SumPrice e = price(*chart, zx, batchEntry());

    ASSERT_EQ(e.SlipLast_I, 3);
    EXPECT_DOUBLE_EQ(chart->Slip(2).Price_S, 5 * 21250.0);
    EXPECT_EQ(chart->Slip(3).CodeY_T, u("AB220900"));
    EXPECT_DOUBLE_EQ(chart->Slip(3).Price_S, 0);
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Je_S(9), 5 * 21250.0);
    // All ten days are counted, including the five that were priced at 0.
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_He_S(9), 10);
}

} // namespace
