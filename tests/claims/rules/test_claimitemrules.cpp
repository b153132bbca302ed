/*
 * Checks three claim rules: the sum column for an item and sub-item, the suffix a fee code gets
 * when a frequency limit is reached, and the memo kind that a chart's order lines call for. Sum
 * columns and memo kinds are worked out from the values passed in and need no database. The limits
 * count rows of chart_slip, so their cases insert earlier order lines first. Two tests call
 * registerRules and then go through Claim_Services, where the user's setting and the shared chart
 * record take the place of arguments.
 */
#include "claims/claimstest.h"

#include "chart/services/claimservices.h"
#include "claims/claimssubsystem.h"
#include "claims/rules/claimitemrules.h"

#include <vector>

using namespace orv::app;
using namespace claimstest;

namespace {

// ---- sum columns ----

struct SumColumnCase {
    const char *name;
    const char *hang;
    const char *mok;
    // 0 means that the pair has no column. 1 is shared by the items MO, MA, ME and ZZ, whatever
    // their sub-item.
    short column;
};

// Within a numbered item the column is the item's first column plus the sub-item minus 1: 08/04
// gives 30 + 4 - 1 = 33. ET and MT share the columns from 43 on. XX adds the sub-item to 60, so 29
// gives 89 and an empty one 60. Sub-item 99 of items 01 and 02 goes to a column for the rest, 8
// and 18, yet 01/07 has none. Items are matched with their case.
const SumColumnCase kSumColumns[] = {
    {"consultation_01", "01", "01", 2},        {"consultation_06", "01", "06", 7},
    {"consultation_other", "01", "99", 8},     {"consultation_07_missing", "01", "07", 0},
    {"admission_01", "02", "01", 9},           {"admission_09", "02", "09", 17},
    {"admission_other", "02", "99", 18},       {"drugs_01", "03", "01", 19},
    {"drugs_03", "03", "03", 21},              {"drugs_04_missing", "03", "04", 0},
    {"injections_01", "04", "01", 22},         {"injections_05", "04", "05", 26},
    {"anaesthesia", "05", "01", 27},           {"physiotherapy", "06", "01", 28},
    {"psychiatry", "07", "01", 29},            {"operations_01", "08", "01", 30},
    {"operations_04", "08", "04", 33},         {"tests_01", "09", "01", 34},
    {"tests_05", "09", "05", 38},              {"imaging_01", "10", "01", 39},
    {"imaging_02", "10", "02", 40},            {"imaging_03_missing", "10", "03", 0},
    {"ct", "C.", "01", 41},                    {"mri", "M.", "01", 42},
    {"ct_02_missing", "C.", "02", 0},          {"et_01", "ET", "01", 43},
    {"et_08", "ET", "08", 50},                 {"mt_05", "MT", "05", 47},
    {"mt_09_missing", "MT", "09", 0},          {"non_covered_01", "XX", "01", 61},
    {"non_covered_29", "XX", "29", 89},        {"non_covered_empty", "XX", "", 60},
    {"information_mo", "MO", "77", 1},         {"information_ma_empty", "MA", "", 1},
    {"information_me", "ME", "01", 1},         {"zz", "ZZ", "5", 1},
    {"unknown_item", "11", "01", 0},           {"empty_item", "", "", 0},
    {"lower_case_item", "et", "01", 0},
};

class SumColumns : public ::testing::TestWithParam<SumColumnCase>
{
};

TEST_P(SumColumns, Column)
{
    EXPECT_EQ(M_DefModule::HangMok_To_SoGeRow_I(QString::fromLatin1(GetParam().hang),
                                                QString::fromLatin1(GetParam().mok)),
              GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Claims, SumColumns, ::testing::ValuesIn(kSumColumns), orvtest::caseName);

// ---- frequency limits ----

// Earlier order lines of "HA001" (dates), one visit date, the three limits,
// the setting, the result.
struct LimitCase {
    const char *name;
    std::vector<const char *> earlier;
    const char *visit;
    // Days to look back, the farthest day included: with 7 and a visit on 1 March 2026, a line of
    // 22 February counts and one of 21 February does not. 0 switches the limit off, as it does for
    // week and month.
    float interval;
    // Number of lines that reaches the limit within the six days before the visit. From 1 March
    // 2026 the window goes back to 23 February, so the 22nd is outside.
    float week;
    // Number of lines that reaches the limit within a month. The window starts earlier by the
    // length of the preceding month: 31 March less 28 days is 3 March, in a leap year less 29 days
    // 2 March, and 15 January less the 31 days of December is 15 December.
    float month;
    // Picks the suffix: 1 to 5 give + - / * ~ in that order. With 0 or 9 the suffix stays empty
    // even when a limit is reached.
    short setting;
    const char *suffix;
};

// Lines of the visit date itself are left out of the count, so an order already entered for that
// day does not limit itself.
const LimitCase kLimits[] = {
    {"interval_reached_across_the_month", {"20260222"}, "20260301", 7, 0, 0, 1, "+"},
    {"interval_not_reached", {"20260221"}, "20260301", 7, 0, 0, 1, ""},
    {"interval_across_the_year", {"20251229"}, "20260104", 7, 0, 0, 2, "-"},
    {"visit_date_itself_not_counted", {"20260301"}, "20260301", 7, 2, 1, 1, ""},
    {"week_two_reach_two", {"20260223", "20260228"}, "20260301", 0, 2, 0, 3, "/"},
    {"week_one_of_two", {"20260228"}, "20260301", 0, 2, 0, 3, ""},
    {"week_seventh_day_before_not_counted", {"20260222", "20260228"}, "20260301", 0, 2, 0, 3, ""},
    {"month_common_year_window_from_3_march", {"20260303"}, "20260331", 0, 0, 1, 4, "*"},
    {"month_common_year_before_the_window", {"20260302"}, "20260331", 0, 0, 1, 4, ""},
    {"month_leap_year_window_from_2_march", {"20240302"}, "20240331", 0, 0, 1, 5, "~"},
    {"month_january_from_december", {"20251215"}, "20260115", 0, 0, 1, 1, "+"},
    {"month_january_before_december_window", {"20251214"}, "20260115", 0, 0, 1, 1, ""},
    {"month_count_below_the_limit", {"20260110", "20260120"}, "20260130", 0, 0, 3, 1, ""},
    {"setting_0_gives_nothing", {"20260222"}, "20260301", 7, 0, 0, 0, ""},
    {"setting_outside_the_list", {"20260222"}, "20260301", 7, 0, 0, 9, ""},
    {"no_limit_no_count", {"20260228"}, "20260301", 0, 0, 0, 1, ""},
};

class FrequencyLimits : public ClaimsCaseTest<LimitCase>
{
};

TEST_P(FrequencyLimits, Suffix)
{
    int n = 0;
    // The rows agree in chart, department, in/out kind and code, the values the call below asks
    // for, so only their dates decide.
    for (const char *ymd : row().earlier)
        exec(Sql::insert(QStringLiteral("chart_slip"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "code_t"},
                         {QStringLiteral("100"), QString::fromLatin1(ymd), 1, 1, ++n, QStringLiteral("HA001")}));
    EXPECT_EQ(M_DefModule::AskLimit_Suffix_T(QStringLiteral("100"), QString::fromLatin1(row().visit), 1, 1,
                                             QStringLiteral("HA001"), row().interval, row().week, row().month,
                                             row().setting),
              QString::fromLatin1(row().suffix));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(FrequencyLimits, kLimits);

using FrequencyCounts = ClaimsDbTest;

TEST_P(FrequencyCounts, OnlyTheSameCodeDepartmentAndInOutKindCount)
{
    // Each row differs from the tested line in one respect: department, in/out kind, code or
    // chart. HA001+ already carries a suffix and counts as another code. All are dated one day
    // back, where a single match would reach a limit and give "+".
    const QVariantList others[] = {
        {QStringLiteral("100"), QStringLiteral("20260228"), 2, 1, 1, QStringLiteral("HA001")},
        {QStringLiteral("100"), QStringLiteral("20260228"), 1, 2, 1, QStringLiteral("HA001")},
        {QStringLiteral("100"), QStringLiteral("20260228"), 1, 1, 1, QStringLiteral("HA001+")},
        {QStringLiteral("200"), QStringLiteral("20260228"), 1, 1, 1, QStringLiteral("HA001")},
    };
    for (const QVariantList &v : others)
        exec(Sql::insert(QStringLiteral("chart_slip"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "code_t"},
                         v));
    EXPECT_EQ(M_DefModule::AskLimit_Suffix_T(QStringLiteral("100"), QStringLiteral("20260301"), 1, 1,
                                             QStringLiteral("HA001"), 7, 1, 1, 1),
              QString());
}

TEST_P(FrequencyCounts, AFailedCountShowsTheErrorAndTheNextLimitIsStillTested)
{
    // Without the table every count fails: each failure is left for the
    // windows to show and none applies.
    exec(Sql("DROP TABLE chart_slip"));
    // A failed count is taken as a limit not reached and the next limit is still tried. With three
    // limits given, that makes three recorded failures and an empty suffix.
    EXPECT_EQ(M_DefModule::AskLimit_Suffix_T(QStringLiteral("100"), QStringLiteral("20260301"), 1, 1,
                                             QStringLiteral("HA001"), 7, 1, 1, 1),
              QString());
    EXPECT_EQ(DbFailures::take().size(), 3) << "three counts";
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(FrequencyCounts, TheSettingOfTheUsersClaimDepartmentByDefault)
{
    // The call below leaves the setting out. It then comes from the user's claim department, 2,
    // and not from the visit's department, 1, and its value 5 shows as "~".
    Setup_Rec().User.UserKwaTabIndex = 2;
    Setup_Rec().Kwa(2).Ask.SugaYouhou_I = 5;
    exec(Sql::insert(QStringLiteral("chart_slip"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "code_t"},
                     {QStringLiteral("100"), QStringLiteral("20260228"), 1, 1, 1, QStringLiteral("HA001")}));
    // Connects the rules to Claim_Services, so it has to come before the call.
    orv::claims::registerRules();
    EXPECT_EQ(orv::chart::Claim_Services().AskLimit_Suffix_T(QStringLiteral("100"), QStringLiteral("20260301"), 1, 1,
                                                             QStringLiteral("HA001"), 7, 0, 0),
              QStringLiteral("~"));
}

ORV_DB_TEST_SUITE(FrequencyCounts);

// ---- memo kinds ----

struct FeeLine {
    const char *codeY;
    // Lines with 3 or 4 here are skipped when the memo kind is looked for, even if their code
    // would match.
    short bunChongGu;
};

struct MemoKindCase {
    const char *name;
    std::vector<FeeLine> lines;
    short kind;
};

// Ranges are tested around their ends: AF4001 still counts as day ward, AF401 does not. In the AB
// codes the sixth character matters: AB2001 gives 6, but AB2003 and AB200 give 0. Of several lines
// the first match wins, so AA100 is passed over, AB2001 gives 6 and AJ100 after it changes
// nothing.
const MemoKindCase kMemoKinds[] = {
    {"no_lines", {}, 0},
    {"day_ward_low", {{"AF100", 1}}, 1},
    {"day_ward_high", {{"AF4001", 1}}, 1},
    {"day_ward_above", {{"AF401", 1}}, 0},
    {"anaesthetist_first_range", {{"L1213", 1}}, 5},
    {"anaesthetist_second_range", {{"L1225", 1}}, 5},
    {"anaesthetist_between_ranges", {{"L1216", 1}}, 0},
    {"anaesthetist_single", {{"L7990", 1}}, 5},
    {"admission_time", {{"AB2001", 1}}, 6},
    {"discharge_time", {{"AB4002", 1}}, 7},
    {"ab_with_3_as_sixth", {{"AB2003", 1}}, 0},
    {"ab_without_sixth", {{"AB200", 1}}, 0},
    {"intensive_care", {{"AJ200", 1}}, 11},
    {"newborn_intensive_care", {{"AJ301", 1}}, 12},
    {"aj_other", {{"AJ102", 1}}, 0},
    {"delivery_listed", {{"R3146", 1}}, 13},
    {"delivery_range", {{"R4509", 1}}, 13},
    {"delivery_single", {{"R4514", 1}}, 13},
    {"delivery_gap", {{"R4515", 1}}, 0},
    {"delivery_last_range", {{"R4520", 1}}, 13},
    {"first_matching_line_decides", {{"AA100", 1}, {"AB2001", 1}, {"AJ100", 1}}, 6},
    {"drug_lines_never_decide", {{"AJ100", 3}, {"AF200", 4}}, 0},
    {"drug_line_before_a_fee_line", {{"AF200", 3}, {"AJ100", 1}}, 11},
};

class MemoKinds : public ::testing::TestWithParam<MemoKindCase>
{
};

TEST_P(MemoKinds, Kind)
{
    ChartRecord chart;
    int n = 0;
    for (const FeeLine &l : GetParam().lines) {
        Class_W_Rec_Chart_Slip &s = chart.Slip(++n);
        // Filled so that the walk goes on, since it ends at a line without code and name. The kind
        // is judged by CodeY_T.
        s.Code_T = QStringLiteral("C%1").arg(n);
        s.CodeY_T = QString::fromLatin1(l.codeY);
        s.BunChongGu_I = l.bunChongGu;
    }
    EXPECT_EQ(M_DefModule::AskMemo_Kind_I(chart), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Claims, MemoKinds, ::testing::ValuesIn(kMemoKinds), orvtest::caseName);

TEST(MemoKindWalk, StopsAtTheFirstLineWithoutCodeAndName)
{
    ChartRecord chart;
    chart.Slip(1).Code_T = QStringLiteral("AA100");
    chart.Slip(1).BunChongGu_I = 1;
    chart.Slip(3).Code_T = QStringLiteral("AJ100");
    chart.Slip(3).CodeY_T = QStringLiteral("AJ100");
    chart.Slip(3).BunChongGu_I = 1;
    EXPECT_EQ(M_DefModule::AskMemo_Kind_I(chart), 0);
    chart.Slip(2).Nm_T = QStringLiteral("text line");
    EXPECT_EQ(M_DefModule::AskMemo_Kind_I(chart), 11);
}

TEST(MemoKindWalk, ClaimServicesReadTheChartRecord)
{
    orv::claims::registerRules();
    // The service call takes no chart, so the line has to go into the shared record that ChartRec
    // returns.
    ChartRec().Slip(1).Code_T = QStringLiteral("AF100");
    ChartRec().Slip(1).CodeY_T = QStringLiteral("AF100");
    ChartRec().Slip(1).BunChongGu_I = 1;
    EXPECT_EQ(orv::chart::Claim_Services().AskMemo_Kind_I(), 1);
}

} // namespace
