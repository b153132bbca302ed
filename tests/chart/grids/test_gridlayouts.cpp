/*
 * Checks the fixed layout of the chart window's three grids for both variants: sizes, header
 * texts, choice lists, subtotal labels and the head-row colours of the order grid. Constructing a
 * ChartScreen with a variant is enough to have its grids laid out, so the tests read cells
 * straight afterwards. Header texts and head colours run as parameterized suites over a table,
 * while the other checks are plain tests that call the list functions or read one grid. Cells are
 * addressed row first, then column, and row 0 holds the headers.
 */
#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/grids/slipgrid.h"
#include "chart/screen/chartscreen.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chart;
using orvtest::u;

namespace {

TEST(ChartGridLayout, SizesOfTheThreeGridsPerWindow)
{
    ChartScreen doctor(ChartVariant::Doctor);
    ChartScreen admin(ChartVariant::Administration);
    // The order and subtotal grids have the same size in both windows, so one loop covers them.
    // Sp_W_Dis shares its row count but not its width, which is why its columns are checked after
    // the loop.
    for (const ChartScreen *s : {&doctor, &admin}) {
        EXPECT_EQ(s->Sp_W_Slip.MaxRows(), 191);
        EXPECT_EQ(s->Sp_W_Slip.MaxCols(), 40);
        EXPECT_EQ(s->Sp_W_Dis.MaxRows(), 12);
        EXPECT_EQ(s->Sp_W_SumPrice.MaxRows(), 100);
        EXPECT_EQ(s->Sp_W_SumPrice.MaxCols(), 51);
    }
    EXPECT_EQ(doctor.Sp_W_Dis.MaxCols(), 15);
    EXPECT_EQ(admin.Sp_W_Dis.MaxCols(), 14);
}

// One header cell to check: dis picks Sp_W_Dis when true and Sp_W_Slip when false, and col is the
// column read in row 0.
struct HeaderCase {
    const char *name;
    ChartVariant variant;
    bool dis;
    int col;
    const char *header;
};

class GridHeader : public ::testing::TestWithParam<HeaderCase>
{};

TEST_P(GridHeader, ShowsTheWindowsText)
{
    const HeaderCase &c = GetParam();
    ChartScreen s(c.variant);
    const SpreadModel &grid = c.dis ? s.Sp_W_Dis : s.Sp_W_Slip;
    EXPECT_EQ(grid.text(0, c.col), u(c.header));
}

// The Administration slip keeps 40 columns but has no text at 35 and 40. Those two blank entries
// catch Doctor texts leaking into it, such as 수탁요양기관 in column 35.
const HeaderCase kHeaders[] = {
    {"slip_doctor_1", ChartVariant::Doctor, false, 1, "약/수가 코드 (마우스 오른쪽 클릭 - 각종 기능 선택)"},
    {"slip_doctor_5", ChartVariant::Doctor, false, 5, "용법 (마우스 오른쪽 클릭 - 용법 설정)"},
    {"slip_doctor_20", ChartVariant::Doctor, false, 20, "보험분류"},
    {"slip_doctor_35", ChartVariant::Doctor, false, 35, "수탁요양기관"},
    {"slip_doctor_40", ChartVariant::Doctor, false, 40, "성분코드"},
    {"slip_admin_1", ChartVariant::Administration, false, 1, "코드"},
    {"slip_admin_2", ChartVariant::Administration, false, 2, "내용"},
    {"slip_admin_3", ChartVariant::Administration, false, 3, "DS"},
    {"slip_admin_4", ChartVariant::Administration, false, 4, "DY"},
    {"slip_admin_5", ChartVariant::Administration, false, 5, "DV"},
    {"slip_admin_6", ChartVariant::Administration, false, 6, "P"},
    {"slip_admin_7", ChartVariant::Administration, false, 7, "연합코드"},
    {"slip_admin_34", ChartVariant::Administration, false, 34, "일반SW"},
    {"slip_admin_35_blank", ChartVariant::Administration, false, 35, ""},
    {"slip_admin_40_blank", ChartVariant::Administration, false, 40, ""},
    {"dis_doctor_1", ChartVariant::Doctor, true, 1, "병명 코드 (마우스 오른쪽 클릭 - 부위설정)"},
    {"dis_doctor_2", ChartVariant::Doctor, true, 2, "병 명 (마우스 오른쪽 클릭 - 주상병명으로 전환)"},
    {"dis_doctor_4", ChartVariant::Doctor, true, 4, "수술 유무"},
    {"dis_doctor_7", ChartVariant::Doctor, true, 7, "특정기호"},
    {"dis_doctor_8", ChartVariant::Doctor, true, 8, "상해외인"},
    {"dis_doctor_15", ChartVariant::Doctor, true, 15, "정액"},
    {"dis_admin_1", ChartVariant::Administration, true, 1, "코드"},
    {"dis_admin_2", ChartVariant::Administration, true, 2, "병명"},
    {"dis_admin_3", ChartVariant::Administration, true, 3, "개시일"},
    {"dis_admin_4", ChartVariant::Administration, true, 4, "S"},
    {"dis_admin_5", ChartVariant::Administration, true, 5, "진료과"},
    {"dis_admin_14", ChartVariant::Administration, true, 14, "만성질환"},
};
// The last argument supplies the test name suffixes. GoogleTest needs them unique within the suite
// and made of letters, digits and underscores, so new table entries should keep to that.
INSTANTIATE_TEST_SUITE_P(Headers, GridHeader, ::testing::ValuesIn(kHeaders), orvtest::caseName);

TEST(ChartGridLayout, DepartmentListsAndTheirStorage)
{
    const QStringList &slip = slipDepartmentItems();
    // A wrong size ends the test here, because the element reads below need a filled list.
    ASSERT_EQ(slip.size(), 27);
    EXPECT_EQ(slip.first(), u("00.일반의"));
    EXPECT_EQ(slip.at(9), u("09.마취과"));
    EXPECT_EQ(slip.last(), u("26.예방의학과"));
    // The department list belongs to the head row's cell (1, 1); the code cell of the first order
    // row, (2, 1), offers no list.
    EXPECT_EQ(slipCellItems(1, 1), slip);
    EXPECT_TRUE(slipCellItems(2, 1).isEmpty());

    const QStringList &dis = disDepartmentItems();
    ASSERT_EQ(dis.size(), 27);
    EXPECT_EQ(dis.first(), u("00.진료과없음"));
    EXPECT_EQ(dis.at(25), u("25.산업의학과"));
    EXPECT_EQ(dis.at(26), u("55.치과"));
    // A stored 55 shows at position 26; the position is what is read back.
    EXPECT_EQ(disDepartmentPosition(55), 26);
    // Position 26 maps to itself as well, so a value saved from the read-back position still shows
    // 55.치과.
    EXPECT_EQ(disDepartmentPosition(26), 26);
    EXPECT_EQ(disDepartmentPosition(1), 1);
    // 50 is neither a position in the 27 items nor the special code 55, so the answer is -1.
    EXPECT_EQ(disDepartmentPosition(50), -1);
}

TEST(ChartGridLayout, DiagnosisListsPerWindow)
{
    EXPECT_EQ(disCellItems(ChartVariant::Doctor, 6).size(), 10);
    EXPECT_EQ(disCellItems(ChartVariant::Doctor, 6).at(9), u("9.퇴원"));
    // The first choice is a single space, not an empty string, and the comparison depends on that.
    EXPECT_EQ(disCellItems(ChartVariant::Doctor, 8), (QStringList{u(" "), u("V"), u("W"), u("X"), u("Y"), u("E"), u("D")}));
    EXPECT_TRUE(disCellItems(ChartVariant::Administration, 8).isEmpty());
    EXPECT_TRUE(disCellItems(ChartVariant::Doctor, 7).isEmpty()) << "column 7 is a text cell";
    EXPECT_EQ(disCellItems(ChartVariant::Doctor, 9), (QStringList{u("0.기타"), u("1.확진상병")}));
    EXPECT_EQ(disCellItems(ChartVariant::Doctor, 10).at(2), u("2.응급구조대후송"));
    EXPECT_EQ(disCellItems(ChartVariant::Doctor, 11).at(1), u("1.응급실"));
}

TEST(ChartGridLayout, SubtotalGridLabels)
{
    ChartScreen s(ChartVariant::Administration);
    const SpreadModel &g = s.Sp_W_SumPrice;
    EXPECT_EQ(g.text(1, 12), u("총 진 료 비"));
    EXPECT_EQ(g.text(8, 12), u("CT / MRI"));
    EXPECT_EQ(g.text(10, 12), u("가산율 / 가산금액"));
    EXPECT_EQ(g.text(11, 1), u("분류"));
    EXPECT_EQ(g.text(11, 2), u("총합"));
    EXPECT_EQ(g.text(11, 10), u("산재"));
    EXPECT_EQ(g.text(11, 14), u("횟수"));
    EXPECT_EQ(g.text(11, 16), u("행위대"));
    // Subtotal row n lies in grid row n + 10, so row 2 is read at 12 and row 27 at 37. General
    // class k is subtotal row 50 + k: class 29 is row 79, found in grid row 89.
    EXPECT_EQ(g.text(12, 13), u("초진"));          // subtotal row 2
    EXPECT_EQ(g.text(37, 13), u("05.마   취   료")); // row 27
    EXPECT_EQ(g.text(58, 13), u("기타"));           // row 48
    EXPECT_EQ(g.text(59, 13), u(""));               // row 49 unnamed
    EXPECT_EQ(g.text(61, 13), u("진찰료"));         // row 51, general class 1
    EXPECT_EQ(g.text(89, 13), u("기타"));           // row 79, general class 29
    EXPECT_EQ(g.text(0, 17), u("항"));
    EXPECT_EQ(g.text(0, 35), u("수가코드"));
    EXPECT_EQ(g.text(0, 51), u("청구 1월내"));
}

struct HeadColourCase {
    const char *name;
    int insuranceClass;
    WinColor back;
    WinColor fore;
};

class HeadColour : public ::testing::TestWithParam<HeadColourCase>
{};

TEST_P(HeadColour, ColoursColumnsOneToSix)
{
    const HeadColourCase &c = GetParam();
    ChartScreen s(ChartVariant::Doctor);
    SlipHead_Color_Set(s.Sp_W_Slip, c.insuranceClass);
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(s.Sp_W_Slip.cell(1, col).back, WinColor_To_QColor(c.back)) << col;
        EXPECT_EQ(s.Sp_W_Slip.cell(1, col).fore, WinColor_To_QColor(c.fore)) << col;
    }
    // An invalid QColor means no background was set, so this proves the colouring stops after
    // column 6.
    EXPECT_FALSE(s.Sp_W_Slip.cell(1, 7).back.isValid());
}

// Two classes per outcome: 7 and 29 must give white on blue, 1 and 12 black on Color_BlackWhite.
const HeadColourCase kHeadColours[] = {
    {"inpatient_insurance_7", 7, Class_W_Const::Color_Blue, Class_W_Const::Color_White},
    {"inpatient_29", 29, Class_W_Const::Color_Blue, Class_W_Const::Color_White},
    {"outpatient_insurance_1", 1, Class_W_Const::Color_BlackWhite, Class_W_Const::Color_Black},
    {"outpatient_12", 12, Class_W_Const::Color_BlackWhite, Class_W_Const::Color_Black},
};
INSTANTIATE_TEST_SUITE_P(Classes, HeadColour, ::testing::ValuesIn(kHeadColours), orvtest::caseName);

} // namespace
