/*
 * Checks three calculations behind the lists without a database: the period a filter covers, the
 * payment columns 7 to 10 and the cost columns 17 to 19. Each has a table of cases with inputs and
 * expected results, and a parameterised test that runs the function once per case and compares the
 * fields one by one.
 */
#include "payments/lists/paymentlists.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::payments;
using orvtest::u;

namespace {

// `from` serves both as the filter's start date and as the expected one. `to` is the expected end,
// and reaches the filter only when `oneDay` is false. `lower` and `upper` are date and time joined
// without a separator, and stay blank without a time window.
struct PeriodCase {
    const char *name;
    short level;
    const char *chartNo;
    bool timeWindow;
    // An expected result, not an input: level 0 or 1 without a chart number gives one day.
    bool oneDay;
    const char *from, *to, *lower, *upper;
    const char *text;
};

// Start 2005-06-15, end 2005-06-20; the window runs 18:00 to 07:59.
const PeriodCase kPeriods[] = {
    {"level1_one_day", 1, "", false, true, "20050615", "20050615", "", "", "기간 : 2005-06-15 ~ 2005-06-15"},
    {"level1_blank_chart_number_is_none", 1, "   ", false, true, "20050615", "20050615", "", "",
     "기간 : 2005-06-15 ~ 2005-06-15"},
    {"level1_one_day_window_runs_to_next_morning", 1, "", true, true, "20050615", "20050616", "2005061518:00:00",
     "2005061607:59:59", "기간 : 2005-06-15 18:00:00 ~ 2005-06-16 07:59:59"},
    {"chart_number_lifts_one_day", 1, " 123 ", false, false, "20050615", "20050620", "", "",
     "기간 : 2005-06-15 ~ 2005-06-20"},
    {"level0_keeps_one_day", 0, "", false, true, "20050615", "20050615", "", "", "기간 : 2005-06-15 ~ 2005-06-15"},
    {"level2_whole_period", 2, "", false, false, "20050615", "20050620", "", "", "기간 : 2005-06-15 ~ 2005-06-20"},
    {"level2_window_ends_on_end_date", 2, "", true, false, "20050615", "20050620", "2005061518:00:00",
     "2005062007:59:59", "기간 : 2005-06-15 18:00:00 ~ 2005-06-20 07:59:59"},
    {"one_day_window_over_month_end", 1, "", true, true, "20050630", "20050701", "2005063018:00:00",
     "2005070107:59:59", "기간 : 2005-06-30 18:00:00 ~ 2005-07-01 07:59:59"},
};

class ListPeriods : public ::testing::TestWithParam<PeriodCase> {};

} // namespace

TEST_P(ListPeriods, DatesBoundsAndText)
{
    const PeriodCase &c = GetParam();
    PaymentListFilter f;
    f.d0 = QString::fromLatin1(c.from);
    // One-day cases still get 20050620 as the end, so the expected `to` can only come from the
    // start date. With the window on, a start of 20050630 gives 20050701, although the filter's
    // end lies before its start.
    f.d1 = c.oneDay ? QStringLiteral("20050620") : QString::fromLatin1(c.to);
    f.sunapLevel = c.level;
    f.chartNo = QString::fromLatin1(c.chartNo);
    // The hours are not set here: 18:00 and 07:59 are the filter's own defaults. The upper bound
    // adds 59 seconds, so the last minute counts in full.
    f.timeWindow = c.timeWindow;
    const ListPeriod p = listPeriod(f);
    EXPECT_EQ(p.oneDay, c.oneDay);
    EXPECT_EQ(p.from, QString::fromLatin1(c.from));
    EXPECT_EQ(p.to, QString::fromLatin1(c.to));
    EXPECT_EQ(p.lower, QString::fromLatin1(c.lower));
    EXPECT_EQ(p.upper, QString::fromLatin1(c.upper));
    EXPECT_EQ(p.text, u(c.text));
}

INSTANTIATE_TEST_SUITE_P(PaymentLists, ListPeriods, ::testing::ValuesIn(kPeriods), orvtest::caseName);

namespace {

// The inputs stand in the order of the function's arguments; `expected` lists total, card, cash
// and non-covered.
struct VisitPaymentCase {
    const char *name;
    double sunaped, sunapedII, card, bi, misu;
    bool nonCovered;
    VisitPaymentColumns expected;
};

// With `nonCovered` off, the rest is sunapedII - bi: 30000 - 10000 = 20000, of which 5000 is card
// and 15000 cash. When the card exceeds the rest, as with 5000 against 10000 - 8000 = 2000, the
// total is raised to the card amount and cash is 0, never negative.
const VisitPaymentCase kVisitPayments[] = {
    {"off_cash_is_rest", 0, 30000, 5000, 10000, 0, false, {20000, 5000, 15000, 0}},
    {"off_card_above_rest", 0, 10000, 5000, 8000, 0, false, {5000, 5000, 0, 0}},
    {"off_rest_equal_to_card", 0, 15000, 5000, 10000, 0, false, {5000, 5000, 0, 0}},
    {"off_ignores_sunaped_and_outstanding", 4000, 12000, 0, 0, 3000, false, {12000, 0, 12000, 0}},
    {"on_adds_both_and_shows_non_covered", 3000, 30000, 5000, 10000, 1000, true, {33000, 5000, 27000, 10000}},
    {"on_nothing_paid", 0, 0, 0, 0, 0, true, {0, 0, 0, 0}},
    {"above_single_precision", 0, 16777217, 1, 0, 0, false, {16777217, 1, 16777216, 0}},
};

class VisitPayments : public ::testing::TestWithParam<VisitPaymentCase> {};

struct VisitCostCase {
    const char *name;
    int bunbohum;
    double total, share;
    VisitCostColumns expected;
};

// Total and share are cut down to whole tens: 12345 becomes 12340 and 3705 becomes 3700. Classes 0
// and 6 ignore the given share; the patient bears the whole 12340 and the claim is 0.
const VisitCostCase kVisitCosts[] = {
    {"uninsured_class_0", 0, 12345, 3705, {12340, 0, 12340}},
    {"uninsured_class_6", 6, 12345, 3705, {12340, 0, 12340}},
    {"insured_cuts_both", 1, 12345, 3705, {12340, 8640, 3700}},
    {"whole_tens_stay", 2, 20000, 6000, {20000, 14000, 6000}},
    {"below_ten", 1, 9, 9, {0, 0, 0}},
};

class VisitCosts : public ::testing::TestWithParam<VisitCostCase> {};

} // namespace

TEST_P(VisitPayments, Columns7To10)
{
    const VisitPaymentCase &c = GetParam();
    // With `nonCovered` on, both payments count: 3000 + 30000 = 33000. Cash is that less card and
    // outstanding, 33000 - 5000 - 1000 = 27000, and `bi` is shown in its own column instead of
    // being subtracted.
    const VisitPaymentColumns got = visitPaymentColumns(c.sunaped, c.sunapedII, c.card, c.bi, c.misu, c.nonCovered);
    // Compared exactly, without a tolerance. 16777217 is 2^24 + 1, the first whole number a float
    // cannot hold, so a float anywhere on the way would give 16777216.
    EXPECT_EQ(got.total, c.expected.total);
    EXPECT_EQ(got.card, c.expected.card);
    EXPECT_EQ(got.cash, c.expected.cash);
    EXPECT_EQ(got.nonCovered, c.expected.nonCovered);
}

INSTANTIATE_TEST_SUITE_P(PaymentLists, VisitPayments, ::testing::ValuesIn(kVisitPayments), orvtest::caseName);

TEST_P(VisitCosts, Columns17To19)
{
    const VisitCostCase &c = GetParam();
    const VisitCostColumns got = visitCostColumns(c.bunbohum, c.total, c.share);
    EXPECT_EQ(got.total, c.expected.total);
    // Claim and share add up to the cut total in each case, as in 8640 + 3700 = 12340.
    EXPECT_EQ(got.claim, c.expected.claim);
    EXPECT_EQ(got.share, c.expected.share);
}

INSTANTIATE_TEST_SUITE_P(PaymentLists, VisitCosts, ::testing::ValuesIn(kVisitCosts), orvtest::caseName);
