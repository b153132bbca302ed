/*
 * Covers the way from a float to text and from typed text to a number. shortestText and plainText
 * write a float so that decimalFloat reads the same value back, and decimalNumber and decimalFloat
 * give nullopt for text that is no finite decimal. readTypedNumber adds the limits and permissions
 * of a NumberField and returns a value, a blank flag or a refusal message. TypedNumbers collects
 * several such readings under one verdict, and readTestResult reads a result that may carry a unit
 * word.
 */
#include "support/cases.h"

#include "app/text/numbertext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

using namespace orv::app;

// The text is what shortestText must give; plainText is checked on these values by reading its
// output back and by the absence of an exponent.
struct FloatTextCase { const char *name; float value; const char *text; };
// Floats near 123456789 are 8 apart, so the nearest one is 123456792 and its whole digits are
// shown. An exponent appears for large values from 1e15, while small ones such as 1e-7 are written
// out with their zeros.
const FloatTextCase kFloatTexts[] = {
    {"two_decimals", 0.33f, "0.33"},
    {"one_tenth", 0.1f, "0.1"},
    {"whole", 1.0f, "1"},
    {"half", 12.5f, "12.5"},
    {"zero", 0.0f, "0"},
    {"negative_zero", -0.0f, "0"},
    {"negative", -0.1f, "-0.1"},
    {"seven_digits", 123456.78f, "123456.78"},
    {"largest_exact_whole", 16777216.0f, "16777216"},
    {"whole_as_the_float_holds_it", 123456789.0f, "123456792"},
    {"exponent_from_1e15", 1e15f, "1e+15"},
    {"small", 0.0001f, "0.0001"},
    {"very_small", 1e-7f, "0.0000001"},
    {"float_precision", 0.9986842f, "0.9986842"},
    {"largest", FLT_MAX, "3.4028235e+38"},
    {"largest_negative", -FLT_MAX, "-3.4028235e+38"},
    {"smallest_subnormal", FLT_TRUE_MIN, "0.000000000000000000000000000000000000000000001"},
};

class ShortestFloatText : public ::testing::TestWithParam<FloatTextCase> {};
TEST_P(ShortestFloatText, ReadsBackAsTheSameFloat)
{
    const FloatTextCase &c = GetParam();
    const QString text = shortestText(c.value);
    EXPECT_EQ(text.toStdString(), c.text);
    // An empty optional never equals a float, so text that fails to parse fails here as well.
    // Negative zero is written as "0" and still passes, because 0.0 and -0.0 compare equal.
    EXPECT_EQ(decimalFloat(text), c.value);
    EXPECT_EQ(decimalFloat(plainText(c.value)), c.value) << plainText(c.value).toStdString();
    EXPECT_FALSE(plainText(c.value).contains(u'e')) << plainText(c.value).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Text, ShortestFloatText, ::testing::ValuesIn(kFloatTexts), orvtest::caseName);

TEST(PlainFloatText, NeverInExponentForm)
{
    EXPECT_EQ(plainText(1e15f), QStringLiteral("1000000000000000"));
    // The digits of the shortest form, 34028235, are padded with zeros to the 39 places of the
    // number; the exact binary value would have other digits there.
    EXPECT_EQ(plainText(FLT_MAX), QStringLiteral("340282350000000000000000000000000000000"));
    EXPECT_EQ(plainText(-0.0f), QStringLiteral("0"));
    EXPECT_EQ(plainText(0.33f), QStringLiteral("0.33"));
}

// Decimal text as the program and the settings write it; nullopt for what
// is none.
struct TypedNumberCase {
    const char *name;
    const char *text;
    // Double and float have expectations of their own because their ranges differ: 3.5e38 is a
    // fine double but lies beyond FLT_MAX, about 3.4028235e38, and 1e400 exceeds both.
    std::optional<double> asDouble;
    std::optional<float> asFloat;
};
// Blanks around the number, a leading sign, a missing digit on one side of the point and an
// exponent are accepted. A thousands separator is refused at this level; readTypedNumber is what
// accepts it.
const TypedNumberCase kTypedNumbers[] = {
    {"decimal", "12.5", 12.5, 12.5f},
    {"blanks_around", " 12.5 ", 12.5, 12.5f},
    {"signs", "+3", 3, 3.0f},
    {"negative_fraction_without_digits_before", "-.5", -0.5, -0.5f},
    {"point_at_the_end", "5.", 5, 5.0f},
    {"exponent", "1e+15", 1e15, 1e15f},
    {"float_largest_as_shown", "3.4028235e+38", 3.4028235e+38, FLT_MAX},
    {"beyond_float", "3.5e38", 3.5e38, std::nullopt},
    {"beyond_double", "1e400", std::nullopt, std::nullopt},
    {"nan", "nan", std::nullopt, std::nullopt},
    {"nan_upper_case", "NaN", std::nullopt, std::nullopt},
    {"inf", "inf", std::nullopt, std::nullopt},
    {"minus_inf", "-inf", std::nullopt, std::nullopt},
    {"infinity", "infinity", std::nullopt, std::nullopt},
    {"hexadecimal", "0x10", std::nullopt, std::nullopt},
    {"thousands_separator", "1,000", std::nullopt, std::nullopt},
    {"blank", "  ", std::nullopt, std::nullopt},
    {"word", "abc", std::nullopt, std::nullopt},
    {"two_points", "1.2.3", std::nullopt, std::nullopt},
    {"sign_alone", "-", std::nullopt, std::nullopt},
};
class DecimalText : public ::testing::TestWithParam<TypedNumberCase> {};
TEST_P(DecimalText, OnlyFiniteDecimals)
{
    const TypedNumberCase &c = GetParam();
    // Two optionals are equal when both are empty or both hold equal values, so one comparison
    // covers accepted and refused text.
    EXPECT_EQ(decimalNumber(QString::fromLatin1(c.text)), c.asDouble);
    EXPECT_EQ(decimalFloat(QString::fromLatin1(c.text)), c.asFloat);
}
INSTANTIATE_TEST_SUITE_P(Text, DecimalText, ::testing::ValuesIn(kTypedNumbers), orvtest::caseName);

// The one rule of typed numbers, in four kinds of field: a whole amount, a
// whole number that may be negative, a number with decimals, and a box that
// reads a unit word after its number.
enum class FieldKind { Amount, Signed, Decimal, Unit };

// The table below can name a field by its kind, and the NumberField with its label and limits is
// built afresh for each case.
NumberField fieldOf(FieldKind k)
{
    switch (k) {
    case FieldKind::Amount:
        return amountField(QStringLiteral("수납금액"));
    case FieldKind::Signed:
        // With limits of -100 and 1000 this field takes signs: "-5", "+5" and "-0" are read, and
        // "-101" falls just below the range.
        return {QStringLiteral("할인"), -100, 1000, false, false};
    case FieldKind::Decimal:
        return decimalField(QStringLiteral("1일투약"), 9999.99);
    case FieldKind::Unit:
        // Both permissions are on here, so "12.5 mg/dL" gives 12.5: decimals are kept and the unit
        // word is dropped.
        return {QStringLiteral("재료가"), 0, kLargestAmount, true, true};
    }
    // Reached only by a value outside the enumerators; it gives such a call a defined result.
    return {};
}

struct TypedRuleCase {
    const char *name;
    const char *text; // UTF-8
    FieldKind field;
    std::optional<double> value; // nullopt: refused
    // A blank field is accepted, not refused: it reads as 0 with this flag set, which lets a
    // caller tell it from a typed 0.
    bool blank = false;
};
// Separators must split off groups of three, so "1,234,567" is read and "12,34" is not. Full-width
// digits, commas and points count like their ASCII forms. An exponent is refused even where a unit
// word may follow, and a unit containing digits refuses the whole text, so "12 x10^3/uL" never
// passes as 12. The ideographic blank stands in a literal of its own because the digits 12 would
// otherwise be read as part of its last hex escape.
const TypedRuleCase kTypedRule[] = {
    {"thousands_separator", "1,234", FieldKind::Amount, 1234},
    {"thousands_separators_twice", "1,234,567", FieldKind::Amount, 1234567},
    {"separator_out_of_place", "12,34", FieldKind::Amount, std::nullopt},
    {"separator_group_of_four", "1,2345", FieldKind::Amount, std::nullopt},
    {"full_width_digits", "１２", FieldKind::Amount, 12},
    {"full_width_separator_and_point", "１，２３４．５", FieldKind::Decimal, 1234.5},
    {"full_width_point", "１２．５", FieldKind::Decimal, 12.5},
    {"blanks_around", " 12 ", FieldKind::Amount, 12},
    {"ideographic_blank_around", "\xE3\x80\x80" "12", FieldKind::Amount, 12},
    {"blank_inside", "1 234", FieldKind::Amount, std::nullopt},
    {"decimal", "12.5", FieldKind::Decimal, 12.5},
    {"decimal_in_a_whole_field", "12.5", FieldKind::Amount, std::nullopt},
    {"point_zero_in_a_whole_field", "12.0", FieldKind::Amount, std::nullopt},
    {"fraction_without_whole_digits", ".5", FieldKind::Decimal, 0.5},
    {"minus_zero_where_negatives_make_sense", "-0", FieldKind::Signed, 0},
    {"minus_zero_where_they_do_not", "-0", FieldKind::Amount, std::nullopt},
    {"blank", "", FieldKind::Amount, 0, true},
    {"only_blanks", "   ", FieldKind::Decimal, 0, true},
    {"exponent", "1e5", FieldKind::Decimal, std::nullopt},
    {"exponent_beyond_double", "1e999", FieldKind::Amount, std::nullopt},
    {"hexadecimal", "0x10", FieldKind::Amount, std::nullopt},
    {"nan", "nan", FieldKind::Decimal, std::nullopt},
    {"inf", "inf", FieldKind::Decimal, std::nullopt},
    {"minus_inf", "-inf", FieldKind::Signed, std::nullopt},
    {"negative_where_none_makes_sense", "-5", FieldKind::Amount, std::nullopt},
    {"negative_where_it_does", "-5", FieldKind::Signed, -5},
    {"plus_where_a_sign_makes_sense", "+5", FieldKind::Signed, 5},
    {"below_the_smallest", "-101", FieldKind::Signed, std::nullopt},
    {"the_largest", "999,999,999", FieldKind::Amount, 999999999},
    {"beyond_the_largest", "1000000000", FieldKind::Amount, std::nullopt},
    {"digits_beyond_double", "1000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000",
     FieldKind::Amount, std::nullopt},
    {"unit_word_where_none_is_read", "12정", FieldKind::Amount, std::nullopt},
    {"unit_word_where_the_box_reads_it", "12정", FieldKind::Unit, 12},
    {"unit_word_after_a_blank", "60 원", FieldKind::Unit, 60},
    {"separator_then_unit_word", "1,234원", FieldKind::Unit, 1234},
    {"unit_word_after_an_exponent", "1e5정", FieldKind::Unit, std::nullopt},
    {"latin_unit_word", "3T", FieldKind::Unit, 3},
    {"unit_with_a_slash_and_percent", "12.5 mg/dL", FieldKind::Unit, 12.5},
    {"unit_with_a_digit_is_no_unit", "12 x10^3/uL", FieldKind::Unit, std::nullopt},
    {"exponent_is_no_unit_word", "1e20", FieldKind::Unit, std::nullopt},
    {"unit_word_alone", "원", FieldKind::Unit, std::nullopt},
    {"word", "abc", FieldKind::Amount, std::nullopt},
    {"fraction_typed_with_a_slash", "1/2", FieldKind::Decimal, std::nullopt},
};
class TypedNumberRule : public ::testing::TestWithParam<TypedRuleCase> {};
TEST_P(TypedNumberRule, ReadsOrRefuses)
{
    const TypedRuleCase &c = GetParam();
    const TypedNumber n = readTypedNumber(QString::fromUtf8(c.text), fieldOf(c.field));
    EXPECT_EQ(n.ok(), c.value.has_value()) << n.refusal.toStdString();
    // A refused text must leave the value at 0, so the expectation falls back to 0 when the case
    // has no value.
    EXPECT_EQ(n.value, c.value.value_or(0));
    // The comparison above can't tell -0 from 0, so the sign bit is looked at as well; "-0" in the
    // signed field is the case that needs it.
    EXPECT_FALSE(n.value == 0 && std::signbit(n.value)) << "never -0";
    EXPECT_EQ(n.blank, c.blank);
}
INSTANTIATE_TEST_SUITE_P(Text, TypedNumberRule, ::testing::ValuesIn(kTypedRule), orvtest::caseName);

TEST(TypedNumberRule, RefusalNamesTheFieldAndWhatItHolds)
{
    // The message is built from the label, the limits with their separators, the kind of number
    // wanted and, on a second line, the text as typed. A whole-number field asks for 정수, one with
    // decimals for 숫자.
    const TypedNumber amount = readTypedNumber(QStringLiteral("1e999"), amountField(QStringLiteral("재료가")));
    EXPECT_EQ(amount.refusal, QStringLiteral("재료가에는 0부터 999,999,999까지의 정수를 입력하세요.\n입력한 값: 1e999"));
    // The refusal turns into a verdict that carries the title and style of the message box, while
    // an accepted number gives a verdict whose ok is true.
    const orv::app::Verdict v = amount.verdict();
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.title, QStringLiteral("입력 확인"));
    EXPECT_EQ(v.style, orv::app::Msg::Exclamation);
    EXPECT_EQ(readTypedNumber(QStringLiteral("nan"), decimalField(QStringLiteral("투여일수"), 999.5)).refusal,
              QStringLiteral("투여일수에는 0부터 999.5까지의 숫자를 입력하세요.\n입력한 값: nan"));
    EXPECT_TRUE(readTypedNumber(QStringLiteral("12"), amountField(QStringLiteral("x"))).verdict().ok);
}

TEST(TypedNumberRule, SeveralFieldsKeepTheFirstRefusal)
{
    // read hands back 0 for a refused field, which looks like a typed 0. A caller therefore has to
    // ask ok() or verdict() before it uses the numbers.
    TypedNumbers n;
    EXPECT_EQ(n.read(QStringLiteral("5"), amountField(QStringLiteral("가"))), 5);
    EXPECT_EQ(n.read(QStringLiteral("-5"), amountField(QStringLiteral("나"))), 0);
    EXPECT_EQ(n.read(QStringLiteral("x"), amountField(QStringLiteral("다"))), 0);
    EXPECT_FALSE(n.ok());
    // Both the second and the third field are refused; the message still names the second, so a
    // later refusal doesn't replace an earlier one.
    EXPECT_TRUE(n.verdict().text.startsWith(QStringLiteral("나에는"))) << n.verdict().text.toStdString();
}

// A test result reads as results are compared: a sign, decimals and a unit
// word; a word result is no number; a blank one is flagged for the caller.
TEST(TestResultNumbers, ReadFlaggedBlankOrNothing)
{
    // A blank result is present with value 0 and the flag set, whereas text that is no number
    // gives no value at all. "<0.5" belongs to the latter: the comparison sign isn't dropped to
    // leave 0.5.
    const struct {
        const char *text; // UTF-8
        std::optional<double> value;
        bool blank;
    } cases[] = {
        {"12.5 mg/dL", 12.5, false},
        {"-3", -3, false},
        {"\xE3\x80\x80 ", 0, true},
        {"양성", std::nullopt, false},
        {"<0.5", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TypedNumber> n = readTestResult(QString::fromUtf8(c.text));
        // This has to be an ASSERT: when only one of the two optionals holds a value, the lines
        // below would read an empty one.
        ASSERT_EQ(n.has_value(), c.value.has_value());
        if (!n)
            continue;
        EXPECT_EQ(n->value, *c.value);
        EXPECT_EQ(n->blank, c.blank);
    }
}
