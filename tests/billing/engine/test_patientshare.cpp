/*
 * Checks how a priced visit is split between patient, insurer and fund, and what is left to
 * collect. The share cases build a visit from drug, CT, outside and advance lines, set the
 * institution and stay, run price() and read the visit row. Further tests trace the surcharge and
 * uninsured amounts into the totals, and derive the day counts from medication and stay. The last
 * table calls roundAmountToCollect directly, without a chart, to pin each rounding rule.
 */
#include "billing/engine/enginefixture.h"
#include "billing/engine/patientshare.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orvtest::engine;
using orvtest::u;

namespace {

// A visit whose insured total is `drugs` (an in-house drug line) plus `ct`
// (a CT line's material), with one outside-prescription line when asked.
struct ShareCase {
    const char *name;
    short kind;
    // Care kind 5 reads the special code of the first diagnosis, and 9 leaves the patient without
    // an insured share.
    short careKind;
    short ipwe;      // 1 outpatient, 2 inpatient
    // Decides whether totals are cut to tens. A finished stay is cut, while an ongoing one keeps
    // 10005 and the share of 2001 exactly.
    const char *stay; // "one_day", "ongoing" or ""
    // For insured outpatients, class 2 pays 30 % even on a small total, while class 3 pays the
    // fixed 1500, also at age 70.
    short institution;
    const char *age;
    // With care kind 5, V081 costs the patient 30 % and V999 10 % of the same 10000.
    const char *special; // first diagnosis' special code
    // CT has its own rate. For the insured inpatient, 8000 x 20 % + 2000 x 30 % = 2200; for aid
    // class 2 with an outside line, the fixed 1000 grows by 15 % of 2000 to 1300.
    double drugs, ct;
    // An outside prescription changes the patient's fixed amount, from 500 to 1000 for aid class
    // 2, but its own price does not enter the insured total.
    bool outsideLine;
    double advance;
    // The fund can take over all of the patient's share, as with 1500 for the disabled at a
    // hospital, or part of it, as with 300 of 500 at a clinic.
    double total, share, claim, fund, toCollect;
    // For insured outpatients 30 goes with a fixed amount and 10 with a percentage.
    short rateKind; // YulYek_I
    // Set to 1 where the lower amount for patients from 65 applies; a patient of 70 at institution
    // class 3 keeps 0.
    short senior;   // SW_Etc3_I
};

// The first two cases lie on either side of the threshold: 14990 costs a fixed 1500, while 15010 x
// 30 % = 4503 is cut to 4500. A fixed amount never exceeds the total, so 1005 is cut to 1000 and
// paid in full although the fixed amount is 1200.
const ShareCase kShares[] = {
    {"insured_below_threshold_fixed_copay", 1, 0, 1, "", 0, "40.00", "", 14990, 0, false, 0, 14990, 1500, 13490, 0, 1500, 30, 0},
    {"insured_above_threshold_rate", 1, 0, 1, "", 0, "40.00", "", 15010, 0, false, 0, 15010, 4500, 10510, 0, 4500, 10, 0},
    {"insured_65_fixed_copay", 1, 0, 1, "", 0, "65.00", "", 14990, 0, false, 0, 14990, 1200, 13790, 0, 1200, 30, 1},
    {"insured_65_capped_at_total", 1, 0, 1, "", 0, "70.03", "", 1005, 0, false, 0, 1000, 1000, 0, 0, 1000, 30, 1},
    {"insured_hospital_class_2_rate", 1, 0, 1, "", 2, "40.00", "", 10000, 0, false, 0, 10000, 3000, 7000, 0, 3000, 10, 0},
    {"insured_hospital_class_3_fixed", 1, 0, 1, "", 3, "70.00", "", 10000, 0, false, 0, 10000, 1500, 8500, 0, 1500, 30, 0},
    {"rare_disease_code_30_percent", 1, 5, 1, "", 3, "40.00", "V081", 10000, 0, false, 0, 10000, 3000, 7000, 0, 3000, 10, 0},
    {"dialysis_rate_other_code", 1, 5, 1, "", 3, "40.00", "V999", 10000, 0, false, 0, 10000, 1000, 9000, 0, 1000, 10, 0},
    {"aid_1_outpatient", 2, 0, 1, "", 0, "40.00", "", 10000, 0, false, 0, 10000, 1000, 9000, 0, 1000, 30, 0},
    {"aid_1_capped", 2, 0, 1, "", 0, "40.00", "", 805, 0, false, 0, 800, 800, 0, 0, 800, 30, 0},
    {"aid_2_no_outside_line", 3, 0, 1, "", 0, "40.00", "", 10000, 0, false, 0, 10000, 500, 9500, 0, 500, 30, 0},
    {"aid_2_outside_line_value_II", 3, 0, 1, "", 0, "40.00", "", 10000, 0, true, 0, 10000, 1000, 9000, 0, 1000, 30, 0},
    {"aid_2_with_ct", 3, 0, 1, "", 0, "40.00", "", 10000, 2000, true, 0, 12000, 1300, 10700, 0, 1300, 30, 0},
    {"aid_2_hospital_rate", 3, 0, 1, "", 1, "40.00", "", 10000, 0, false, 0, 10000, 1500, 8500, 0, 1500, 30, 0},
    {"disabled_hospital_fund_takes_rate", 4, 0, 1, "", 1, "40.00", "", 10000, 0, false, 0, 10000, 0, 8500, 1500, 0, 30, 0},
    {"disabled_clinic_fund_amount", 5, 0, 1, "", 0, "40.00", "", 10000, 0, false, 0, 10000, 200, 9500, 300, 200, 30, 0},
    {"insured_inpatient_one_day", 7, 0, 2, "one_day", 0, "40.00", "", 10000, 0, false, 0, 10000, 2000, 8000, 0, 2000, 10, 0},
    {"insured_inpatient_ct_at_outpatient_rate", 7, 0, 2, "one_day", 0, "40.00", "", 8000, 2000, false, 0, 10000, 2200, 7800, 0, 2200, 10, 0},
    {"insured_inpatient_ongoing_not_cut", 7, 0, 2, "ongoing", 0, "40.00", "", 10005, 0, false, 0, 10005, 2001, 8004, 0, 2001, 10, 0},
    {"aid_1_inpatient", 8, 0, 2, "one_day", 0, "40.00", "", 10000, 0, false, 0, 10000, 1000, 9000, 0, 1000, 0, 0},
    {"aid_2_inpatient_less_advance", 9, 0, 2, "one_day", 0, "40.00", "", 10000, 0, false, 500, 10000, 1000, 9000, 0, 1000, 0, 0},
    {"disabled_inpatient_fund_takes_share", 10, 0, 2, "one_day", 0, "40.00", "", 10000, 0, false, 0, 10000, 0, 10000, 1500, 0, 0, 0},
    {"car_insurance", 12, 0, 1, "", 0, "40.00", "", 10000, 0, false, 0, 10000, 0, 10000, 0, 0, 0, 0},
    {"industrial_accident", 15, 0, 2, "one_day", 0, "40.00", "", 10000, 0, false, 0, 10000, 0, 10000, 0, 0, 0, 0},
    {"general_outpatient_pays_all", 0, 0, 1, "", 0, "40.00", "", 10000, 0, false, 0, 10000, 0, 0, 0, 10000, 30, 0},
    {"general_above_threshold", 0, 0, 1, "", 0, "40.00", "", 20000, 0, false, 0, 20000, 0, 0, 0, 20000, 10, 0},
    {"natural_birth_pays_only_uninsured", 1, 9, 1, "", 0, "40.00", "", 10000, 0, false, 0, 10000, 0, 10000, 0, 0, 30, 0},
    // No row is insured for an unknown kind: the drug is uninsured.
    {"kind_outside_list_left_alone", 40, 0, 1, "", 0, "40.00", "", 10000, 0, false, 0, 0, 0, 0, 0, 777, 0, 0},
};

class Shares : public ::testing::TestWithParam<ShareCase>
{
};

TEST_P(Shares, TotalShareClaimFundAndAmountToCollect)
{
    const ShareCase &c = GetParam();
    auto chart = visit(c.kind);
    chart->List.BunJinRou_I = c.careKind;
    chart->List.IpWe_I = c.ipwe;
    chart->List.Age_T = QString::fromLatin1(c.age);
    // A marker that no regular case expects. It survives for the unknown kind, which shows that
    // pricing leaves the field alone there instead of writing 0.
    chart->List.Price_S_SuNap_S = 777;
    chart->Dis(1).TukJung_T = QString::fromLatin1(c.special);
    // Lines are numbered without gaps, whichever optional lines a case asks for.
    int n = 1;
    addDrug(*chart, n++, c.drugs);
    if (c.ct > 0) {
        // Added as a drug and then given class 38, so its amount counts as CT material without an
        // act fee, and no surcharge enters the split.
        Class_W_Rec_Chart_Slip &ct = addDrug(*chart, n++, c.ct);
        ct.BunBoHum_I = 38;
    }
    if (c.outsideLine)
        addDrug(*chart, n++, 300).Ps_I = 1;
    if (c.advance > 0) {
        // The name is set before the counter moves on; both statements must address the same line.
        chart->Slip(n).Nm_T = QString::number(c.advance);
        chart->Slip(n++).BunBoHum_I = 74;
    }
    orv::billing::PricingInputs in;
    in.institutionClass = c.institution;
    if (QLatin1String(c.stay) == QLatin1String("one_day")) {
        in.stayStart = in.stayEnd = chart->Head.Ymd_t;
    } else if (QLatin1String(c.stay) == QLatin1String("ongoing")) {
        in.stayStart = QStringLiteral("20260103");
        // A stay in progress is marked by a single space, unlike the empty text of a visit without
        // a stay.
        in.stayEnd = QStringLiteral(" ");
    }
    price(*chart, feeTable(), in);

    const Class_W_Rec_List &v = chart->List;
    EXPECT_DOUBLE_EQ(v.Price_B_Tot_S, c.total);
    EXPECT_DOUBLE_EQ(v.Price_B_Bu_S, c.share);
    EXPECT_DOUBLE_EQ(v.Price_B_Cho_S, c.claim);
    EXPECT_DOUBLE_EQ(v.Price_B_Jang_S, c.fund);
    EXPECT_DOUBLE_EQ(v.Price_S_SuNap_S, c.toCollect);
    EXPECT_EQ(v.YulYek_I, c.rateKind);
    EXPECT_EQ(v.SW_Etc3_I, c.senior);
    // Holds for every kind, including the unknown one, where the insured total is 0 and the drug
    // counts as uninsured.
    EXPECT_DOUBLE_EQ(v.Price_S_Tot_S, c.total + v.Price_S_Bi_S);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Shares, ::testing::ValuesIn(kShares), orvtest::caseName);

TEST(ShareTotals, SurchargeUninsuredAndCtAmounts)
{
    auto chart = visit(1);
    addFee(*chart, 1, 100, QStringLiteral("L1"));        // 6830 act fee
    addFee(*chart, 2, 10.5, QStringLiteral("L2*"));       // uninsured 792
    Class_W_Rec_Chart_Slip &ct = addFee(*chart, 3, 100, QStringLiteral("C1"));
    ct.BunBoHum_I = 38;                                   // CT act fee 6830
    price(*chart);
    const Class_W_Rec_Chart_Head &h = chart->Head;
    // Ordinary and CT act fees are summed, 6830 + 6830. The uninsured line stays out, so it raises
    // neither this sum nor the surcharge.
    EXPECT_DOUBLE_EQ(h.Price_So_2_S, 13660);
    EXPECT_DOUBLE_EQ(h.Price_CT_2_S, 6830);
    EXPECT_DOUBLE_EQ(h.Price_GaSanYul_S, 0.1);
    EXPECT_DOUBLE_EQ(h.Price_GaSanKum_S, 1366);
    // 13660 + 1366 = 15026, cut to whole tens.
    EXPECT_DOUBLE_EQ(chart->List.Price_B_Tot_S, 15020);
    // The 10 % on 720 is kept unrounded, so the expected value carries the trailing digit of the
    // double product.
    EXPECT_DOUBLE_EQ(chart->List.Price_S_Bi_S, 792.0000000000001);
    // 15020 above the threshold: 30 % = 4506 cut to 4500; plus 792 = 5292 to 5200.
    EXPECT_DOUBLE_EQ(chart->List.Price_S_SuNap_S, 5200);
    // 15020 + 792 = 15812, again cut to whole tens.
    EXPECT_DOUBLE_EQ(chart->List.Price_S_Tot_S, 15810);
}

struct DayCase {
    const char *name;
    short kind;
    const char *stayEnd;
    // Class 68 brings days after discharge with it, class 67 brings none.
    short extraClass; // 67, 68 or 0
    double extraDays;
    short tooYakilSu, youYang, nebok;
};

// Medication days stay at 5 throughout; only the other two counts depend on the stay. In progress
// both are 1, and with three days after discharge both are 1 + 3 = 4. On a discharge day without
// medication they differ, 6 against 5.
const DayCase kDays[] = {
    {"outpatient", 1, "", 0, 0, 5, 5, 5},
    {"stay_in_progress", 7, " ", 0, 0, 5, 1, 1},
    {"discharge_day_with_days_after", 7, "20260105", 68, 3, 5, 4, 4},
    {"discharge_day_without_medication", 7, "20260105", 67, 0, 5, 6, 5},
};

class DayCounts : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(DayCounts, OfTheVisitRow)
{
    const DayCase &c = GetParam();
    auto chart = visit(c.kind);
    // The five days of this drug are the medication days expected in each case.
    addDrug(*chart, 1, 100, 5);
    if (c.extraClass) {
        chart->Slip(2).Nm_T = u("퇴원");
        chart->Slip(2).BunBoHum_I = c.extraClass;
        chart->Slip(2).Day_S = c.extraDays;
    }
    orv::billing::PricingInputs in;
    in.stayStart = QStringLiteral("20260101");
    in.stayEnd = QString::fromLatin1(c.stayEnd);
    price(*chart, feeTable(), in);
    EXPECT_EQ(chart->List.TooYakilSu_I, c.tooYakilSu);
    EXPECT_EQ(chart->List.YouYangilSu_I, c.youYang);
    EXPECT_EQ(chart->List.TooYakNebok_I, c.nebok);
}

INSTANTIATE_TEST_SUITE_P(Visits, DayCounts, ::testing::ValuesIn(kDays), orvtest::caseName);

TEST(DayCountsEmpty, EmptyOrderListStillPricesTheConsultation)
{
    auto chart = visit(1);
    chart->List.BunChoJeJin_I = 1;
    price(*chart);
    // No drug means no medication days, yet the visit itself still counts as one day below.
    EXPECT_EQ(chart->List.TooYakilSu_I, 0);
    EXPECT_EQ(chart->List.YouYangilSu_I, 1);
    // The consultation alone makes the total: 6830 without the 10 % surcharge, which is under the
    // threshold and so costs the fixed 1500.
    EXPECT_DOUBLE_EQ(chart->List.Price_B_Tot_S, 6830);
    EXPECT_DOUBLE_EQ(chart->List.Price_B_Bu_S, 1500);
}

struct RoundCase {
    const char *name;
    double amount;
    // The first value can change what the rule number means: with -1, rule 1 cuts to tens and rule
    // 2 cuts to hundreds, where with 0 rule 2 rounds up.
    short askSwVer, rule;
    double expected;
};

// Halves go to the even neighbour: 12350 becomes 12400 but 12250 becomes 12200. Rounding up leaves
// whole steps alone, so 12300 stays. An unknown rule behaves like rule 0, and cutting a negative
// amount moves it toward zero, -1250 to -1200 and not -1300.
const RoundCase kRoundings[] = {
    {"rule_0_truncates_to_100", 12390, 0, 0, 12300},
    {"rule_1_truncates_to_100", 12390, 0, 1, 12300},
    {"rule_2_up_to_100", 12340, 0, 2, 12400},
    {"rule_2_whole_hundreds_stay", 12300, 0, 2, 12300},
    {"rule_3_below_half", 12340, 0, 3, 12300},
    {"rule_3_half_to_even_up", 12350, 0, 3, 12400},
    {"rule_3_half_to_even_down", 12250, 0, 3, 12200},
    {"rule_4_truncates_to_10", 12345, 0, 4, 12340},
    {"rule_5_up_to_10", 12345, 0, 5, 12350},
    {"rule_5_whole_tens_stay", 12340, 0, 5, 12340},
    {"rule_6_half_to_even_down", 12345, 0, 6, 12340},
    {"rule_6_half_to_even_up", 12355, 0, 6, 12360},
    {"unknown_rule_truncates_to_100", 12390, 0, 9, 12300},
    {"certification_rule_1_to_10", 12345, -1, 1, 12340},
    {"certification_rule_2_to_100", 12345, -1, 2, 12300},
    {"negative_truncates_toward_zero", -1250, 0, 0, -1200},
};

class AmountToCollect : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(AmountToCollect, RoundedByTheDepartmentRule)
{
    const RoundCase &c = GetParam();
    EXPECT_DOUBLE_EQ(orv::billing::roundAmountToCollect(c.amount, c.askSwVer, c.rule), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, AmountToCollect, ::testing::ValuesIn(kRoundings), orvtest::caseName);

} // namespace
