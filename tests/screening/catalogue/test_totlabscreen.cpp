/*
 * Tests the desk window's model, which reads the catalogue and turns a package choice and ticked
 * extras into marks and a price. Rows are inserted first, since TotLab_LoadSetup fills the lists
 * and grids from the tables; choosePackage and tickItem then work on what was loaded. The total
 * appears in Text_W_Person[2], and marks are read through boxMarked, addMarked and listMarked.
 * DeskCatalogue checks the load and single sequences, while DeskMarks runs a table of package and
 * tick combinations.
 */
#include "screening/screeningtest.h"
#include "support/verdict.h"

#include "app/rules/class_w_const.h"
#include "screening/catalogue/setupscreen.h"
#include "screening/catalogue/totlabscreen.h"

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace {

// A catalogue: packages 1 "기본" and 3 "정밀", two additional tests, a
// detailed group with its heading and a single test, two pages, a placement
// on page "00" and one on page 2, unit prices.
class DeskCatalogue : public screeningtest::ScreeningDbTest
{
protected:
    // Called by the tests that need data; the others run on empty tables.
    void fillCatalogue()
    {
        insertSetup(kKindPackage, "01", "00", "0", "기본", 1);
        insertSetup(kKindPackage, "03", "00", "0", "정밀", 3);
        insertSetup(kKindAdditional, "001", "001", "X1", "흉부촬영", 1);
        insertSetup(kKindAdditional, "002", "001", "X2", "복부초음파", 2);
        insertSetup(kKindDetailed, "A", "000", " ", "[ 간 기 능 ]", 1);
        insertSetup(kKindDetailed, "A", "001", "C1", "GOT", 2);
        insertSetup(kKindDetailed, "B", "001", "C3", "혈당", 3);
        insertSetup(kKindPageName, "02", "00", "0", "문진표", 2);
        // Built through placementRow so that the group and order columns carry the packed form the
        // load expects. The texts are kind, group, order, caption, page, X and Y; the last
        // argument is the row number.
        SetupRow placed = placementRow({QStringLiteral("02"), QStringLiteral("A"), QStringLiteral("001"), u("GOT"),
                                        QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("8"), 0, 1, 0},
                                       1);
        exec(setupTable().insert(placed));
        placed = placementRow({QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("010"), u("환자성명"),
                               QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("5"), 1, 0, 0},
                              2);
        exec(setupTable().insert(placed));
        // Number 0 holds unit prices by kind and row. These three belong to item-grid rows 2, 6 +
        // 2 = 8 and 8 + 3 = 11.
        insertList(0, 0, 2, 5000);
        insertList(0, 1, 2, 20000);
        insertList(0, 2, 3, 3000);
        // Package 1 has three items, and each row repeats the price of the whole package.
        insertList(1, 0, 2, 100000);
        insertList(1, 1, 1, 100000);
        insertList(1, 2, 2, 100000);
    }
};

TEST_P(DeskCatalogue, LoadFillsListsGridsLayoutAndPrices)
{
    fillCatalogue();
    TotLabScreen s;
    // Set before the load, which copies it into the height of each additional-test row.
    s.standardRowHeight = 17.5;
    EXPECT_EQ(s.TotLab_LoadSetup(), Verdict::done());

    ASSERT_EQ(s.Combo_W_TotLab.size(), 1 + 2 + 20) << "the default entries follow fewer than 20 packages";
    // Default entries are appended after the stored ones and not merged with them, so number 01
    // appears twice, once as stored and once as the default.
    EXPECT_EQ(s.Combo_W_TotLab.mid(0, 4), QStringList({" ", u("01.기본"), u("03.정밀"), u("01.종검1")}));
    EXPECT_EQ(s.Combo_W_TotLab.last(), u("20.종검20"));
    // A load leaves nothing chosen, which is -1 and not the blank entry's 0.
    EXPECT_EQ(s.packageIndex, -1);

    // Only the stored tests, with no empty rows for typing. The name stands in column 0.
    ASSERT_EQ(s.Sp_W_LabSetup_Add.MaxRows(), 2);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(2, 0), u("복부초음파"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(2, kDeskAddCode), QStringLiteral("X2"));
    EXPECT_EQ(s.addRowHeights, QList<double>({17.5, 17.5}));

    ASSERT_EQ(s.Sp_W_LabSetup_List.MaxRows(), 3);
    struct Name {
        int row;
        const char *text;
        WinColor color;
        bool heading;
    };
    // The bracketed heading is bold, coloured and not indented. Tests are indented by two blanks,
    // even 혈당, whose group has no heading.
    for (const Name &n : {Name{1, "[ 간 기 능 ]", Class_W_Const::Color_BlackBlue, true}, Name{2, "  GOT", Class_W_Const::Color_Black, false},
                          Name{3, "  혈당", Class_W_Const::Color_Black, false}}) {
        EXPECT_EQ(s.Sp_W_LabSetup_List.text(n.row, kDeskListName), u(n.text));
        EXPECT_EQ(s.Sp_W_LabSetup_List.cell(n.row, kDeskListName).fore, WinColor_To_QColor(n.color)) << n.row;
        EXPECT_EQ(s.Sp_W_LabSetup_List.cell(n.row, kDeskListName).bold, n.heading) << n.row;
    }
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(2, kDeskListGroup), QStringLiteral("A"));

    // Six basic items, two additional and three detailed tests, in that order; the two offsets
    // below are the ends of the first two blocks.
    ASSERT_EQ(s.Sp_W_LabPrice.MaxRows(), 6 + 2 + 3);
    EXPECT_EQ(s.addOffset, 6);
    EXPECT_EQ(s.listOffset, 8);
    EXPECT_EQ(s.Sp_W_LabPrice.text(9, kItemName), u("[ 간 기 능 ]"));
    EXPECT_EQ(s.Sp_W_LabPrice.text(10, kItemName), u("  GOT"));
    EXPECT_EQ(s.Sp_W_LabPrice.text(7, kItemCategory), u("추가검사"));
    // Each unit price lands at its kind's offset plus its row: 0 + 2, 6 + 2 and 8 + 3.
    EXPECT_EQ(s.Sp_W_LabPrice.text(2, kItemPrice), QStringLiteral("5000"));
    EXPECT_EQ(s.Sp_W_LabPrice.text(8, kItemPrice), QStringLiteral("20000"));
    EXPECT_EQ(s.Sp_W_LabPrice.text(11, kItemPrice), QStringLiteral("3000"));

    ASSERT_EQ(s.Sp_W_PageXY.MaxRows(), 2);
    EXPECT_EQ(s.Sp_W_PageXY.text(1, kPlacePage), QStringLiteral("0")) << "page 00 loads as page 0, sorted first";
    EXPECT_EQ(s.Sp_W_PageXY.text(2, kPlaceGroup), QStringLiteral("A"));
    EXPECT_EQ(s.Menu_Page_Sel[1].caption, u("02 Page[문진표]"));
    EXPECT_TRUE(s.Menu_Page_Sel[1].visible);
    EXPECT_FALSE(s.Menu_Page_Sel[0].visible);
}

TEST_P(DeskCatalogue, EmptyCatalogueGivesTheDefaultEntriesAndTheBasicRows)
{
    TotLabScreen s;
    EXPECT_EQ(s.TotLab_LoadSetup(), Verdict::done());
    // The blank entry and the twenty defaults. An empty catalogue is not an error, so the desk
    // still has packages to choose from.
    ASSERT_EQ(s.Combo_W_TotLab.size(), 21);
    EXPECT_EQ(s.Combo_W_TotLab.at(1), u("01.종검1"));
    EXPECT_EQ(s.Combo_W_TotLab.at(10), u("10.종검10"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.MaxRows(), 0);
    EXPECT_EQ(s.Sp_W_LabSetup_List.MaxRows(), 0);
    // The basic items do not come from the tables and are there without any stored row.
    ASSERT_EQ(s.Sp_W_LabPrice.MaxRows(), 6);
    EXPECT_EQ(s.Sp_W_LabPrice.text(1, kItemCategory), u("기초검사"));
    EXPECT_EQ(s.Sp_W_LabPrice.text(4, kItemName), u("순환기계검사"));
}

TEST_P(DeskCatalogue, FailedCatalogueReadLeavesTheBlankEntryOnly)
{
    // Removing the table makes the read itself fail. Unlike an empty catalogue, this adds no
    // default entries, so an error cannot pass for a catalogue without packages.
    exec(Sql("DROP TABLE totlab_setup"));
    TotLabScreen s;
    EXPECT_FALSE(s.TotLab_LoadSetup().ok);
    EXPECT_EQ(s.Combo_W_TotLab, QStringList({" "}));
    EXPECT_EQ(s.Sp_W_LabPrice.MaxRows(), 6);
}

// What a package choice and ticks mark and cost.
struct MarkCase {
    const char *name;
    // 0 is the blank entry and -1 stands for no choice.
    int package;
    QList<int> ticks; // item-grid rows ticked
    const char *price;
    // Boxes count from 0, the grid rows below from 1.
    QList<int> boxes;     // basic-test boxes marked
    QList<int> addRows;   // additional-test rows marked
    QList<int> listRows;  // detailed-test rows marked
    // Drops the price table before the load. It has a default so that the other cases can leave it
    // out.
    bool dropPrices = false;
};

// All numbers from the first to the last, both included; empty when the first is larger.
QList<int> span(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// The package's price counts once, although its three rows each carry 100000. Ticks add their unit
// prices: rows 8 and 11 give 20000 + 3000 = 23000. Row 2 is already in package 1 and still adds
// 5000. Row 1 has no unit price, so it marks boxes 0 to 2 and costs 0. In the last case 100000 +
// 0.1 becomes 100000.1015625 in single precision and is shown as 100000.1.
const MarkCase kMarks[] = {
    {"PackageOnly", 1, {}, "100000", span(3, 16), {1}, {2}},
    {"ExtrasOnly", 0, {8, 11}, "23000", {}, {2}, {3}},
    {"PackageAndAnExtraCountTwice", 1, {2}, "105000", span(3, 16), {1}, {2}},
    {"BlankEntryNothingTicked", 0, {}, "0", {}, {}, {}},
    {"PackageWithoutItems", 3, {1}, "0", span(0, 2), {}, {}},
    {"NoPackageChosen", -1, {8}, "20000", {}, {2}, {}},
    {"FailedPriceReadCountsNothing", 0, {8}, "0", {}, {2}, {}, true},
    {"ADecimalPriceShownAsItsSinglePrecisionValue", 1, {9}, "100000.1", span(3, 16), {1}, {1, 2}},
};

class DeskMarks : public DbCaseTest<MarkCase>
{
protected:
    // Each case starts from the screening tables and inserts its own rows.
    QList<QList<Schema::Table>> initialTables() const override { return {orv::screening::tables()}; }
};

TEST_P(DeskMarks, MarksAndPrice)
{
    const MarkCase &c = row();
    // No package name is stored; package 1 exists only through its rows in totlab_setup_list,
    // which is enough for marks and price.
    for (const char *q : {"INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (1, '001', '001', 'X1', 'A', 1)",
                          "INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (1, '002', '001', 'X2', 'B', 2)",
                          "INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (2, 'A', '001', 'C1', 'C', 1)",
                          "INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (2, 'A', '002', 'C2', 'D', 2)",
                          "INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (2, 'B', '001', 'C3', 'E', 3)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (0, 0, 2, 5000)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (0, 1, 2, 20000)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (0, 2, 1, 0.1)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (0, 2, 3, 3000)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (1, 0, 2, 100000)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (1, 1, 1, 100000)",
                          "INSERT INTO totlab_setup_list (totlabno_i, sw_i, row_i, price_s) VALUES (1, 2, 2, 100000)"})
        exec(Sql(q));
    // Has to come before the load, so that the load meets the missing table. The ticks must still
    // set their marks then, at a price of 0.
    if (c.dropPrices)
        exec(Sql("DROP TABLE totlab_setup_list"));
    TotLabScreen s;
    EXPECT_EQ(s.TotLab_LoadSetup().ok, !c.dropPrices);
    // With the table gone only a real package number needs a read that can fail; the blank entry
    // and no choice succeed regardless.
    EXPECT_EQ(s.choosePackage(c.package).ok, !c.dropPrices || c.package <= 0);
    for (int r : c.ticks)
        s.tickItem(r, true);

    EXPECT_EQ(s.Text_W_Person[2], u(c.price));
    // Goes through every box, not just the expected ones, so a mark too many fails as well. The
    // two loops below do the same for the rows.
    for (int b = 0; b < kDefBoxes; ++b)
        EXPECT_EQ(s.boxMarked(b), c.boxes.contains(b)) << "box " << b;
    for (int r = 1; r <= s.Sp_W_LabSetup_Add.MaxRows(); ++r)
        EXPECT_EQ(s.addMarked(r), c.addRows.contains(r)) << "additional row " << r;
    for (int r = 1; r <= s.Sp_W_LabSetup_List.MaxRows(); ++r)
        EXPECT_EQ(s.listMarked(r), c.listRows.contains(r)) << "detailed row " << r;
}

ORV_DB_CASE_TEST_SUITE(DeskMarks, kMarks);

// Unticking takes the extra's price and mark away at once; a choice of the
// blank entry removes the package's marks.
TEST_P(DeskCatalogue, UntickingAndTheBlankEntryTakeMarksAway)
{
    fillCatalogue();
    TotLabScreen s;
    s.TotLab_LoadSetup();
    s.choosePackage(1);
    // Item row 8 is additional test 2, which package 1 does not contain: 100000 + 20000, and a
    // mark of its own that can go without touching the package's.
    s.tickItem(8, true);
    EXPECT_EQ(s.Text_W_Person[2], QStringLiteral("120000"));
    EXPECT_TRUE(s.addMarked(2));
    s.tickItem(8, false);
    EXPECT_EQ(s.Text_W_Person[2], QStringLiteral("100000"));
    EXPECT_FALSE(s.addMarked(2));
    // No tick is left at this point, so the total falls to 0 once the package is gone.
    s.choosePackage(0);
    EXPECT_EQ(s.Text_W_Person[2], QStringLiteral("0"));
    EXPECT_FALSE(s.boxMarked(3));
    EXPECT_FALSE(s.listMarked(2));
    // An exact comparison is fine here, because 0 has an exact float value and no sum is involved.
    EXPECT_EQ(s.packagePrice, 0.0f);
}

ORV_DB_TEST_SUITE(DeskCatalogue);

} // namespace
