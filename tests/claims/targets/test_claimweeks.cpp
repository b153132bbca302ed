/*
 * Checks that AskWeek_Items splits a month into claim weeks and that readClaimWeek gets the number
 * and days back out of an item's text. Fixed tables cover chosen months and malformed items. A
 * sweep over four years then feeds the items of the first function to the second, so both must
 * agree on the text format.
 */
#include "claims/claimstest.h"

#include "claims/targets/claimweeks.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace orv::claims;
using claimstest::u;

namespace {

// Week items of months beginning on each weekday, with each month length.
struct WeekCase {
    const char *name;
    const char *year;
    const char *month;
    // Left empty when only the two whole-month items are expected, as for month 13.
    std::vector<const char *> weeks; // the items after the two whole-month items
};

// A week ends on Sunday or at the end of the month. September 2026 starts on a Tuesday, so week 1
// is 01~06, full weeks follow from the 7th, and 28~30 is the rest. A sixth week appears when a
// late start meets a long month, as in August 2026.
const WeekCase kWeeks[] = {
    {"monday_start_31_days", "2025", "12", {"1주 : 01~07", "2주 : 08~14", "3주 : 15~21", "4주 : 22~28", "5주 : 29~31"}},
    {"tuesday_start_30_days", "2026", "09", {"1주 : 01~06", "2주 : 07~13", "3주 : 14~20", "4주 : 21~27", "5주 : 28~30"}},
    {"wednesday_start_31_days", "2026", "07", {"1주 : 01~05", "2주 : 06~12", "3주 : 13~19", "4주 : 20~26", "5주 : 27~31"}},
    {"thursday_start_29_days", "2024", "02", {"1주 : 01~04", "2주 : 05~11", "3주 : 12~18", "4주 : 19~25", "5주 : 26~29"}},
    {"friday_start_31_days", "2026", "05", {"1주 : 01~03", "2주 : 04~10", "3주 : 11~17", "4주 : 18~24", "5주 : 25~31"}},
    {"saturday_start_31_days_ends_monday", "2026", "08",
     {"1주 : 01~02", "2주 : 03~09", "3주 : 10~16", "4주 : 17~23", "5주 : 24~30", "6주 : 31~31"}},
    {"sunday_start_28_days", "2026", "02", {"1주 : 01~01", "2주 : 02~08", "3주 : 09~15", "4주 : 16~22", "5주 : 23~28"}},
    {"monday_start_30_days", "2025", "09", {"1주 : 01~07", "2주 : 08~14", "3주 : 15~21", "4주 : 22~28", "5주 : 29~30"}},
    {"monday_start_28_days", "2027", "02", {"1주 : 01~07", "2주 : 08~14", "3주 : 15~21", "4주 : 22~28"}},
    {"leading_digits_read", "2026년", "2월", {"1주 : 01~01", "2주 : 02~08", "3주 : 09~15", "4주 : 16~22", "5주 : 23~28"}},
    {"month_13_whole_month_items_only", "2026", "13", {}},
};

class ClaimWeeks : public ::testing::TestWithParam<WeekCase> {};

TEST_P(ClaimWeeks, ItemsOfTheMonth)
{
    const WeekCase &c = GetParam();
    QStringList expected{u("0 : 월단위통합"), u("9 : 주단위월통합")};
    for (const char *w : c.weeks)
        expected << u(w);
    EXPECT_EQ(M_DefModule::AskWeek_Items(u(c.year), u(c.month)), expected);
}

INSTANTIATE_TEST_SUITE_P(Weeks, ClaimWeeks, ::testing::ValuesIn(kWeeks), orvtest::caseName);

// Every day of every month of a few years lies in exactly one week, weeks
// run at most Monday to Sunday, and no month has more than six.
TEST(ClaimWeekItems, CoverEveryDayOnce)
{
    for (int year : {2024, 2025, 2026, 2027})
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // The month is passed without a leading zero here, unlike in most table cases. mid(2)
            // drops the two whole-month items, which would break the day count below.
            const QStringList items =
                M_DefModule::AskWeek_Items(QString::number(year), QString::number(month)).mid(2);
            ASSERT_LE(items.size(), 6) << year << "-" << month;
            // The day on which the coming week must start, so a gap or an overlap fails at once.
            // For February 2026 it runs 1, 2, 9, 16, 23 and ends at 29, one past the last day.
            int next = 1;
            for (int i = 0; i < items.size(); ++i) {
                const auto week = readClaimWeek(items.at(i));
                ASSERT_TRUE(week.has_value());
                EXPECT_EQ(week->week, i + 1);
                const int from = week->firstDay.toInt(), to = week->lastDay.toInt();
                EXPECT_EQ(from, next) << year << "-" << month;
                // Only the first week may start in mid-week, and only the last may end there.
                EXPECT_TRUE(from == 1 || first.addDays(from - 1).dayOfWeek() == Qt::Monday);
                EXPECT_TRUE(to == first.daysInMonth() || first.addDays(to - 1).dayOfWeek() == Qt::Sunday);
                next = to + 1;
            }
            EXPECT_EQ(next, first.daysInMonth() + 1) << year << "-" << month;
        }
}

struct ReadCase {
    const char *name;
    const char *item;
    std::optional<ClaimWeek> week;
};

// The whole-month items contain no days and read as 01 to 31. The reader isn't told the month, so
// 31 also stands for shorter months. An item without a leading number or with its days cut off
// gives no week at all, not a partly filled one.
const ReadCase kReads[] = {
    {"monthly", "0 : 월단위통합", ClaimWeek{0, "01", "31"}},
    {"whole_month_weekly", "9 : 주단위월통합", ClaimWeek{9, "01", "31"}},
    {"first_week", "1주 : 01~07", ClaimWeek{1, "01", "07"}},
    {"one_day_week", "6주 : 31~31", ClaimWeek{6, "31", "31"}},
    {"empty", "", std::nullopt},
    {"no_number", "주 : 01~07", std::nullopt},
    {"days_cut_short", "2주 : 0", std::nullopt},
};

class ClaimWeekReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ClaimWeekReads, NumberAndDays)
{
    // Compares optionals, so a rejected item passes only when the case expects nullopt.
    EXPECT_EQ(readClaimWeek(u(GetParam().item)), GetParam().week);
}

INSTANTIATE_TEST_SUITE_P(Weeks, ClaimWeekReads, ::testing::ValuesIn(kReads), orvtest::caseName);

} // namespace
