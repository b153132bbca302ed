/*
 * Checks how times and dates typed into boxes are read, whether with separators, as bare digits,
 * in full-width characters or as the remains of an input mask. Each table row goes through
 * readTypedTime, readTypedDate or readTypedMonthDay and ends in one of three ways: a valid value,
 * an accepted blank, or a refusal whose message names the field and repeats the typed text. A
 * blank passes ok() without a value, so callers have to look at the blank flag before using the
 * result.
 */
#include "support/cases.h"

#include "app/text/typedtime.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

// A time typed into a box: what it reads as ("HH:mm:ss"), "blank", or
// nullptr when refused.
struct TypedTimeCase {
    const char *name;
    const char *typed;
    const char *read;
};

// Bare digits are split from the right: "905" is 9 hours and 05 minutes, and "90530" adds 30
// seconds. Missing seconds count as 00, but a single minute digit is refused, as "14:5" doesn't
// say whether 05 or 50 is meant. Colons in odd places, as in "14::4:5:", are refused too and not
// squeezed into 14:45.
const TypedTimeCase kTypedTimes[] = {
    {"with_colons", "14:45:00", "14:45:00"},
    {"digits_only", "144500", "14:45:00"},
    {"hours_and_minutes", "14:45", "14:45:00"},
    {"four_digits", "1445", "14:45:00"},
    {"one_digit_hour", "9:05", "09:05:00"},
    {"three_digits", "905", "09:05:00"},
    {"five_digits", "90530", "09:05:30"},
    {"mask_with_seconds_left_out", "14:45:__", "14:45:00"},
    {"mask_text_with_its_last_colon", "14:45:", "14:45:00"},
    {"blanks_around", "  14:45:00 ", "14:45:00"},
    {"full_width", "１４：４５", "14:45:00"},
    {"midnight", "00:00:00", "00:00:00"},
    {"last_second", "23:59:59", "23:59:59"},
    {"blank", "   ", "blank"},
    {"empty_mask", "__:__:__", "blank"},
    {"colons_of_an_any_character_mask", "14::4:5:", nullptr},
    {"hour_24", "24:00", nullptr},
    {"minute_60", "14:60", nullptr},
    {"second_60", "14:45:60", nullptr},
    {"minute_of_one_digit", "14:5", nullptr},
    {"seven_digits", "1445001", nullptr},
    {"two_digits", "14", nullptr},
    {"letters", "ab:cd:00", nullptr},
    {"sign", "-14:45", nullptr},
};

class TypedTimes : public ::testing::TestWithParam<TypedTimeCase>
{
};

TEST_P(TypedTimes, ReadOnlyATimeOfDay)
{
    const TypedTimeCase &c = GetParam();
    const TypedTime t = readTypedTime(u(c.typed), u("접수시간"));
    if (!c.read) {
        EXPECT_FALSE(t.ok());
        EXPECT_FALSE(t.time.isValid());
        // The typed text is quoted without its outer blanks but otherwise unchanged, so full-width
        // characters or mask signs would show as they were entered.
        EXPECT_EQ(t.refusal, u("접수시간에는 00:00부터 23:59:59까지의 시각을 14:45:00 또는 144500처럼 입력하세요.\n입력한 값: ")
                                 + u(c.typed).trimmed());
        EXPECT_EQ(t.verdict(), Verdict::refused(t.refusal, u("입력 확인"), Msg::Exclamation));
        return;
    }
    EXPECT_TRUE(t.ok()) << t.refusal.toStdString();
    if (QLatin1String(c.read) == QLatin1String("blank")) {
        EXPECT_TRUE(t.blank);
        // Accepted, yet without a time: an invalid QTime goes with the blank flag here and must
        // not be taken for midnight, which reads as a valid 00:00:00.
        EXPECT_FALSE(t.time.isValid());
        return;
    }
    EXPECT_FALSE(t.blank);
    EXPECT_EQ(t.time.toString(u("HH:mm:ss")), u(c.read));
    EXPECT_EQ(t.verdict(), Verdict::done());
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedTimes, ::testing::ValuesIn(kTypedTimes), orvtest::caseName);

// A date typed into a box: what it reads as ("yyyyMMdd"), "blank", or
// nullptr when refused; `yearly` for a day of the year.
struct TypedDateCase {
    const char *name;
    // Chooses the reader: true for month and day alone, false for a full date.
    bool yearly;
    const char *typed;
    const char *read;
};

// Month and day may have one digit when separators part them, but both separators must be the same
// and the year needs four digits. A day of the year is placed in 2000, a leap year, so "02-29"
// becomes 20000229 while "02-30" is still refused.
const TypedDateCase kTypedDates[] = {
    {"dashes", false, "2006-01-10", "20060110"},
    {"digits_only", false, "20060110", "20060110"},
    {"slashes", false, "2006/1/10", "20060110"},
    {"points_single_digits", false, "2006.1.5", "20060105"},
    {"dashes_single_digits", false, "2006-1-5", "20060105"},
    {"padded", false, " 2006-01-10 ", "20060110"},
    {"leap_day", false, "2004-02-29", "20040229"},
    {"full_width", false, "２００６－０１－１０", "20060110"},
    {"blank_mask", false, "____-__-__", "blank"},
    {"blank_dashes", false, "    -  -  ", "blank"},
    {"no_such_day", false, "2006-02-30", nullptr},
    {"month_13", false, "20061301", nullptr},
    {"mixed_separators", false, "2006-01/10", nullptr},
    {"short_year", false, "06-01-10", nullptr},
    {"seven_digits", false, "2006011", nullptr},
    {"day_of_year_dash", true, "12-25", "20001225"},
    {"day_of_year_digits", true, "1225", "20001225"},
    {"day_of_year_leap_day", true, "02-29", "20000229"},
    {"day_of_year_single_digits", true, "2-5", "20000205"},
    {"day_of_year_blank_mask", true, "__-__", "blank"},
    {"day_of_year_no_such_day", true, "02-30", nullptr},
    {"day_of_year_month_13", true, "1301", nullptr},
};

class TypedDates : public ::testing::TestWithParam<TypedDateCase>
{
};

TEST_P(TypedDates, ReadOnlyARealDay)
{
    const TypedDateCase &c = GetParam();
    const TypedDate d = c.yearly ? readTypedMonthDay(u(c.typed), u("고정 공휴일")) : readTypedDate(u(c.typed), u("거래일자"));
    if (!c.read) {
        EXPECT_FALSE(d.ok());
        EXPECT_FALSE(d.date.isValid());
        // Only the start and the end of the message are compared, so its wording in between, with
        // the examples it gives, can change without touching this test.
        EXPECT_TRUE(d.refusal.startsWith(c.yearly ? u("고정 공휴일에는 월일을 ") : u("거래일자에는 날짜를 ")))
            << d.refusal.toStdString();
        EXPECT_TRUE(d.refusal.endsWith(u("입력한 값: ") + u(c.typed).trimmed())) << d.refusal.toStdString();
        return;
    }
    EXPECT_TRUE(d.ok()) << d.refusal.toStdString();
    if (QLatin1String(c.read) == QLatin1String("blank")) {
        EXPECT_TRUE(d.blank);
        return;
    }
    // Formatting the date also proves it valid, since an invalid QDate gives an empty string.
    EXPECT_EQ(d.date.toString(u("yyyyMMdd")), u(c.read));
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedDates, ::testing::ValuesIn(kTypedDates), orvtest::caseName);

} // namespace
