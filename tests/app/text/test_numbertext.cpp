#include "support/cases.h"

#include "app/text/numbertext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>

using namespace orv::app;

struct FloatTextCase { const char *name; float value; const char *text; };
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
    EXPECT_EQ(decimalFloat(text), c.value);
    EXPECT_EQ(decimalFloat(plainText(c.value)), c.value) << plainText(c.value).toStdString();
    EXPECT_FALSE(plainText(c.value).contains(u'e')) << plainText(c.value).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Text, ShortestFloatText, ::testing::ValuesIn(kFloatTexts), orvtest::caseName);

TEST(PlainFloatText, NeverInExponentForm)
{
    EXPECT_EQ(plainText(1e15f), QStringLiteral("1000000000000000"));
    EXPECT_EQ(plainText(FLT_MAX), QStringLiteral("340282350000000000000000000000000000000"));
    EXPECT_EQ(plainText(-0.0f), QStringLiteral("0"));
    EXPECT_EQ(plainText(0.33f), QStringLiteral("0.33"));
}

// What a person may type for a number; nullopt for what is none.
struct TypedNumberCase {
    const char *name;
    const char *text;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
};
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
class TypedNumber : public ::testing::TestWithParam<TypedNumberCase> {};
TEST_P(TypedNumber, OnlyFiniteDecimals)
{
    const TypedNumberCase &c = GetParam();
    EXPECT_EQ(decimalNumber(QString::fromLatin1(c.text)), c.asDouble);
    EXPECT_EQ(decimalFloat(QString::fromLatin1(c.text)), c.asFloat);
}
INSTANTIATE_TEST_SUITE_P(Text, TypedNumber, ::testing::ValuesIn(kTypedNumbers), orvtest::caseName);
