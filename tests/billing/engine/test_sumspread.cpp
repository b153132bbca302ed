/*
 * Checks how a priced chart is written into the calculation grid. price fills the chart first,
 * then SumSpread_In copies totals, subtotals and the lines sorted by item into fixed cells,
 * clearing old values but leaving titles. The second test skips the pricing step to see what an
 * unpriced chart leaves in the grid.
 */
#include "billing/engine/enginefixture.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

using namespace orvtest::engine;
using orvtest::u;

namespace {

class CalculationView : public ::testing::Test
{
protected:
    orv::app::SpreadModel grid{100, 51};
};

TEST_F(CalculationView, TotalsSubtotalsAndLinesSortedByItem)
{
    auto chart = visit(1);
    chart->List.BunChoJeJin_I = 1;
    addFee(*chart, 1, 10.5, QStringLiteral("L1"));
    addDrug(*chart, 2, 150, 3);
    // This line has a name and a code but no class or price, so it is listed under item XX, which
    // sorts after the numbered items.
    chart->Slip(3).Nm_T = u("증상 메모");
    chart->Slip(3).Code_T = QStringLiteral("M3");
    price(*chart);
    // Three cells are filled with stale text in the totals, the subtotals and the line block, to
    // show that each area is cleared before it is written.
    grid.setText(6, 16, QStringLiteral("old"));
    grid.setText(30, 14, QStringLiteral("old"));
    grid.setText(90, 40, QStringLiteral("old"));
    grid.setText(5, 12, u("대 불 신 청 금"));

    Class_W_SumPrice::SumSpread_In(*chart, grid);

    // The sum is 8,000 won plus 10 % of the 720 won laboratory fee, 8,072 in all, cut to 8,070.
    // Less the share of 1,500, this leaves 6,570.
    EXPECT_EQ(grid.text(1, 16), QStringLiteral("8070")) << "6830 + 720 + 450, surcharge 72, cut";
    EXPECT_EQ(grid.text(2, 16), QStringLiteral("1500"));
    EXPECT_EQ(grid.text(3, 16), QStringLiteral("6570"));
    EXPECT_EQ(grid.text(6, 16), QString()) << "row 6 cleared and left empty";
    EXPECT_EQ(grid.text(9, 15), QStringLiteral("7280"));
    EXPECT_EQ(grid.text(9, 16), QStringLiteral("720"));
    EXPECT_EQ(grid.text(10, 15), QStringLiteral("10"));
    EXPECT_EQ(grid.text(10, 16), QStringLiteral("72"));
    EXPECT_EQ(grid.text(5, 12), u("대 불 신 청 금")) << "titles stay";

    // Subtotal row 2 (first visit) at grid row 12; row 19 (oral drugs) at 29.
    EXPECT_EQ(grid.text(12, 14), QStringLiteral("1"));
    EXPECT_EQ(grid.text(12, 15), QStringLiteral("6830"));
    EXPECT_EQ(grid.text(12, 16), QString()) << "a zero shows empty";
    EXPECT_EQ(grid.text(29, 14), QStringLiteral("3"));
    EXPECT_EQ(grid.text(29, 15), QStringLiteral("450"));
    EXPECT_EQ(grid.text(30, 14), QString());

    // Lines grouped by item: 01 consultation and drug management, 03 drug,
    // 09 laboratory, XX the general line of class 0.
    EXPECT_EQ(grid.text(90, 40), QString());
    QStringList items;
    for (int r = 2; r <= 6; ++r)
        items << grid.text(r, 17) + QLatin1Char('/') + grid.text(r, 23);
    EXPECT_EQ(items, QStringList({u("01/초진료"), u("01/의약품관리료(외래) 3일분"), u("03/약 2"), u("09/검사 1"), u("XX/증상 메모")}));
    EXPECT_EQ(grid.text(5, 25), QStringLiteral("720")) << "unit price";
    EXPECT_EQ(grid.text(5, 35), QStringLiteral("L1")) << "order code";
    EXPECT_EQ(grid.text(4, 27), QStringLiteral("3")) << "days";
}

TEST_F(CalculationView, NoPricedLineLeavesTheLineBlockEmpty)
{
    auto chart = visit(1);
    grid.setText(2, 17, QStringLiteral("01"));
    Class_W_SumPrice::SumSpread_In(*chart, grid);
    // The item left from before is cleared even without lines to write, and the total shows 0
    // where an empty subtotal would show nothing.
    EXPECT_EQ(grid.text(2, 17), QString());
    EXPECT_EQ(grid.text(1, 16), QStringLiteral("0"));
}

} // namespace
