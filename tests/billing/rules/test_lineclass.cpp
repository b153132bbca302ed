/*
 * Covers the rules that give a charged line its place on the statement. classifyLine rewrites the
 * line itself from its class, the last character of its code and a few details: group and item,
 * subtotal row, price column, claimed quantity and prescription doses. insuredRow then judges such
 * a row by the kind of insurance, and soGeRowTitle names it. scanLines looks over the lines of a
 * whole visit for their count and for marks that concern the visit. Most rules are checked through
 * tables of named cases.
 */
#include "support/cases.h"

#include "billing/rules/lineclass.h"
#include "billing/rules/sogerows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv::billing;

using orvtest::u;

namespace {

// A line of `cls`; the other fields as the case sets them.
struct ItemCase {
    const char *name;
    short cls;
    const char *code;
    // 1 sends classes 12, 13, 16 and 22 to row 21, prescribed outside; classes 14 and 15 stay in
    // their own rows.
    short ps;
    // Tells a consigned test from one done in house: 4 moves class 30 to row 37, and 2 or 7 moves
    // class 31 to row 38. Class 30 with 8 stays in row 34.
    short detail;
    // Picks the row of a general line, 50 plus this number: 3 gives row 53 and 14 gives row 64. 0
    // falls to item 29 and row 79.
    short uninsured;
    // Becomes the two-digit item of information lines; 123 keeps its last two digits, 23.
    short lineNo;
    const char *hang;
    const char *mok;
    // -1 for a line that belongs to no subtotal row.
    short row;
    // Differs from `cls` where the last character of the code turns an insured class into the
    // general class 1.
    short classAfter;
    // 0 for an insured line, 1 for a general line with a plain code or +, 2 for -, 3 for / and 4
    // for ~.
    short ilBan;
};

// The last character of the code counts before the class. "A1+" with class 31 and uninsured number
// 14 does not go to group 09 but to "XX", item 14 and row 64, and its class becomes 1. A * or #
// has no such effect: class 26 stays in group 08 and row 30.
const ItemCase kItems[] = {
    {"general_class_0", 0, "A1", 0, 0, 3, 1, "XX", "03", 53, 0, 1},
    {"general_without_uninsured_class", 1, "A1", 0, 0, 0, 1, "XX", "29", 79, 1, 1},
    {"emergency_2", 2, "A1", 0, 0, 0, 1, "01", "04", 5, 2, 0},
    {"return_3", 3, "A1", 0, 0, 0, 1, "01", "05", 6, 3, 0},
    {"consult_other_4", 4, "A1", 0, 0, 0, 1, "01", "99", 8, 4, 0},
    {"ward_5", 5, "A1", 0, 0, 0, 1, "02", "01", 9, 5, 0},
    {"ward_6", 6, "A1", 0, 0, 0, 1, "02", "02", 10, 6, 0},
    {"ward_7", 7, "A1", 0, 0, 0, 1, "02", "03", 11, 7, 0},
    {"ward_8", 8, "A1", 0, 0, 0, 1, "02", "04", 12, 8, 0},
    {"ward_9", 9, "A1", 0, 0, 0, 1, "02", "05", 13, 9, 0},
    {"ward_10", 10, "A1", 0, 0, 0, 1, "02", "06", 14, 10, 0},
    {"ward_other_11", 11, "A1", 0, 0, 0, 1, "02", "99", 18, 11, 0},
    {"oral_in_house", 12, "A1", 0, 0, 0, 1, "03", "01", 19, 12, 0},
    {"external_in_house", 13, "A1", 0, 0, 0, 1, "03", "02", 20, 13, 0},
    {"oral_outside", 12, "A1", 1, 0, 0, 1, "03", "03", 21, 12, 0},
    {"external_outside", 13, "A1", 1, 0, 0, 1, "03", "03", 21, 13, 0},
    {"injection_16_outside", 16, "A1", 1, 0, 0, 1, "03", "03", 21, 16, 0},
    {"material_22_outside", 22, "A1", 1, 0, 0, 1, "03", "03", 21, 22, 0},
    {"oral_no_act_outside_stays", 14, "A1", 1, 0, 0, 1, "03", "01", 19, 14, 0},
    {"external_no_act_outside_stays", 15, "A1", 1, 0, 0, 1, "03", "02", 20, 15, 0},
    {"injection_16", 16, "A1", 0, 0, 0, 1, "04", "01", 22, 16, 0},
    {"injection_17", 17, "A1", 0, 0, 0, 1, "04", "02", 23, 17, 0},
    {"infusion_18", 18, "A1", 0, 0, 0, 1, "04", "03", 24, 18, 0},
    {"infusion_20", 20, "A1", 0, 0, 0, 1, "04", "03", 24, 20, 0},
    {"injection_21", 21, "A1", 0, 0, 0, 1, "04", "04", 25, 21, 0},
    {"injection_22", 22, "A1", 0, 0, 0, 1, "04", "05", 26, 22, 0},
    {"anaesthesia_23", 23, "A1", 0, 0, 0, 1, "05", "01", 27, 23, 0},
    {"physio_24", 24, "A1", 0, 0, 0, 1, "06", "01", 28, 24, 0},
    {"psycho_25", 25, "A1", 0, 0, 0, 1, "07", "01", 29, 25, 0},
    {"treatment_26", 26, "A1", 0, 0, 0, 1, "08", "01", 30, 26, 0},
    {"surgery_27", 27, "A1", 0, 0, 0, 1, "08", "02", 31, 27, 0},
    {"transfusion_28", 28, "A1", 0, 0, 0, 1, "08", "03", 32, 28, 0},
    {"cast_29", 29, "A1", 0, 0, 0, 1, "08", "04", 33, 29, 0},
    {"cast_material_54", 54, "A1", 0, 0, 0, 1, "08", "04", 33, 54, 0},
    {"cast_material_55", 55, "A1", 0, 0, 0, 1, "08", "04", 33, 55, 0},
    {"function_test", 30, "A1", 0, 1, 0, 1, "09", "01", 34, 30, 0},
    {"function_test_consigned", 30, "A1", 0, 4, 0, 1, "09", "03", 37, 30, 0},
    {"function_test_detail_8", 30, "A1", 0, 8, 0, 1, "09", "01", 34, 30, 0},
    {"other_test", 31, "A1", 0, 0, 0, 1, "09", "02", 35, 31, 0},
    {"other_test_consigned_2", 31, "A1", 0, 2, 0, 1, "09", "05", 38, 31, 0},
    {"other_test_consigned_7", 31, "A1", 0, 7, 0, 1, "09", "05", 38, 31, 0},
    {"xray_32", 32, "A1", 0, 0, 0, 1, "10", "01", 39, 32, 0},
    {"xray_35", 35, "A1", 0, 0, 0, 1, "10", "01", 39, 35, 0},
    {"xray_therapy_36", 36, "A1", 0, 0, 0, 1, "10", "02", 40, 36, 0},
    {"xray_special_37", 37, "A1", 0, 0, 0, 1, "10", "01", 39, 37, 0},
    {"ct", 38, "A1", 0, 0, 0, 1, "C.", "01", 41, 38, 0},
    {"mri", 39, "A1", 0, 0, 0, 1, "M.", "01", 42, 39, 0},
    {"meal", 40, "A1", 0, 0, 0, 1, "02", "09", 17, 40, 0},
    {"eye", 41, "A1", 0, 0, 0, 1, "02", "08", 16, 41, 0},
    {"brace_42", 42, "A1", 0, 0, 0, 1, "MT", "01", 43, 42, 0},
    {"designated_46", 46, "A1", 0, 0, 0, 1, "MT", "02", 44, 46, 0},
    {"prosthesis_47", 47, "A1", 0, 0, 0, 1, "MT", "03", 45, 47, 0},
    {"confirmation_48", 48, "A1", 0, 0, 0, 1, "MT", "04", 46, 48, 0},
    {"transport_49", 49, "A1", 0, 0, 0, 1, "MT", "05", 47, 49, 0},
    {"car_accident_other_52", 52, "A1", 0, 0, 0, 1, "MT", "06", 48, 52, 0},
    {"ultrasound_64", 64, "A1", 0, 0, 0, 1, "MT", "07", 49, 64, 0},
    {"walking_65", 65, "A1", 0, 0, 0, 1, "MT", "08", 50, 65, 0},
    {"anaesthetist_43", 43, "A1", 0, 0, 0, 12, "MA", "01", -1, 43, 0},
    {"anaesthetist_45", 45, "A1", 0, 0, 0, 12, "MA", "03", -1, 45, 0},
    {"edi_57", 57, "A1", 0, 0, 0, 12, "ME", "01", -1, 57, 0},
    {"edi_61", 61, "A1", 0, 0, 0, 12, "ME", "05", -1, 61, 0},
    {"special_mark_50", 50, "A1", 0, 0, 0, 7, "MO", "07", -1, 50, 0},
    {"memo_53_line_7", 53, "A1", 0, 0, 0, 7, "MO", "07", -1, 53, 0},
    {"memo_line_123_takes_23", 53, "A1", 0, 0, 0, 123, "MO", "23", -1, 53, 0},
    {"caution_56", 56, "A1", 0, 0, 0, 15, "ZZ", "15", -1, 56, 0},
    {"usage_note_62", 62, "A1", 0, 0, 0, 15, "ZZ", "15", -1, 62, 0},
    {"days_after_68", 68, "A1", 0, 0, 0, 15, "ZZ", "15", -1, 68, 0},
    {"care_days_72", 72, "A1", 0, 0, 0, 9, "YD", "09", -1, 72, 0},
    {"prescription_days_73", 73, "A1", 0, 0, 0, 9, "PD", "09", -1, 73, 0},
    {"advance_74", 74, "A1", 0, 0, 0, 9, "DB", "09", -1, 74, 0},
    {"ceiling_75", 75, "A1", 0, 0, 0, 9, "EX", "09", -1, 75, 0},
    {"after_discharge_51", 51, "A1", 0, 0, 0, 1, "03", "01", 19, 51, 0},
    {"first_visit_69", 69, "A1", 0, 0, 0, 1, "01", "01", 2, 69, 0},
    {"return_visit_70", 70, "A1", 0, 0, 0, 1, "01", "02", 3, 70, 0},
    {"drug_management_71", 71, "A1", 0, 0, 0, 1, "01", "03", 3, 71, 0},
    {"unknown_class_unchanged", 76, "A1", 0, 0, 0, 1, "QQ", "QQ", 88, 76, 0},
    {"plus_makes_a_test_general", 31, "A1+", 0, 0, 14, 1, "XX", "14", 64, 1, 1},
    {"minus_prices_zero", 26, "A1-", 0, 0, 9, 1, "XX", "09", 59, 1, 2},
    {"slash_general_of_insured", 12, "A1/", 0, 0, 3, 1, "XX", "03", 53, 1, 3},
    {"tilde_prices_zero", 17, "A1~", 0, 0, 5, 1, "XX", "05", 55, 1, 4},
    {"star_is_pricings", 26, "A1*", 0, 0, 9, 1, "08", "01", 30, 26, 0},
    {"hash_is_pricings", 26, "A1#", 0, 0, 9, 1, "08", "01", 30, 26, 0},
};

class Items : public ::testing::TestWithParam<ItemCase> {};

TEST_P(Items, PutTheLineIntoItsRow)
{
    const ItemCase &c = GetParam();
    Class_W_Rec_Chart_Slip l;
    l.BunBoHum_I = c.cls;
    l.Code_T = u(c.code);
    l.Ps_I = c.ps;
    l.BunHakJang_I = c.detail;
    l.BunILBan_I = c.uninsured;
    // Marks that no known class in the table yields. The unknown class 76 must leave them and row
    // 88 as they are, while the other classes must replace them.
    l.Hang_T = QStringLiteral("QQ");
    l.Mok_T = QStringLiteral("QQ");
    l.SoGeRow_I = 88;
    // The context holds the number of the line, the institution number of the department and the
    // look-up for usage texts, which is empty here.
    classifyLine(l, {c.lineNo, QStringLiteral("12345678"), {}});
    EXPECT_EQ(l.Hang_T, u(c.hang));
    EXPECT_EQ(l.Mok_T, u(c.mok));
    EXPECT_EQ(l.SoGeRow_I, c.row);
    EXPECT_EQ(l.BunBoHum_I, c.classAfter);
    EXPECT_EQ(l.ilBan_I, c.ilBan);
}

INSTANTIATE_TEST_SUITE_P(LineClass, Items, ::testing::ValuesIn(kItems), orvtest::caseName);

TEST(LineClass, ConsignmentTestGetsMarkAndDepartmentsInstitution)
{
    Class_W_Rec_Chart_Slip blank;
    blank.BunBoHum_I = 30;
    blank.BunHakJang_I = 4;
    // Blanks count as no number, so the department's number is filled in.
    blank.SuTakHosNo_T = QStringLiteral("  ");
    classifyLine(blank, {1, QStringLiteral("12345678"), {}});
    EXPECT_EQ(blank.HakInCode_T, QStringLiteral("/L"));
    EXPECT_EQ(blank.SuTakHosNo_T, QStringLiteral("12345678"));

    // Copied after the first call, so the line is classified a second time; an institution number
    // of its own must survive that.
    Class_W_Rec_Chart_Slip own = blank;
    own.SuTakHosNo_T = QStringLiteral("87654321");
    classifyLine(own, {1, QStringLiteral("12345678"), {}});
    EXPECT_EQ(own.SuTakHosNo_T, QStringLiteral("87654321"));

    Class_W_Rec_Chart_Slip inHouse;
    inHouse.BunBoHum_I = 30;
    // Detail 1 is a test done in house, which gets neither the mark nor an institution.
    inHouse.BunHakJang_I = 1;
    classifyLine(inHouse, {1, QStringLiteral("12345678"), {}});
    EXPECT_TRUE(inHouse.HakInCode_T.isEmpty());
    EXPECT_TRUE(inHouse.SuTakHosNo_T.isEmpty());
}

TEST(LineClass, InformationLineKeepsQuantityAndPrices)
{
    Class_W_Rec_Chart_Slip l;
    l.BunBoHum_I = 53;
    l.Dos_S = 3;
    // For a priced line the rule ">10" would turn a dose of 3 into 10. The 7 must survive, because
    // class 53 only carries information.
    l.DosAsk_S = 7;
    l.I_II_I = 0;
    l.PS_HeSu_S = 5;
    l.PS_TuYak_S = 6;
    l.JoGunChongGu_T = QStringLiteral(">10");
    classifyLine(l, {7, {}, {}});
    EXPECT_EQ(l.DosAsk_S, 7);
    EXPECT_EQ(l.I_II_I, 0);
    EXPECT_EQ(l.PS_HeSu_S, 5);
    EXPECT_EQ(l.PS_TuYak_S, 6);
}

struct QuantityCase {
    const char *name;
    const char *rule;
    double dos;
    double asked;
};

// ">N" rounds the dose up to whole units of N, ">=N" gives the count of such units and "=N"
// divides. 25 by 10 takes three units, so ">10" asks for 30 and ">=10" for 3. A dose of 0 still
// takes one unit.
const QuantityCase kQuantities[] = {
    {"no_rule", "", 2.5, 2.5},
    {"units_25_of_10", ">10", 25, 30},
    {"units_exact", ">10", 20, 20},
    {"units_zero_is_one_unit", ">10", 0, 10},
    {"units_decimal_quotient", ">0.1", 0.3, 0.3},
    {"count_25_of_10", ">=10", 25, 3},
    {"count_zero_is_one", ">=10", 0, 1},
    {"count_exact", ">=10", 30, 3},
    {"share_10_of_4", "=4", 10, 2.5},
    {"share_third", "=3", 1, 0.33},
    {"share_tie_down_to_even", "=8", 1, 0.12},
    {"share_tie_up_to_even", "=8", 3, 0.38},
    {"share_above_tie", "=1", 0.1251, 0.13},
    {"zero_divisor_keeps_dose", "=0", 4, 4},
    {"unknown_rule", "<5", 4, 4},
};

// Shares are rounded to two decimals, ties to the even digit: 1 / 8 = 0.125 gives 0.12 and 3 / 8 =
// 0.375 gives 0.38, while 0.1251 lies above the tie and gives 0.13. A zero divisor or an unknown
// rule returns the dose unchanged.
class Quantities : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(Quantities, FollowTheClaimRule)
{
    // Allows a difference of a few last binary digits, as 3 times 0.1 is not exactly 0.3 in a
    // double.
    EXPECT_DOUBLE_EQ(claimedQuantity(GetParam().dos, u(GetParam().rule)), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(LineClass, Quantities, ::testing::ValuesIn(kQuantities), orvtest::caseName);

struct ColumnCase {
    const char *name;
    short cls;
    short claimClass;
    double je;
    double heng;
    short column;
};

// Act points of 5 put the line into column 2 for claim classes 1 and 8, but the drug with claim
// class 3 stays in column 1 in spite of them. A general line without a material price goes to
// column 2 even when it has no act points.
const ColumnCase kColumns[] = {
    {"fee_with_act_points", 26, 1, 10, 5, 2},
    {"fee_without_act_points", 26, 1, 10, 0, 1},
    {"drug", 12, 3, 10, 5, 1},
    {"general_without_material_price", 0, 3, 0, 0, 2},
    {"general_with_material_price", 1, 3, 10, 0, 1},
    {"general_with_act_points", 1, 8, 10, 5, 2},
};

class Columns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(Columns, MarkTheLine)
{
    Class_W_Rec_Chart_Slip l;
    l.BunBoHum_I = GetParam().cls;
    l.BunChongGu_I = GetParam().claimClass;
    l.PriceJe_S = GetParam().je;
    l.PriceHeng_S = GetParam().heng;
    classifyLine(l, {1, {}, {}});
    EXPECT_EQ(l.I_II_I, GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(LineClass, Columns, ::testing::ValuesIn(kColumns), orvtest::caseName);

struct DoseCase {
    const char *name;
    short cls;
    short ps;
    const char *yb;
    double dos;
    // Times a day, read from the usage text; 1 where the text is missing or zero, or where the
    // line is not on a prescription.
    double perDay;
    // The dose divided by `perDay`, to two decimals; external classes 13 and 15 keep the full
    // dose.
    double once;
};

// Usage list 1: row 3 reads "3", row 2 "2회", row 5 "0".
QString usageText(int row, int col)
{
    // A wrongly read list number ends here with an empty text, and the case then shows once a day
    // instead of the expected count.
    if (col != 1)
        return {};
    switch (row) {
    case 2: return u("2회");
    case 3: return QStringLiteral("3");
    case 5: return QStringLiteral("0");
    default: return {};
    }
}

// "301" must give 3 a day, which only row 3 of list 1 supplies: the first digit is the row and the
// rest the list. A bare "3" means list 1 too. One dose a day in three parts is 1 / 3 = 0.33, and
// 0.5 / 3 = 0.1667 becomes 0.17.
const DoseCase kDoses[] = {
    {"three_a_day", 12, 1, "301", 1, 3, 0.33},
    {"usage_trimmed", 12, 1, " 301", 1, 3, 0.33},
    {"text_with_unit", 12, 1, "2", 1, 2, 0.5},
    {"zero_entry_is_once", 12, 1, "5", 1.5, 1, 1.5},
    {"no_usage_is_once", 12, 1, "", 2, 1, 2},
    {"half_up_at_second_decimal", 12, 1, "3", 0.5, 3, 0.17},
    {"external_keeps_dose", 13, 1, "3", 1, 3, 1},
    {"external_no_act_keeps_dose", 15, 1, "3", 1, 3, 1},
    {"not_on_prescription", 12, 0, "3", 1, 1, 1},
};

class Doses : public ::testing::TestWithParam<DoseCase> {};

TEST_P(Doses, OfAPrescriptionLine)
{
    const DoseCase &c = GetParam();
    Class_W_Rec_Chart_Slip l;
    l.BunBoHum_I = c.cls;
    l.Ps_I = c.ps;
    l.YB_T = u(c.yb);
    l.Dos_S = c.dos;
    classifyLine(l, {1, {}, usageText});
    EXPECT_DOUBLE_EQ(l.PS_HeSu_S, c.perDay);
    EXPECT_NEAR(l.PS_TuYak_S, c.once, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(LineClass, Doses, ::testing::ValuesIn(kDoses), orvtest::caseName);

struct PriceCase {
    const char *name;
    short kind;
    double percent;
    double price;
    double result;
};

// The percentage is applied first and the result rounded to hundreds, ties to the even hundred:
// 1,000 at 125 is 1,250 and gives 1,200, at 135 it is 1,350 and gives 1,400. 1,030 at 150 is 1,545
// and gives 1,500. Another kind, or a percentage of 0, returns the price without any rounding, so
// 1,030 stays 1,030.
const PriceCase kPrices[] = {
    {"kind_6", 6, 150, 1000, 1500},
    {"kind_20", 20, 150, 1030, 1500},
    {"tie_down_to_even_hundred", 6, 125, 1000, 1200},
    {"tie_up_to_even_hundred", 6, 135, 1000, 1400},
    {"above_tie", 6, 100, 1251, 1300},
    {"other_kind_unchanged", 7, 150, 1030, 1030},
    {"no_percentage_unchanged", 6, 0, 1030, 1030},
};

class GeneralPrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(GeneralPrices, OfAnInpatient)
{
    const PriceCase &c = GetParam();
    EXPECT_DOUBLE_EQ(generalInpatientPrice(c.price, c.kind, c.percent), c.result);
}

INSTANTIATE_TEST_SUITE_P(LineClass, GeneralPrices, ::testing::ValuesIn(kPrices), orvtest::caseName);

TEST(LineClass, UninsuredRowOfEachClass)
{
    // -1 means that the class has no uninsured row, as for the general classes 0 and 1, the ward
    // classes 5 and 11 and a negative class. Classes 12 and 14 share row 53, and 13 and 15 share
    // row 54.
    const std::vector<std::pair<short, short>> rows = {
        {0, -1},  {1, -1},  {2, 51},  {4, 51},  {5, -1},  {11, -1}, {12, 53}, {14, 53}, {13, 54}, {15, 54},
        {16, 55}, {22, 55}, {23, 56}, {24, 57}, {25, 58}, {26, 59}, {27, 60}, {28, 61}, {29, 62}, {30, 63},
        {31, 64}, {32, 65}, {37, 65}, {38, 66}, {39, 67}, {40, -1}, {53, -1}, {75, -1}, {-3, -1},
    };
    for (const auto &[cls, row] : rows)
        EXPECT_EQ(uninsuredRow(cls), row) << "class " << cls;
}

struct InsuredCase {
    const char *name;
    short kind;
    // Type of the statement; other than 0 it takes the place of `kind`, and an unknown type counts
    // as kind 0.
    short askBun;
    std::vector<short> notInsured; // rows 0..90 outside this list are insured
};

// In the statement cases `kind` has other insured rows than the kind the type stands for, so a
// type that is not applied shows up. Type 11 stands for kind 17, which shuts out rows 16 and 17,
// while the given kind 1 shuts out 9 to 18.
const InsuredCase kInsured[] = {
    {"kind_0", 0, 0, {}},
    {"kind_1", 1, 0, {}},
    {"kind_16", 16, 0, {}},
    {"kind_6", 6, 0, {}},
    {"kind_28", 28, 0, {}},
    {"kind_8", 8, 0, {}},
    {"kind_25", 25, 0, {}},
    {"kind_12", 12, 0, {}},
    {"kind_18", 18, 0, {}},
    {"kind_13", 13, 0, {}},
    {"kind_29", 29, 0, {}},
    {"kind_14", 14, 0, {}},
    {"kind_30_insures_nothing", 30, 0, {}},
    {"kind_negative_insures_nothing", -1, 0, {}},
    {"statement_11_is_17", 1, 11, {}},
    {"statement_12_is_7", 1, 12, {}},
    {"statement_21_is_16", 6, 21, {}},
    {"statement_23_is_1", 6, 23, {}},
    {"statement_31_is_8", 1, 31, {}},
    {"statement_33_is_10", 1, 33, {}},
    {"statement_42_is_2", 6, 42, {}},
    {"statement_46_is_3", 6, 46, {}},
    {"statement_51_is_13", 1, 51, {}},
    {"statement_52_is_12", 1, 52, {}},
    {"statement_61_is_15", 1, 61, {}},
    {"statement_62_is_14", 1, 62, {}},
    {"statement_unknown_is_0", 6, 99, {}},
};

// The rows that must not count as insured, by the effective kind.
std::vector<short> expectedNotInsured(short kind)
{
    std::vector<short> rows;
    // Appends the rows from a to b, both ends included.
    const auto range = [&](int a, int b) {
        for (int r = a; r <= b; ++r)
            rows.push_back(short(r));
    };
    switch (kind) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 16: range(9, 18); range(43, 90); break;
    // The assignment replaces the list, so it has to come before the range that adds to it.
    case 6: case 7: case 17: case 20: case 21: case 28: rows = {16, 17}; range(43, 90); break;
    case 8: case 9: case 10: case 11: case 22: case 23: case 24: case 25: range(43, 90); break;
    // Leaves rows 0 to 8 and 19 to 48 insured. Unlike the kinds above, these also insure the
    // special items of rows 43 to 48.
    case 12: case 18: range(9, 18); range(49, 90); break;
    case 13: case 15: case 19: case 26: case 27: case 29: range(49, 90); break;
    // As kind 12, but with rows 49 and 50 insured as well.
    case 14: range(9, 18); range(51, 90); break;
    // A kind outside the known ones, such as 30 or -1, insures no row at all.
    default: range(0, 90); break;
    }
    return rows;
}

// Pairs of statement type and the kind it stands for. 99 serves as the unknown type.
const std::vector<std::pair<short, short>> kStatementKinds = {
    {11, 17}, {12, 7}, {21, 16}, {23, 1}, {31, 8}, {33, 10}, {42, 2}, {46, 3},
    {51, 13}, {52, 12}, {61, 15}, {62, 14}, {99, 0},
};

class InsuredRows : public ::testing::TestWithParam<InsuredCase> {};

TEST_P(InsuredRows, ByKindAndStatementType)
{
    const InsuredCase &c = GetParam();
    short kind = c.kind;
    // Type 0 is not in the table, so the kind of the case stands.
    for (const auto &[ask, k] : kStatementKinds)
        if (ask == c.askBun)
            kind = k;
    const std::vector<short> out = expectedNotInsured(kind);
    // Each row is checked, also the insured ones, so a rule that shuts out too much fails as well
    // as one that lets too much in.
    for (short row = 0; row <= 90; ++row) {
        const bool insured = std::find(out.begin(), out.end(), row) == out.end();
        EXPECT_EQ(insuredRow(c.kind, row, c.askBun), insured) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(LineClass, InsuredRows, ::testing::ValuesIn(kInsured), orvtest::caseName);

TEST(LineClass, WardRowOfKindOneIsNotInsuredButOfStatementTwelveIs)
{
    // Row 12 lies in 9 to 18, which kind 1 shuts out. Type 12 stands for kind 7, which shuts out
    // only 16 and 17 of those rows.
    EXPECT_FALSE(insuredRow(1, 12, 0));
    EXPECT_TRUE(insuredRow(1, 12, 12));
    EXPECT_TRUE(insuredRow(1, 0, 0));
    EXPECT_TRUE(insuredRow(1, 1, 0));
}

// The name is filled by default, because a line ends the scan when it has neither code nor name.
Class_W_Rec_Chart_Slip line(const char *code, const char *name = "x")
{
    Class_W_Rec_Chart_Slip l;
    l.Code_T = u(code);
    l.Nm_T = u(name);
    return l;
}

TEST(LineScan, CountsUpToTheFirstEmptyLine)
{
    std::vector<Class_W_Rec_Chart_Slip> lines(200);
    lines[0] = line("A1");
    // A line with a name but no code still counts, which makes the count 3.
    lines[1] = line("", "memo only");
    lines[2] = line("B2");
    // Lies behind the empty line at index 3, so it must not be counted.
    lines[4] = line("C3");
    const LineScan scan = scanLines(lines, 0, {});
    EXPECT_EQ(scan.count, 3);
    EXPECT_EQ(scan.chronic, 0);
    EXPECT_FALSE(scan.sterilisation);
}

TEST(LineScan, ReadsNoMoreThan190Lines)
{
    std::vector<Class_W_Rec_Chart_Slip> lines(200, line("A1"));
    // Index 190 is the 191st line. It holds the listed code, so a chronic mark of 0 shows that it
    // was not looked at.
    lines[190] = line("M1");
    const LineScan scan = scanLines(lines, 0, QStringLiteral("M1"));
    EXPECT_EQ(scan.count, 190);
    EXPECT_EQ(scan.chronic, 0);
}

struct ChronicCase {
    const char *name;
    const char *setting;
    const char *code;
    short chronic;
};

// The code is compared without outer blanks and in upper case, so "m2 " matches "M2". The setting
// loses only the blanks at its two ends: in "M1, M2" the second entry keeps its leading blank, and
// neither "M2" nor " M2" matches it, since the blank of the code is taken off.
const ChronicCase kChronic[] = {
    {"lower_case_code_with_trailing_blank", "M1,M2", "m2 ", 1},
    {"lower_case_setting", " m1,m2 ", "M1", 1},
    {"blank_after_comma_never_matches", "M1, M2", "M2", 0},
    {"blank_after_comma_not_the_blank_code", "M1, M2", " M2", 0},
    {"empty_setting", "", "M1", 0},
    {"not_listed", "M1,M2", "M3", 0},
};

class Chronic : public ::testing::TestWithParam<ChronicCase> {};

TEST_P(Chronic, CodesMatchTheList)
{
    // The third line stays empty and ends the scan.
    std::vector<Class_W_Rec_Chart_Slip> lines(3);
    lines[0] = line("A1");
    lines[1] = line(GetParam().code);
    EXPECT_EQ(scanLines(lines, 0, u(GetParam().setting)).chronic, GetParam().chronic);
}

INSTANTIATE_TEST_SUITE_P(LineScan, Chronic, ::testing::ValuesIn(kChronic), orvtest::caseName);

TEST(LineScan, SterilisationFromCareKindOrSurgeryDetail)
{
    std::vector<Class_W_Rec_Chart_Slip> lines(3);
    lines[0] = line("A1");
    // Care kind 2 is enough by itself; no line has to show a surgery.
    EXPECT_TRUE(scanLines(lines, 2, {}).sterilisation);
    EXPECT_FALSE(scanLines(lines, 1, {}).sterilisation);
    lines[1] = line("S1");
    // With another care kind it takes class 27 together with detail 13. The same class with detail
    // 12 must not count.
    lines[1].BunBoHum_I = 27;
    lines[1].BunHakJang_I = 13;
    EXPECT_TRUE(scanLines(lines, 1, {}).sterilisation);
    lines[1].BunHakJang_I = 12;
    EXPECT_FALSE(scanLines(lines, 1, {}).sterilisation);
}

TEST(SoGeRows, GroupsAndTitles)
{
    // The group and the name of a row are separate texts: row 2 shows the consultation group and
    // the first visit as its item.
    EXPECT_EQ(soGeRowTitle(2).group, u("01.진찰료"));
    EXPECT_EQ(soGeRowTitle(2).name, u("초진"));
    EXPECT_EQ(soGeRowTitle(27).name, u("05.마   취   료"));
    // The blanks inside the name are part of the printed text and must match exactly.
    EXPECT_EQ(soGeRowTitle(41).name, u("C        T"));
    EXPECT_EQ(soGeRowTitle(48).group, u("기타"));
    EXPECT_EQ(soGeRowTitle(48).name, u("기타"));
    EXPECT_TRUE(soGeRowTitle(49).name.isEmpty());
    // The rows from 51 on hold uninsured items, and the names checked here carry no group number.
    EXPECT_EQ(soGeRowTitle(51).name, u("진찰료"));
    EXPECT_EQ(soGeRowTitle(78).name, u("재료대"));
    EXPECT_EQ(soGeRowTitle(79).name, u("기타"));
    // Beyond the last titled row the answer is an empty text and not an error.
    EXPECT_TRUE(soGeRowTitle(80).name.isEmpty());
    EXPECT_TRUE(soGeRowTitle(1).group.isEmpty());
}

} // namespace
