/*
 * Checks how stored and typed values become the fixed-width fields of a claim record. Decimal
 * values first become text; scaling and rounding then work on the digits of that text, so no
 * binary product can shift a result. FixedRecord appends fields whose widths are counted in CP949
 * bytes, and writeRecord sends the finished bytes to a device with a line end.
 */
#include "app/text/cp949.h"
#include "claimfiles/format/fixedfield.h"
#include "support/cases.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orv::claimfiles::format;
using orvtest::u;

namespace {

// Decimal texts of stored values and the scalings the files apply to them.
struct DecimalCase {
    const char *name;
    float value;
    const char *text;
    const char *times100;
    const char *roundedTimes100;
};

const DecimalCase kDecimals[] = {
    {"whole", 1500.0f, "1500", "150000", "150000"},
    {"unit_price_with_cents", 1234.56f, "1234.56", "123456", "123456"},
    {"dose_half_rounds_up", 1.125f, "1.125", "112.5", "113"},
    {"single_float_text_not_binary", 1.005f, "1.005", "100.5", "101"},
    {"third_decimal_below_half", 0.334f, "0.334", "33.4", "33"},
    {"carry_through_nines", 0.995f, "0.995", "99.5", "100"},
    {"negative_half_away_from_zero", -1.235f, "-1.235", "-123.5", "-124"},
    {"zero", 0.0f, "0", "0", "0"},
    {"negative_zero", -0.0f, "0", "0", "0"},
    {"index_seven_decimals", 0.9986842f, "0.9986842", "99.86842", "100"},
};

class Decimals : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(Decimals, TextScaleAndRoundWorkOnTheDecimalDigits)
{
    const DecimalCase &c = GetParam();
    const QString text = decimalText(c.value);
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(scaledText(text, 2), QLatin1String(c.times100));
    // Rounding comes first because scaledText only moves the point and keeps what is left behind
    // it, as in 112.5.
    EXPECT_EQ(scaledText(roundedText(text, 2), 2), QLatin1String(c.roundedTimes100));
}

INSTANTIATE_TEST_SUITE_P(Fields, Decimals, ::testing::ValuesIn(kDecimals), orvtest::caseName);

// The parameterized cases run as Fields/Decimals, so plain tests can use the suite name Decimals
// without its fixture.
TEST(Decimals, ScalingByTenMillionAndWholeDoublesKeepEveryDigit)
{
    // A binary product gives 8999999 for 0.9 x 10^7 and 123455 for 1234.56 x 100.
    EXPECT_EQ(scaledText(decimalText(0.9f), 7), QLatin1String("9000000"));
    EXPECT_EQ(scaledText(decimalText(0.9986842f), 7), QLatin1String("9986842"));
    EXPECT_EQ(scaledText(QStringLiteral("1.5"), 0), QLatin1String("1.5"));
    EXPECT_EQ(decimalText(123456789012.0), QLatin1String("123456789012"));
    EXPECT_EQ(decimalText(-1230.0), QLatin1String("-1230"));
    // Text that is no decimal counts as zero and is not reported as an error.
    EXPECT_EQ(scaledText(QStringLiteral("abc"), 2), QLatin1String("0"));
    // 9.999 rounds to 10.00, and the zeros behind the point are dropped.
    EXPECT_EQ(roundedText(QStringLiteral("9.999"), 2), QLatin1String("10"));
}

// Texts as a clerk types them into the claim figures: blanks around, a
// sign on zero, leading and trailing zeros, no whole part, and texts that
// are no decimal at all.
TEST(Decimals, TypedTextsScaleAndRoundLikeStoredOnes)
{
    struct Case {
        const char *text;
        int places;
        const char *scaled;
        const char *rounded;
    };
    // Scaling -0.004 by two places keeps the sign in -0.4, but rounding it to two places gives 0
    // without a sign. An exponent or a leading plus makes the text no decimal, so "1e5" and "+1"
    // both give 0.
    const Case cases[] = {
        {" 12.5 ", 2, "1250", "12.5"},  {"-0.00", 2, "0", "0"},      {"-0.004", 2, "-0.4", "0"},
        {"1.2.3", 2, "0", "0"},          {"", 2, "0", "0"},            {"-", 2, "0", "0"},
        {".5", 2, "50", "0.5"},          {"007.50", 0, "7.5", "8"},    {"1.5", 0, "1.5", "2"},
        {" 2.675", 2, "267.5", "2.68"}, {"99.995", 2, "9999.5", "100"}, {"-12", 3, "-12000", "-12"},
        {"1e5", 2, "0", "0"},            {"+1", 2, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scaledText(QString::fromLatin1(c.text), c.places), QLatin1String(c.scaled));
        EXPECT_EQ(roundedText(QString::fromLatin1(c.text), c.places), QLatin1String(c.rounded));
    }
}

// Fields as the records hold them: the bytes of one field of `width`.
struct FieldCase {
    const char *name;
    char type; // 'N', 'S' or 'X'
    const char *value;
    int width;
    QByteArray expected;
};

// N and S fields are right-aligned and lose digits on the left when too long, so 1234567 in four
// bytes becomes 4567. X fields are left-aligned and lose their end. The zero fill goes in front of
// the sign: -1230 in ten bytes is 00000-1230.
const FieldCase kFields[] = {
    {"n_zero_filled", 'N', "1234", 6, "001234"},
    {"n_keeps_the_rightmost_digits", 'N', "1234567", 4, "4567"},
    {"n_sign_inside_the_fill", 'N', "-1230", 10, "00000-1230"},
    {"n_empty_is_all_zeros", 'N', "", 4, "0000"},
    {"s_blank_filled", 'S', "113", 7, "    113"},
    {"s_keeps_the_rightmost_digits", 'S', "12345", 3, "345"},
    {"x_blank_filled_right", 'X', "AB", 5, "AB   "},
    {"x_cut_at_the_width", 'X', "ABCDEFGHIJ", 8, "ABCDEFGH"},
    // 가 is B0 A1, 나 B3 AA in the code page.
    {"x_korean_counts_two_bytes", 'X', "가나", 5, QByteArray("\xB0\xA1\xB3\xAA ", 5)},
    {"x_cut_inside_a_korean_character_leaves_a_blank", 'X', "가나다", 5, QByteArray("\xB0\xA1\xB3\xAA ", 5)},
    {"x_cut_after_ascii_inside_korean", 'X', "A가", 2, QByteArray("A ", 2)},
    {"x_exact_fit", 'X', "가나", 4, QByteArray("\xB0\xA1\xB3\xAA", 4)},
};

class Fields : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(Fields, HoldTheirWidthInBytes)
{
    const FieldCase &c = GetParam();
    FixedRecord r;
    const QString value = u(c.value);
    if (c.type == 'N')
        r.n(value, c.width);
    else if (c.type == 'S')
        r.s(value, c.width);
    else
        r.x(value, c.width);
    EXPECT_EQ(r.bytes(), c.expected);
    EXPECT_EQ(r.bytes().size(), c.width);
    // U+FFFD would show half a Korean character left at the cut. Three of them take six bytes, so
    // in a field of five the third is dropped whole and a blank fills its place.
    EXPECT_TRUE(orv::app::Cp949::decode(r.bytes()).indexOf(QChar(0xFFFD)) < 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, Fields, ::testing::ValuesIn(kFields), orvtest::caseName);

TEST(Records, FieldsFollowEachOtherAndEachLineEndsWithCrLf)
{
    FixedRecord r;
    // The calls chain on one record, and n and s take integers as well as text. The widths 3, 4, 2
    // and 2 make 11 bytes.
    r.n(7, 3).s(12, 4).x(QStringLiteral("Z"), 2).blanks(2);
    EXPECT_EQ(r.bytes(), QByteArray("007  12Z   "));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeRecord(out, r.bytes()));
    ASSERT_TRUE(writeRecord(out, "AB"));
    EXPECT_EQ(out.data(), QByteArray("007  12Z   \r\nAB\r\n"));

    // The buffer was never opened, so its write fails.
    QBuffer closed;
    EXPECT_FALSE(writeRecord(closed, "AB")) << "a device that takes nothing is a failed write";
}

} // namespace
