/*
 * Checks the consultation lines the engine adds according to BunChoJeJin_I, the patient's age, the
 * date and the institution class. Each table case puts one drug in slot 1, lets price() append the
 * consultation lines behind it, and compares their codes, names and points and the counts in
 * subtotal rows 2 and 3. The separate tests cover how points become won and where the lines go
 * once the ordered lines reach the scan limit.
 */
#include "billing/engine/enginefixture.h"
#include "support/cases.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orvtest::engine;
using orvtest::u;

namespace {

struct ConsultCase {
    const char *name;
    // Goes into BunChoJeJin_I; the kind passed to visit() stays 0 in these cases.
    short kind;
    const char *ymd;
    const char *age;
    short institution;
    const char *codes; // the appended lines' codes, joined with "|"
    const char *names;
    const char *codeY;  // of the first line
    double points;      // of the first line
    // Row 2 counts first consultations and row 3 the others. `He` counts each line, `Su` just
    // those at night or on a holiday.
    double row2He, row2Su, row3He, row3Su;
};

// A code is the consultation row followed by the age row, and their points add up: zx0259 is 130 +
// 20 = 150. The fee row's code "1-N" puts N in the first of the three places after AA154 and "2-3"
// puts 3 in the second, giving AA154N30. The under-1 and under-3 rows apply from March 2003;
// before that, or in institution class 2 or 3, such a child gets the under-6 row, for a return
// visit 70 + 8 = 78.
const ConsultCase kConsults[] = {
    {"none_for_kind_0", 0, "20260105", "40.00", 0, "", "", "", 0, 0, 0, 0, 0},
    {"none_for_kind_21", 21, "20260105", "40.00", 0, "", "", "", 0, 0, 0, 0, 0},
    {"first_plain", 1, "20260105", "40.00", 0, "zx01", "초진료", "AA154000", 100, 1, 0, 0, 0},
    {"old_rule_before_march_2003", 1, "20030228", "0.05", 0, "zx0104", "초진료 6세미만", "AA154060", 110, 1, 0, 0, 0},
    {"new_rule_from_march_2003", 1, "20030301", "0.05", 0, "zx0158", "초진료 1세미만", "AA154010", 130, 1, 0, 0, 0},
    {"under_1_upper_bound", 1, "20260105", "0.11", 0, "zx0158", "초진료 1세미만", "AA154010", 130, 1, 0, 0, 0},
    {"under_3_lower_bound", 1, "20260105", "1.00", 0, "zx0159", "초진료 3세미만", "AA154030", 120, 1, 0, 0, 0},
    {"under_3_upper_bound", 1, "20260105", "2.11", 0, "zx0159", "초진료 3세미만", "AA154030", 120, 1, 0, 0, 0},
    {"under_6_lower_bound", 1, "20260105", "3.00", 0, "zx0104", "초진료 6세미만", "AA154060", 110, 1, 0, 0, 0},
    {"under_6_upper_bound", 1, "20260105", "5.11", 0, "zx0104", "초진료 6세미만", "AA154060", 110, 1, 0, 0, 0},
    {"six_years_no_band", 1, "20260105", "6.00", 0, "zx01", "초진료", "AA154000", 100, 1, 0, 0, 0},
    {"hospital_class_2_old_rule", 4, "20260105", "2.00", 2, "zx0508", "재진료 6세미만", "AA254600", 78, 0, 0, 1, 0},
    {"hospital_class_3_old_rule", 4, "20260105", "0.05", 3, "zx0508", "재진료 6세미만", "AA254600", 78, 0, 0, 1, 0},
    {"first_night_under_3", 2, "20260105", "2.00", 0, "zx0259", "초진심야 3세미만", "AA154N30", 150, 1, 1, 0, 0},
    {"first_holiday", 3, "20260105", "40.00", 0, "zx03", "초진료공휴", "AA154H00", 130, 1, 1, 0, 0},
    {"age_modifier_wins_shared_position", 5, "20260105", "4.00", 0, "zx0608", "재진심야 6세미만", "AA254600", 98, 0, 0, 1, 1},
    {"holiday_code_without_dash_leaves_000", 6, "20260105", "40.00", 0, "zx07", "재진료공휴", "AA254000", 90, 0, 0, 1, 1},
    {"first_and_return", 7, "20260105", "40.00", 0, "zx01|zx05", "초진료|재진료", "AA154000", 100, 1, 0, 1, 0},
    {"first_and_return_night", 8, "20260105", "40.00", 0, "zx01|zx06", "초진료|재진료심야", "AA154000", 100, 1, 0, 1, 1},
    {"return_twice", 9, "20260105", "40.00", 0, "zx05|zx05", "재진료|재진료", "AA254000", 70, 0, 0, 2, 0},
    {"return_and_return_night", 10, "20260105", "40.00", 0, "zx05|zx06", "재진료|재진료심야", "AA254000", 70, 0, 0, 2, 1},
    {"first_night_and_return_night", 11, "20260105", "40.00", 0, "zx02|zx06", "초진료심야|재진료심야", "AA154N00", 130, 1, 1, 1, 1},
    {"return_night_twice", 12, "20260105", "40.00", 0, "zx06|zx06", "재진료심야|재진료심야", "AA254N00", 90, 0, 0, 2, 2},
    {"holidays", 13, "20260105", "40.00", 0, "zx03|zx07", "초진료공휴|재진료공휴", "AA154H00", 130, 1, 1, 1, 1},
    {"return_holiday_twice", 14, "20260105", "40.00", 0, "zx07|zx07", "재진료공휴|재진료공휴", "AA254000", 90, 0, 0, 2, 2},
    {"admission_first_plain_only", 15, "20260105", "40.00", 0, "zx01", "초진료", "AA154000", 100, 1, 0, 0, 0},
    {"admission_return_plain_only", 16, "20260105", "2.00", 0, "zx0561", "재진료 3세미만", "AA254030", 85, 0, 0, 1, 0},
    {"without_consultation", 17, "20260105", "2.00", 0, "zx09", "진찰없이 물리치료또는주사", "AA700000", 40, 0, 0, 1, 0},
    {"prescription_for_another_person", 18, "20260105", "40.00", 0, "zx10", "타인내원", "AA25400T", 35, 0, 0, 1, 0},
    {"first_night_and_return", 19, "20260105", "40.00", 0, "zx02|zx05", "초진료심야|재진료", "AA154N00", 130, 1, 1, 1, 0},
    {"first_twice", 20, "20260105", "40.00", 0, "zx01|zx01", "초진료|초진료", "AA154000", 100, 2, 0, 0, 0},
    {"kind_outside_the_list", 25, "20260105", "40.00", 0, "", "", "", 0, 0, 0, 0, 0},
};

class ConsultFees : public ::testing::TestWithParam<ConsultCase>
{
};

TEST_P(ConsultFees, LinesCodesNamesAndCounts)
{
    const ConsultCase &c = GetParam();
    auto chart = visit(0);
    chart->Head.Ymd_t = QString::fromLatin1(c.ymd);
    chart->List.Age_T = QString::fromLatin1(c.age);
    chart->List.BunChoJeJin_I = c.kind;
    // Takes slot 1, so the consultation lines are expected from slot 2 on.
    addDrug(*chart, 1, 100);
    orv::billing::PricingInputs in;
    in.institutionClass = c.institution;
    price(*chart, feeTable(), in);

    // Splitting an empty text would still give one element, so a case without lines needs an empty
    // list instead.
    const QStringList codes = c.codes[0] ? u(c.codes).split(QLatin1Char('|')) : QStringList();
    const QStringList names = c.names[0] ? u(c.names).split(QLatin1Char('|')) : QStringList();
    for (int i = 0; i < codes.size(); ++i) {
        const Class_W_Rec_Chart_Slip &l = chart->Slip(2 + i);
        EXPECT_EQ(l.Code_T, codes[i]) << "line " << i;
        EXPECT_EQ(l.Nm_T, names[i]) << "line " << i;
        EXPECT_EQ(l.Sw_I, 1);
        EXPECT_EQ(l.Hang_T, u("01"));
        EXPECT_EQ(l.Mok_T, l.SoGeRow_I == 2 ? u("01") : u("02"));
    }
    // Other automatic lines may follow, so the next slot is judged by its subtotal row and not by
    // being empty.
    const short next = chart->Slip(2 + int(codes.size())).SoGeRow_I;
    EXPECT_TRUE(next != 2 && next != 3) << "no further consultation line";
    if (!codes.isEmpty()) {
        const Class_W_Rec_Chart_Slip &first = chart->Slip(2);
        EXPECT_EQ(first.CodeY_T, u(c.codeY));
        EXPECT_DOUBLE_EQ(first.JumSu_S, c.points);
    }
    EXPECT_EQ(chart->Head.SoGe_He_S(2), c.row2He);
    EXPECT_EQ(chart->Head.SoGe_Su_S(2), c.row2Su);
    EXPECT_EQ(chart->Head.SoGe_He_S(3), c.row3He);
    EXPECT_EQ(chart->Head.SoGe_Su_S(3), c.row3Su);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConsultFees, ::testing::ValuesIn(kConsults), orvtest::caseName);

TEST(ConsultFeePrices, PointsBecomeWonAndBookIntoTheMaterialColumn)
{
    // No order line here, so the consultation lines start at slot 1. At age "0.05" the under-1
    // rows add to the plain ones: 100 + 30 = 130 and 70 + 25 = 95 points.
    auto chart = visit(0);
    chart->List.BunChoJeJin_I = 7;
    chart->List.Age_T = QStringLiteral("0.05");
    price(*chart);
    // 130 points x 68.3 = 8879 won, to 8880; 95 x 68.3 = 6488.5 -> 6488 -> 6490.
    EXPECT_DOUBLE_EQ(chart->Slip(1).DanGa_S, 8880);
    EXPECT_DOUBLE_EQ(chart->Slip(1).Price_S, 8880);
    EXPECT_DOUBLE_EQ(chart->Slip(2).DanGa_S, 6490);
    // The won are in the Je column; for these two rows the Su column holds the night and holiday
    // count.
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Je_S(2), 8880);
    EXPECT_DOUBLE_EQ(chart->Head.SoGe_Je_S(3), 6490);
}

TEST(ConsultFeePrices, LinesFollowTheLastOrderedLineAfterTheScanLimit)
{
    auto chart = visit(1);
    for (int n = 1; n <= 190; ++n)
        addDrug(*chart, n, 10);
    // Two lines are due, a first and a return consultation. The drugs fill the 190 slots the
    // engine reads, and the lines still find room right behind them.
    chart->List.BunChoJeJin_I = 7;
    Class_W_SumPrice e = price(*chart);
    EXPECT_EQ(e.SlipCount_I, 190);
    EXPECT_EQ(chart->Slip(191).Code_T, u("zx01"));
    EXPECT_EQ(chart->Slip(192).Code_T, u("zx05"));
    EXPECT_EQ(e.Unplaced_Lines_I, 0);
}

} // namespace
