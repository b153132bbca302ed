/*
 * Feeds small lists of day rows to OutpatientStatements and compares the claim rows that come out,
 * without touching a database. A case in kStatements holds terse Day inputs and the expected rows
 * as text; dayRow() widens a Day to a DayRow, add() takes the rows in table order, and targets()
 * is read after the last add. describe() flattens a result to one line, so a mismatch shows in
 * readable form. The lists are compared in order, which checks the order of opening as well as the
 * contents.
 */
#include "claims/claimstest.h"

#include "claims/targets/outpatientstatements.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv::claims;
using claimstest::u;

namespace {

// The limit itself still counts as below: a date totalling exactly 15000 keeps marks "3 0", and a
// date must exceed it before the days split into "2 1" and "2 2" rows.
constexpr double kThreshold = 15000;

// A day row of chart "100", card "J1": the share is a tenth of the total,
// the disabled fund 1 and the advance 2.
struct Day {
    const char *ymd;
    qint64 total;
    // The defaults let a case stop at the first field it cares about. Initialisation is by
    // position, so naming another card means spelling out all the fields before it, as in
    // {"20260105", 10000, 0, 1, "100", "J2"}.
    short elderly = 0;
    short bunBoHum = 1;
    const char *chartNo = "100";
    const char *jungNo = "J1";
};

DayRow dayRow(const Day &d)
{
    DayRow r;
    r.group = QStringLiteral("1");
    r.bunBoHum = d.bunBoHum;
    r.chartNo = QString::fromLatin1(d.chartNo);
    r.name = u("홍길동");
    r.johapNo = QStringLiteral("12345678");
    r.jungNo = QString::fromLatin1(d.jungNo);
    r.elderly = d.elderly;
    r.ymd = QString::fromLatin1(d.ymd);
    // Total, claim, share, disabled, advance: 10000 becomes 10000/9000/1000/1/2. Because the last
    // two are constants per row, their sums tell how many day rows were merged; an expected ending
    // of 3/6 means three.
    r.amounts = {d.total, d.total - d.total / 10, d.total / 10, 1, 2};
    return r;
}

// "chart|category|marks 5 6 7|days|claim period|amounts 26/27/28/29/30"
QString describe(const ClaimTarget &t)
{
    using namespace TargetCol;
    // The day list is taken untrimmed, so one-digit days keep their leading blank and the expected
    // text reads " 3, 9" rather than "3,9".
    return QStringList{t[ChartNo] + QLatin1Char('/') + t[JungNo],
                       t[Category],
                       t[Scheme] + QLatin1Char(' ') + t[Part] + QLatin1Char(' ') + t[Elderly],
                       t[Days],
                       t[ClaimStart] + QLatin1Char('-') + t[ClaimEnd],
                       QStringLiteral("%1/%2/%3/%4/%5")
                           .arg(t.amounts.total)
                           .arg(t.amounts.claim)
                           .arg(t.amounts.share)
                           .arg(t.amounts.disabled)
                           .arg(t.amounts.advance)}
        .join(QLatin1Char('|'));
}

struct StatementCase {
    const char *name;
    OutpatientStatements::Part part;
    std::vector<Day> days;
    std::vector<const char *> targets; // in the order they were opened
};

using P = OutpatientStatements::Part;

// In one_day_above_threshold the 20000 of the 5th gets its own "2 1" row, while 10000 and 12000
// share the "2 2" row with 22000. In same_date_rows_add_up_past_threshold the second row lifts the
// 3rd to 18000; that row's 8000 goes to "2 1", and the earlier 10000 stays put and is joined by
// 9000 of the 4th, giving 19000.
const StatementCase kStatements[] = {
    {"all_days_at_or_below_threshold", P::Other,
     {{"20260103", 10000}, {"20260105", 15000}, {"20260112", 12000}},
     {"100/J1|23보험외래|3 0 0| 3, 5,12|20260103-20260112|37000/33300/3700/3/6"}},
    {"one_day_above_threshold", P::Other,
     {{"20260103", 10000}, {"20260105", 20000}, {"20260109", 12000}},
     {"100/J1|23보험외래|2 2 0| 3, 9|20260103-20260109|22000/19800/2200/2/4",
      "100/J1|23보험외래|2 1 0| 5|20260105-20260105|20000/18000/2000/1/2"}},
    {"day_exactly_at_threshold_is_fixed", P::Other,
     {{"20260103", 15000}},
     {"100/J1|23보험외래|3 0 0| 3|20260103-20260103|15000/13500/1500/1/2"}},
    {"first_day_above_threshold", P::Other,
     {{"20260103", 20000}, {"20260105", 10000}, {"20260109", 30000}},
     {"100/J1|23보험외래|2 1 0| 3, 9|20260103-20260109|50000/45000/5000/2/4",
      "100/J1|23보험외래|2 2 0| 5|20260105-20260105|10000/9000/1000/1/2"}},
    {"elderly_day_before_rate_day", P::Other,
     {{"20260103", 10000, 1}, {"20260105", 20000, 1}},
     {"100/J1|23보험외래|2 2 1| 3|20260103-20260103|10000/9000/1000/1/2",
      "100/J1|23보험외래|2 1 1| 5|20260105-20260105|20000/18000/2000/1/2"}},
    {"elderly_day_after_rate_day", P::Other,
     {{"20260103", 20000}, {"20260105", 10000, 1}, {"20260107", 9000, 1}},
     {"100/J1|23보험외래|2 1 0| 3|20260103-20260103|20000/18000/2000/1/2",
      "100/J1|23보험외래|2 2 1| 5, 7|20260105-20260107|19000/17100/1900/2/4"}},
    {"elderly_beside_fixed_keeps_its_marks", P::Other,
     {{"20260103", 10000}, {"20260105", 10000, 1}, {"20260106", 9000}},
     {"100/J1|23보험외래|3 0 0| 3, 6|20260103-20260106|19000/17100/1900/2/4",
      "100/J1|23보험외래|2 2 1| 5|20260105-20260105|10000/9000/1000/1/2"}},
    {"same_date_rows_add_up_past_threshold", P::Other,
     {{"20260103", 10000}, {"20260103", 8000, 1}, {"20260104", 9000}},
     {"100/J1|23보험외래|2 2 1| 3, 4|20260103-20260104|19000/17100/1900/2/4",
      "100/J1|23보험외래|2 1 1| 3|20260103-20260103|8000/7200/800/1/2"}},
    {"new_card_starts_a_statement", P::Other,
     {{"20260103", 10000}, {"20260105", 10000, 0, 1, "100", "J2"}},
     {"100/J1|23보험외래|3 0 0| 3|20260103-20260103|10000/9000/1000/1/2",
      "100/J2|23보험외래|3 0 0| 5|20260105-20260105|10000/9000/1000/1/2"}},
    {"other_class_one_row_whatever_the_totals", P::Other,
     {{"20260103", 20000, 0, 2}, {"20260103", 100, 1, 2}, {"20260110", 5000, 0, 2}},
     {"100/J1|42보호1외래|3 0 0| 3,10|20260103-20260110|25100/22590/2510/3/6"}},
    {"class_16_other_outpatients", P::Other,
     {{"20260103", 20000, 0, 16}},
     {"100/J1|21공상통원|3 0 0| 3|20260103-20260103|20000/18000/2000/1/2"}},
    {"dialysis_one_row_per_statement", P::Dialysis,
     {{"20260103", 90000}, {"20260103", 100, 1}, {"20260105", 10000}, {"20260105", 90000, 0, 4, "200"}},
     {"100/J1|22보험외래투석|1 0 0| 3, 5|20260103-20260105|100100/90090/10010/3/6",
      "200/J1|43보호2외래투석|1 0 0| 5|20260105-20260105|90000/81000/9000/1/2"}},
};

class Statements : public ::testing::TestWithParam<StatementCase> {};

TEST_P(Statements, RowsMarksDaysAndAmounts)
{
    const StatementCase &c = GetParam();
    OutpatientStatements s(c.part, kThreshold);
    for (const Day &d : c.days)
        s.add(dayRow(d));
    QStringList got, expected;
    for (const ClaimTarget &t : s.targets())
        got << describe(t);
    for (const char *t : c.targets)
        expected << u(t);
    EXPECT_EQ(got, expected);
}

// GoogleTest accepts only unique test names made of letters, digits and underscores, so new case
// names should keep to that form.
INSTANTIATE_TEST_SUITE_P(Targets, Statements, ::testing::ValuesIn(kStatements), orvtest::caseName);

} // namespace
