/*
 * Checks the small calculations behind order codes and fees: splitting operators off a code,
 * rounding, turning points into won, deciding on an outside prescription and finding the fee group
 * of a department. Each rule has a table of cases that a value-parameterised test runs row by row.
 * The functions work from their arguments, except that the points conversion reads its unit value
 * from the shared Zx_Dim() table when the caller gives none.
 */
#include "support/cases.h"

#include "app/rules/subfunction_codes.h"
#include "app/rules/zxdim.h"

#include <gtest/gtest.h>

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;
} // namespace

// left1 and left2 are the answers of LeftMediCode for one and two characters, while splitLeft is
// what Split_MediCode finally takes off. Keeping them apart shows that the split prefers a valid
// pair over a single character.
struct OpCase {
    const char *name;
    const char *code;
    const char *left1;
    const char *left2;
    const char *right;
    const char *splitLeft;
    const char *master;
};
// Leading operators come back in upper case, so "-l" gives "-L". In "+-A100" the two characters
// form no known pair, so just "+" is taken and "-A100" remains as the code. A tilde counts at the
// end but not at the front. The trailing operator is removed first: for a lone "+" it uses up the
// whole text, so the split reports a right operator and no left one, although LeftMediCode itself
// still sees "+".
const OpCase kOps[] = {
    {"trailing_plus", "A100+", "", "", "+", "", "A100"},
    {"plain_code", "A100", "", "", "", "", "A100"},
    {"minus_l_lower_case", "-lB100", "-", "-L", "", "-L", "B100"},
    {"minus_p", "-pB100", "-", "-P", "", "-P", "B100"},
    {"minus_x", "-XB100", "-", "-X", "", "-X", "B100"},
    {"leading_tilde_is_no_operator", "~A100", "", "", "", "", "~A100"},
    {"trailing_tilde", "A100~", "", "", "~", "", "A100"},
    {"plus_plus_and_trailing_slash", "++A100/", "+", "++", "/", "++", "A100"},
    {"star_star_and_trailing_star", "**A100*", "*", "**", "*", "**", "A100"},
    {"slash_slash", "//A100", "/", "//", "", "//", "A100"},
    {"minus_minus_and_trailing_minus", "--A100-", "-", "--", "-", "--", "A100"},
    {"single_star", "*A100", "*", "", "", "*", "A100"},
    {"single_slash", "/A100", "/", "", "", "/", "A100"},
    {"plus_minus_takes_one", "+-A100", "+", "", "", "+", "-A100"},
    {"trailing_removed_before_leading", "-A-", "-", "", "-", "-", "A"},
    {"operator_only", "+", "+", "", "+", "", ""},
    {"empty", "", "", "", "", "", ""},
};

class OrderCode : public ::testing::TestWithParam<OpCase> {};
TEST_P(OrderCode, OperatorsAndSplit)
{
    const auto &c = GetParam();
    EXPECT_EQ(LeftMediCode(u(c.code), 1), u(c.left1));
    EXPECT_EQ(LeftMediCode(u(c.code), 2), u(c.left2));
    EXPECT_EQ(RightMediCode(u(c.code)), u(c.right));
    // The yes/no form must agree with the text form, so it is derived from the same column instead
    // of having one of its own.
    EXPECT_EQ(RightCode_Bi_B(u(c.code)), !u(c.right).isEmpty());
    const MediCodeParts parts = Split_MediCode(u(c.code));
    EXPECT_EQ(parts.left, u(c.splitLeft));
    EXPECT_EQ(parts.code, u(c.master));
    EXPECT_EQ(parts.right, u(c.right));
}
INSTANTIATE_TEST_SUITE_P(Codes, OrderCode, ::testing::ValuesIn(kOps), orvtest::caseName);

TEST(OrderCodeLength, OperatorIsTheFirstDataLenCharacters)
{
    // The whole prefix of the asked length has to be an operator. "-L" is one, but with length 3
    // the prefix is "-LB" and the answer is empty.
    EXPECT_EQ(LeftMediCode(u("-lB100"), 3), QString()) << "\"-LB\" is no operator";
    EXPECT_EQ(LeftMediCode(u("++A100"), 0), QString());
    EXPECT_EQ(LeftMediCode(u("++"), 3), u("++")) << "a code shorter than DataLen";
}

struct RoundCase { const char *name; double value; int digits; double expected; };
// Halves are rounded away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. Values such
// as 0.995 and -1.235 have no exact binary form, yet must round as their decimal text reads, to
// 1.0 and -1.24. A plain floor of value plus one half would break the negative halves.
const RoundCase kRounds[] = {
    {"half_to_whole", 2.5, 0, 3},
    {"one_decimal_up", 1.25, 1, 1.3},
    {"one_decimal_down", 1.24, 1, 1.2},
    {"two_decimals_up", 1.125, 2, 1.13},
    {"three_decimals", 0.4375, 3, 0.438},
    {"carry_into_whole", 0.995, 2, 1.0},
    {"zero", 0, 2, 0},
    {"whole_value", 7, 2, 7},
    {"negative_half_away_from_zero", -1.235, 2, -1.24},
    {"negative_below_half", -1.234, 2, -1.23},
    {"negative_half_to_whole", -2.5, 0, -3},
    {"negative_above_half_to_whole", -1234.7, 0, -1235},
    {"negative_below_half_to_whole", -1234.3, 0, -1234},
};

class RoundHalfUp : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundHalfUp, AtTheStatedDigit)
{
    const auto &c = GetParam();
    // Results such as 1.3 cannot be held exactly in a double, so the comparison allows the few
    // units in the last place that EXPECT_DOUBLE_EQ permits.
    EXPECT_DOUBLE_EQ(M_DefModule::Round_Half_Up(c.value, c.digits), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Codes, RoundHalfUp, ::testing::ValuesIn(kRounds), orvtest::caseName);

struct WholeCase { const char *name; float value; int expected; };
const WholeCase kWholes[] = {
    {"half_up", 2.5f, 3},
    {"below_half", 2.49f, 2},
    {"whole", 12.0f, 12},
    {"half_of_zero", 0.5f, 1},
    {"float_text_809_8", 809.8f, 810},
    {"first_decimal_decides", 2.45f, 2},
    {"seven_digit_text_has_no_point", 1234567.5f, 1234568},
    {"tiny_value", 0.00001f, 0},
};

class WholeWon : public ::testing::TestWithParam<WholeCase> {};
TEST_P(WholeWon, HalfUpAtFirstDecimal) { EXPECT_EQ(SaSa_O_Ip(GetParam().value), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Codes, WholeWon, ::testing::ValuesIn(kWholes), orvtest::caseName);

struct Sosu2Case { const char *name; float value; float expected; };
// Rounding happens twice, at the third decimal and then at the second. 1.0049 becomes 1.005 and
// then 1.01, whereas rounding once would give 1.00. Replacing the two steps by one would therefore
// change amounts.
const Sosu2Case kSosu2[] = {
    {"third_decimal_5", 1.125f, 1.13f},
    {"two_steps_0_4375", 0.4375f, 0.44f},
    {"carry_to_one", 0.999f, 1.0f},
    {"whole", 7.0f, 7.0f},
    {"below_half", 1.004f, 1.0f},
    {"half_up_at_each_step", 1.0049f, 1.01f},
    {"float_2_675", 2.675f, 2.68f},
};

class TwoDecimals : public ::testing::TestWithParam<Sosu2Case> {};
TEST_P(TwoDecimals, HalfUpAtThirdThenSecond)
{
    EXPECT_FLOAT_EQ(SaSa_O_Ip_Sosu2(GetParam().value, 1), GetParam().expected);
    EXPECT_FLOAT_EQ(SaSa_O_Ip_Sosu2(GetParam().value, 0), GetParam().expected) << "fee kind has no effect";
}
INSTANTIATE_TEST_SUITE_P(Codes, TwoDecimals, ::testing::ValuesIn(kSosu2), orvtest::caseName);

struct WonCase { const char *name; float points; short kind; float expected; };
// With 65.6 per point, 123.45 points are 8098.32, cut to 8098 and rounded to the nearest ten,
// 8100. Half a point is 32.8, cut to 32 and rounded down to 30. Kinds 0 and 3 are not converted,
// so the points come back as they were given.
const WonCase kWons[] = {
    {"kind1_cut_then_ten_won", 123.45f, 1, 8100.0f},
    {"kind2_same_rule", 123.45f, 2, 8100.0f},
    {"ten_points", 10.0f, 1, 660.0f},
    {"below_five_won_down", 0.5f, 1, 30.0f},
    {"kind0_unchanged", 123.45f, 0, 123.45f},
    {"kind3_unchanged", 123.45f, 3, 123.45f},
};

class PointsToWon : public ::testing::TestWithParam<WonCase> {};
TEST_P(PointsToWon, AtUnitValue65_6)
{
    const auto &c = GetParam();
    EXPECT_FLOAT_EQ(JumSu_To_DanGa(c.points, c.kind, 65.6f), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Codes, PointsToWon, ::testing::ValuesIn(kWons), orvtest::caseName);

TEST(PointsToWonUnitValue, FeeTableInMemoryUnlessGiven)
{
    // Writes the unit value into the table shared by the program, because the call without a third
    // argument takes it from this row.
    Zx_Dim()[kZxUnitValueRow].PriceJe_S = 65.6f;
    EXPECT_FLOAT_EQ(JumSu_To_DanGa(100.0f, 1), JumSu_To_DanGa(100.0f, 1, 65.6f));
    // 100 points at 70 make 7000 although the table still holds 65.6, so the argument goes before
    // the table.
    EXPECT_FLOAT_EQ(JumSu_To_DanGa(100.0f, 1, 70.0f), 7000.0f) << "a given unit value wins";
}

struct OutsideCase { const char *name; short bohum; short ilban; short newon; short visit; bool outside; };
// A row is true when the item is a medicine by either category, there is no in-house reason and
// the visit class is not an inpatient one. Inpatient classes do not form one range: 11 and 13 are
// inpatient while 12 between them is outpatient. A test such as "11 or above" would get 12 and 20
// wrong.
const OutsideCase kOutside[] = {
    {"oral_outpatient", 12, 0, 0, 1, true},
    {"external_without_act", 15, 0, 0, 1, true},
    {"general_category_oral", 0, 3, 0, 1, true},
    {"general_category_external", 0, 4, 0, 1, true},
    {"in_house_reason", 12, 0, 1, 1, false},
    {"injection_class", 16, 0, 0, 1, false},
    {"class_11_not_medicine", 11, 5, 0, 1, false},
    {"inpatient_6", 12, 0, 0, 6, false},
    {"inpatient_11", 12, 0, 0, 11, false},
    {"outpatient_12", 12, 0, 0, 12, true},
    {"inpatient_13", 12, 0, 0, 13, false},
    {"inpatient_19", 12, 0, 0, 19, false},
    {"prescription_class_20", 12, 0, 0, 20, true},
};

class OutsidePrescription : public ::testing::TestWithParam<OutsideCase> {};
TEST_P(OutsidePrescription, Decides)
{
    const auto &c = GetParam();
    // All four arguments are short, so the compiler accepts them in any order. They must stay in
    // the order category, general category, in-house reason, visit class.
    EXPECT_EQ(MediBun_To_NeWeJuSa_B(c.bohum, c.ilban, c.newon, c.visit), c.outside);
}
INSTANTIATE_TEST_SUITE_P(Codes, OutsidePrescription, ::testing::ValuesIn(kOutside), orvtest::caseName);

struct GroupCase { const char *name; short kwa; short group; };
// Group 3 is also the answer for codes without a group of their own, such as 0, 16, 22 and 50.
// Members of groups 1 and 2 are scattered over the codes, for example 20 in group 1 and 21 in
// group 2, so neither group is a range.
const GroupCase kGroups[] = {
    {"internal_medicine", 1, 1},   {"neurology", 2, 1},      {"psychiatry", 3, 3},
    {"general_surgery", 4, 2},     {"obstetrics", 10, 2},    {"paediatrics", 11, 1},
    {"ophthalmology", 12, 2},      {"urology", 15, 2},       {"code_16", 16, 3},
    {"tuberculosis", 20, 1},       {"rehabilitation", 21, 2}, {"code_22", 22, 3},
    {"family_medicine", 23, 1},    {"none", 0, 3},           {"dental", 50, 3},
};

class FeeGroup : public ::testing::TestWithParam<GroupCase> {};
TEST_P(FeeGroup, OfDepartment) { EXPECT_EQ(Kwa_To_GaNaDa_I(GetParam().kwa), GetParam().group); }
INSTANTIATE_TEST_SUITE_P(Codes, FeeGroup, ::testing::ValuesIn(kGroups), orvtest::caseName);
