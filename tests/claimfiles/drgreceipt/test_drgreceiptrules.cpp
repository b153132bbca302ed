/*
 * Checks the receipt's rules that need no database: the period and department texts, the receipt
 * number, the amounts and the print summary. Most checks are tables of cases run through
 * parameterized tests. The amount tests share one path: fill() puts an Amounts into a form,
 * Drgys_ReCalcPrice derives the totals, and the form or its summary is then compared. Two plain
 * tests cover which cells a clerk may edit and what clearing leaves behind.
 */
#include "support/cases.h"

#include "claimfiles/drgreceipt/drgreceiptform.h"
#include "claimfiles/drgreceipt/drgreceiptnew.h"
#include "claimfiles/drgreceipt/drgreceiptprint.h"
#include "claimfiles/drgreceipt/drgreceiptstore.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles::drgreceipt;
using G = DrgReceiptForm;
using orvtest::u;

namespace drgreceiptrules {

struct PeriodCase {
    const char *name;
    const char *firstDay;
    int days;
    const char *period;
};
// The first day counts as a day of care, so the end is the first day plus days minus one: 30
// August with 3 days ends on 1 September. That is also why 0 days end before they begin. A first
// day that is not a full, real date gives an empty text.
const PeriodCase kPeriods[] = {
    {"one_day_ends_on_the_first", "20050801", 1, "2005-08-01~2005-08-01"},
    {"days_run_into_the_next_month", "20050830", 3, "2005-08-30~2005-09-01"},
    {"leap_day_counted", "20040228", 2, "2004-02-28~2004-02-29"},
    {"zero_days_end_the_day_before", "20050801", 0, "2005-08-01~2005-07-31"},
    {"empty_first_day_leaves_it_empty", "", 5, ""},
    {"no_date_leaves_it_empty", "20051399", 2, ""},
    {"seven_digits_leave_it_empty", "2005081", 2, ""},
};
class Period : public ::testing::TestWithParam<PeriodCase>
{};
TEST_P(Period, RunsFromTheFirstDayForTheDaysOfCare)
{
    const PeriodCase &c = GetParam();
    EXPECT_EQ(periodText(QString::fromLatin1(c.firstDay), c.days), QString::fromLatin1(c.period));
}
INSTANTIATE_TEST_SUITE_P(Cases, Period, ::testing::ValuesIn(kPeriods), orvtest::caseName);

struct DepartmentCase {
    const char *name;
    const char *groupItem;
    const char *department;
};
// Only the first point splits the text, so with several departments the later codes stay in: "2
// 04.외과,05.정형외과" loses just "2 04.".
const DepartmentCase kDepartments[] = {
    {"one_department_gives_its_name", "1 01.내과", "내과"},
    {"several_give_the_rest_of_the_list", "2 04.외과,05.정형외과", "외과,05.정형외과"},
    {"no_point_gives_the_whole_text", "3 전체", "3 전체"},
    {"empty_item", "", ""},
};
class Department : public ::testing::TestWithParam<DepartmentCase>
{};
TEST_P(Department, IsTheGroupItemAfterItsFirstPoint)
{
    EXPECT_EQ(departmentText(u(GetParam().groupItem)), u(GetParam().department));
}
INSTANTIATE_TEST_SUITE_P(Cases, Department, ::testing::ValuesIn(kDepartments), orvtest::caseName);

struct NumberCase {
    const char *name;
    const char *text;
    // A null date marks a text that must be refused; the test then returns before it reads the
    // key.
    const char *ymd; // nullptr: refused
    int no;
};
const NumberCase kNumbers[] = {
    {"first_of_a_date", "20050910-1", "20050910", 1},
    {"highest_of_a_date", "20050910-999", "20050910", 999},
    {"blanks_around", " 20050910-12 ", "20050910", 12},
    {"leading_zeros_read_as_the_number", "20050910-007", "20050910", 7},
    {"emptied_cell", "", nullptr, 0},
    {"no_hyphen", "200509101", nullptr, 0},
    {"number_zero", "20050910-0", nullptr, 0},
    {"number_above_999", "20050910-1000", nullptr, 0},
    {"short_date", "2005091-3", nullptr, 0},
    {"no_number", "20050910-", nullptr, 0},
    {"quote_in_the_number", "20050910-1'", nullptr, 0},
    {"second_hyphen", "20050910-1-2", nullptr, 0},
};
class Number : public ::testing::TestWithParam<NumberCase>
{};
TEST_P(Number, IsTakenOnlyAsEightDigitsAHyphenAndOneTo999)
{
    const NumberCase &c = GetParam();
    const std::optional<ReceiptKey> key = parseReceiptNumber(QString::fromLatin1(c.text));
    if (!c.ymd) {
        EXPECT_FALSE(key.has_value());
        return;
    }
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ymd, QString::fromLatin1(c.ymd));
    EXPECT_EQ(key->no, c.no);
    // The keys are compared, not the texts, since several texts can mean one number:
    // "20050910-007" and "20050910-7" both give number 7.
    EXPECT_EQ(parseReceiptNumber(receiptNumberText(*key)), key) << "the text of a key reads back as it";
}
INSTANTIATE_TEST_SUITE_P(Cases, Number, ::testing::ValuesIn(kNumbers), orvtest::caseName);

// The form's amounts as a clerk leaves them.
struct Amounts {
    std::vector<std::pair<int, qint64>> nonCovered; // item row, amount
    std::vector<std::pair<int, qint64>> selected;
    // One amount for each of columns 2 to 4 in row 3 of the full-pay grid.
    std::array<qint64, 3> fullPay{};
    // These go to totals rows 1, 2, 3 and 5. Row 4 has no field here because it is computed.
    qint64 total = 0, patient = 0, insurer = 0, paid = 0;
};
// Enters the amounts cell by cell, as typing would, and leaves the computed cells alone. The item
// sums in row 15 follow each setAmount, but the patient's total and the amount to receive need
// Drgys_ReCalcPrice afterwards.
void fill(DrgReceiptForm &f, const Amounts &a)
{
    for (const auto &[row, won] : a.nonCovered)
        f.setAmount(G::Items, row, 2, won);
    for (const auto &[row, won] : a.selected)
        f.setAmount(G::Items, row, 3, won);
    for (int c = 0; c < 3; ++c)
        f.setAmount(G::FullPay, 3, c + 2, a.fullPay[std::size_t(c)]);
    f.setAmount(G::Totals, 1, 2, a.total);
    f.setAmount(G::Totals, 2, 2, a.patient);
    f.setAmount(G::Totals, 3, 2, a.insurer);
    f.setAmount(G::Totals, 5, 2, a.paid);
}

struct RecalcCase {
    const char *name;
    Amounts amounts;
    qint64 nonCoveredSum, selectedSum, patientTotal, received;
};
// The patient's total is the share plus both item sums plus the three full-pay amounts. In the
// second case that is 120000 + 12300 + 40005 + 1007 = 173312, and taking off the 50000 paid leaves
// 123312 to receive. Neither result is held at zero: paying 3000 against 1000 owed gives -2000.
// The widest case adds eight amounts of 99999999.
const RecalcCase kRecalcs[] = {
    {"share_only", {{}, {}, {}, 500000, 100000, 400000, 0}, 0, 0, 100000, 100000},
    {"every_part_and_a_payment",
     {{{2, 10000}, {12, 2000}, {14, 300}}, {{3, 40000}, {13, 5}}, {1000, 0, 7}, 900000, 120000, 780000, 50000},
     12300, 40005, 173312, 123312},
    {"paid_more_than_owed", {{{5, 1000}}, {}, {}, 0, 0, 0, 3000}, 1000, 0, 1000, -2000},
    {"negative_correction", {{{2, 5000}, {3, -7000}}, {}, {0, -100, 0}, 0, 1000, 0, 0}, -2000, 0, -1100, -1100},
    {"widest_amounts",
     {{{2, 99999999}, {3, 99999999}, {4, 99999999}}, {{2, 99999999}}, {99999999, 99999999, 99999999}, 0, 99999999, 0, 0},
     299999997, 99999999, 799999992, 799999992},
};
class Recalc : public ::testing::TestWithParam<RecalcCase>
{};
TEST_P(Recalc, SumsTheItemsAndGivesThePatientsTotalAndTheAmountToReceive)
{
    const RecalcCase &c = GetParam();
    DrgReceiptForm f;
    fill(f, c.amounts);
    // Read before the recalculation on purpose: the item sums must already be right from the cell
    // changes alone.
    EXPECT_EQ(f.amount(G::Items, 15, 2), c.nonCoveredSum) << "the non-covered 계 follows every change";
    EXPECT_EQ(f.amount(G::Items, 15, 3), c.selectedSum);
    Drgys_ReCalcPrice(f);
    EXPECT_EQ(f.amount(G::Totals, 4, 2), c.patientTotal);
    EXPECT_EQ(f.amount(G::Received, 2, 1), c.received);
    EXPECT_EQ(f.amount(G::Totals, 1, 2), c.amounts.total) << "row 1 is never recomputed";
    EXPECT_EQ(f.amount(G::Totals, 3, 2), c.amounts.insurer) << "row 3 is never recomputed";
}
INSTANTIATE_TEST_SUITE_P(Cases, Recalc, ::testing::ValuesIn(kRecalcs), orvtest::caseName);

TEST(ReceiptForm, LabelsAndTotalsAreLockedAndOnlyWholeAmountsInRangeAreTyped)
{
    DrgReceiptForm f;
    // The form counts rows and columns from 1 and the model's index from 0, hence the minus one on
    // both.
    const auto editable = [&f](G::Grid g, int row, int col) {
        const orv::app::SpreadModel &m = f.grid(g);
        return bool(m.flags(m.index(row - 1, col - 1)) & Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editable(G::Head, 1, 1));
    EXPECT_TRUE(editable(G::Head, 1, 2));
    EXPECT_TRUE(editable(G::Head, 6, 4));
    EXPECT_FALSE(editable(G::Items, 11, 1)) << "the item labels are fixed";
    EXPECT_TRUE(editable(G::Items, 12, 1)) << "the free names are the clerk's";
    EXPECT_TRUE(editable(G::Items, 14, 3));
    EXPECT_FALSE(editable(G::Items, 15, 2)) << "계";
    EXPECT_TRUE(editable(G::FullPay, 2, 4));
    EXPECT_TRUE(editable(G::FullPay, 3, 4));
    for (int r = 1; r <= 4; ++r)
        EXPECT_FALSE(editable(G::Totals, r, 2)) << "totals row " << r;
    EXPECT_TRUE(editable(G::Totals, 5, 2)) << "already paid";
    EXPECT_FALSE(editable(G::Received, 2, 1));

    orv::app::SpreadModel &items = f.grid(G::Items);
    // Index (1, 1) is the cell the form calls row 2, column 2, the first non-covered amount.
    const QModelIndex cell = items.index(1, 1);
    EXPECT_TRUE(items.setData(cell, QStringLiteral("99999999"), Qt::EditRole));
    // The limit is eight digits on either side of zero, so 99999999 passes while 100000000 and its
    // negative are refused.
    EXPECT_FALSE(items.setData(cell, QStringLiteral("100000000"), Qt::EditRole));
    EXPECT_FALSE(items.setData(cell, QStringLiteral("-100000000"), Qt::EditRole));
    EXPECT_FALSE(items.setData(cell, QStringLiteral("12a"), Qt::EditRole));
    EXPECT_EQ(items.text(2, 2), QStringLiteral("99999999")) << "a refused edit leaves the cell";
    // Grouping commas are accepted on input but not kept, and the sum in row 15 follows an edit
    // made through the model just as it follows setAmount.
    EXPECT_TRUE(items.setData(cell, QStringLiteral("-1,500"), Qt::EditRole));
    EXPECT_EQ(items.text(2, 2), QStringLiteral("-1500")) << "kept as the whole number";
    EXPECT_EQ(f.amount(G::Items, 15, 2), -1500);
    EXPECT_TRUE(items.setData(cell, QString(), Qt::EditRole)) << "a cell may be emptied";
    EXPECT_TRUE(items.setData(items.index(11, 0), QStringLiteral("abc"), Qt::EditRole)) << "names are texts";
}

TEST(ReceiptForm, ClearEmptiesEveryDataCellAndResetsTheFreeNames)
{
    DrgReceiptForm f;
    // Puts an amount in each part of the form, so a grid that the clearing skipped would show up
    // below.
    fill(f, {{{2, 1}, {14, 2}}, {{3, 4}}, {5, 6, 7}, 8, 9, 10, 11});
    for (int r = 1; r <= 6; ++r) {
        f.setHead(2, r, QStringLiteral("x"));
        f.setHead(4, r, QStringLiteral("y"));
    }
    f.grid(G::Items).setText(12, 1, QStringLiteral("a"));
    f.grid(G::Items).setText(13, 1, QStringLiteral("b"));
    f.grid(G::FullPay).setText(2, 3, QStringLiteral("c"));
    Drgys_ReCalcPrice(f);
    Drgys_Clear(f);
    for (int r = 1; r <= 6; ++r)
        for (const int c : {2, 4})
            EXPECT_EQ(f.head(c, r), QString()) << "head (" << c << "," << r << ")";
    // cellNumbers() gives the numbered amount cells and cellPlace() the grid, row and column of
    // each. Dereferencing its result relies on every listed number having a place.
    for (const int n : cellNumbers()) {
        const CellPlace at = *cellPlace(n);
        EXPECT_EQ(f.grid(at.grid).text(at.row, at.col), QString()) << "cell " << n;
    }
    EXPECT_EQ(f.grid(G::FullPay).text(2, 3), QString());
    EXPECT_EQ(f.grid(G::Received).text(2, 1), QString());
    // The first free name goes back to its default text while the second becomes empty, so the two
    // rows need separate checks.
    EXPECT_EQ(f.grid(G::Items).text(12, 1), u("기타"));
    EXPECT_EQ(f.grid(G::Items).text(13, 1), QString());
    EXPECT_EQ(f.grid(G::Items).text(11, 1), u("초음파진단료")) << "labels stay";
    EXPECT_EQ(f.amount(G::Items, 15, 2), 0) << "the 계 follows";
}

struct AmountTextCase {
    const char *name;
    qint64 won;
    bool wide;
    const char *text;
};
// An amount ends in one blank, or three in the wide form, and zero prints as those blanks alone
// without a digit. The last case is above 2147483647, so it fails if the amount passes through a
// signed 32-bit integer.
const AmountTextCase kAmountTexts[] = {
    {"zero_is_blank", 0, false, " "},
    {"zero_wide_is_blank", 0, true, "   "},
    {"below_a_thousand", 999, false, "999 "},
    {"thousands", 1234567, false, "1,234,567 "},
    {"negative_keeps_its_sign", -1234, false, "-1,234 "},
    {"negative_below_a_thousand", -5, false, "-5 "},
    {"wide", 99999999, true, "99,999,999   "},
    {"beyond_32_bits", 2999999997LL, false, "2,999,999,997 "},
};
class AmountText : public ::testing::TestWithParam<AmountTextCase>
{};
TEST_P(AmountText, IsGroupedByThousandsWithTrailingBlanks)
{
    EXPECT_EQ(amountText(GetParam().won, GetParam().wide), QString::fromLatin1(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(Cases, AmountText, ::testing::ValuesIn(kAmountTexts), orvtest::caseName);

struct SummaryCase {
    const char *name;
    Amounts amounts;
    PrintSummary summary;
};
// The values run in the order share, insurer's part, full pay, non-covered, selected, grand total,
// patient's total, paid, to receive. In "every_part" the grand total is 120000 + 780000 + 6000 +
// 12000 + 40000 = 958000. The patient's total leaves out the insurer's 780000, giving 178000, and
// 50000 paid leaves 128000. The last case fills all thirteen item rows: 13 × 99999999 = 1299999987
// a column, and the two columns together pass the signed 32-bit limit.
const SummaryCase kSummaries[] = {
    {"drg_only", {{}, {}, {}, 500000, 100000, 400000, 0}, {100000, 400000, 0, 0, 0, 500000, 100000, 0, 100000}},
    // The form's total cost (900,000) is not what the summary adds up.
    {"every_part",
     {{{2, 10000}, {12, 2000}}, {{3, 40000}}, {1000, 2000, 3000}, 900000, 120000, 780000, 50000},
     {120000, 780000, 6000, 12000, 40000, 958000, 178000, 50000, 128000}},
    {"negative_amounts", {{{2, -3000}}, {}, {0, 0, -500}, 0, 1000, 2000, 0}, {1000, 2000, -500, -3000, 0, -500, -2500, 0, -2500}},
    {"past_32_bits",
     {{{2, 99999999}, {3, 99999999}, {4, 99999999}, {5, 99999999}, {6, 99999999}, {7, 99999999}, {8, 99999999},
       {9, 99999999}, {10, 99999999}, {11, 99999999}, {12, 99999999}, {13, 99999999}, {14, 99999999}},
      {{2, 99999999}, {3, 99999999}, {4, 99999999}, {5, 99999999}, {6, 99999999}, {7, 99999999}, {8, 99999999},
       {9, 99999999}, {10, 99999999}, {11, 99999999}, {12, 99999999}, {13, 99999999}, {14, 99999999}},
      {},
      0, 0, 0, 0},
     {0, 0, 0, 1299999987, 1299999987, 2599999974, 2599999974, 0, 2599999974}},
};
class Summary : public ::testing::TestWithParam<SummaryCase>
{};
TEST_P(Summary, IsComputedFromTheFormsParts)
{
    DrgReceiptForm f;
    fill(f, GetParam().amounts);
    // Brings the computed cells up to date first, so the summary is taken from a form in the state
    // a clerk would print.
    Drgys_ReCalcPrice(f);
    EXPECT_EQ(printSummary(f), GetParam().summary);
}
INSTANTIATE_TEST_SUITE_P(Cases, Summary, ::testing::ValuesIn(kSummaries), orvtest::caseName);

} // namespace drgreceiptrules
