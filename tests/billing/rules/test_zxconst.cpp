/*
 * Checks how a number of days is turned into a row of the billing constants, and which label
 * stands on a row. Every entry of kBands becomes one DayBands test, which calls the entry's lookup
 * with its days and compares the row that comes back. A separate test reads labels by row number,
 * some of them rows the lookups return, so a shift in either the numbering or the labels shows up.
 */
#include "support/cases.h"

#include "billing/rules/class_w_zxconst.h"

#include <gtest/gtest.h>

namespace {

using Band = short (*)(short);

// One lookup call and its expected result. The lookup is held as a plain function pointer, which
// works because the Class_W_ZxConst functions are static.
struct BandCase {
    const char *name;
    Band band;
    short days;
    short row;
};

// Short counts get a row per day and longer ones share a row. Dispensing 15 days gives 20 + 15 =
// 35, while 16 and 30 both give 36, 31 and 60 give 37, and 61 gives 38. Management fees leave the
// daily rows at 14 days, so 13 outpatient days give 102 + 13 = 115 and 14 give 116. Zero counts as
// one day, and a negative count lands on the last row of its group, as a very long one does.
const BandCase kBands[] = {
    {"dispensing_zero_is_one_day", &Class_W_ZxConst::JJ_Day_P, 0, 21},
    {"dispensing_1", &Class_W_ZxConst::JJ_Day_P, 1, 21},
    {"dispensing_15", &Class_W_ZxConst::JJ_Day_P, 15, 35},
    {"dispensing_16", &Class_W_ZxConst::JJ_Day_P, 16, 36},
    {"dispensing_30", &Class_W_ZxConst::JJ_Day_P, 30, 36},
    {"dispensing_31", &Class_W_ZxConst::JJ_Day_P, 31, 37},
    {"dispensing_60", &Class_W_ZxConst::JJ_Day_P, 60, 37},
    {"dispensing_61", &Class_W_ZxConst::JJ_Day_P, 61, 38},
    {"dispensing_negative", &Class_W_ZxConst::JJ_Day_P, -1, 38},
    {"dispensing_large", &Class_W_ZxConst::JJ_Day_P, 32767, 38},
    {"prescription_zero", &Class_W_ZxConst::CJ_Day_P, 0, 81},
    {"prescription_1", &Class_W_ZxConst::CJ_Day_P, 1, 81},
    {"prescription_15", &Class_W_ZxConst::CJ_Day_P, 15, 95},
    {"prescription_16", &Class_W_ZxConst::CJ_Day_P, 16, 96},
    {"prescription_31", &Class_W_ZxConst::CJ_Day_P, 31, 97},
    {"prescription_60", &Class_W_ZxConst::CJ_Day_P, 60, 97},
    {"prescription_61", &Class_W_ZxConst::CJ_Day_P, 61, 98},
    {"prescription_negative", &Class_W_ZxConst::CJ_Day_P, -5, 98},
    {"management_out_zero", &Class_W_ZxConst::YK_Day_We_P, 0, 103},
    {"management_out_1", &Class_W_ZxConst::YK_Day_We_P, 1, 103},
    {"management_out_13", &Class_W_ZxConst::YK_Day_We_P, 13, 115},
    {"management_out_14", &Class_W_ZxConst::YK_Day_We_P, 14, 116},
    {"management_out_19", &Class_W_ZxConst::YK_Day_We_P, 19, 116},
    {"management_out_20", &Class_W_ZxConst::YK_Day_We_P, 20, 117},
    {"management_out_27", &Class_W_ZxConst::YK_Day_We_P, 27, 117},
    {"management_out_28", &Class_W_ZxConst::YK_Day_We_P, 28, 118},
    {"management_out_39", &Class_W_ZxConst::YK_Day_We_P, 39, 118},
    {"management_out_40", &Class_W_ZxConst::YK_Day_We_P, 40, 119},
    {"management_out_59", &Class_W_ZxConst::YK_Day_We_P, 59, 119},
    {"management_out_60", &Class_W_ZxConst::YK_Day_We_P, 60, 120},
    {"management_out_89", &Class_W_ZxConst::YK_Day_We_P, 89, 120},
    {"management_out_90", &Class_W_ZxConst::YK_Day_We_P, 90, 121},
    {"management_out_negative", &Class_W_ZxConst::YK_Day_We_P, -1, 121},
    {"management_in_zero", &Class_W_ZxConst::YK_Day_Ip_P, 0, 122},
    {"management_in_13", &Class_W_ZxConst::YK_Day_Ip_P, 13, 134},
    {"management_in_14", &Class_W_ZxConst::YK_Day_Ip_P, 14, 135},
    {"management_in_27", &Class_W_ZxConst::YK_Day_Ip_P, 27, 136},
    {"management_in_39", &Class_W_ZxConst::YK_Day_Ip_P, 39, 137},
    {"management_in_59", &Class_W_ZxConst::YK_Day_Ip_P, 59, 138},
    {"management_in_89", &Class_W_ZxConst::YK_Day_Ip_P, 89, 139},
    {"management_in_90", &Class_W_ZxConst::YK_Day_Ip_P, 90, 140},
    {"management_in_negative", &Class_W_ZxConst::YK_Day_Ip_P, -30, 140},
    {"exception_zero", &Class_W_ZxConst::JJ_Day_YeWe_P, 0, 141},
    {"exception_15", &Class_W_ZxConst::JJ_Day_YeWe_P, 15, 155},
    {"exception_16", &Class_W_ZxConst::JJ_Day_YeWe_P, 16, 156},
    {"exception_30", &Class_W_ZxConst::JJ_Day_YeWe_P, 30, 156},
    {"exception_31", &Class_W_ZxConst::JJ_Day_YeWe_P, 31, 157},
    {"exception_negative", &Class_W_ZxConst::JJ_Day_YeWe_P, -1, 157},
};

class DayBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(DayBands, GiveTheRow) { EXPECT_EQ(GetParam().band(GetParam().days), GetParam().row); }

// GoogleTest needs the names from caseName to be unique and made of letters, digits and
// underscores, so a new kBands entry must follow that.
INSTANTIATE_TEST_SUITE_P(ZxConst, DayBands, ::testing::ValuesIn(kBands), orvtest::caseName);

TEST(ZxConst, DesignNamesStandOnTheirRows)
{
    // Labels can carry leading spaces, so they are trimmed before comparing.
    const auto name = [](short row) { return Class_W_ZxConst::DesignName(row).trimmed(); };
    EXPECT_EQ(name(Class_W_ZxConst::J_Cho_P), QString::fromUtf8("초진료 (성인진료)"));
    EXPECT_EQ(name(21), QString::fromUtf8("내복약조제료 1일분"));
    // This label means over 60 days, matching the row that 61 dispensing days give.
    EXPECT_EQ(name(38), QString::fromUtf8("60일분 초가"));
    EXPECT_EQ(name(Class_W_ZxConst::U_JumSu_DanGa_P), QString::fromUtf8("점수당 단가"));
    EXPECT_EQ(name(Class_W_ZxConst::G_Lab_8Age_Y), QString::fromUtf8("기능검사 8세미만 가산율"));
    EXPECT_EQ(name(Class_W_ZxConst::CJ_Jusa_NeBok_P), QString::fromUtf8("주사내복과동시처방전료"));
    EXPECT_EQ(name(103), QString::fromUtf8("의약품관리료 외래 1일분"));
    EXPECT_EQ(name(121), QString::fromUtf8("90일분이상"));
    EXPECT_EQ(name(122), QString::fromUtf8("의약품관리료 입원 1일분"));
    EXPECT_EQ(name(141), QString::fromUtf8("예외환자 외래 조제료 1일분"));
    EXPECT_EQ(name(157), QString::fromUtf8("31일분이상"));
    // Row 158 follows the last exception row, 157. Trimming means a label of spaces alone would
    // pass too.
    EXPECT_TRUE(name(158).isEmpty());
    // Reads the label untrimmed, because the leading space is what is checked.
    EXPECT_TRUE(Class_W_ZxConst::DesignName(2).startsWith(QLatin1Char(' ')));
}

} // namespace
