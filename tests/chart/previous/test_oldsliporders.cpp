/*
 * Checks how a visit listed in the previous-charts grid is carried over to an order sheet. A
 * parameterised test pins the step from a line's item and sub item to its two class numbers. The
 * second test builds a grid with two visits, copies each to a sheet with a usage lookup made of
 * two lambdas, and reads the sheet back, where the class numbers turn up again inside the usage
 * text.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "chart/previous/oldsliporders.h"

#include <gtest/gtest.h>

using orv::app::SpreadModel;
using orv::chart::OldSlipClasses;
using orvtest::u;

namespace {

struct OrderSheetClassCase {
    const char *name;
    const char *hang;
    const char *mok;
    short bunBoHum;
    short bunIlBan;
};

// The sub item picks the number within an item: 04 with 03 gives 18, and 09 gives 16 like 01. Item
// XX leaves the first number at 0 and takes the second from the sub item, 4 for 04 and 0 for a
// blank.
const OrderSheetClassCase kOrderSheetClasses[] = {
    {"oral_drug", "03", "01", 12, 0},          {"other_drug", "03", "02", 13, 0},
    {"injection_01", "04", "01", 16, 0},       {"injection_02", "04", "02", 17, 0},
    {"injection_03", "04", "03", 18, 0},       {"injection_04", "04", "04", 21, 0},
    {"injection_05", "04", "05", 22, 0},       {"injection_other", "04", "09", 16, 0},
    {"general_class_by_sub_item", "XX", "04", 0, 4}, {"general_class_blank", "XX", "", 0, 0},
    {"procedure", "02", "01", 0, 0},           {"no_class", "", "", 0, 0},
};

class OldSlipOrderSheetClasses : public ::testing::TestWithParam<OrderSheetClassCase>
{
};

TEST_P(OldSlipOrderSheetClasses, FromItemAndSubItem)
{
    const OrderSheetClassCase &c = GetParam();
    const OldSlipClasses got = orv::chart::oldSlipLineClasses(QString::fromLatin1(c.hang), QString::fromLatin1(c.mok));
    EXPECT_EQ(got.bunBoHum, c.bunBoHum);
    EXPECT_EQ(got.bunIlBan, c.bunIlBan);
}

INSTANTIATE_TEST_SUITE_P(Classes, OldSlipOrderSheetClasses, ::testing::ValuesIn(kOrderSheetClasses),
                         orvtest::caseName);

// A visit of the previous-charts grid: columns 1, 2, 3, 5, 11, 14, 15.
void oldVisitForSheet(SpreadModel &old)
{
    const char *const rows[][7] = {
        {"(외래)", "2005-03-10", "", "", "2001", "", ""},
        {"[청구메모]", "JT001 - a,b,c", "", "", "", "", ""},
        {" Pic:1", "", "", "", "4001", "", ""},
        {"DRUG", "아스피린", "3", "3", "5001", "03", "01"},
        {"ZERO", "연고", "0", "3", "5002", "03", "02"},
        {"GEN", "비급여주사", "2", "2", "5003", "XX", "04"},
        {"FEE", "처치", "1", "3", "5004", "02", "01"},
        {"", "", "", "", "5005", "", ""},
        {"", "기침", "", "", "5006", "", ""},
        {"(외래)", "2005-03-03", "", "", "2002", "", ""},
        {"LATER", "다음 방문", "1", "", "5007", "03", "01"},
    };
    old.setMaxRows(int(std::size(rows)));
    old.setMaxCols(20);
    int r = 0;
    for (const auto &row : rows) {
        // Grid rows count from 1, so the counter steps before the first write.
        ++r;
        const int cols[7] = {1, 2, 3, 5, 11, 14, 15};
        for (int i = 0; i < 7; ++i)
            old.setText(r, cols[i], u(row[i]));
    }
}

TEST(OldSlipOrderSheet, VisitAppendedBelowTheLastUsedRowAndTheSheetGrows)
{
    SpreadModel old;
    oldVisitForSheet(old);
    SpreadModel sheet(5, 10);
    sheet.setText(1, 1, u("OLD1"));
    sheet.setText(3, 2, u("예전 지시"));
    // The usage text spells out its arguments, so the sheet shows which classes reached the
    // lookup.
    const orv::chart::UsageLookup usage{
        [](const QString &yb, short bun, short ilBan) { return QStringLiteral("%1/%2/%3").arg(yb).arg(bun).arg(ilBan); },
        [](const QString &yb) { return yb == QLatin1String("3") ? 3.0 : 2.0; }};

    // Copying starts from the header in row 1 and ends at the next header, in row 10. Rows 4 to 7
    // and 9 count; the memo, the image line and the row with neither code nor name are passed
    // over.
    EXPECT_EQ(orv::chart::OldSlip_To_OrderSheet(old, 1, sheet, {QString(), u("원장"), u("김간호")}, usage), 5);

    ASSERT_EQ(sheet.MaxRows(), 8) << "two rows free at the end, five lines: the sheet grows";
    EXPECT_EQ(sheet.text(1, 1), u("OLD1"));
    EXPECT_TRUE(sheet.text(2, 1).isEmpty()) << "a gap above the last used row stays";
    EXPECT_EQ(sheet.text(3, 2), u("예전 지시"));
    // DRUG's 3 divided by the lookup's 3.0 gives 1. ZERO's 0 leaves two cells blank, and FEE, with
    // both classes 0, keeps its 1 and gets no usage text.
    const QStringList want[5] = {
        {"DRUG", "아스피린", "1", "3", "3", "3/12/0", "원장", "김간호"},
        {"ZERO", "연고", "", "", "3", "3/13/0", "원장", "김간호"},
        {"GEN", "비급여주사", "1", "2", "2", "2/0/4", "원장", "김간호"},
        {"FEE", "처치", "1", "", "3", "", "원장", "김간호"},
        {"", "기침", "", "", "", "", "원장", "김간호"},
    };
    for (int i = 0; i < 5; ++i) {
        const int r = 4 + i;
        const QStringList got{sheet.text(r, 1), sheet.text(r, 2), sheet.text(r, 3), sheet.text(r, 4),
                              sheet.text(r, 5), sheet.text(r, 6), sheet.text(r, 8), sheet.text(r, 9)};
        EXPECT_EQ(got, want[i]) << "sheet row " << r;
        EXPECT_TRUE(sheet.text(r, 7).isEmpty());
        EXPECT_TRUE(sheet.text(r, 10).isEmpty());
    }

    // A sheet without rows takes its first line in row 1.
    SpreadModel second(0, 10);
    EXPECT_EQ(orv::chart::OldSlip_To_OrderSheet(old, 10, second, {u("박의사"), u("원장"), u("김간호")}, usage), 1);
    EXPECT_EQ(second.text(1, 1), u("LATER"));
    EXPECT_EQ(second.text(1, 8), u("박의사")) << "the chart's doctor before the head of the clinic";
}

} // namespace
