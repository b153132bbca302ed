/*
 * Checks what the order grid shows beside its own cells: cell tips, the laboratory result tip,
 * formatted amounts on the information panel and the pickup into the order sheet. The tip tests
 * work on grids filled by fillDoctorSlip and fillLabCatalogue and pass the usage lookup in. The
 * price and pickup tests need a whole ChartScreen and also use the record reached through
 * ChartRec(), which outlives a single test, so they put back the fields they set there.
 */
#include "support/cases.h"

#include "chart/grids/chartgridlayout.h"
#include "chart/grids/slipprice.h"
#include "chart/grids/sliptips.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/wardhooks.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chart;
using orvtest::u;

namespace {

// Usage "3" alone has a text, and that text repeats both category numbers so a test can see that
// the right cells were passed on. Other usages return an empty string, which leads to the header
// fallback.
const UsageLookup kUsage{[](const QString &yb, short bun, short ilBan) {
                             return yb == QLatin1String("3") ? QStringLiteral("하루 3회 %1/%2").arg(bun).arg(ilBan)
                                                              : QString();
                         },
                         [](const QString &) { return 0.0; }};

void fillDoctorSlip(SpreadModel &slip)
{
    SpreadModel dis;
    SpreadModel sum;
    // The Doctor layout has to be applied because the tips fall back to the header texts in row 0.
    // The other two grids exist just to satisfy the call.
    applyChartGridLayouts(ChartVariant::Doctor, slip, dis, sum);
    slip.setMaxRows(ChartScreen::kSlipRows);
    slip.setText(2, 1, u("DRUG"));
    slip.setText(2, 5, u("3"));
    slip.setValue(2, 20, 12);
    slip.setValue(2, 23, 3);
    slip.setText(3, 1, u("FEE"));
    slip.setText(3, 5, u("ZZ"));
}

struct TipCase {
    const char *name;
    int row;
    int col;
    const char *expected; // "#" = the column's header
};

class SlipTip : public ::testing::TestWithParam<TipCase>
{};

TEST_P(SlipTip, HeaderUsageOrNothing)
{
    const TipCase &c = GetParam();
    SpreadModel slip;
    fillDoctorSlip(slip);
    // Reading the header from the grid keeps the table independent of the exact wording, which the
    // test after the table pins for column 5.
    const QString expected = QLatin1String(c.expected) == QLatin1String("#") ? slip.text(0, c.col) : u(c.expected);
    EXPECT_EQ(slipCellTip(slip, c.row, c.col, kUsage), expected);
}

const TipCase kTips[] = {
    {"head_row_any_column", 1, 9, "#"},
    {"code_column", 2, 1, "#"},
    {"dose_column", 2, 3, "#"},
    {"days_column", 2, 4, "#"},
    {"prescription_column", 2, 6, "#"},
    {"usage_text_with_categories", 2, 5, "하루 3회 12/3"},
    {"usage_without_text_shows_header", 3, 5, "#"},
    {"name_column_nothing", 2, 2, ""},
    {"price_column_nothing", 2, 10, ""},
};
INSTANTIATE_TEST_SUITE_P(Cells, SlipTip, ::testing::ValuesIn(kTips), orvtest::caseName);

TEST(SlipTip, UsageHeaderIsTheColumnText)
{
    SpreadModel slip;
    fillDoctorSlip(slip);
    EXPECT_EQ(slipCellTip(slip, 3, 5, kUsage), u("용법 (마우스 오른쪽 클릭 - 용법 설정)"));
}

TEST(SlipLabTip, OnlyLabUsageRowsAsk)
{
    SpreadModel slip;
    fillDoctorSlip(slip);
    slip.setText(4, 1, u("CBC"));
    // The leading space is deliberate: " L1" must still count as a laboratory usage.
    slip.setText(4, 5, u(" L1"));
    EXPECT_TRUE(slipWantsLabTip(slip, 4));
    EXPECT_FALSE(slipWantsLabTip(slip, 2));
    slip.setText(1, 5, u("L"));
    EXPECT_FALSE(slipWantsLabTip(slip, 1)) << "the head row is no order line";
}

// Writes six lines to rows 3 to 8: a blank one, then headings marked * in column 2, each followed
// by its tests. Column 3 holds the code, column 4 the name and column 7 the result.
void fillLabCatalogue(SpreadModel &lab)
{
    lab.setMaxRows(8);
    lab.setMaxCols(7);
    const char *rows[][4] = {{"", "", "", ""},       {"*", "", "혈액", ""},    {"", "WBC", "백혈구", "7.2"},
                             {"", "hb", "혈색소", "13"}, {"*", "", "소변", ""}, {"", "UA", "요검사", "-"}};
    for (int r = 3; r <= 8; ++r) {
        lab.setText(r, 2, u(rows[r - 3][0]));
        lab.setText(r, 3, u(rows[r - 3][1]));
        lab.setText(r, 4, u(rows[r - 3][2]));
        lab.setText(r, 7, u(rows[r - 3][3]));
    }
}

TEST(SlipLabTip, TodaysRowsWithHeadingsAndTheOrdersResult)
{
    SpreadModel lab;
    fillLabCatalogue(lab);
    SpreadModel tip;
    // With 4 and 7 the tip holds catalogue rows 4 to 7, two headings and two tests, while UA in
    // row 8 stays out. Headings are bracketed and tests indented. got.row counts in the tip, so hb
    // from catalogue row 6 is row 3.
    const LabResultTip got = slipLabResultTip(lab, 4, 7, u("HB "), tip);
    ASSERT_TRUE(got.show);
    EXPECT_EQ(tip.MaxRows(), 4);
    EXPECT_EQ(tip.text(1, 1), u("[ 혈액 ]"));
    EXPECT_EQ(tip.text(2, 1), u("   백혈구"));
    EXPECT_EQ(tip.text(2, 2), u("7.2"));
    EXPECT_EQ(tip.text(4, 1), u("[ 소변 ]"));
    EXPECT_EQ(got.row, 3) << "the code compares trimmed and upper-cased";
    EXPECT_EQ(got.cellTip, u("13"));

    // An order without a matching test still shows the list; row 0 says there is no line to point
    // at.
    const LabResultTip none = slipLabResultTip(lab, 4, 7, u("XYZ"), tip);
    EXPECT_TRUE(none.show);
    EXPECT_EQ(none.row, 0);
    EXPECT_TRUE(none.cellTip.isEmpty());
}

TEST(SlipLabTip, NothingWithoutTodaysMarks)
{
    SpreadModel lab;
    fillLabCatalogue(lab);
    SpreadModel tip;
    // Either number being 0 is enough to suppress the tip, even though WBC is in the catalogue.
    EXPECT_FALSE(slipLabResultTip(lab, 0, 7, u("WBC"), tip).show);
    EXPECT_FALSE(slipLabResultTip(lab, 4, 0, u("WBC"), tip).show);
}

struct AmountCase {
    const char *name;
    double amount;
    const char *text;
};

class SlipAmount : public ::testing::TestWithParam<AmountCase>
{};

TEST_P(SlipAmount, GroupedWholeWon)
{
    EXPECT_EQ(slipAmountText(GetParam().amount), u(GetParam().text));
}

// 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so it shows that the
// amount stays a double throughout. Zero gives an empty text and 1499.5 rounds up to 1,500.
const AmountCase kAmounts[] = {
    {"zero_empty", 0, ""},          {"small", 900, "900"},          {"thousands", 12300, "12,300"},
    {"millions", 123456789, "123,456,789"}, {"half_up", 1499.5, "1,500"}, {"negative", -4500, "-4,500"},
    {"beyond_float", 16777217, "16,777,217"},
};
INSTANTIATE_TEST_SUITE_P(Amounts, SlipAmount, ::testing::ValuesIn(kAmounts), orvtest::caseName);

TEST(SlipPrice, AgeInPricedAndTheThreeAmountsShown)
{
    ChartScreen s(ChartVariant::Administration);
    s.Panel_W_Inf.at(3) = u("40.03");
    s.Panel_W_Inf.at(6) = u("stale");
    QString ageSeen;
    // The lambda replaces the pricing step. It captures the age at the moment of the call and then
    // sets the amounts, so the test proves the order: age in, pricing, panel out. The "stale" text
    // must be overwritten.
    SlipPrice_Show(s, [&ageSeen](ChartScreen &) {
        ageSeen = ChartRec().List.Age_T;
        ChartRec().List.Price_B_Tot_S = 15300;
        ChartRec().List.Price_B_Bu_S = 4500;
        ChartRec().List.Price_B_Cho_S = 10800;
    });
    EXPECT_EQ(ageSeen, u("40.03")) << "the age reaches the visit row before pricing";
    EXPECT_EQ(s.Panel_W_Inf.at(4), u("15,300"));
    EXPECT_EQ(s.Panel_W_Inf.at(5), u("4,500"));
    EXPECT_EQ(s.Panel_W_Inf.at(6), u("10,800"));
    ChartRec().List.Price_B_Tot_S = 0;
    ChartRec().List.Price_B_Bu_S = 0;
    ChartRec().List.Price_B_Cho_S = 0;
}

TEST(SlipPickup, TheBuiltInWardPickupIsTheChartsOwnFill)
{
    ChartScreen s(ChartVariant::Administration);
    applyChartGridLayouts(ChartVariant::Administration, s.Sp_W_Slip, s.Sp_W_Dis, s.Sp_W_SumPrice);
    s.Sp_W_Slip.setMaxRows(ChartScreen::kSlipRows);
    s.Sp_W_Slip.setText(2, 1, u("FEE"));
    s.Sp_W_Slip.setText(2, 2, u("fee"));
    s.Sp_W_Slip.setText(4, 2, u("note"));
    s.Sp_W_OrderSheet.setMaxCols(10);
    s.Sp_W_OrderSheet.setMaxRows(2);
    s.Sp_W_OrderSheet.setText(1, 2, u("earlier"));
    ChartRec().Head.DrName_T = u("박의사");
    // Sheet row 1 is taken, so the lines follow in rows 2 and 3. Slip row 3 is empty and is
    // skipped, which puts the note from slip row 4 directly below FEE.
    Ward_Hooks().orderSheetPickup(s);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(2, 1), u("FEE"));
    EXPECT_EQ(s.Sp_W_OrderSheet.text(3, 2), u("note"));
    EXPECT_EQ(s.Sp_W_OrderSheet.text(3, 8), u("박의사"));
    ChartRec().Head.DrName_T.clear();
}

} // namespace
