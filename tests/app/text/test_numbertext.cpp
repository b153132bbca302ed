#include "support/cases.h"

#include "app/text/numbertext.h"

#include <gtest/gtest.h>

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
};

class ShortestFloatText : public ::testing::TestWithParam<FloatTextCase> {};
TEST_P(ShortestFloatText, ReadsBackAsTheSameFloat)
{
    const FloatTextCase &c = GetParam();
    const QString text = shortestText(c.value);
    EXPECT_EQ(text.toStdString(), c.text);
    EXPECT_EQ(text.toFloat(), c.value);
}
INSTANTIATE_TEST_SUITE_P(Text, ShortestFloatText, ::testing::ValuesIn(kFloatTexts), orvtest::caseName);
