/*
 * Drives the catalogue setup window's model against a test database, without a visible window. A
 * test builds a TotLabSetupScreen and loads it, then types into its grids or inserts rows
 * directly, calls a save, delete or package choice, and compares the returned Verdict, the table
 * contents and the grids with expected texts. The load comes first because it fills the grids and
 * offsets the later steps rely on. Definitions live in totlab_setup, told apart by sw_i; package
 * contents and prices live in totlab_setup_list under a package number, with 0 kept for unit
 * prices.
 */
#include "screening/screeningtest.h"
#include "support/verdict.h"

#include "screening/catalogue/catalogue.h"
#include "screening/catalogue/setupscreen.h"

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningtest::rowsOf;

namespace {

// Adds typing helpers to the database fixture. A test that needs no stored tests skips saveTests
// and sees an empty catalogue with the six basic items only.
class Catalogue : public screeningtest::ScreeningDbTest
{
protected:
    // Types one grid row from column 1 on. Grid columns count from 1 and the list from 0, hence
    // the c - 1. Columns past the end of the list are left as they were, so a short list is enough
    // for a heading row.
    static void typeRow(SpreadModel &grid, int row, const QStringList &texts)
    {
        for (int c = 1; c <= texts.size(); ++c)
            grid.setText(row, c, texts.at(c - 1));
    }

    // Two additional and three detailed tests saved through the window's rules.
    void saveTests(TotLabSetupScreen &s)
    {
        // The rows are deliberately out of order and partly incomplete. Row 2 has no order and row
        // 3 no group, so the save drops both. Row 4 is trimmed to group 001 and sorts before group
        // 002, so it is stored as row 1 and the first typed row as row 2.
        typeRow(s.Sp_W_LabSetup_Add, 1, {"002", "001", "X2", u("복부초음파")});
        typeRow(s.Sp_W_LabSetup_Add, 2, {"001", "", "X9", u("순서 없음")});
        typeRow(s.Sp_W_LabSetup_Add, 3, {"", "003", "X8", u("그릅 없음")});
        typeRow(s.Sp_W_LabSetup_Add, 4, {" 001 ", "001", "X1", u(" 흉부촬영 ")});
        // An ASSERT needs a function returning void and leaves only this helper when it fails; the
        // calling test goes on to its own checks.
        ASSERT_EQ(s.TotLabSetup_SaveKind(kKindAdditional), Verdict::told(u("저장완료")));
        // Rows 2 and 4 stay empty to show that gaps are closed: typed rows 1, 3 and 5 end up as
        // stored rows 1 to 3. The heading has order 000, which puts it before GOT with 001 in the
        // same group A.
        typeRow(s.Sp_W_LabSetup_List, 1, {"A", "001", "C1", "GOT", "0", "40", "0", "35", "IU/L", u("간염")});
        typeRow(s.Sp_W_LabSetup_List, 3, {"A", "000", "", u("[ 간 기 능 ]")});
        typeRow(s.Sp_W_LabSetup_List, 5, {"B", "001", "C3", u("혈당"), "70", "110", "70", "110", "mg/dL", u("당뇨")});
        ASSERT_EQ(s.TotLabSetup_SaveKind(kKindDetailed), Verdict::told(u("저장완료")));
    }
};

TEST_P(Catalogue, NewDatabaseShowsTheDesignNamesAndKindZeroStoresThem)
{
    TotLabSetupScreen s;
    EXPECT_EQ(s.TotLabSetup_Load(), Verdict::done());
    // The list offers stored packages only, so before the first save it holds just the blank
    // entry, although the name grid already shows twenty default names.
    EXPECT_EQ(s.Combo_W_TotLab, QStringList({" "}));
    EXPECT_EQ(s.Sp_W_SetupList.MaxRows(), 6);
    // No stored test plus 50 empty rows for typing.
    EXPECT_EQ(s.Sp_W_LabSetup_Add.MaxRows(), 50);
    EXPECT_EQ(s.Sp_W_LabSetup_Name.text(20, 1), u("종검20"));

    s.Sp_W_LabSetup_Name.setText(3, 1, u("  정밀검진 "));
    EXPECT_EQ(s.TotLabSetup_SaveKind(kKindPackage), Verdict::told(u("저장완료")));
    // No filter on sw_i is needed, because the package names are the only rows saved so far. All
    // twenty are stored, the untouched defaults included, and the typed name has lost its outer
    // blanks.
    const QStringList rows = rowsOf(Sql("SELECT g_t, n_t, code_t, nm_t, min1_t, disname_t, row_i FROM totlab_setup ORDER BY row_i"));
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.at(0), u("01|00|0|종검1|||1"));
    EXPECT_EQ(rows.at(2), u("03|00|0|정밀검진|||3"));
    EXPECT_EQ(rows.at(19), u("20|00|0|종검20|||20"));
    // The blank entry takes index 0, so twenty packages make 21 entries and package 3 sits at
    // index 3.
    EXPECT_EQ(s.Combo_W_TotLab.size(), 21);
    EXPECT_EQ(s.Combo_W_TotLab.at(3), u("03.정밀검진"));
    EXPECT_EQ(s.packageIndex, 0);
}

TEST_P(Catalogue, TestKindsKeepRowsWithGroupAndOrderSortedAsTexts)
{
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    saveTests(s);

    // row_i is numbered anew from 1 in the order of group and order; the grid row a test was typed
    // in is not kept.
    EXPECT_EQ(rowsOf(Sql("SELECT g_t, n_t, code_t, nm_t, row_i FROM totlab_setup WHERE sw_i = 1 ORDER BY row_i")),
              QStringList({u("001|001|X1|흉부촬영|1"), u("002|001|X2|복부초음파|2")}));
    // The heading is stored although it has no code: group and order are what a row needs to be
    // kept.
    EXPECT_EQ(rowsOf(Sql("SELECT g_t, n_t, code_t, nm_t, min1_t, max1_t, min2_t, max2_t, unit_t, disname_t, row_i "
                         "FROM totlab_setup WHERE sw_i = 2 ORDER BY row_i")),
              QStringList({u("A|000||[ 간 기 능 ]|||||||1"), u("A|001|C1|GOT|0|40|0|35|IU/L|간염|2"),
                           u("B|001|C3|혈당|70|110|70|110|mg/dL|당뇨|3")}));
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_setup WHERE sw_i = 1 AND min1_t = ' '")), QStringList({"2"}))
        << "unused columns hold a blank";

    // The reload shows what was stored, with room for new tests.
    EXPECT_EQ(s.Sp_W_LabSetup_Add.MaxRows(), 2 + 50);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(1, kAddName), u("흉부촬영"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.MaxRows(), 3 + 50);
    // An offset plus a test's stored row gives its row in the item grid. Additional test 2 is at 6
    // + 2 = 8 and detailed test 3 at 8 + 3 = 11. Every additional test therefore moves the
    // detailed block down by one.
    EXPECT_EQ(s.addOffset, 6);
    EXPECT_EQ(s.listOffset, 8);
    struct Item {
        int row;
        const char *category, *name, *kind, *pos;
    };
    // The category stands only in the first row of its block. Detailed tests are indented by two
    // blanks, a bracketed heading is not. Kind and position together are the key under which ticks
    // and prices are stored: row 10 is kind 2, position 10 - 8 = 2.
    const Item items[] = {{1, "기초검사", "신체계측", "0", "1"}, {6, "", "폐기능검사", "0", "6"},  {7, "추가검사", "흉부촬영", "1", "1"},
                          {8, "", "복부초음파", "1", "2"},      {9, "세부검사", "[ 간 기 능 ]", "2", "1"}, {10, "", "  GOT", "2", "2"}};
    ASSERT_EQ(s.Sp_W_SetupList.MaxRows(), 11);
    for (const Item &i : items) {
        EXPECT_EQ(s.Sp_W_SetupList.text(i.row, kItemCategory), u(i.category)) << i.row;
        EXPECT_EQ(s.Sp_W_SetupList.text(i.row, kItemName), u(i.name)) << i.row;
        EXPECT_EQ(s.Sp_W_SetupList.text(i.row, kItemKind), u(i.kind)) << i.row;
        EXPECT_EQ(s.Sp_W_SetupList.text(i.row, kItemRow), u(i.pos)) << i.row;
    }
    EXPECT_EQ(s.Sp_W_LabPrice.MaxRows(), 11) << "the price grid copies the item grid";
}

// Page names keep all thirty rows, named or not, so that a page's row number stays its page
// number. Placements have no fixed number of rows and are sorted on saving.
TEST_P(Catalogue, PageNamesAlwaysThirtyAndPlacementsByPageYX)
{
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    s.Sp_W_PageName.setText(2, 1, u("문진표"));
    EXPECT_EQ(s.TotLabSetup_SaveKind(kKindPageName), Verdict::told(u("저장완료")));
    const QStringList pages = rowsOf(Sql("SELECT g_t, nm_t, row_i FROM totlab_setup WHERE sw_i = 10 ORDER BY row_i"));
    ASSERT_EQ(pages.size(), 30);
    EXPECT_EQ(pages.at(0), u("01||1"));
    EXPECT_EQ(pages.at(1), u("02|문진표|2"));
    EXPECT_EQ(pages.at(29), u("30||30"));
    // The menu counts from 0, so index 1 is page 2. The save has refreshed it without another
    // load.
    EXPECT_TRUE(s.Menu_Page_Sel[1].visible);
    EXPECT_FALSE(s.Menu_Page_Sel[0].visible);

    // Each entry is kind, group, order, page, X, Y. The third has no kind. The other three are
    // typed in the wrong order: page 10 comes first, and on page 2 the two entries share Y 3, so X
    // 10 has to pass X 40.
    const char *typed[][6] = {{"02", "A", "001", "10", "5", "12"}, {"00", "000", "010", "2", "40", "3"},
                              {"", "X", "Y", "1", "1", "1"},        {"00", "001", "000", "2", "10", "3"}};
    for (const auto &t : typed) {
        const int row = s.Sp_W_PageXY.MaxRows() + 1;
        s.Sp_W_PageXY.setMaxRows(row);
        s.Sp_W_PageXY.setText(row, kPlaceKind, u(t[0]));
        s.Sp_W_PageXY.setText(row, kPlaceGroup, u(t[1]));
        s.Sp_W_PageXY.setText(row, kPlaceOrder, u(t[2]));
        s.Sp_W_PageXY.setText(row, kPlacePage, u(t[3]));
        s.Sp_W_PageXY.setText(row, kPlaceX, u(t[4]));
        s.Sp_W_PageXY.setText(row, kPlaceY, u(t[5]));
    }
    EXPECT_EQ(s.TotLabSetup_SaveKind(kKindPlacement), Verdict::told(u("저장완료")));
    // The group column carries the page as two digits, a caret and the group, as in 02^001, while
    // min1_t keeps the plain page number.
    EXPECT_EQ(rowsOf(Sql("SELECT code_t, g_t, n_t, min1_t, max1_t, min2_t, row_i FROM totlab_setup WHERE sw_i = 11 ORDER BY row_i")),
              QStringList({u("00|02^001|000|2|10|3|1"), u("00|02^000|010|2|40|3|2"), u("02|10^A|001|10|5|12|3")}))
        << "the row without a kind dropped; page 10 after page 2";
    // The grid has been reloaded: the incomplete row is gone and the page prefix has been taken
    // off the group again.
    ASSERT_EQ(s.Sp_W_PageXY.MaxRows(), 3);
    EXPECT_EQ(s.Sp_W_PageXY.text(3, kPlaceGroup), QStringLiteral("A"));
    EXPECT_EQ(s.Sp_W_PageName.text(2, 1), u("문진표"));
}

TEST_P(Catalogue, PackageSavedLoadedAndDeletedAfterItsQuestion)
{
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    saveTests(s);
    s.choosePackage(3);
    // The ticks cover one item of each kind. Grid row 1 is stored as 0|1, row 8 as 1|2 (8 - 6) and
    // row 10 as 2|2 (10 - 8). Row 11 holds "0", which counts as not ticked and must leave no row.
    s.Sp_W_SetupList.setText(1, kItemMark, QStringLiteral("1"));
    s.Sp_W_SetupList.setText(8, kItemMark, QStringLiteral("1"));
    s.Sp_W_SetupList.setText(10, kItemMark, QStringLiteral("1"));
    s.Sp_W_SetupList.setText(11, kItemMark, QStringLiteral("0"));
    s.Text_W_TotLab = QStringLiteral("150000");
    EXPECT_EQ(s.TotLabSetup_SavePackage(3), Verdict::told(u("저장완료")));
    // The package's one price is repeated on each of its rows, so a reader must take it once and
    // not add the rows up.
    EXPECT_EQ(rowsOf(Sql("SELECT totlabno_i, sw_i, row_i, price_s FROM totlab_setup_list ORDER BY sw_i, row_i")),
              QStringList({"3|0|1|150000", "3|1|2|150000", "3|2|2|150000"}));

    // Choosing the blank entry empties marks and price first. What appears when package 3 is
    // chosen again therefore comes from the database and is not left over from typing.
    s.choosePackage(0);
    EXPECT_EQ(s.Sp_W_SetupList.text(1, kItemMark), QString());
    EXPECT_EQ(s.Text_W_TotLab, QString());
    s.choosePackage(3);
    for (int r = 1; r <= s.Sp_W_SetupList.MaxRows(); ++r)
        EXPECT_EQ(s.Sp_W_SetupList.text(r, kItemMark), r == 1 || r == 8 || r == 10 ? QStringLiteral("1") : QString()) << r;
    EXPECT_EQ(s.Text_W_TotLab, QStringLiteral("150000"));

    // Choosing packages has written nothing: the three rows are still there just before the
    // delete.
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_setup_list")), QStringList({"3"}));
    EXPECT_EQ(s.TotLabSetup_DeletePackage(3), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_setup_list")), QStringList({"0"}));
    EXPECT_EQ(s.packageIndex, 0);
    EXPECT_EQ(s.Sp_W_SetupList.text(1, kItemMark), QString());
}

TEST_P(Catalogue, PackageShowsItsFirstNonZeroPrice)
{
    // The arguments are package number, kind, row and price. Package 2 holds 0, 7000 and 9000, and
    // the first price that is not zero, 7000, is shown.
    insertList(2, 0, 1, 0);
    insertList(2, 0, 2, 7000);
    insertList(2, 0, 3, 9000);
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    s.choosePackage(2);
    EXPECT_EQ(s.Text_W_TotLab, QStringLiteral("7000"));
    // Inserted after the load, and with nothing but a zero price. The screen then shows "0",
    // unlike the empty text of the blank entry.
    insertList(4, 0, 1, 0);
    s.choosePackage(4);
    EXPECT_EQ(s.Text_W_TotLab, QStringLiteral("0"));
}

// With the blank entry or none chosen the package buttons do nothing: the
// unit-price list (number 0) is not replaced by the package's ticks.
TEST_P(Catalogue, PackageButtonsWithoutAPackageDoNothing)
{
    insertList(0, 0, 1, 5000);
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    // 0 is the blank entry and -1 means nothing is chosen. The tick on row 2 gives the save
    // something it could write, so an unchanged table shows that the number alone stopped it.
    for (int chosen : {0, -1}) {
        s.packageIndex = chosen;
        s.Sp_W_SetupList.setText(2, kItemMark, QStringLiteral("1"));
        EXPECT_EQ(s.TotLabSetup_SavePackage(chosen), Verdict::done());
        EXPECT_EQ(s.TotLabSetup_DeletePackage(chosen), Verdict::done());
    }
    // Both calls end in a plain done verdict, so no message may appear either.
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(rowsOf(Sql("SELECT totlabno_i, sw_i, row_i, price_s FROM totlab_setup_list")), QStringList({"0|0|1|5000"}));
}

TEST_P(Catalogue, UnitPricesSavedOnePerItemAndPlacedByKindAndOffset)
{
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    saveTests(s);
    // One price for a basic item, one for additional test 2 and one for detailed test 3, so that
    // each kind's offset is used.
    s.Sp_W_LabPrice.setText(2, kItemPrice, QStringLiteral("3000"));
    s.Sp_W_LabPrice.setText(8, kItemPrice, QStringLiteral("25000"));
    s.Sp_W_LabPrice.setText(11, kItemPrice, QStringLiteral("4500.5"));
    EXPECT_EQ(s.TotLabSetup_SavePrices(), Verdict::told(u("저장완료")));
    const QStringList stored = rowsOf(Sql("SELECT sw_i, row_i, price_s FROM totlab_setup_list WHERE totlabno_i = 0 ORDER BY sw_i, row_i"));
    // Every item gets a row, with 0 where no price was typed: 6 basic, 2 additional and 3
    // detailed. Index 7 is thus the second additional test and index 10 the third detailed one.
    ASSERT_EQ(stored.size(), 11);
    EXPECT_EQ(stored.at(0), QStringLiteral("0|1|0"));
    EXPECT_EQ(stored.at(1), QStringLiteral("0|2|3000"));
    EXPECT_EQ(stored.at(7), QStringLiteral("1|2|25000"));
    EXPECT_EQ(stored.at(10), QStringLiteral("2|3|4500.5"));

    // Kind 5 belongs to none of the three blocks. The load has to pass over such a row and still
    // place the other prices.
    insertList(0, 5, 1, 99);
    TotLabSetupScreen again;
    EXPECT_EQ(again.TotLabSetup_Load(), Verdict::done());
    EXPECT_EQ(again.Sp_W_LabPrice.text(2, kItemPrice), QStringLiteral("3000"));
    EXPECT_EQ(again.Sp_W_LabPrice.text(8, kItemPrice), QStringLiteral("25000"));
    EXPECT_EQ(again.Sp_W_LabPrice.text(11, kItemPrice), QStringLiteral("4500.5"));
    EXPECT_EQ(again.Sp_W_LabPrice.text(8, kItemName), u("복부초음파"));
}

// A save whose inserts fail keeps the rows there were and says nothing of
// a save: the database's error is the verdict.
TEST_P(Catalogue, FailedInsertKeepsThePreviousRows)
{
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    saveTests(s);
    s.choosePackage(1);
    s.Sp_W_SetupList.setText(7, kItemMark, QStringLiteral("1"));
    s.Text_W_TotLab = QStringLiteral("1000");
    ASSERT_TRUE(s.TotLabSetup_SavePackage(1).ok);
    ASSERT_TRUE(s.TotLabSetup_SavePrices().ok);
    // One dump of both tables. The letters S and L keep their rows apart, and the blank in the
    // second half stands in for nm_t because UNION ALL needs the same number of columns on both
    // sides.
    const Sql everything("SELECT 'S', sw_i, row_i, nm_t FROM totlab_setup UNION ALL "
                         "SELECT 'L', totlabno_i, row_i, ' ' FROM totlab_setup_list ORDER BY 1, 2, 3");
    const QStringList before = rowsOf(everything);

    // Inserts are refused only now, after the saves above have put rows in both tables; otherwise
    // there would be nothing to lose.
    for (const char *table : {"totlab_setup", "totlab_setup_list"})
        for (const Sql &q : screeningtest::refuseInserts(isPostgres(), QLatin1String(table)))
            exec(q);
    // Typed into a spare row below the two stored tests. A reload would wipe it, so its survival
    // at the end shows that a failed save leaves the typing alone.
    s.Sp_W_LabSetup_Add.setText(5, kAddGroup, QStringLiteral("003"));
    s.Sp_W_LabSetup_Add.setText(5, kAddOrder, QStringLiteral("001"));
    s.Sp_W_SetupList.setText(8, kItemMark, QStringLiteral("1"));
    // The entries of a braced list are evaluated from left to right, so the four saves run in this
    // order.
    const Verdict saves[] = {s.TotLabSetup_SaveKind(kKindAdditional), s.TotLabSetup_SaveKind(kKindPackage),
                             s.TotLabSetup_SavePackage(1), s.TotLabSetup_SavePrices()};
    for (const Verdict &v : saves) {
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.contains(QLatin1String("insert refused"))) << v.text.toStdString();
    }
    // Equality with the earlier dump means that a save replaces its rows as a unit: whatever it
    // removes before the refused insert has to come back.
    EXPECT_EQ(rowsOf(everything), before);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(5, kAddGroup), QStringLiteral("003")) << "no reload after a failed save";
}

// Prices the rule of typed numbers refuses are the verdict and nothing of
// the package or the extras' prices is written.
TEST_P(Catalogue, PricesTheRuleRefusesWriteNothing)
{
    TotLabSetupScreen s;
    s.TotLabSetup_Load();
    saveTests(s);
    s.choosePackage(3);
    s.Sp_W_SetupList.setText(1, kItemMark, QStringLiteral("1"));
    // Written like a number but far beyond the range of a double, so it must be refused and not
    // stored as infinity.
    s.Text_W_TotLab = QStringLiteral("1e999");
    const Verdict package = s.TotLabSetup_SavePackage(3);
    EXPECT_FALSE(package.ok);
    EXPECT_TRUE(package.text.startsWith(u("검진비에는"))) << package.text.toStdString();
    s.Sp_W_LabPrice.setText(8, kItemPrice, QStringLiteral("-25000"));
    const Verdict prices = s.TotLabSetup_SavePrices();
    EXPECT_FALSE(prices.ok);
    EXPECT_TRUE(prices.text.startsWith(u("가격에는"))) << prices.text.toStdString();
    // The refused price sits in row 8, and the save makes that row the active one so that the user
    // sees which price to correct.
    EXPECT_EQ(s.Sp_W_LabPrice.activeRow(), 8);
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_setup_list")), QStringList{"0"});
    // Full-width digits and a full-width comma are accepted and stored as 150000. Only row 1 is
    // ticked, so one row is written.
    s.Text_W_TotLab = QStringLiteral("１５０,０００");
    EXPECT_EQ(s.TotLabSetup_SavePackage(3), Verdict::told(u("저장완료")));
    EXPECT_EQ(rowsOf(Sql("SELECT price_s FROM totlab_setup_list")), QStringList{"150000"});
}

ORV_DB_TEST_SUITE(Catalogue);

} // namespace
