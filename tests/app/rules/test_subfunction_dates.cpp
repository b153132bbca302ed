/*
 * Checks the date rules built on resident numbers: age as text, age in days and the validity of
 * the number, followed by smaller date and time texts. A resident number starts with the birth
 * date as YYMMDD, and its seventh digit tells sex and century, so many rows differ in that digit
 * alone. Where a function falls back to today, the test first fixes the program clock, which is
 * shared state and has to be released again.
 */
#include "support/cases.h"

#include "app/base/clockservice.h"
#include "app/rules/subfunction_dates.h"

#include <gtest/gtest.h>

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;

// Fixes the program clock for the life of the object. Because the destructor releases it, a test
// that returns early on a failed assertion does not leave a fixed date to the tests after it.
class FixedToday
{
public:
    explicit FixedToday(const QDate &d) { Clock::setFixed(QDateTime(d, QTime(9, 30, 15))); }
    ~FixedToday() { Clock::reset(); }
};
} // namespace

struct AgeCase { const char *name; const char *ref; const char *rrn; const char *age; const char *sex; };
// The age is written as years, a point and two digits of months. Days count just within the birth
// month: born on 12 March, a patient is 39.11 on 5 March but already 40.01 on 5 April. Digits 5 to
// 8 leave the century open, and the later one is taken unless the birth would then lie after the
// reference date. So 050312 with digit 8 is 1905 when seen from 11 March 2005, which gives 99.11.
const AgeCase kAges[] = {
    {"day_before_birthday", "20050305", "6503121", "39.11", "남"},
    {"on_birthday", "20050312", "6503121", "40.00", "남"},
    {"next_month_days_ignored", "20050405", "6503121", "40.01", "남"},
    {"dashed_reference", "2005-03-12", "6503121123450", "40.00", "남"},
    {"digit3_century_20_male", "20050305", "0201013", "3.02", "남"},
    {"digit4_century_20_female", "20050305", "0201014", "3.02", "여"},
    {"digit5_birth_not_after_reference_century_20", "20050305", "0301015", "2.02", "남"},
    {"digit5_birth_after_reference_century_19", "20050305", "9901015", "6.02", "남"},
    {"digit6_female", "20050305", "9901016", "6.02", "여"},
    {"digit7_birth_equal_to_reference_century_20", "20050312", "0503127", "0.00", "남"},
    {"digit8_birth_day_after_reference_century_19", "20050311", "0503128", "99.11", "여"},
    {"digit0_century_18_male", "20050305", "9901010", "106.02", "남"},
    {"digit9_century_18_female", "20050305", "9901019", "106.02", "여"},
    {"non_digit_seventh_counts_0", "20050312", "650312X", "140.00", "남"},
    {"across_new_century", "20000101", "9912311", "0.01", "남"},
    {"leap_birthday_day_before", "20040228", "0002293", "3.11", "남"},
    {"leap_birthday_reached", "20040229", "0002293", "4.00", "남"},
    {"month_13_not_computable", "20050305", "6513991", "계산불능", "남"},
    {"leap_day_of_common_year", "20050305", "9902292", "계산불능", "여"},
};

class AgeText : public ::testing::TestWithParam<AgeCase> {};
TEST_P(AgeText, FromResidentNumber)
{
    const auto &c = GetParam();
    // The preset "?" shows that sex is really written. In this function it is set even where the
    // age cannot be computed, as in the rows with month 13 and with 29 February 1999.
    QString sex = u("?");
    EXPECT_EQ(Nai_Calc_T(u(c.ref), u(c.rrn), sex), u(c.age));
    EXPECT_EQ(sex, u(c.sex));
}
INSTANTIATE_TEST_SUITE_P(Dates, AgeText, ::testing::ValuesIn(kAges), orvtest::caseName);

TEST(AgeTextToday, EmptyReferenceIsToday)
{
    FixedToday today(QDate(2005, 3, 12));
    QString sex;
    EXPECT_EQ(Nai_Calc_T(QString(), u("6503122"), sex), u("40.00"));
    EXPECT_EQ(sex, u("여"));
}

struct Age2Case { const char *name; const char *ref; const char *birth; const char *age; const char *sex; };
// The length of the trimmed text decides how it is read: 8 is a full birth date, 13 or 7 a
// resident number, 6 a date without century. With digits 7 and 8 the century depends on the
// two-digit year, below 11 meaning 20xx, and not on the reference date as in Nai_Calc_T. When the
// calculation fails, the first two forms leave sex untouched, hence "?", while the six-digit form
// and other lengths clear it.
const Age2Case kAges2[] = {
    {"birth_date_clears_sex", "20050312", "19650312", "40.00", ""},
    {"birth_date_dashed_reference", "2005-03-12", "19650312", "40.00", ""},
    {"birth_date_other_reference_is_today", "", "19650311", "40.00", ""},
    {"invalid_birth_date_keeps_sex", "20050312", "19651312", "계산불능", "?"},
    {"resident_13", "20050312", "6503121123450", "40.00", "남"},
    {"resident_trimmed", "20050312", " 6503122 ", "40.00", "여"},
    {"digit7_below_11_century_20", "20050312", "0501017", "0.02", "남"},
    {"digit8_from_11_century_19", "20050312", "6503128", "40.00", "여"},
    {"digit9_century_18", "20050312", "9903129", "106.00", "여"},
    {"digit5_no_sex", "20050312", "6503125", "40.00", ""},
    {"resident_invalid_keeps_sex", "20050312", "6513991", "계산불능", "?"},
    {"yymmdd_century_19", "20050312", "650312", "40.00", ""},
    {"yymmdd_below_10_century_20", "20050312", "050101", "0.02", ""},
    {"other_length", "20050312", "65031", "계산불능", ""},
    {"zero_reference_with_birth_date", "00000000", "19650312", "계산불능", "?"},
    {"zero_reference_with_resident_13", "00000000", "6503121123450", "계산불능", "?"},
    {"month_13_reference_with_resident_13", "20051340", "6503121123450", "계산불능", "?"},
    {"month_13_reference_with_resident_7", "20051340", "6503122", "계산불능", "?"},
    {"month_13_reference_with_yymmdd", "20051340", "650312", "계산불능", ""},
};

class AgeText2 : public ::testing::TestWithParam<Age2Case> {};
TEST_P(AgeText2, FromBirthDateOrResidentNumber)
{
    // Needed by the row with an empty reference, which counts up to today: from 11 March 1965 to
    // 12 March 2005 is 40.00.
    FixedToday today(QDate(2005, 3, 12));
    const auto &c = GetParam();
    QString sex = u("?");
    EXPECT_EQ(Nai_Calc_T2(u(c.ref), u(c.birth), sex), u(c.age));
    EXPECT_EQ(sex, u(c.sex));
}
INSTANTIATE_TEST_SUITE_P(Dates, AgeText2, ::testing::ValuesIn(kAges2), orvtest::caseName);

struct DaysCase { const char *name; const char *ref; const char *rrn; int days; };
// Forty years are 40 * 365 = 14600 days plus the 10 leap days from 1968 to 2004, which makes
// 14610. An empty number and an impossible birth date both give 0, so the caller cannot tell these
// two apart.
const DaysCase kDays[] = {
    {"forty_years", "20050312", "6503121", 14610},
    {"dashed_reference", "2005-03-12", "6503121", 14610},
    {"day_after_birth", "20020102", "0201013", 1},
    {"empty_number", "20050312", "", 0},
    {"invalid_birth", "20050312", "6513991", 0},
};

class AgeDays : public ::testing::TestWithParam<DaysCase> {};
TEST_P(AgeDays, CountsDaysSinceBirth)
{
    const auto &c = GetParam();
    EXPECT_EQ(Nai_Calc_ilSu_L(u(c.ref), u(c.rrn)), c.days);
}
INSTANTIATE_TEST_SUITE_P(Dates, AgeDays, ::testing::ValuesIn(kDays), orvtest::caseName);

struct CheckCase { const char *name; const char *number; short check; short check2; };
// 1 means valid, 9 wrong and 0 not checked. The first twelve digits are weighted 2 to 9 and then 2
// to 5: 650312112345 sums to 133, remainder 1 by 11, and 11 - 1 = 10 leaves check digit 0. The two
// functions differ on purpose in this table: the first accepts month 00 and 29 February 1999 but
// not surrounding blanks, while the second wants a real date, trims, and answers 0 for seventh
// digits 3 and 4 whatever the check digit.
const CheckCase kChecks[] = {
    {"valid_remainder_1_needs_0", "6503121123450", 1, 1},
    {"valid_remainder_0_needs_1", "6503121000081", 1, 1},
    {"wrong_check_digit", "6503121123451", 9, 9},
    {"front_part_only", "abcdefg", 0, 0},
    {"twelve_digits", "650312112345", 9, 9},
    {"month_13", "6513991123450", 9, 9},
    {"digit5_with_right_check_digit", "6503125123451", 9, 9},
    {"month_and_day_00_pass_range", "0000001123456", 1, 9},
    {"digit3_checked_by_first_not_second", "0201013123455", 1, 0},
    {"digit4_wrong_check_not_checked_by_second", "0201014123450", 9, 0},
    {"letter_in_number", "650312112345A", 9, 9},
    {"leap_day_1999", "9902291123458", 1, 9},
    {"blanks_around_kept_by_first", " 6503121123450 ", 9, 1},
};

class ResidentCheck : public ::testing::TestWithParam<CheckCase> {};
TEST_P(ResidentCheck, BothChecks)
{
    const auto &c = GetParam();
    EXPECT_EQ(JuminCheck(u(c.number)), c.check);
    EXPECT_EQ(JuMinCheck2(u(c.number)), c.check2);
}
INSTANTIATE_TEST_SUITE_P(Dates, ResidentCheck, ::testing::ValuesIn(kChecks), orvtest::caseName);

TEST(DateTexts, WeekdayNames)
{
    EXPECT_EQ(YMD_WeekDay_T(QDate(2005, 3, 13)), u("2005-03-13 일요일"));
    EXPECT_EQ(YMD_WeekDay_T(QDate(2005, 3, 16)), u("2005-03-16 수요일"));
    EXPECT_EQ(YMD_WeekDay_T(QDate(2005, 3, 19)), u("2005-03-19 토요일"));
    EXPECT_EQ(YMD_WeekDay_T(QDate()), QString()) << "no date, no weekday";
    // QDate makes an invalid date from 30 February, so this takes the same empty path as a date
    // that was never set.
    EXPECT_EQ(YMD_WeekDay_T(QDate(2005, 2, 30)), QString());
}

TEST(DateTexts, ResidentNumberShownWithItsDash)
{
    EXPECT_EQ(residentNumberShown(QStringLiteral("8001011234567")), QStringLiteral("800101-1234567"));
    // A text without the back part stays as it is, so no dash is left hanging at its end.
    EXPECT_EQ(residentNumberShown(QStringLiteral("800101")), QStringLiteral("800101"));
}

TEST(DateTexts, ExpectedDeliveryIs280DaysOn)
{
    // 1 January is day 1 of the year, and 280 days later is day 281, 8 October. The second case
    // starts on a leap day, and an impossible or empty date gives an empty text.
    EXPECT_EQ(LMP_To_EDC(u("20050101")), u("20051008"));
    EXPECT_EQ(LMP_To_EDC(u("20040229")), u("20041205"));
    EXPECT_EQ(LMP_To_EDC(u("20051301")), QString());
    EXPECT_EQ(LMP_To_EDC(QString()), QString());
}

TEST(DateTexts, TimeToSeconds)
{
    // 9 * 3600 + 30 * 60 + 15 = 34215. A part that is not a number counts as 0, so "ab:30:15"
    // still yields 30 * 60 + 15 = 1815 instead of being rejected.
    EXPECT_EQ(TimeToSecond(u("09:30:15")), 34215);
    EXPECT_EQ(TimeToSecond(QString()), 0);
    EXPECT_EQ(TimeToSecond(u("ab:30:15")), 1815);
    EXPECT_EQ(TimeToSecond_L(u("23:59:59")), 86399);
}
