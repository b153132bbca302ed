/*
 * Builds small charts, runs them through price() and reads the results back from the same chart:
 * points, unit price, amount, claim headings, subtotal rows, dispensing reasons and visit totals.
 * Two case tables drive parameterised tests, one for the suffix and class of a line and one for
 * dispensing reasons; the single tests after them cover rules that need several lines or special
 * visit settings. Order matters throughout: the chart and the fee table must be filled before
 * price() runs, because it overwrites fields of the lines it is given.
 */
#include "billing/engine/enginefixture.h"
#include "billing/rules/class_w_zxconst.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orvtest::engine;
using orvtest::u;

namespace {

// One ordered line of an insured outpatient (kind 1), no consultation.
struct LineCase {
    const char *name;
    short cls;
    short claim;
    const char *code;
    double je, heng, il;
    // The amount is the unit price times the days, since the test sets the dose to 1: 2287 x 3 =
    // 6861, and 0.4 of a day at 100 gives 40.
    double days;
    // Picks the heading and subtotal row of an uninsured line: class 3 goes to row 53, class 4 to
    // 54 and class 9 to 59, while 0 falls back to row 79 under "29".
    short uninsuredClass;
    double points, unitPrice, amount;
    const char *hang, *mok;
    short row;
    // In these cases drug money lands in the first column and fee money in the second. The third
    // counts days, but stays 0 for drug lines ending in a slash.
    double rowJe, rowSu, rowHe;
};

// The last character of the order code selects the pricing path, so cases that share a price and
// differ only in that character show its effect. The insured cases expect a real heading, the
// uninsured ones "XX".
const LineCase kLines[] = {
    // 10.5 x 68.3 = 717.15: cut to 717, then up to 720.
    {"fee_points_cut_then_rounded", 30, 1, "L1", 0, 10.5, 0, 1, 0, 10.5, 720, 720, "09", "01", 34, 0, 720, 1},
    {"fee_two_days_counts_two", 30, 1, "L1", 0, 10.5, 0, 2, 0, 10.5, 720, 1440, "09", "01", 34, 0, 1440, 2},
    // The payer's 10 % on the won amount, not rounded.
    {"star_fee_line_uninsured_class_0", 30, 1, "L1*", 0, 10.5, 0, 1, 0, 10.5, 792, 792, "XX", "29", 79, 0, 792, 1},
    {"star_fee_line_uninsured_class_4", 30, 1, "L1*", 0, 10.5, 0, 1, 4, 10.5, 792, 792, "XX", "04", 54, 0, 792, 1},
    {"minus_prices_zero", 30, 1, "L1-", 0, 10.5, 0, 1, 0, 0, 0, 0, "XX", "29", 79, 0, 0, 1},
    {"tilde_prices_zero", 30, 1, "L1~", 0, 10.5, 0, 1, 9, 0, 0, 0, "XX", "09", 59, 0, 0, 1},
    {"plus_general_price", 30, 1, "L1+", 0, 10.5, 5000, 1, 9, 0, 5000, 5000, "XX", "09", 59, 0, 5000, 1},
    {"plus_without_general_price_takes_points", 30, 1, "L1+", 0, 10.5, 0, 1, 9, 10.5, 720, 720, "XX", "09", 59, 0, 720, 1},
    {"drug_in_house_days_count", 12, 3, "D1", 150, 0, 0, 3, 0, 150, 150, 450, "03", "01", 19, 450, 0, 3},
    // 100 won + management 10 pts (680) + dispensing 20 pts (1370) x 1.1 (1507).
    {"slash_oral_drug_folds_fees", 12, 3, "D1/", 100, 0, 0, 3, 3, 100, 2287, 6861, "XX", "03", 53, 6861, 0, 0},
    {"slash_under_one_day_stops_after_points", 12, 3, "D1/", 100, 0, 0, 0.4, 3, 100, 100, 40, "XX", "03", 53, 40, 0, 0},
    {"sharp_becomes_outside_oral_drug", 12, 3, "D12345678#", 100, 0, 0, 3, 0, 100, 100, 300, "03", "03", 19, 300, 0, 3},
};

class LinePricing : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LinePricing, PointsUnitPriceAmountAndSubtotals)
{
    const LineCase &c = GetParam();
    auto chart = visit(1);
    orv::app::ZxTable zx = feeTable();
    // The two rows feed the slash case that runs three days: 20 points for dispensing and 10 for
    // management. The rows are looked up by number of days, so other day counts would not find
    // these values.
    zx[std::size_t(Class_W_ZxConst::JJ_Day_P(3))].PriceJe_S = 20;
    zx[std::size_t(Class_W_ZxConst::YK_Day_We_P(1))].PriceJe_S = 10;
    // Held as a reference because price() writes its results into this line, and the checks below
    // read them from here.
    Class_W_Rec_Chart_Slip &l = chart->Slip(1);
    l.Sw_I = 3;
    l.Code_T = QString::fromLatin1(c.code);
    l.Nm_T = u("항목");
    l.BunBoHum_I = c.cls;
    l.WonBon_BunBoHum_I = c.cls;
    l.BunChongGu_I = c.claim;
    l.BunILBan_I = c.uninsuredClass;
    l.PriceJe_S = c.je;
    l.PriceHeng_S = c.heng;
    l.PriceIL_S = c.il;
    l.Dos_S = 1;
    l.Day_S = c.days;
    price(*chart, zx);

    EXPECT_DOUBLE_EQ(l.JumSu_S, c.points);
    EXPECT_DOUBLE_EQ(l.DanGa_S, c.unitPrice);
    EXPECT_DOUBLE_EQ(l.Price_S, c.amount);
    EXPECT_EQ(l.Hang_T, QString::fromLatin1(c.hang));
    EXPECT_EQ(l.Mok_T, QString::fromLatin1(c.mok));
    EXPECT_EQ(l.SoGeRow_I, c.row);
    // The row number is checked first, then that row's columns, so an amount added to a wrong row
    // shows up even when the line itself is right.
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Je_S(c.row), c.rowJe);
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Su_S(c.row), c.rowSu);
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_He_S(c.row), c.rowHe);
}

INSTANTIATE_TEST_SUITE_P(Columns, LinePricing, ::testing::ValuesIn(kLines), orvtest::caseName);

// The trailing # is dropped to form the insurance code, and the claim class ends as 5.
TEST(LinePricingRules, SharpLineTakesItsInsuranceCodeFromTheOrderCode)
{
    auto chart = visit(1);
    Class_W_Rec_Chart_Slip &l = addDrug(*chart, 1, 100);
    l.Code_T = QStringLiteral("D12345678#");
    price(*chart);
    EXPECT_EQ(l.CodeY_T, u("D12345678"));
    EXPECT_EQ(l.BunBoHum_I, 12);
    EXPECT_EQ(l.BunChongGu_I, 5);
    EXPECT_EQ(l.I_II_I, 1);
}

// The visit's reason is looked at before the line's own. Both visit_reason cases carry line reason
// 3 as well, and the result still follows the visit.
struct ReasonCase {
    const char *name;
    short kind;
    short visitReason;
    short lineReason;
    short cls;
    short expected;
};

// Neighbouring inputs need not give neighbouring results: visit reason 11 maps to 29, line reason
// 8 to 45 and 12 to 57. With both reasons at 0, the class 16 line gets 52 while the class 12 line
// stays at 0.
const ReasonCase kReasons[] = {
    {"visit_reason_first", 1, 1, 3, 12, 1},
    {"visit_reason_last", 1, 11, 3, 12, 29},
    {"line_reason_1", 1, 0, 1, 12, 41},
    {"line_reason_3_to_8", 3, 0, 8, 12, 45},
    {"line_reason_12", 12, 0, 12, 12, 57},
    {"injection_left_at_0_gets_52", 14, 0, 0, 16, 52},
    {"drug_left_at_0", 16, 0, 0, 12, 0},
    {"general_outpatient_never", 0, 1, 1, 12, 0},
};

class DispensingReasons : public ::testing::TestWithParam<ReasonCase>
{
};

TEST_P(DispensingReasons, ByVisitThenLine)
{
    const ReasonCase &c = GetParam();
    auto chart = visit(c.kind);
    chart->List.BunNeWon_I = c.visitReason;
    Class_W_Rec_Chart_Slip &l = addDrug(*chart, 1, 100);
    l.BunBoHum_I = c.cls;
    l.BunWonNeWe_I = c.lineReason;
    // A start value outside the expected results proves that price() writes the field even when
    // the answer is 0.
    l.WonNeSaYou_I = 99;
    price(*chart);
    EXPECT_EQ(l.WonNeSaYou_I, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, DispensingReasons, ::testing::ValuesIn(kReasons), orvtest::caseName);

TEST(LinePricingRules, GeneralOutpatientPaysTheGeneralPercentageDifference)
{
    auto chart = visit(0);
    addFee(*chart, 1, 10.5, QStringLiteral("L1"));
    orv::billing::PricingInputs in;
    in.generalPriceDifference = true;
    in.generalPercent = 150;
    price(*chart, feeTable(), in);
    // 720 x 150 % = 1080: 360 more, into the lab's uninsured row 63.
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Su_S(63), 360);
    EXPECT_DOUBLE_EQ(chart->List.Price_S_Bi_S, 360);

    auto option = visit(0);
    // The line's own general price replaces the percentage: 500 is below the insured 720, so
    // nothing is added. Had the 150 % still applied, row 63 would show 360 again.
    addFee(*option, 1, 10.5, QStringLiteral("L1")).PriceIL_S = 500;
    price(*option, feeTable(), in);
    EXPECT_DOUBLE_EQ(option->Head.SoGe_Su_S(63), 0) << "a general price below the insured amount adds nothing";
}

TEST(LinePricingRules, SterilisationVisitPricesOnlyTheSurgery)
{
    auto chart = visit(1);
    chart->List.BunJinRou_I = 2;
    // On an ordinary visit this value brings in a consultation line; here it is set so that its
    // absence means something.
    chart->List.BunChoJeJin_I = 1;
    Class_W_Rec_Chart_Slip &drug = addDrug(*chart, 1, 100);
    Class_W_Rec_Chart_Slip &surgery = addFee(*chart, 2, 100, QStringLiteral("S1"));
    surgery.BunBoHum_I = 27;
    // Together with class 27 this detail class marks the line that is still priced. The drug line,
    // which lacks it, ends with state 5 and amount 0.
    surgery.BunHakJang_I = 13;
    Class_W_SumPrice e = price(*chart);
    EXPECT_TRUE(e.BuLim_B);
    EXPECT_EQ(drug.Sw_I, 5);
    EXPECT_DOUBLE_EQ(drug.Price_S, 0);
    EXPECT_DOUBLE_EQ(surgery.DanGa_S, 6830);
    EXPECT_TRUE(chart->Slip(3).Code_T.isEmpty()) << "no consultation line";
    EXPECT_DOUBLE_EQ(chart->Head.Price_GaSanYul_S, 0) << "no surcharge on a sterilisation visit";
    // 100 points x 68.3 = 6830 is the whole total, with no 10 % surcharge on the act fee.
    EXPECT_DOUBLE_EQ(chart->List.Price_B_Tot_S, 6830);
}

TEST(LinePricingRules, ScreeningVisitGetsNoConsultation)
{
    auto chart = visit(1);
    chart->List.BunJinRou_I = 7;
    chart->List.BunChoJeJin_I = 1;
    addDrug(*chart, 1, 100);
    Class_W_SumPrice e = price(*chart);
    EXPECT_TRUE(e.GumJin_B);
    // The line added by pricing goes into the first free slot after the order. With a
    // consultation, slot 2 would hold that instead.
    EXPECT_EQ(chart->Slip(2).Hang_T, u("01")) << "the drug-management line follows";
    EXPECT_EQ(chart->Slip(2).SoGeRow_I, 4) << "no consultation line";
    EXPECT_DOUBLE_EQ(chart->Slip(1).Price_S, 100);
}

TEST(LinePricingRules, ChronicCodeAndAnaesthetistAndAdvance)
{
    auto chart = visit(9);
    chart->List.IpWe_I = 2;
    // Lower case on purpose: the order code must match D1 in the comma-separated list regardless
    // of case.
    addDrug(*chart, 1, 100).Code_T = QStringLiteral("d1");
    Class_W_Rec_Chart_Slip &name = chart->Slip(2);
    name.Nm_T = u("김마취");
    name.BunBoHum_I = 45;
    Class_W_Rec_Chart_Slip &advance = chart->Slip(3);
    // An advance line of class 74 carries its amount as text in the name field, from where pricing
    // reads the 500.
    advance.Nm_T = QStringLiteral("500");
    advance.BunBoHum_I = 74;
    orv::billing::PricingInputs in;
    in.chronicCodes = QStringLiteral("X1,D1");
    Class_W_SumPrice e = price(*chart, feeTable(), in);
    EXPECT_EQ(e.ManSung_Use_I, 1);
    EXPECT_EQ(chart->Head.MaChiDrName_T, u("김마취"));
    EXPECT_DOUBLE_EQ(chart->List.Price_B_De_S, 500);
}

} // namespace
