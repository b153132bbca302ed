/*
 * Checks how surcharges change one fee line: its points, the modifier characters of its insurance
 * code, its price, the claimed quantity and its column. A rate table built here supplies
 * percentages and modifiers; each case then sets up a visit, patient age, optional radiologist and
 * one line, prices it and compares the line. Percentages that apply together are added before they
 * multiply the fee, and the resulting points are rounded to two decimals before they become won. A
 * final test removes one rate row to show that the others still work without it.
 */
#include "app/rules/class_w_const.h"
#include "billing/engine/enginefixture.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orvtest::engine;
using orvtest::u;

namespace {

// The surcharge rows: each with its percentage and, where the claim marks
// it, its modifier code; the injection row's own code is never applied.
orv::app::ZxTable surchargeRates()
{
    orv::app::ZxTable zx = feeTable();
    // A code such as "2-1" means position and character: the modifier starts after the first five
    // characters of the insurance code, so MA101 gets a 1 in its second modifier position. Rows
    // without a code change points only.
    auto set = [&](int row, float value, const char *code = "") { zx[std::size_t(row)] = {QString::fromLatin1(code), value, 0, 0}; };
    set(11, 10);
    set(18, 30, "1-9");
    set(60, 50, "2-1");
    set(61, 30, "2-8");
    set(62, 30, "2-7");
    set(63, 50, "1-N");
    set(64, 30, "1-H");
    set(65, 20, "2-C");
    set(66, 15);
    set(67, 50);
    set(68, 20);
    set(79, 50);
    set(80, 20, "2-3");
    return zx;
}

// The third state fills the radiologist's fields but leaves one of them blank, which must count as
// no radiologist.
enum RadiologistFields { NoRadiologist, RadiologistOnRecord, RadiologistFieldBlank };

// One order line of class `cls` priced in an otherwise empty visit: a fee
// of 123.45 points (20 + 100 for imaging); `points` and `won` what the
// line is priced at.
struct SurchargeCase {
    const char *name;
    // Claim class 1 is needed for a surcharge. With 2 or 3 the line keeps both its points and its
    // code, without even the zero padding.
    short cls, claim, detail;
    // For anaesthesia, an outpatient's visit kind takes precedence over the usage code: kind 5
    // gives N although the code says 2. The inpatient of kind 7 ignores the visit kind and gets H
    // from the same usage code.
    short kind, visitKind;
    // Text in which 7.11 still counts as under 8 and 8.00 no longer does; the cases sit on both
    // sides of that limit.
    const char *age;
    // The first character gives the time, 1 for night and 2 for holiday. For surgery, characters
    // 2-3 and 4-5 may hold a second-surgery mark: in "21920" the 20 at the end wins over the 19,
    // giving 1 + 0.3 - 0.5 = 0.8 of the points, while 19 alone changes the code but not the
    // points.
    const char *yb;
    const char *codeY;
    // For plain X-rays the dose is the number of exposures and is folded into the points, with
    // more than five, or 0, treated as five. The claimed quantity then becomes 1. Without an act
    // fee nothing is folded and the dose stays 3.
    double dos, material, act;
    RadiologistFields radiologist;
    // Empty modifier positions are filled with 0 once the line qualifies, even when no surcharge
    // applies: KK020 becomes KK020000. For plain X-rays the fifth character also takes the number
    // of exposures, so GA201 with three becomes GA203.
    const char *codeOut;
    // Won follow from the rounded points: 98.76 x 68.3 = 6745.3, cut to 6745, then rounded to
    // 6750.
    double points, won, claimed;
    // A line with an act fee and a whole claimed quantity goes to column 2. Quantities such as
    // 0.5, 1.5 or 2.2 move it to column 1, except for special imaging, where 2.5 stays in column
    // 2.
    short column;
};

// Chosen so that the products need rounding: x 1.3 = 160.485, expected as 160.49.
const double kAct = 123.45;

// Surcharges add up instead of compounding: a cast for a child at night is 1 + 0.5 + 0.2, so
// 123.45 x 1.7 = 209.87. For imaging they apply to the act fee and not to the material: three
// exposures of a child are 20 + (100 + 2 x 50) x 1.15 = 250. A radiologist on class 34 adds 10 %
// to the act fee, but class 32 goes from 220 to 260, which is 20 % of 200. Special imaging adds 10
// points per further exposure and still claims the full quantity.
const SurchargeCase kSurcharges[] = {
    // Injections: under 8 only, never with detail class 19, claim class 1 only.
    {"injection_iv_age_5", 17, 1, 0, 1, 1, "5.00", "", "KK020", 1, 0, kAct, NoRadiologist, "KK020300", 160.49, 10960, 1, 2},
    {"injection_detail_19_not_surcharged", 17, 1, 19, 1, 1, "5.00", "", "KK0205", 1, 0, kAct, NoRadiologist, "KK020500", kAct, 8430, 1, 2},
    {"injection_other_age_7_11", 21, 1, 0, 1, 1, "7.11", "", "KK030", 1, 0, kAct, NoRadiologist, "KK030300", 160.49, 10960, 1, 2},
    {"injection_adult", 17, 1, 0, 1, 1, "8.00", "", "KK020", 1, 0, kAct, NoRadiologist, "KK020000", kAct, 8430, 1, 2},
    {"injection_without_act_fee_unchanged", 17, 1, 0, 1, 1, "5.00", "", "KK020", 1, 500, 0, NoRadiologist, "KK020", 500, 34150, 1, 1},
    {"injection_drug_not_surcharged", 17, 3, 0, 1, 1, "5.00", "", "KK020", 1, 500, kAct, NoRadiologist, "KK020", 500, 500, 1, 1},
    // Anaesthesia: outpatients by visit kind, inpatients by usage code.
    {"anaesthesia_outpatient_night_visit_under_1", 23, 1, 0, 1, 5, "0.06", "2", "MA101", 1, 0, kAct, NoRadiologist, "MA101N10", 246.9, 16860, 1, 2},
    {"anaesthesia_outpatient_holiday_visit", 23, 1, 0, 16, 13, "40.00", "1", "MA101", 1, 0, kAct, NoRadiologist, "MA101H00", 160.49, 10960, 1, 2},
    {"anaesthesia_outpatient_usage_code_fallback", 23, 1, 0, 1, 1, "40.00", "1", "MA101", 1, 0, kAct, NoRadiologist, "MA101N00", 185.18, 12650, 1, 2},
    {"anaesthesia_inpatient_usage_code_only", 23, 1, 0, 7, 5, "40.00", "2", "MA101", 1.5, 0, kAct, NoRadiologist, "MA101H00", 160.49, 10960, 1.5, 1},
    {"anaesthesia_age_7_11", 23, 1, 0, 1, 1, "7.11", "", "MA101", 1, 0, kAct, NoRadiologist, "MA101080", 160.49, 10960, 1, 2},
    {"anaesthesia_age_70", 23, 1, 0, 1, 1, "70.00", "", "MA101", 1, 0, kAct, NoRadiologist, "MA101070", 160.49, 10960, 1, 2},
    {"anaesthesia_detail_1_no_surcharge", 23, 1, 1, 1, 2, "0.06", "", "MA101001", 1, 0, kAct, NoRadiologist, "MA101001", kAct, 8430, 1, 2},
    // Procedures and surgery: time by usage code, second-surgery mark.
    {"surgery_night_and_second_18_cancel", 27, 1, 0, 1, 1, "40.00", "118", "OP123", 1, 0, kAct, NoRadiologist, "OP123N01", kAct, 8430, 1, 2},
    {"surgery_mark_in_4_5_wins_20", 27, 1, 0, 1, 1, "40.00", "21920", "OP123", 1, 0, kAct, NoRadiologist, "OP123H03", 98.76, 6750, 1, 2},
    {"surgery_mark_19_keeps_p", 27, 1, 0, 1, 1, "40.00", "01900", "OP1230", 1, 0, kAct, NoRadiologist, "OP123002", kAct, 8430, 1, 2},
    {"procedure_night", 26, 1, 0, 1, 1, "40.00", "1", "OP123", 1, 0, kAct, NoRadiologist, "OP123N00", 185.18, 12650, 1, 2},
    {"procedure_claim_class_2_not_surcharged", 26, 2, 0, 1, 1, "40.00", "1", "OP123", 1, 0, kAct, NoRadiologist, "OP123", kAct, 8430, 1, 1},
    // Casts.
    {"cast_child_at_night", 29, 1, 0, 1, 1, "3.00", "1", "CA123", 1, 0, kAct, NoRadiologist, "CA123NC0", 209.87, 14330, 1, 2},
    {"cast_child", 29, 1, 0, 1, 1, "3.00", "", "CA123", 1, 0, kAct, NoRadiologist, "CA1230C0", 148.14, 10120, 1, 2},
    {"cast_adult_on_holiday", 29, 1, 0, 1, 1, "40.00", "2", "CA123", 1, 0, kAct, NoRadiologist, "CA123H00", 160.49, 10960, 1, 2},
    // Laboratory: code ranges in text order, outsourced tests claimed x 1.1.
    {"lab_range_start_under_8", 30, 1, 0, 1, 1, "7.11", "", "E7500", 1, 0, kAct, NoRadiologist, "E7500030", 148.14, 10120, 1, 2},
    {"lab_range_end_under_8", 31, 1, 0, 1, 1, "7.11", "", "E7750", 1, 0, kAct, NoRadiologist, "E7750030", 148.14, 10120, 1, 2},
    {"lab_above_range_under_8", 30, 1, 0, 1, 1, "7.11", "", "E7751", 1, 0, kAct, NoRadiologist, "E7751000", kAct, 8430, 1, 2},
    {"lab_second_range_end", 30, 1, 0, 1, 1, "5.00", "", "C8540", 1, 0, kAct, NoRadiologist, "C8540030", 148.14, 10120, 1, 2},
    {"lab_single_code", 30, 1, 0, 1, 1, "5.00", "", "E6532", 1, 0, kAct, NoRadiologist, "E6532030", 148.14, 10120, 1, 2},
    {"lab_in_range_age_8", 30, 1, 0, 1, 1, "8.00", "", "E7600", 1, 0, kAct, NoRadiologist, "E7600000", kAct, 8430, 1, 2},
    {"lab_outsourced_claimed_2_2", 30, 1, 3, 1, 1, "40.00", "", "B1010", 2, 0, kAct, NoRadiologist, "B1010000", kAct, 8430, 2.2, 1},
    {"lab_fractional_dose", 31, 1, 0, 1, 1, "40.00", "", "B1010", 0.5, 0, kAct, NoRadiologist, "B1010000", kAct, 8430, 0.5, 1},
    // Imaging (20 + 100 points; each further exposure 50 %, under 8 15 %).
    {"xray_shot_adult_1", 33, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 1, 20, 100, NoRadiologist, "GA201000", 120, 8200, 1, 2},
    {"xray_shot_adult_3", 33, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 3, 20, 100, NoRadiologist, "GA203000", 220, 15030, 1, 2},
    {"xray_shot_adult_7", 33, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 7, 20, 100, NoRadiologist, "GA205000", 320, 21860, 1, 2},
    {"xray_shot_adult_0_as_five", 33, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 0, 20, 100, NoRadiologist, "GA205000", 320, 21860, 1, 2},
    {"xray_shot_child_1", 33, 1, 0, 1, 1, "7.11", "", "GA201XYZ", 1, 20, 100, NoRadiologist, "GA201300", 135, 9220, 1, 2},
    {"xray_shot_child_3", 33, 1, 0, 1, 1, "7.11", "", "GA201XYZ", 3, 20, 100, NoRadiologist, "GA203300", 250, 17080, 1, 2},
    {"xray_shot_child_7", 33, 1, 0, 1, 1, "7.11", "", "GA201XYZ", 7, 20, 100, NoRadiologist, "GA205300", 365, 24930, 1, 2},
    {"xray_shot_radiologist_no_reading", 33, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 1, 20, 100, RadiologistOnRecord, "GA201000", 120, 8200, 1, 2},
    {"xray_shot_without_act_fee_unchanged", 33, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 3, 20, 0, NoRadiologist, "GA201XYZ", 20, 1370, 3, 1},
    {"xray_read_radiologist", 34, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 1, 20, 100, RadiologistOnRecord, "GA201006", 130, 8880, 1, 2},
    {"xray_read_one_field_blank", 34, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 1, 20, 100, RadiologistFieldBlank, "GA201000", 120, 8200, 1, 2},
    {"xray_read_child_2_radiologist", 34, 1, 0, 1, 1, "5.00", "", "GA201XYZ", 2, 20, 100, RadiologistOnRecord, "GA202306", 207.5, 14170, 1, 2},
    {"xray_read_adult_7", 34, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 7, 20, 100, NoRadiologist, "GA205000", 320, 21860, 1, 2},
    {"xray_shot_read_adult_3_radiologist", 32, 1, 0, 1, 1, "40.00", "", "GA201XYZ", 3, 20, 100, RadiologistOnRecord, "GA203006", 260, 17760, 1, 2},
    {"xray_shot_read_child_without_material", 32, 1, 0, 1, 1, "7.11", "", "GA201XYZ", 1, 0, 100, NoRadiologist, "GA201300", 115, 7850, 1, 2},
    // Special imaging, CT and MRI (reading 10 %, under 8 20 %).
    {"special_adult_3_exposures", 37, 1, 0, 1, 1, "40.00", "", "SP12345X", 3, 20, 100, NoRadiologist, "SP123050", 140, 9560, 3, 2},
    {"special_child_radiologist", 37, 1, 0, 1, 1, "7.11", "", "SP12345X", 1, 20, 100, RadiologistOnRecord, "SP123356", 150, 10250, 1, 2},
    {"special_without_material", 37, 1, 0, 1, 1, "40.00", "", "SP12345X", 1, 0, 100, RadiologistOnRecord, "SP123056", 110, 7510, 1, 2},
    {"special_fractional_dose_stays_in_act_column", 37, 1, 0, 1, 1, "40.00", "", "SP12345X", 2.5, 20, 100, NoRadiologist, "SP123050", 135, 9220, 2.5, 2},
    {"ct_child_radiologist", 38, 1, 0, 1, 1, "5.00", "", "CT1230", 1, 20, 100, RadiologistOnRecord, "CT123306", 150, 10250, 1, 2},
    {"ct_fractional_dose", 38, 1, 0, 1, 1, "40.00", "", "CT1230", 1.5, 20, 100, NoRadiologist, "CT123000", 120, 8200, 1.5, 1},
    {"mri_adult_radiologist", 39, 1, 0, 1, 1, "40.00", "", "MR123", 1, 20, 100, RadiologistOnRecord, "MR123006", 130, 8880, 1, 2},
    {"ct_without_act_fee_unchanged", 38, 1, 0, 1, 1, "5.00", "", "CT1230", 1, 20, 0, RadiologistOnRecord, "CT1230", 20, 1370, 1, 1},
};

class LineSurcharges : public ::testing::TestWithParam<SurchargeCase>
{
};

// Each case has a single order line, so its result depends on nothing but the visit, the patient
// and the rate table.
TEST_P(LineSurcharges, PointsCodeAndPrice)
{
    const SurchargeCase &c = GetParam();
    auto chart = visit(c.kind);
    chart->List.BunChoJeJin_I = c.visitKind;
    chart->List.Age_T = QString::fromLatin1(c.age);
    if (c.radiologist != NoRadiologist) {
        chart->Head.XRayDrJuMinNo_T = QStringLiteral("7001011234567");
        chart->Head.XRayDrJunMoonYe_T = QStringLiteral("123");
        // Two spaces rather than an empty text, so a check for emptiness alone would wrongly
        // accept the radiologist.
        chart->Head.XrayDrMunHer_T = c.radiologist == RadiologistFieldBlank ? QStringLiteral("  ") : QStringLiteral("4567");
        chart->Head.XrayDrName_T = u("방사선");
    }
    Class_W_Rec_Chart_Slip &l = addFee(*chart, 1, c.act, QStringLiteral("F1"));
    // Both class fields get the same value, so the line starts as if its class had never been
    // changed.
    l.BunBoHum_I = l.WonBon_BunBoHum_I = c.cls;
    l.BunChongGu_I = c.claim;
    l.BunHakJang_I = c.detail;
    l.YB_T = QString::fromLatin1(c.yb);
    l.CodeY_T = QString::fromLatin1(c.codeY);
    l.Dos_S = c.dos;
    // Material points are set apart from the act fee passed above. A line with material only, such
    // as 500 points, gets no surcharge and keeps its code.
    l.PriceJe_S = c.material;
    price(*chart, surchargeRates());

    EXPECT_EQ(l.CodeY_T, u(c.codeOut));
    // Compared at float precision, because the last digits of a percentage product depend on the
    // order of the arithmetic.
    EXPECT_FLOAT_EQ(float(l.JumSu_S), float(c.points));
    EXPECT_DOUBLE_EQ(l.DanGa_S, c.won);
    EXPECT_DOUBLE_EQ(l.DosAsk_S, c.claimed);
    // The claimed quantity multiplies the unit price after it was rounded: an outsourced test with
    // dose 2 is 8430 x 2.2, not a re-rounded price for the points.
    EXPECT_DOUBLE_EQ(l.Price_S, c.won * c.claimed);
    EXPECT_EQ(l.I_II_I, c.column);
}

INSTANTIATE_TEST_SUITE_P(Rules, LineSurcharges, ::testing::ValuesIn(kSurcharges), orvtest::caseName);

TEST(LineSurchargeRules, AbsentRateRowAddsNothingAndChangesNoModifier)
{
    auto chart = visit(1);
    chart->List.Age_T = QStringLiteral("0.06");
    Class_W_Rec_Chart_Slip &l = addFee(*chart, 1, kAct, QStringLiteral("F1"));
    l.BunBoHum_I = l.WonBon_BunBoHum_I = 23;
    l.YB_T = QStringLiteral("1");
    // All three modifier positions start filled with letters, so any position that pricing touches
    // without a rate row becomes visible.
    l.CodeY_T = QStringLiteral("MA101ABC");
    orv::app::ZxTable zx = surchargeRates();
    // Empties the night row that usage code 1 would use. The age row still adds its 50 % and
    // writes its 1, while the A and the C stay where they are.
    zx[63] = {};
    price(*chart, zx);
    EXPECT_EQ(l.CodeY_T, u("MA101A1C")) << "only the age row's modifier";
    EXPECT_FLOAT_EQ(float(l.JumSu_S), 185.18f) << "123.45 x 1.5";
}

} // namespace
