/*
 * Exercises the operations on the order grid: finding the row for a new order, changing code
 * operators, clearing and shifting lines, dropping catalogue items, colouring rows and copying
 * orders to the order sheet. Most tests fill a bare SpreadModel through fillSlip, call one
 * function and read the cells back, so no window is needed. Where the function under test hands
 * work back to the chart, a lambda takes that place and records the calls. Row 1 is the head row,
 * so order lines start at row 2.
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

// One order line for fillSlip: code and name go to columns 1 and 2, category to column 20 and
// ilBan to column 23. The defaults let a text line be written with just a row, a code and a name.
struct SlipLine {
    int row;
    const char *code;
    const char *name;
    int category = 0;
    int ilBan = 0;
};

// The grid is sized before the cells are written, since a default-constructed SpreadModel is
// passed in. Both numbers are written even when left at 0, so a line without a category counts as
// category 0.
void fillSlip(SpreadModel &g, std::initializer_list<SlipLine> lines)
{
    g.setMaxRows(ChartScreen::kSlipRows);
    g.setMaxCols(kSlipColumns);
    for (const SlipLine &l : lines) {
        g.setText(l.row, 1, u(l.code));
        g.setText(l.row, 2, u(l.name));
        g.setValue(l.row, 20, l.category);
        g.setValue(l.row, 23, l.ilBan);
    }
}

// Input and result of one search. expected is the row to use, and 0 means the order is refused.
struct FreeRowCase {
    const char *name;
    std::vector<SlipLine> lines;
    ChartVariant variant;
    const char *code;
    bool samSam;
    const char *medName;
    bool duplicateCheckOption;
    int expected;
};

class SlipFreeRow : public ::testing::TestWithParam<FreeRowCase>
{};

TEST_P(SlipFreeRow, FindsTheRowForANewOrder)
{
    const FreeRowCase &c = GetParam();
    SpreadModel g(ChartScreen::kSlipRows, kSlipColumns);
    for (const SlipLine &l : c.lines) {
        g.setText(l.row, 1, u(l.code));
        g.setText(l.row, 2, u(l.name));
    }
    EXPECT_EQ(SlipSpread_NotInRow_I(g, c.variant, u(c.code), c.samSam, u(c.medName), c.duplicateCheckOption),
              c.expected);
}

// Gaps are not reused: with rows 2, 3 and 7 in use the answer is 7 + 1 = 8, and a code or a name
// alone makes a row count as used. With samSam set, a repeated code gives its own row 4 in the
// Doctor window, unless the option is on, and 0 in Administration even with the option on. " a1 "
// matches A1, so spaces and case are ignored; an empty code is compared by name.
const FreeRowCase kFreeRows[] = {
    {"empty_grid", {}, ChartVariant::Doctor, "A1", true, "", false, 2},
    {"rows_in_use_with_gaps", {{2, "A", "a"}, {3, "", "text"}, {7, "B", ""}}, ChartVariant::Doctor, "C", false, "",
     false, 8},
    {"doctor_duplicate_replaces", {{2, "X", "x"}, {4, "A1", "a"}}, ChartVariant::Doctor, " a1 ", true, "", false, 4},
    {"doctor_duplicate_option_on_appends", {{2, "X", "x"}, {4, "A1", "a"}}, ChartVariant::Doctor, "A1", true, "",
     true, 5},
    {"admin_duplicate_refused", {{2, "X", "x"}, {4, "A1", "a"}}, ChartVariant::Administration, "a1", true, "", true,
     0},
    {"admin_no_samsam_appends", {{4, "A1", "a"}}, ChartVariant::Administration, "A1", false, "", false, 5},
    {"duplicate_by_name_for_empty_code", {{3, "", "기침"}}, ChartVariant::Administration, "", true, "기침",
     false, 0},
};
INSTANTIATE_TEST_SUITE_P(Orders, SlipFreeRow, ::testing::ValuesIn(kFreeRows), orvtest::caseName);

// A plain TEST may share the parameterized suite's name because those instances run under the
// prefix Orders/. It has no GetParam.
TEST(SlipFreeRow, GrowsByOneRowUpToTwoHundredLinesOnly)
{
    SpreadModel g(ChartScreen::kSlipRows, kSlipColumns);
    g.setText(191, 1, u("LAST"));
    // The last used row equals MaxRows, so the search itself adds a row: 191 becomes 192. Callers
    // can write to the returned row at once.
    EXPECT_EQ(SlipSpread_NotInRow_I(g, ChartVariant::Doctor, u("N"), false, {}, false), 192);
    EXPECT_EQ(g.MaxRows(), 192);
    g.setMaxRows(kSlipMaxRows);
    g.setText(kSlipMaxRows, 1, u("FULL"));
    // With the last permitted row occupied the search returns 0 and must leave the size alone.
    EXPECT_EQ(SlipSpread_NotInRow_I(g, ChartVariant::Doctor, u("N"), false, {}, false), 0);
    EXPECT_EQ(g.MaxRows(), kSlipMaxRows);
}

int lastRowOf(std::initializer_list<SlipLine> lines)
{
    SpreadModel g;
    fillSlip(g, lines);
    return SlipSpread_LastRow_I(g);
}

TEST(SlipLastRow, ScansFromTheEnd)
{
    // An empty grid gives 1, the head row, so last row + 1 is still the first order row, 2.
    EXPECT_EQ(lastRowOf({}), 1);
    EXPECT_EQ(lastRowOf({{2, "A", ""}, {9, "", "note"}}), 9);
}

struct OperatorCase {
    const char *name;
    const char *code;
    int entry; // 0..4 operators, 8 removes
    const char *expected;
};

class SlipOperator : public ::testing::TestWithParam<OperatorCase>
{};

TEST_P(SlipOperator, ReplacesAndDoesNotRepeat)
{
    const OperatorCase &c = GetParam();
    SpreadModel g;
    fillSlip(g, {{2, c.code, "name"}});
    if (c.entry == 8)
        slipRemoveOperator(g, 2);
    else
        slipApplyOperator(g, 2, slipToolOperator(c.entry));
    EXPECT_EQ(g.text(2, 1), u(c.expected));
}

// An operator is one trailing character that is swapped, not stacked: AA100/ with entry 0 becomes
// AA100+, and a second plus changes nothing. A blank code stays blank, so text lines do not turn
// into a lone operator.
const OperatorCase kOperators[] = {
    {"plus_on_plain", "AA100", 0, "AA100+"},
    {"plus_replaces_slash", "AA100/", 0, "AA100+"},
    {"plus_again_unchanged", "AA100+", 0, "AA100+"},
    {"minus_replaces_star", "AA100*", 1, "AA100-"},
    {"service_tilde", "AA100", 4, "AA100~"},
    {"star_replaces_tilde", "AA100~", 3, "AA100*"},
    {"blank_code_untouched", "", 0, ""},
    {"covered_removes_operator", "AA100-", 8, "AA100"},
    {"covered_without_operator_unchanged", "AA100", 8, "AA100"},
};
INSTANTIATE_TEST_SUITE_P(Tools, SlipOperator, ::testing::ValuesIn(kOperators), orvtest::caseName);

TEST(SlipTools, CaptionsAndDays)
{
    const QStringList &tools = slipToolCaptions();
    ASSERT_EQ(tools.size(), 9);
    EXPECT_EQ(tools.at(1), u("비급여 처리(-)[감추기] "));
    EXPECT_EQ(tools.at(8), u("급여 처리"));
    const QStringList &days = slipDaysCaptions();
    // Captions run day by day up to index 20 (21일) and then jump to 28일, so beyond that point an
    // index no longer equals days minus one. slipDaysValue therefore works from the caption,
    // turning " 7일" into "7".
    ASSERT_EQ(days.size(), 25);
    EXPECT_EQ(days.at(6), u(" 7일"));
    EXPECT_EQ(days.at(20), u("21일"));
    EXPECT_EQ(days.at(21), u("28일"));
    EXPECT_EQ(days.last(), u("60일"));
    EXPECT_EQ(slipDaysValue(days.at(6)), u("7"));
    EXPECT_EQ(slipDaysValue(days.last()), u("60"));
}

// Starting from row 5, a line is cleared when both its category and its ilBan match, here 12 and
// 3. That takes rows 2 and 5; row 6 shares the category but has ilBan 4, and row 3 differs in
// both.
TEST(SlipTools, SameClassClearLeavesInjectionsAndTextLinesInPlace)
{
    SpreadModel g;
    fillSlip(g, {{2, "ORAL1", "a", 12, 3},
                              {3, "INJ1", "b", 16, 5},
                              {4, "", "symptom"},
                              {5, "ORAL2", "c", 12, 3},
                              {6, "ORAL3", "d", 12, 4}});
    QList<int> entered;
    // The callback stands for the chart's reaction to an emptied code cell. The code must already
    // be blank when it runs, and clearing the rest of the row is left to the callback, as the
    // check of cell (2, 2) shows.
    slipClearSameClass(g, 5, [&g, &entered](int row, int col) {
        EXPECT_EQ(col, 1);
        EXPECT_TRUE(g.text(row, 1).isEmpty());
        entered << row;
        SlipSpread_Row_Clear(g, row);
    });
    EXPECT_EQ(entered, (QList<int>{2, 5}));
    EXPECT_EQ(g.text(3, 1), u("INJ1"));
    EXPECT_EQ(g.text(4, 2), u("symptom"));
    EXPECT_EQ(g.text(6, 1), u("ORAL3")) << "another general category";
    EXPECT_TRUE(g.text(2, 2).isEmpty());
    EXPECT_EQ(SlipSpread_LastRow_I(g), 6) << "rows keep their positions";
}

TEST(SlipTools, LineDownInsertsAboveAndNeverPastTwoHundredLines)
{
    SpreadModel g;
    fillSlip(g, {{2, "A", "a"}, {3, "B", "b"}});
    ASSERT_TRUE(slipMoveLineDown(g, 2));
    EXPECT_TRUE(g.text(2, 1).isEmpty());
    EXPECT_EQ(g.text(3, 1), u("A"));
    EXPECT_EQ(g.cell(3, 7).back, WinColor_To_QColor(Class_W_Const::Color_White));
    // Inserting the blank line lengthens the grid by one, from the 191 rows set by fillSlip to
    // 192.
    EXPECT_EQ(g.MaxRows(), 192);

    g.setMaxRows(kSlipMaxRows);
    ASSERT_TRUE(slipMoveLineDown(g, 3)) << "the empty last row makes room";
    EXPECT_EQ(g.MaxRows(), kSlipMaxRows);
    EXPECT_EQ(g.text(4, 1), u("A"));
    // Once the last permitted row holds text, a shift would push it out of the grid, so the call
    // must fail without changing anything.
    g.setText(kSlipMaxRows, 1, u("END"));
    EXPECT_FALSE(slipMoveLineDown(g, 4));
    EXPECT_EQ(g.text(4, 1), u("A"));
    EXPECT_EQ(g.MaxRows(), kSlipMaxRows);
}

// Row 3 is free, yet the item goes to row 5, one past the last used row 4. The lambda writes just
// the name, so the code found in cell (5, 1) was put there by slipDropCatalogueItem itself.
TEST(SlipTools, DropLandsAfterTheLastLineEvenWithAnEarlierEmptyRow)
{
    SpreadModel g;
    fillSlip(g, {{2, "A", "a", 12}, {4, "B", "b", 2}});
    QList<QString> calls;
    const SlipCodeEnter enter = [&](int row, const QString &code, double, double, const QString &, short,
                                    const QString &name, short) {
        calls << QStringLiteral("%1|%2|%3").arg(row).arg(code, name);
        g.setText(row, 2, name);
    };
    EXPECT_EQ(slipDropCatalogueItem(g, ChartVariant::Doctor, u("MEMO"), u("CBC"), enter), 5);
    EXPECT_EQ(calls, (QList<QString>{u("5|MEMO|CBC")}));
    EXPECT_EQ(g.text(5, 1), u("MEMO"));
    // Row 4 has category 2 and was never coloured by the test, so blue here shows that the drop
    // recolours existing lines as well as the new one.
    EXPECT_EQ(g.cell(4, 1).fore, WinColor_To_QColor(Class_W_Const::Color_Blue)) << "rows recoloured";
    EXPECT_EQ(slipDropCatalogueItem(g, ChartVariant::Doctor, QString(), u("CBC"), enter), 0);
    EXPECT_EQ(calls.size(), 1) << "no memo code: nothing";
}

// The function takes no entry callback, so it fills the line itself: the code gets a trailing #,
// columns 3 and 4 become 1 and column 6 is checked.
TEST(SlipTools, IngredientLineIsWrittenWithoutLookUp)
{
    SpreadModel g;
    fillSlip(g, {{2, "A", "a"}});
    EXPECT_EQ(slipIngredientLine(g, ChartVariant::Doctor, u("123401ATB"), u("성분")), 3);
    EXPECT_EQ(g.text(3, 1), u("123401ATB#"));
    EXPECT_EQ(g.text(3, 2), u("성분"));
    EXPECT_EQ(g.value(3, 3), 1);
    EXPECT_EQ(g.value(3, 4), 1);
    EXPECT_TRUE(g.checked(3, 6));
}

struct ColourCase {
    const char *name;
    int category;
    WinColor colour;
};

class SlipColour : public ::testing::TestWithParam<ColourCase>
{};

TEST_P(SlipColour, ByInsuranceCategory)
{
    const ColourCase &c = GetParam();
    EXPECT_EQ(slipCategoryColor(c.category), c.colour);
}

// Several categories share a colour, and 45 stands for a category without one of its own, which
// falls back to black.
const ColourCase kColours[] = {
    {"c0", 0, Class_W_Const::Color_Red},        {"c42", 42, Class_W_Const::Color_Red},
    {"c49", 49, Class_W_Const::Color_Red},      {"c2", 2, Class_W_Const::Color_Blue},
    {"c41", 41, Class_W_Const::Color_Blue},     {"c12", 12, Class_W_Const::Color_Black},
    {"c16", 16, Class_W_Const::Color_BlackYellow}, {"c29", 29, Class_W_Const::Color_Green},
    {"c32", 32, Class_W_Const::Color_BlackWhiteBlack}, {"c45_other", 45, Class_W_Const::Color_Black},
};
INSTANTIATE_TEST_SUITE_P(Categories, SlipColour, ::testing::ValuesIn(kColours), orvtest::caseName);

// Category 2 would normally give blue. The magenta set beforehand survives because the name cell
// is empty.
TEST(SlipColour, ARowWithoutANameKeepsItsColour)
{
    SpreadModel g;
    fillSlip(g, {{2, "A", "", 2}});
    g.setForeColor(2, 1, QColor(Qt::magenta));
    SlipSpread_Color_Set(g);
    EXPECT_EQ(g.cell(2, 1).fore, QColor(Qt::magenta));
}

// The room list entry has the form number.name/licence. Surrounding spaces and the number are
// dropped, and the licence may be missing. When nothing but the number remains, both name and
// licence come from the user arguments.
TEST(SlipDoctor, FromTheRoomListOrTheUser)
{
    const DoctorName withLicence = DrName_From_Sil_T(u(" 01.김철수/12345 "), u("user"), u("999"));
    EXPECT_EQ(withLicence.name, u("김철수"));
    EXPECT_EQ(withLicence.licence, u("12345"));
    EXPECT_EQ(DrName_From_Sil_T(u("01.김철수"), u("user"), u("999")).name, u("김철수"));
    const DoctorName user = DrName_From_Sil_T(u("01. "), u("user"), u("999"));
    EXPECT_EQ(user.name, u("user"));
    EXPECT_EQ(user.licence, u("999"));
}

TEST(SlipOrderSheet, AppendsDoseTimesAndDoctor)
{
    SpreadModel slip;
    fillSlip(slip, {{2, "DRUG", "drug", 12, 3}, {3, "", "note"}, {4, "FEE", "fee", 2, 1},
                                 {5, "INJ", "inj", 16, 5}});
    slip.setValue(2, 3, 1);
    slip.setText(2, 5, u("3"));
    slip.setValue(4, 3, 1);
    slip.setText(4, 5, u("9"));
    slip.setValue(5, 3, 0);
    SpreadModel sheet(3, 9);
    sheet.setText(1, 1, u("OLD"));
    // The first function gives the usage text and the second the times per day. Usage "9" yields 0
    // times, so the fee line also shows that a dose is not divided by it.
    const UsageLookup usage{[](const QString &yb, short, short) { return QStringLiteral("text ") + yb; },
                            [](const QString &yb) { return yb == QLatin1String("3") ? 3.0 : 0.0; }};
    Slip_To_OrderSheet(slip, sheet, {QString(), u("원장"), u("김의사")}, usage);
    EXPECT_EQ(sheet.MaxRows(), 5);
    EXPECT_EQ(sheet.text(2, 1), u("DRUG"));
    EXPECT_EQ(sheet.text(2, 3), u("0.33"));
    EXPECT_EQ(sheet.text(2, 4), u("3"));
    EXPECT_EQ(sheet.text(2, 6), u("text 3"));
    EXPECT_EQ(sheet.text(2, 8), u("원장")) << "blank chart doctor: the head of the clinic";
    EXPECT_EQ(sheet.text(2, 9), u("김의사"));
    EXPECT_EQ(sheet.text(3, 2), u("note"));
    EXPECT_TRUE(sheet.text(3, 6).isEmpty());
    EXPECT_EQ(sheet.text(4, 3), u("1")) << "not a drug: the daily dose";
    EXPECT_TRUE(sheet.text(4, 6).isEmpty());
    EXPECT_TRUE(sheet.text(5, 3).isEmpty()) << "empty dose";
    EXPECT_TRUE(sheet.text(5, 4).isEmpty());

    // A sheet without rows is filled from row 1, and a chart doctor that is not blank takes
    // precedence over the second name for column 8.
    SpreadModel sheet2(0, 9);
    Slip_To_OrderSheet(slip, sheet2, {u("박의사"), u("원장"), u("김의사")}, usage);
    EXPECT_EQ(sheet2.text(1, 8), u("박의사"));

    // A dose cell holds what the doctor typed: it is read as the chart reads
    // it, so a dose the rule of typed numbers refuses is no dose here either.
    for (const auto &[typed, single] : {std::pair{"２", "0.67"}, {"2정", ""}, {"1e300", ""}}) {
        slip.setText(2, 3, u(typed));
        SpreadModel sheet3(0, 9);
        Slip_To_OrderSheet(slip, sheet3, {u("박의사"), u("원장"), u("김의사")}, usage);
        EXPECT_EQ(sheet3.text(1, 3), u(single)) << typed;
    }
}

} // namespace
