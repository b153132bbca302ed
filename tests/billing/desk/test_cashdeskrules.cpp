/*
 * Checks the cash desk's calculation rules as plain functions, without a database or a desk model.
 * Line counting, fixed amounts, typed entries, rounding, category discounts, the cash and card
 * split and key moves are each run over a table of cases, where a row holds the input and the
 * exact result. The functions work on values passed in, so the tests need no order among
 * themselves. Typed entries take two steps: readTypedNumber accepts or refuses the text, and only
 * an accepted number goes on to entryAmount.
 */
#include "support/cases.h"

#include "app/settings/setup_rec.h"
#include "billing/desk/cashdeskrules.h"
#include "chart/records/class_w_rec_chart_slip.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv::billing;
using orvtest::u;

namespace {

// One order line: class, category, outside prescription; `empty` leaves
// code and name blank.
struct DeskLine {
    short cls = 0, cat = 0, ps = 0;
    bool empty = false;
};

// The seventh expected figure is the number of lines counted; the six before it are kinds. They do
// not have to add up to it: eight lines give nine in the first row, and three lines give two where
// the class overrules the category.
struct CountCase {
    const char *name;
    std::vector<DeskLine> lines;
    int repeatLastTo; // the last line repeated up to this many lines (0: no)
    ItemCounts expected;
};

// The prescription flag counts for drug lines alone: in the fourth row all four lines carry it,
// but the first figure is 2. The first blank line ends the count even if filled lines follow, so
// four of the seven lines remain. The repeated row has 101 filled lines and counts 100.
const CountCase kCounts[] = {
    {"kinds_by_class", {{12, 0, 1}, {13, 0, 0}, {16, 0, 0}, {24, 0, 0}, {30, 0, 0}, {31, 0, 0}, {32, 0, 0}, {39, 0, 0}},
     0, {1, 2, 1, 2, 2, 1, 8}},
    {"kinds_by_category_for_classes_0_and_1",
     {{0, 3, 1}, {1, 4, 1}, {1, 5, 0}, {0, 7, 0}, {0, 13, 0}, {1, 14, 0}, {0, 15, 0}, {1, 17, 0}},
     0, {2, 1, 1, 2, 2, 1, 8}},
    {"class_decides_over_category", {{12, 5, 0}, {24, 13, 0}, {40, 3, 1}}, 0, {0, 1, 0, 0, 0, 1, 3}},
    {"prescription_only_for_drug_lines", {{22, 0, 1}, {23, 0, 1}, {0, 6, 1}, {1, 5, 1}}, 0, {2, 0, 2, 0, 0, 0, 4}},
    {"empty_line_5_ends_the_count", {{12}, {12}, {12}, {12}, {0, 0, 0, true}, {12}, {16}}, 0, {0, 4, 0, 0, 0, 0, 4}},
    {"line_101_is_not_looked_at", {{12}}, 101, {0, 100, 0, 0, 0, 0, 100}},
    {"no_lines", {{0, 0, 0, true}}, 0, {}},
};

class ItemCounting : public ::testing::TestWithParam<CountCase> {};

TEST_P(ItemCounting, CountsByKind)
{
    const CountCase &c = GetParam();
    // 200 lines are more than the longest case fills, so the stop at 100 comes from the counting
    // rule and not from the end of the list. The untouched lines behind a case are blank and end
    // the shorter counts.
    std::vector<Class_W_Rec_Chart_Slip> lines(200);
    std::vector<DeskLine> spec = c.lines;
    // Copies the last line, so a row that asks for repetition must list at least one. With 0 the
    // list stays as written.
    while (int(spec.size()) < c.repeatLastTo)
        spec.push_back(spec.back());
    for (std::size_t i = 0; i < spec.size(); ++i) {
        if (spec[i].empty)
            continue;
        lines[i].Code_T = QStringLiteral("C%1").arg(i);
        lines[i].Nm_T = QStringLiteral("N");
        lines[i].BunBoHum_I = spec[i].cls;
        lines[i].BunILBan_I = spec[i].cat;
        lines[i].Ps_I = spec[i].ps;
    }
    EXPECT_EQ(PrescriptionItemCount(lines), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Desk, ItemCounting, ::testing::ValuesIn(kCounts), orvtest::caseName);

// Either field is enough: the first line has only a name, the second only a code, and both count.
// The third is blank and ends the list.
TEST(ItemCountingLines, ANameAloneMakesALine)
{
    std::vector<Class_W_Rec_Chart_Slip> lines(3);
    lines[0].Nm_T = QStringLiteral("memo");
    lines[1].Code_T = QStringLiteral("X");
    EXPECT_EQ(PrescriptionItemCount(lines).Slip_Count_I, 2);
}

struct FixedCase {
    const char *name;
    short kind;
    int days;
    double amount;
    float daySetting; // every day setting and the over-7 setting
    float percent;
    bool itemByItem;
    double expected;
};

// Days 1 to 7 have their own setting, 8 to 100 share one, and outside 1 to 100 the amount is kept,
// as it is for a setting of 0. Kind 0 goes by the percentage even when a day setting exists,
// rounding to hundreds with halves to even: 50 per cent of 15,300 is 7,650 and gives 7,600, while
// 15,500 gives 7,750 and so 7,800.
const FixedCase kFixed[] = {
    {"day_1_takes_day_1", 3, 1, 5000, 1000, 0, false, 1001},
    {"day_7_takes_day_7", 3, 7, 5000, 1000, 0, false, 1007},
    {"day_8_takes_over_7", 3, 8, 5000, 1000, 0, false, 1099},
    {"day_100_takes_over_7", 3, 100, 5000, 1000, 0, false, 1099},
    {"day_0_keeps_the_amount", 3, 0, 5000, 1000, 0, false, 5000},
    {"day_101_keeps_the_amount", 3, 101, 5000, 1000, 0, false, 5000},
    {"zero_setting_keeps_the_amount", 3, 3, 5000, 0, 0, false, 5000},
    {"inpatient_kind_6_never", 6, 3, 5000, 1000, 0, false, 5000},
    {"inpatient_kind_13_never", 13, 3, 5000, 1000, 0, false, 5000},
    {"inpatient_kind_29_never", 29, 3, 5000, 1000, 0, false, 5000},
    {"outpatient_kind_12_takes_it", 12, 3, 5000, 1000, 0, false, 1003},
    {"general_half_rounds_to_even_down", 0, 3, 15300, 1000, 50, false, 7600},
    {"general_half_rounds_to_even_up", 0, 3, 15500, 1000, 50, false, 7800},
    {"general_rounds_to_nearest_hundred", 0, 3, 15340, 0, 30, false, 4600},
    {"general_item_by_item_keeps_the_amount", 0, 3, 15300, 0, 50, true, 15300},
    {"general_zero_percent_keeps_the_amount", 0, 3, 15300, 0, 0, false, 15300},
};

class FixedAmounts : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedAmounts, ByMedicationDaysAndKind)
{
    const FixedCase &c = GetParam();
    Class_W_Setup_User user;
    // Every day gets its own value, the setting plus the day number, and the over-7 field gets
    // plus 99. A result of 1,003 thus names day 3 as its source, and 1,099 the shared setting. A
    // setting of 0 stays 0 in all eight fields.
    float *days[] = {&user.SuNap_Day1_S, &user.SuNap_Day2_S, &user.SuNap_Day3_S, &user.SuNap_Day4_S,
                     &user.SuNap_Day5_S, &user.SuNap_Day6_S, &user.SuNap_Day7_S};
    for (int i = 0; i < 7; ++i)
        *days[i] = c.daySetting > 0 ? c.daySetting + float(i + 1) : 0;
    user.SuNap_Day7Over_S = c.daySetting > 0 ? c.daySetting + 99 : 0;
    user.SuNap_ilbanPro_S = c.percent;
    user.SuNap_ilbangaCalc_B = c.itemByItem;
    EXPECT_EQ(fixedAmountToCollect(c.kind, c.days, c.amount, user), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Desk, FixedAmounts, ::testing::ValuesIn(kFixed), orvtest::caseName);

// The entries of the amount and total cells, read through the rule of
// typed numbers: a number it refuses stands for no amount at all (the desk
// tells it), never for 0 per cent or the whole base taken off.
struct EntryCase {
    const char *name;
    double base;
    const char *entry; // UTF-8
    double expected;
    bool percent;
    bool refused = false;
};

// Numbers from -100 to 100 are percentages, larger ones amounts. The share is cut to hundreds
// before it is used: 100 per cent of 12,345 is 12,300, and -100 takes that off and leaves 45. "-0"
// differs from "0": nothing is taken off, so the full 12,345 remains. For 58 per cent of 10,000, a
// product landing just below 5,800 would lose a whole hundred in the cut.
const EntryCase kEntries[] = {
    {"100_cuts_the_base_to_hundreds", 12345, "100", 12300, true},
    {"101_is_an_amount", 12345, "101", 101, false},
    {"minus_100_leaves_the_cut_remainder", 12345, "-100", 45, true},
    {"zero", 12345, "0", 0, true},
    {"minus_zero_takes_nothing_off", 12345, "-0", 12345, true},
    {"minus_10_takes_10_percent_off", 10000, "-10", 9000, true},
    {"thirty_collects_30_percent", 10000, "30", 3000, true},
    {"full_width_digits_are_a_percentage", 10000, "１２", 1200, true},
    {"order_of_evaluation_keeps_100_won", 10000, "58", 5800, true},
    {"separators_read", 12345, "7,000", 7000, false},
    {"not_a_number_is_refused", 12345, "abc", 0, false, true},
    {"minus_not_a_number_is_refused", 12345, "-abc", 0, false, true},
    {"minus_amount_above_100_is_refused", 12345, "-150", 0, false, true},
    {"two_minus_signs_are_refused", 10000, "--10", 0, false, true},
    {"nan_is_refused", 10000, "nan", 0, false, true},
    {"hexadecimal_is_refused", 10000, "0x10", 0, false, true},
    {"beyond_any_bill_is_refused", 5350, "1e308", 0, false, true},
    {"beyond_double_is_refused", 5350, "1e999", 0, false, true},
};

class EntryAmounts : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryAmounts, PercentOrAmount)
{
    const EntryCase &c = GetParam();
    const orv::app::TypedNumber entry =
        orv::app::readTypedNumber(QString::fromUtf8(c.entry), percentOrAmountField(QStringLiteral("수납금액")));
    // Asserted, not just expected, because an amount worked out from an entry judged wrongly would
    // say nothing. For refused rows the test ends after this, so their expected amount and percent
    // flag are not compared.
    ASSERT_EQ(entry.ok(), !c.refused) << entry.refusal.toStdString();
    if (c.refused)
        return;
    bool percent = false;
    EXPECT_EQ(entryAmount(entry, c.base, &percent), c.expected);
    EXPECT_EQ(percent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(Desk, EntryAmounts, ::testing::ValuesIn(kEntries), orvtest::caseName);

struct DeskRoundCase {
    const char *name;
    double amount;
    short cert, rule;
    double expected;
};

// Rule 2 goes up to the next hundred and rule 5 to the next ten, but exact multiples stay: 12,300
// remains 12,300. Rule 3 rounds to the nearest hundred with halves to even, so 1,250 gives 1,200
// and 1,350 gives 1,400. With cert -1, rule 1 cuts down to tens.
const DeskRoundCase kDeskRounds[] = {
    {"rule_2_adds_a_hundred", 12345, 0, 2, 12400}, {"rule_2_keeps_whole_hundreds", 12300, 0, 2, 12300},
    {"rule_3_half_to_even_down", 1250, 0, 3, 1200}, {"rule_3_half_to_even_up", 1350, 0, 3, 1400},
    {"rule_5_adds_ten", 12341, 0, 5, 12350},        {"rule_0_cuts_to_hundreds", 12399, 0, 0, 12300},
    {"certification_rule_1_cuts_to_ten", 12345, -1, 1, 12340},
    {"certification_other_rules_cut_to_hundreds", 12345, -1, 3, 12300},
};

class DeskRounding : public ::testing::TestWithParam<DeskRoundCase> {};

TEST_P(DeskRounding, ByTheDepartmentsRule)
{
    const DeskRoundCase &c = GetParam();
    EXPECT_EQ(deskRounding(c.amount, c.cert, c.rule), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Desk, DeskRounding, ::testing::ValuesIn(kDeskRounds), orvtest::caseName);

struct CategoryCase {
    const char *name;
    const char *text;
    const char *expected;
};

// The result is text, which keeps "12.5" whole and lets two situations differ: no mark gives an
// empty string, a mark without a number gives "0". Blanks after the mark are skipped. Where a text
// has two marks one number is taken, the 20 in both rows here.
const CategoryCase kCategories[] = {
    {"slash", "01.친척/50", "50"},
    {"comma_negative", "02.직원,-30", "-30"},
    {"caret_after_blanks", "03.지인^  15", "15"},
    {"comma_before_slash", "04.a/10,20", "20"},
    {"slash_before_caret", "05.a^10/20", "20"},
    {"none_of_the_marks", "06.일반", ""},
    {"no_number_after_the_mark", "07.친척/없음", "0"},
    {"decimal", "08.a/12.5", "12.5"},
};

class CategoryDiscounts : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryDiscounts, NumberAfterTheMark)
{
    const CategoryCase &c = GetParam();
    EXPECT_EQ(DiscountRateFromCategory(u(c.text)), u(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Desk, CategoryDiscounts, ::testing::ValuesIn(kCategories), orvtest::caseName);

// Drops the two leading digits and keeps the dot, so "01.친척/50" is quoted as ".친척/50". The rate is
// put in as the text it was passed.
TEST(CategoryDiscountCaption, FromTheThirdCharacter)
{
    EXPECT_EQ(discountCaption(QStringLiteral("50"), u("01.친척/50")), u("DC=50% (접수분류가 '.친척/50')"));
}

struct SplitCase {
    const char *name;
    Split before;
    SplitChange changed;
    Split expected;
};

// The values stand in the order outstanding, total, cash, card. Changing cash recomputes the card;
// the other three changes recompute cash: 10,000 - 1,000 - 2,000 = 7,000. A negative rest becomes
// 0, as for a card amount of 12,000, which itself is left as typed. Halves round to even: 0.5 to
// 0, 1,000.5 to 1,000 and 1.5 to 2, leaving 998 in cash.
const SplitCase kSplits[] = {
    {"total_recomputes_cash", {1000, 10000, 0, 2000}, SplitChange::Total, {1000, 10000, 7000, 2000}},
    {"outstanding_recomputes_cash", {3000, 10000, 9000, 0}, SplitChange::Outstanding, {3000, 10000, 7000, 0}},
    {"cash_recomputes_card", {0, 10000, 4000, 9999}, SplitChange::Cash, {0, 10000, 4000, 6000}},
    {"card_recomputes_cash", {0, 10000, 10000, 2500}, SplitChange::Card, {0, 10000, 7500, 2500}},
    {"card_above_the_rest_leaves_cash_0", {1000, 10000, 5000, 12000}, SplitChange::Card, {1000, 10000, 0, 12000}},
    {"cash_above_the_rest_leaves_card_0", {0, 10000, 11000, 3000}, SplitChange::Cash, {0, 10000, 11000, 0}},
    {"halves_to_even", {0.5, 1000.5, 0, 1.5}, SplitChange::Total, {0, 1000, 998, 2}},
};

class CollectionSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CollectionSplit, CashAndCard)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(recomputeSplit(c.before, c.changed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Desk, CollectionSplit, ::testing::ValuesIn(kSplits), orvtest::caseName);

struct KeyCase {
    const char *name;
    int key, row, col;
    KeyMove expected;
};

// Moves run between rows 3 and 5 and skip row 4. Enter walks row 3 up to column 5, jumps to 5,2,
// walks on to the confirmation at 5,6 and from there to the print button. Column 6 is special for
// the arrows as well: Down at 5,6 goes to the button, and Up at 3,6 steps left to 3,5.
const KeyCase kKeys[] = {
    {"enter_on_confirmation_prints", Qt::Key_Return, 5, 6, {KeyMove::PrintButton}},
    {"enter_moves_right", Qt::Key_Return, 3, 2, {KeyMove::Cell, 3, 3}},
    {"keypad_enter_moves_right", Qt::Key_Enter, 5, 4, {KeyMove::Cell, 5, 5}},
    {"enter_at_column_5_row_3_goes_to_discount", Qt::Key_Return, 3, 5, {KeyMove::Cell, 5, 2}},
    {"enter_at_column_5_row_5_goes_to_confirmation", Qt::Key_Return, 5, 5, {KeyMove::Cell, 5, 6}},
    {"enter_at_column_6_row_3_does_nothing", Qt::Key_Return, 3, 6, {}},
    {"down_from_row_3", Qt::Key_Down, 3, 4, {KeyMove::Cell, 5, 4}},
    {"down_at_column_6_elsewhere_prints", Qt::Key_Down, 5, 6, {KeyMove::PrintButton}},
    {"down_elsewhere_does_nothing", Qt::Key_Down, 5, 3, {}},
    {"up_from_row_5", Qt::Key_Up, 5, 3, {KeyMove::Cell, 3, 3}},
    {"up_at_column_6_elsewhere", Qt::Key_Up, 3, 6, {KeyMove::Cell, 3, 5}},
    {"up_elsewhere_does_nothing", Qt::Key_Up, 3, 2, {}},
    {"other_keys_do_nothing", Qt::Key_Left, 5, 6, {}},
};

class CollectionKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CollectionKeys, Move)
{
    const KeyCase &c = GetParam();
    const KeyMove m = collectionKey(c.key, c.row, c.col);
    // Row and column are compared for every kind of move, so a move to the button or no move at
    // all must leave both at their defaults.
    EXPECT_EQ(m.kind, c.expected.kind);
    EXPECT_EQ(m.row, c.expected.row);
    EXPECT_EQ(m.col, c.expected.col);
}

INSTANTIATE_TEST_SUITE_P(Desk, CollectionKeys, ::testing::ValuesIn(kKeys), orvtest::caseName);

// The two functions undo each other for whole amounts, and an empty cell reads as 0. The tests of
// the desk's opening build expected cell texts with amountCell, so a change of its format shows
// there too.
TEST(DeskAmountCells, ShownWithSeparatorsAndReadBack)
{
    EXPECT_EQ(amountCell(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(amountCell(0), QStringLiteral("0"));
    EXPECT_EQ(cellAmount(QStringLiteral("1,234,567")), 1234567);
    EXPECT_EQ(cellAmount(QString()), 0);
}

} // namespace
