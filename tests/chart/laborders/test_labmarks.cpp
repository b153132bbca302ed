/*
 * Checks the laboratory and physiotherapy catalogue grid and the lists built from it, by driving
 * free functions of orv::chart on in-memory SpreadModel grids without a database. Most of the
 * tests start from markCatalogue, whose seven rows put six catalogue rows above one result row,
 * then read the background colour of column 4 back as a string of marks. The 6 passed to the
 * functions is that count of catalogue rows, the border between what can be marked and what can be
 * dragged or listed.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "chart/laborders/labmarks.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

// A catalogue: 1 heading A, 2-3 items of A, 4 heading B, 5 item of B, 6 empty;
// row 7 a result row below it.
void markCatalogue(SpreadModel &g)
{
    g.setMaxRows(7);
    g.setMaxCols(7);
    const char *const lines[][2] = {{"A", "*"}, {"A", "1"}, {"A", "2"}, {"B", "*"}, {"B", "1"}};
    for (int r = 0; r < 5; ++r) {
        g.setText(r + 1, 1, QString::fromLatin1(lines[r][0]));
        g.setText(r + 1, 2, QString::fromLatin1(lines[r][1]));
        g.setText(r + 1, 4, QStringLiteral("name"));
    }
    g.setText(7, 4, QStringLiteral("WBC"));
}

// One character per grid row, x for the mark colour and a dot for the rest, so "..x...." means
// that row 3 alone is marked.
QString marks(const SpreadModel &g)
{
    QString out;
    for (int r = 1; r <= g.MaxRows(); ++r)
        out += g.cell(r, 4).back == WinColor_To_QColor(Class_W_Const::Color_Pinc) ? QLatin1Char('x') : QLatin1Char('.');
    return out;
}

} // namespace

TEST(CatalogueMarks, ItemsToggleHeadingsSetTheirGroup)
{
    SpreadModel g;
    markCatalogue(g);
    EXPECT_TRUE(orv::chart::catalogueClick(g, 6, 4, 3));
    EXPECT_EQ(marks(g), QStringLiteral("..x...."));
    EXPECT_TRUE(orv::chart::catalogueClick(g, 6, 4, 1));
    EXPECT_EQ(marks(g), QStringLiteral("xxx....")) << "an unmarked heading marks its whole group";
    // Clicking an item under a marked heading clears that item alone, and the heading keeps its
    // mark, so xxx becomes x.x. The next heading click therefore counts as a click on a marked
    // heading and clears row 3 as well.
    EXPECT_TRUE(orv::chart::catalogueClick(g, 6, 4, 2));
    EXPECT_EQ(marks(g), QStringLiteral("x.x...."));
    EXPECT_TRUE(orv::chart::catalogueClick(g, 6, 4, 1));
    EXPECT_EQ(marks(g), QStringLiteral(".......")) << "a marked heading unmarks its group, lines marked alone too";
    EXPECT_TRUE(orv::chart::catalogueClick(g, 6, 4, 3));
    EXPECT_TRUE(orv::chart::catalogueClick(g, 6, 4, 3));
    EXPECT_EQ(marks(g), QStringLiteral("......."));
}

TEST(CatalogueMarks, ClicksOutsideTheNamesOfTheLinesDoNothing)
{
    SpreadModel g;
    markCatalogue(g);
    // The pairs are column then row: two columns beside the names, the header row 0, the empty row
    // 6 and the result row 7 below the catalogue.
    for (const auto &[col, row] : {std::pair{3, 2}, {5, 2}, {4, 0}, {4, 6}, {4, 7}})
        EXPECT_FALSE(orv::chart::catalogueClick(g, 6, col, row)) << col << "," << row;
    EXPECT_EQ(marks(g), QStringLiteral("......."));
}

TEST(CatalogueMarks, RoutineOnlyAddsMarks)
{
    SpreadModel g;
    markCatalogue(g);
    orv::chart::catalogueClick(g, 6, 4, 5);
    // Column 5 of a routine's items holds the catalogue row to mark. The 0 in row 2 points nowhere
    // and is not counted, so three items give 2.
    SpreadModel items(3, 5);
    items.setValue(1, 5, 2);
    items.setValue(2, 5, 0);
    items.setValue(3, 5, 3);
    EXPECT_EQ(orv::chart::markRoutine(g, items), 2);
    // The second run returns 2 again although nothing changes, so the result counts the items that
    // found a row, not the new marks. Row 5, clicked earlier, stays marked.
    EXPECT_EQ(orv::chart::markRoutine(g, items), 2);
    EXPECT_EQ(marks(g), QStringLiteral(".xx.x.."));
}

TEST(CatalogueMarks, GroupIndexPointsAtAnotherRow)
{
    SpreadModel index(3, 6);
    index.setValue(1, 6, 40);
    index.setValue(2, 6, 4);
    EXPECT_EQ(orv::chart::groupIndexTarget(index, 2, 1), 4);
    EXPECT_EQ(orv::chart::groupIndexTarget(index, 2, 4), 0) << "already there";
    EXPECT_EQ(orv::chart::groupIndexTarget(index, 1, 4), 40);
    EXPECT_EQ(orv::chart::groupIndexTarget(index, 3, 4), 0) << "a row pointing nowhere";
}

TEST(CatalogueMarks, ReferenceColumns)
{
    SpreadModel g;
    markCatalogue(g);
    // setActiveCell takes the column first and the row second, the reverse of setText.
    g.setActiveCell(4, 3);
    orv::chart::referenceColumns(g, true);
    EXPECT_FALSE(g.columnHidden(5) || g.columnHidden(6));
    EXPECT_EQ(g.activeCol(), 5);
    EXPECT_EQ(g.activeRow(), 3);
    orv::chart::referenceColumns(g, false);
    EXPECT_TRUE(g.columnHidden(5) && g.columnHidden(6));
}

struct DragCase {
    const char *name;
    const char *item;
    const char *value;
    const char *unit;
    int col;
    const char *text;
};
// The text is name, colon, value, unit, at most 34 bytes. In the long case 12.5mg/dL takes 9 bytes
// and the colon 1, which leaves 24 for the name, A to X. In the Hangul case 25 bytes are left, and
// at two bytes a syllable 12 syllables fit, for 33 in all.
const DragCase kDrags[] = {
    {"short", "WBC", "12", "K/uL", 7, "WBC:12K/uL"},
    {"earlier_date_column", "WBC", "9", "", 9, "WBC:9"},
    {"column_before_results_takes_column_7", "WBC", "12", "", 3, "WBC:12"},
    {"long_name_cut_to_34_bytes", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", "12.5", "mg/dL", 7,
     "ABCDEFGHIJKLMNOPQRSTUVWX:12.5mg/dL"},
    {"hangul_never_split", "가나다라마바사아자차카타파하", "123", "mg/dL", 7, "가나다라마바사아자차카타:123mg/dL"},
    {"date_row_has_no_value", "2026-01-31 Kim", "", "", 7, ""},
    {"blank_name", "", "12", "", 7, ""},
};
class ResultDrag : public ::testing::TestWithParam<DragCase>
{
};

TEST_P(ResultDrag, TextOfTheRow)
{
    const DragCase &c = GetParam();
    SpreadModel g(8, 9);
    g.setText(7, 4, u(c.item));
    // A drag from a column before 7 reads its value from column 7, so the value is stored there
    // for the case with column 3.
    g.setText(7, c.col >= 7 ? c.col : 7, u(c.value));
    g.setText(7, 0, u(c.unit));
    const QString text = orv::chart::resultDragText(g, 7, c.col, 6);
    EXPECT_EQ(text, u(c.text));
    EXPECT_LE(Class_W_SubFunction::HLen_I(text), 34);
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultDrag, ::testing::ValuesIn(kDrags), orvtest::caseName);

TEST(ResultDragRows, CatalogueRowsDoNotDrag)
{
    SpreadModel g;
    markCatalogue(g);
    g.setText(2, 7, QStringLiteral("5"));
    EXPECT_EQ(orv::chart::resultDragText(g, 2, 7, 6), QString());
    EXPECT_EQ(orv::chart::resultDragText(g, 2, 7, 0), QStringLiteral("name:5")) << "the results list drags every row";
}

TEST(LabResultsList, CopiesTheRowsBelowTheCatalogueWithTheirColours)
{
    SpreadModel g;
    markCatalogue(g);
    g.setMaxRows(9);
    g.setText(8, 4, QStringLiteral("2026-01-31 Kim"));
    g.setBackColor(8, 4, WinColor_To_QColor(Class_W_Const::Color_Pinc));
    g.setText(9, 4, QStringLiteral("WBC"));
    g.setText(9, 7, QStringLiteral("12"));
    g.setForeColor(9, 7, WinColor_To_QColor(Class_W_Const::Color_Blue));
    SpreadModel list(5, 7);

    orv::chart::LabListOnly_Fill(g, 6, list);

    ASSERT_EQ(list.MaxRows(), 3) << "rows with a name from the kept row count on";
    EXPECT_EQ(list.text(2, 4), QStringLiteral("2026-01-31 Kim"));
    EXPECT_EQ(list.cell(2, 4).back, WinColor_To_QColor(Class_W_Const::Color_Pinc));
    EXPECT_EQ(list.text(3, 7), QStringLiteral("12"));
    EXPECT_EQ(list.cell(3, 7).fore, WinColor_To_QColor(Class_W_Const::Color_Blue));

    // A grid without names must empty the list, not leave the three rows of the first fill.
    orv::chart::LabListOnly_Fill(SpreadModel(6, 7), 6, list);
    EXPECT_EQ(list.MaxRows(), 0);
}

TEST(PaperTips, DoctorOfUpToThreeCharacters)
{
    SpreadModel p(2, 7);
    // The blanks are trimmed before the length is judged, so this name counts as three characters.
    p.setText(1, 0, u(" 김의사 "));
    p.setText(2, 0, u("김의사님"));
    EXPECT_EQ(orv::chart::paperRowTip(p, 1), u("김의사"));
    EXPECT_EQ(orv::chart::paperRowTip(p, 2), QString());
    EXPECT_EQ(orv::chart::paperRowTip(p, 0), QString());
}
