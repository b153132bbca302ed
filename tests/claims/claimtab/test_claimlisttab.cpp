/*
 * Checks the logic behind the claim list's tab on in-memory grids: totals by category, patient
 * search, opening a row, row marks, visit-day marks, holiday colours and the list's file. Most
 * tests fill a SpreadModel, call one function of the claimtab namespace and read the cells back.
 * Row 0 and column 0 hold headers, so data starts at 1. The holiday test alone needs a database,
 * because the coloured days come from a table.
 */
#include "claims/claimstest.h"

#include "app/appschema.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/save/claimerrors.h"
#include "claims/claimtab/claimlisttab.h"

#include <QTemporaryDir>

using namespace orv::app;
namespace tab = orv::claims::claimtab;
using claimstest::u;

namespace {

// Cells give their colours back as QColor, while the constants are Windows colour values, so they
// are converted once here for the comparisons.
const QColor kTabGreen = WinColor_To_QColor(Class_W_Const::Color_Green);
const QColor kTabRed = WinColor_To_QColor(Class_W_Const::Color_Red);
const QColor kTabWhite = WinColor_To_QColor(Class_W_Const::Color_White);
const QColor kTabGrey = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);

// A claim-list row: chart number, category, visit days, claim start and
// end, and the amounts of columns 26 to 30.
void putTabTarget(SpreadModel &list, int row, const char *chartNo, const char *category, const char *start = "20260105",
               const char *end = "20260128", const char *days = "", std::array<int, 5> amounts = {0, 0, 0, 0, 0})
{
    // Grows the grid but does not shrink it, so rows can be put in any order without losing
    // earlier ones.
    if (list.MaxRows() < row)
        list.setMaxRows(row);
    list.setText(row, 1, u(chartNo));
    list.setText(row, 4, u(category));
    list.setText(row, 10, u(days));
    list.setText(row, 13, u(start));
    list.setText(row, 14, u(end));
    // The order is total, claim, patient share, disabled fund and advance, for columns 26 to 30.
    for (int i = 0; i < 5; ++i)
        list.setText(row, 26 + i, QString::number(amounts[std::size_t(i)]));
}

// Each category's row of totals: the columns of Sp_M_Sum that hold "1" in row 1.
struct TabCategoryCase {
    const char *name;
    const char *category;
    QList<int> columns;
};

// One list row counts in several columns at once. A 12 adds to the sum of insured and aid (1), its
// inpatient part (2), insured (4) and insured inpatient (5). Car and accident claims have only a
// sum and one part each. Types 33 and 46 must leave every column untouched.
const TabCategoryCase kTabCategories[] = {
    {"insured_inpatient_11", "11보험입원공상", {1, 2, 4, 5}},
    {"insured_inpatient_12", "12보험입원", {1, 2, 4, 5}},
    {"insured_outpatient_21", "21보험외래공상", {1, 3, 4, 6}},
    {"insured_outpatient_23", "23보험외래", {1, 3, 4, 6}},
    {"aid_inpatient_32", "32보호2입원", {1, 2, 7, 8}},
    {"aid_outpatient_44", "44보호2외래", {1, 3, 7, 9}},
    {"car_inpatient", "51자보입원", {10, 11}},
    {"car_outpatient", "52자보통원", {10, 12}},
    {"accident_inpatient", "61산재입원", {13, 14}},
    {"accident_outpatient", "62산재통원", {13, 15}},
    {"disabled_inpatient_33_adds_nothing", "33보호2장애입원", {}},
    {"disabled_outpatient_46_adds_nothing", "46보호2장애", {}},
};

// Shares its name with the function under test, so inside these tests the function has to be
// called as tab::CategoryTotals.
class CategoryTotals : public ::testing::TestWithParam<TabCategoryCase> {};

TEST_P(CategoryTotals, RowAddsIntoItsColumns)
{
    SpreadModel list(0, 30);
    putTabTarget(list, 1, "100", GetParam().category, "20260105", "20260128", "", {10000, 7000, 3000, 500, 900});
    // Passed in without any layout: the size asserted below has to come from the call itself.
    SpreadModel sum;
    tab::CategoryTotals(list, sum);

    ASSERT_EQ(sum.MaxCols(), 15);
    ASSERT_EQ(sum.MaxRows(), 5);
    // Collecting every filled column, instead of checking just the expected ones, also catches an
    // amount added to a wrong column. For the two empty cases it proves that nothing was counted.
    QList<int> counted;
    for (int c = 1; c <= 15; ++c)
        if (!sum.text(1, c).isEmpty())
            counted << c;
    EXPECT_EQ(counted, GetParam().columns);
    for (int c : GetParam().columns) {
        EXPECT_EQ(sum.text(1, c), QStringLiteral("1"));
        EXPECT_EQ(sum.text(2, c), QStringLiteral("10000")) << "total";
        // The order differs from the list: there the claim (column 27) comes before the patient
        // share (column 28), here row 3 is the share and row 4 the claim.
        EXPECT_EQ(sum.text(3, c), QStringLiteral("3000")) << "patient share";
        EXPECT_EQ(sum.text(4, c), QStringLiteral("7000")) << "claim";
        EXPECT_EQ(sum.text(5, c), QStringLiteral("500")) << "disabled fund";
    }
}

INSTANTIATE_TEST_SUITE_P(ClaimTab, CategoryTotals, ::testing::ValuesIn(kTabCategories), orvtest::caseName);

} // namespace

TEST(ClaimTabTotals, RowsAddUpHeadersStandAndAdvanceIsNotTotalled)
{
    SpreadModel list(0, 30);
    // The last amounts, 111, 222 and 333, are the advances. Columns 1 and 4 take in all three
    // rows, so an advance added by mistake would show up there as 666.
    putTabTarget(list, 1, "100", "23보험외래", "20260105", "20260128", "", {10000, 7000, 3000, 0, 111});
    putTabTarget(list, 2, "200", "23보험외래", "20260105", "20260128", "", {5000, 3500, 1500, 0, 222});
    putTabTarget(list, 3, "300", "12보험입원", "20260105", "20260128", "", {20000, 16000, 4000, 0, 333});
    SpreadModel sum;
    tab::prepareSumGrid(sum);
    // Column 10 belongs to car insurance, which none of the three rows touches, so only clearing
    // the grid first can remove this 9.
    sum.setText(1, 10, QStringLiteral("9"));
    tab::CategoryTotals(list, sum);

    EXPECT_EQ(sum.text(0, 1), u("보험보호합"));
    EXPECT_EQ(sum.text(0, 15), u("산재통원"));
    EXPECT_EQ(sum.text(5, 0), u("장애인의료비"));
    EXPECT_EQ(sum.text(1, 1), QStringLiteral("3"));
    // 10000 + 5000 + 20000, since column 1 takes inpatients and outpatients alike. Column 6 takes
    // only the two outpatient rows, hence 7000 + 3500 = 10500 below.
    EXPECT_EQ(sum.text(2, 1), QStringLiteral("35000"));
    EXPECT_EQ(sum.text(1, 6), QStringLiteral("2"));
    EXPECT_EQ(sum.text(4, 6), QStringLiteral("10500"));
    EXPECT_EQ(sum.text(1, 10), QString()) << "totals start from empty cells";
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 15; ++c)
            EXPECT_FALSE(sum.text(r, c).contains(QStringLiteral("666"))) << "advance summed at " << r << "," << c;

    list.setMaxRows(0);
    tab::CategoryTotals(list, sum);
    EXPECT_EQ(sum.text(1, 1), QString()) << "an empty list empties the totals";
}

namespace {

// Row numbers start at 1, so 0 means no active row in `active` and no match in `found`.
struct TabSearchCase {
    const char *name;
    int active;
    const char *chartNo;
    int found;
};

// Rows: 1 "100", 2 "200", 3 " 100 ", 4 "300".
const TabSearchCase kTabSearches[] = {
    {"next_after_active", 1, "100", 3},
    {"wraps_from_the_last_row", 4, "100", 1},
    {"wraps_past_the_active_row_itself", 3, "100", 1},
    {"only_the_active_row_holds_it", 2, "200", 0},
    {"from_no_active_row", 0, "300", 4},
    {"not_in_the_list", 2, "999", 0},
};

class PatientSearch : public ::testing::TestWithParam<TabSearchCase> {};

TEST_P(PatientSearch, FindsTheNextRowWrapping)
{
    SpreadModel list(0, 30);
    const char *numbers[] = {"100", "200", " 100 ", "300"};
    for (int r = 1; r <= 4; ++r)
        putTabTarget(list, r, numbers[r - 1], "23보험외래");
    // The search starts below the active row, wraps to the top and leaves out the active row
    // itself. From row 3 it looks at 4 and then 1, and finds "100" in row 1. From row 2 no other
    // row holds "200", so the result is 0. Chart numbers are compared trimmed, which is why row 3
    // matches.
    EXPECT_EQ(tab::findPatientRow(list, GetParam().active, u(GetParam().chartNo)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(ClaimTab, PatientSearch, ::testing::ValuesIn(kTabSearches), orvtest::caseName);

// When `opens` is false, `inpatient` and `ymd` are not compared.
struct TabOpeningCase {
    const char *name;
    const char *chartNo;
    const char *category;
    const char *start;
    const char *end;
    bool opens;
    bool inpatient;
    const char *ymd;
};

// Inpatient claims open on the claim end, all others on the claim start. Type 33 counts as
// outpatient here although its text says inpatient. Dates are trimmed and lose their dashes; one
// that is too short, or names no real day such as 20260230, opens nothing.
const TabOpeningCase kTabOpenings[] = {
    {"outpatient_on_the_claim_start", "100", "23보험외래", "20260105", "20260128", true, false, "20260105"},
    {"inpatient_on_the_claim_end", "100", "12보험입원", "20260105", "2026-01-28", true, true, "20260128"},
    {"car_inpatient_51", "100", "51자보입원", "20260105", "20260128", true, true, "20260128"},
    {"accident_inpatient_61", "100", "61산재입원", "20260105", "20260128", true, true, "20260128"},
    {"disabled_inpatient_33_opens_as_outpatient", "100", "33보호2장애입원", "20260105", "20260128", true, false,
     "20260105"},
    {"trimmed_chart_number_and_start", " 100 ", "23보험외래", " 20260105 ", "20260128", true, false, "20260105"},
    {"no_chart_number", "  ", "23보험외래", "20260105", "20260128", false, false, ""},
    {"short_start", "100", "23보험외래", "2026010", "20260128", false, false, ""},
    {"start_no_date", "100", "23보험외래", "20260230", "20260128", false, false, ""},
};

class RowOpening : public ::testing::TestWithParam<TabOpeningCase> {};

TEST_P(RowOpening, ChartNumberStateAndDate)
{
    const TabOpeningCase &c = GetParam();
    SpreadModel list(0, 30);
    putTabTarget(list, 1, c.chartNo, c.category, c.start, c.end);
    const auto o = tab::rowOpening(list, 1);
    // Must be an ASSERT: if the row unexpectedly gives no opening, or an unexpected one, the
    // comparisons below make no sense.
    ASSERT_EQ(o.has_value(), c.opens);
    if (!o)
        return;
    EXPECT_EQ(o->chartNo, QStringLiteral("100"));
    EXPECT_EQ(o->inpatient, c.inpatient);
    EXPECT_EQ(o->ymd, u(c.ymd));
    // The list has one row, so 2 lies past its end and 0 is the header. Both must give no opening.
    EXPECT_FALSE(tab::rowOpening(list, 2).has_value());
    EXPECT_FALSE(tab::rowOpening(list, 0).has_value());
}

INSTANTIATE_TEST_SUITE_P(ClaimTab, RowOpening, ::testing::ValuesIn(kTabOpenings), orvtest::caseName);

} // namespace

// A row that is not red turns red and a red one turns white, so the green painted first does not
// come back on the second toggle. Columns 1, 17 and 30 are looked at because the colour must cover
// the whole row.
TEST(ClaimTabList, MarksToggleRedAndWhiteOverAnyColour)
{
    SpreadModel list(0, 30);
    putTabTarget(list, 1, "100", "23보험외래");
    tab::paintRow(list, 1, Class_W_Const::Color_Green);
    EXPECT_EQ(list.cell(1, 30).back, kTabGreen);
    tab::toggleRowMark(list, 1);
    EXPECT_EQ(list.cell(1, 1).back, kTabRed);
    EXPECT_EQ(list.cell(1, 30).back, kTabRed);
    tab::toggleRowMark(list, 1);
    EXPECT_EQ(list.cell(1, 1).back, kTabWhite);
    EXPECT_EQ(list.cell(1, 17).back, kTabWhite);
    tab::toggleRowMark(list, 1);
    EXPECT_EQ(list.cell(1, 1).back, kTabRed);
    // Neither row exists. The calls must do nothing, and in particular must not make the grid
    // grow.
    tab::toggleRowMark(list, 0);
    tab::toggleRowMark(list, 2);
    EXPECT_EQ(list.MaxRows(), 1);
}

TEST(ClaimTabList, VisitDaysOfOutpatientCategoriesOnly)
{
    // Trying every number from 0 to 99 makes the test fail for a type wrongly added as well as for
    // one missing. Type 46 is included although it adds nothing to the totals.
    QList<int> marked;
    for (int t = 0; t <= 99; ++t)
        if (tab::marksVisitDays(t))
            marked << t;
    EXPECT_EQ(marked, (QList<int>{23, 42, 44, 46}));
}

TEST(ClaimTabList, VisitDaysMarkedOnTheClaimMonthsRow)
{
    // Column 0 holds the month, 1 to 31 the days and 32 to 62 a note for each day, so the text in
    // column 36 is the note of day 5.
    SpreadModel day(2, 62);
    day.setText(1, 0, QStringLiteral("2025-12"));
    day.setText(2, 0, QStringLiteral("2026-01"));
    day.setText(2, 5, QStringLiteral("5*"));
    day.setBackColor(2, 20, kTabRed);
    day.setText(2, 36, u("메모"));

    // The month of 20260128 picks row 2, and that row number is returned. Of the day list, 3, 10
    // and 17 survive: blanks are trimmed, "x" is no number, and 40 and 0 are no days of a month.
    // The old "5*" goes back to a plain "5".
    EXPECT_EQ(tab::markVisitDays(day, QStringLiteral("20260128"), QStringLiteral(" 3,10, 17,x,40,0")), 2);

    EXPECT_EQ(day.text(2, 0), QStringLiteral("2026-01"));
    EXPECT_EQ(day.text(2, 5), QStringLiteral("5"));
    EXPECT_EQ(day.text(2, 31), QStringLiteral("31"));
    EXPECT_EQ(day.text(2, 36), u("메모")) << "the notes stay";
    QList<int> grey;
    for (int d = 1; d <= 31; ++d)
        if (day.cell(2, d).back == kTabGrey)
            grey << d;
    EXPECT_EQ(grey, (QList<int>{3, 10, 17}));
    EXPECT_EQ(day.activeRow(), 2);
    EXPECT_EQ(day.activeCol(), 1);
    EXPECT_EQ(day.text(1, 0), QStringLiteral("2025-12"));

    // Without a matching month the first row is taken over and relabelled, so its 2025-12 is lost.
    EXPECT_EQ(tab::markVisitDays(day, QStringLiteral("20260328"), QStringLiteral("1")), 1) << "no row of March: row 1";
    EXPECT_EQ(day.text(1, 0), QStringLiteral("2026-03"));
    EXPECT_EQ(day.cell(1, 1).back, kTabGrey);

    // A grid without rows is given one, so the caller need not prepare it.
    SpreadModel none(0, 62);
    EXPECT_EQ(tab::markVisitDays(none, QStringLiteral("20260128"), QStringLiteral("2")), 1);
    EXPECT_EQ(none.text(1, 2), QStringLiteral("2"));
}

TEST(ClaimTabList, DayCellDatesAndTips)
{
    SpreadModel day(2, 62);
    day.setText(1, 0, QStringLiteral("2026-04"));
    day.setText(1, 37, u(" 초진 "));
    // The day helpers take column before row, the reverse of SpreadModel's own calls: 6, 1 is day
    // 6 in row 1.
    EXPECT_EQ(tab::dayCellDate(day, 6, 1), QStringLiteral("20260406"));
    EXPECT_EQ(tab::dayCellDate(day, 30, 1), QStringLiteral("20260430"));
    EXPECT_EQ(tab::dayCellDate(day, 31, 1), QString()) << "April has 30 days";
    EXPECT_EQ(tab::dayCellDate(day, 0, 1), QString());
    EXPECT_EQ(tab::dayCellDate(day, 5, 2), QString()) << "a row without a month";
    // The tip of day 6 is read from column 31 + 6 = 37 and trimmed.
    EXPECT_EQ(tab::dayCellTip(day, 6, 1), u("초진"));
    EXPECT_EQ(tab::dayCellTip(day, 0, 1), QString());
    // Column 32 exists but is a note column, not a day, so it has no tip.
    EXPECT_EQ(tab::dayCellTip(day, 32, 1), QString());
}

TEST(ClaimTabList, MonthAndGroupOfTheLists)
{
    EXPECT_EQ(tab::claimMonth(u("2026 년"), u("01 월")), QStringLiteral("202601"));
    EXPECT_EQ(tab::claimGroupOf(u("2 02.소아과")), 2);
    // The group is the whole number before the blank: 10, not the 1 it starts with nor the 55
    // after it.
    EXPECT_EQ(tab::claimGroupOf(u("10 55.치과")), 10);
    SpreadModel list;
    tab::setClaimListHeaders(list);
    EXPECT_EQ(list.MaxCols(), 30);
    EXPECT_EQ(list.text(0, 1), u("챠트번호"));
    EXPECT_EQ(list.text(0, 13), u("청구시작일"));
    EXPECT_EQ(list.text(0, 15), QStringLiteral("Sort Key"));
}

namespace {

// The holidays of the visit-day grid: the holiday table with one dated and
// one yearly holiday.
class MonthHolidays : public ClaimsDbTest
{
protected:
    // Supplies the `holiday` table, which the groups of the base fixture lack.
    QList<QList<Schema::Table>> moreTables() const override { return {orv::app::tables()}; }

    QList<int> tabRedDays(const SpreadModel &day, int row)
    {
        QList<int> out;
        // Looks at the text colour, not the background: holidays colour the digits, while row and
        // visit-day marks colour the cell behind them.
        for (int d = 1; d <= 31; ++d)
            if (day.cell(row, d).fore == kTabRed)
                out << d;
        return out;
    }
};

} // namespace

TEST_P(MonthHolidays, HolidaysOfTheMonthAndOfEveryYearAndSundays)
{
    // Four carets in place of the year make a holiday recur every year. The last two rows, a day
    // of the previous year and one of the next month, must not colour anything.
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES ('20260810', ?), ('^^^^0815', ?), ('20250805', ?), "
             "('20260910', ?)",
             {u("임시"), u("광복절"), u("작년"), u("다음달")}));
    SpreadModel day(3, 62);
    day.setText(1, 0, QStringLiteral("2026-08")); // starts on a Saturday
    day.setText(2, 0, QStringLiteral("2026-02")); // starts on a Sunday
    day.setText(3, 0, QString());

    tab::ColourMonthHolidays(day);

    // The Sundays are 2, 9, 16, 23 and 30. The 10th comes from the dated holiday, and the 15th, a
    // Saturday, from the yearly one.
    EXPECT_EQ(tabRedDays(day, 1), (QList<int>{2, 9, 10, 15, 16, 23, 30}));
    // Only Sundays, as no holiday row falls in February. They are counted in steps of seven over
    // the day columns, so column 29 is red although the month has 28 days.
    EXPECT_EQ(tabRedDays(day, 2), (QList<int>{1, 8, 15, 22, 29}));
    EXPECT_EQ(tabRedDays(day, 3), QList<int>{});
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(MonthHolidays);

TEST(ClaimTabList, ListFileOnlyForAClaimMonth)
{
    QTemporaryDir dir;
    SetupRecord setup;
    setup.Kwa(1).Path.EDI_T = dir.path();
    EXPECT_FALSE(orv::chart::claimListFile(setup, 1, QStringLiteral("202612")).isEmpty());
    // Six characters are not enough: "2026-1" has the right length but is not all digits, and 13
    // and 00 are no months.
    for (const char *ym : {"202613", "202600", "2026-1", "20261", "../../x", "2026011"})
        EXPECT_EQ(orv::chart::claimListFile(setup, 1, QString::fromLatin1(ym)), QString()) << ym;
    SpreadModel grid(1, 30);
    grid.setText(1, 1, QStringLiteral("100"));
    // An empty file name is what claimListFile returns for a bad month, so writing has to refuse
    // it with a message, and reading has to drop the row the grid still holds.
    const Verdict refused = orv::chart::writeClaimList(grid, QString());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, u("청구리스트를 저장하지 못하였습니다."));
    orv::chart::readClaimList(grid, QString());
    EXPECT_EQ(grid.MaxRows(), 0) << "no file: an empty list";
}
