/*
 * Tests reading the laboratory, x-ray and physiotherapy catalogues into grids, together with the
 * heading index, the routine lists and the clearing of a used grid. Each test writes catalogue or
 * routine rows, calls the readers of ChartModule() and compares grid rows as text joined with "|".
 * Grids are deliberately reused from one read to the next, so a read has to replace what the grid
 * held before.
 */
#include "chart/laborders/labdb.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/records/rowwriter.h"
#include "chart/services/class_w_chartmodule.h"

using namespace orv::app;
using orvtest::catalogueLine;
using orvtest::colourName;
using orvtest::orderLine;
using orvtest::gridRowText;
using orvtest::u;

namespace {


// Adds one usage line to an x-ray item. `g` and `n` have to equal the group and number of a
// catalogue line, as they tie the two together.
void usage(const char *g, const char *n, const char *code, const QString &name)
{
    EXPECT_TRUE(AdoEngine().Execute_B(Sql::insert(
        QStringLiteral("xray_ybsetup"),
        {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"), QStringLiteral("ybname_t")},
        {QString::fromLatin1(g), QString::fromLatin1(n), QString::fromLatin1(code), name})));
}

void routine(const char *table, const QString &code, const QString &title, const QList<QStringList> &items)
{
    orderLine(table, QStringLiteral("^^") + code, QStringLiteral("^^^^^^^^"), 0, QString(), QString(), QString(),
              QString(), title);
    int line = 0;
    for (const QStringList &i : items)
        orderLine(table, QStringLiteral("^^") + code, QStringLiteral("^^^^^^^^"), ++line, QString(), i.at(0), i.at(1),
                  QString(), QString());
}

} // namespace

using LabCatalogues = orvtest::LabDb<DbTest>;

TEST_P(LabCatalogues, LaboratoryCatalogueWithAndWithoutHeadings)
{
    // Group B is inserted before A to show that the grid isn't in order of insertion.
    catalogueLine("lab_setup", {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("C2"), QStringLiteral("RBC"),
                                QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("M")}, 2);
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("WBC"),
                                QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("K")}, 1);
    // The index starts with its fixed results entry: the text in column 4, the catalogue row it
    // leads to in column 6.
    SpreadModel cat, index(1, 6);
    index.setText(1, 4, u("검사 결과 리스트"));
    const Class_W_ChartModule &m = ChartModule();

    // The result is not a row count: it is 2 for any filled catalogue tested here, even the one
    // with 1005 lines, and 1 for an empty one.
    EXPECT_EQ(m.Lab_Setup_Read(cat, orvtest::kLabDesk, false), 2);
    EXPECT_EQ(cat.MaxRows(), 3) << "two lines and one empty row";
    // Column 0 holds the unit, then come group, number, code, name, lowest and highest value. An
    // item's name gets a leading blank, which sets it off from the headings.
    EXPECT_EQ(gridRowText(cat, 1, 7), QStringLiteral("K|A|1|C1| WBC|3|10|"));
    EXPECT_EQ(gridRowText(cat, 3, 7), QStringLiteral("|||||||"));
    // The last argument is the catalogue's row count, which becomes the target of the results
    // entry, here 3.
    m.LabHead_Spread_In(cat, index, 3);
    EXPECT_EQ(index.MaxRows(), 1) << "no headings: only the results entry";
    EXPECT_EQ(index.text(1, 4), u("검사 결과 리스트"));
    EXPECT_EQ(index.text(1, 6), QStringLiteral("3"));

    EXPECT_EQ(m.Lab_Setup_Read(cat, orvtest::kLabDesk, true), 2);
    EXPECT_EQ(gridRowText(cat, 2, 7), QStringLiteral("|B|1|C2| RBC|4|6|M")) << "the editor's unit column";

    // A number of "*" makes the line a heading. It has the highest row_i, 3, yet comes out in row
    // 1, so group and number decide the order, with "*" before "1".
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("*"), QString(), u("혈액")}, 3);
    EXPECT_EQ(m.Lab_Setup_Read(cat, orvtest::kLabDesk, false), 2);
    EXPECT_EQ(cat.text(1, 4), u("혈액")) << "a heading's name without the blank";
    EXPECT_EQ(colourName(cat.cell(1, 1).fore), QStringLiteral("blue"));
    EXPECT_TRUE(cat.cell(1, 4).bold);
    m.LabHead_Spread_In(cat, index, 4);
    EXPECT_EQ(index.MaxRows(), 2);
    // The heading's entry holds its name in column 4 and its catalogue row, 1, in column 6.
    EXPECT_EQ(gridRowText(index, 2, 6), u("||||혈액||1"));
    EXPECT_EQ(m.LabHead_Tab_In(cat, orvtest::kLabDesk, false), QStringList{u("혈액")});

    EXPECT_EQ(m.Lab_Setup_Read(cat, orvtest::kPhysicDesk, false), 1);
    EXPECT_EQ(cat.MaxRows(), 1) << "an empty catalogue leaves one empty row";
}

TEST_P(LabCatalogues, LongCatalogueIsReadWhole)
{
    // All 1005 lines go in under one commit. Returning false at the first failed insert makes the
    // ASSERT stop the test.
    ASSERT_TRUE(orv::chart::inOneTransaction(orv::app::programDb(), [](AdoConnection &db) {
        // Numbers are padded to four digits because they are sorted as text: "0002" has to come
        // before "0010" for row 1005 to hold "1005".
        for (int i = 1; i <= 1005; ++i)
            if (!db.Exec(Sql::insert(QStringLiteral("physic_setup"),
                                     {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("nm_t"),
                                      QStringLiteral("row_i")},
                                     {QStringLiteral("P"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                                      QStringLiteral("x"), i})))
                return false;
        return true;
    }));
    SpreadModel cat;

    EXPECT_EQ(ChartModule().Lab_Setup_Read(cat, orvtest::kPhysicDesk, false), 2);
    // 1005 lines and the empty row after them; a read that stopped at some limit would fall short.
    EXPECT_EQ(cat.MaxRows(), 1006);
    EXPECT_EQ(cat.text(1005, 2), QStringLiteral("1005"));
}

TEST_P(LabCatalogues, XrayCatalogueGroupsItemsAndUsageLines)
{
    catalogueLine("xray_setup", {QStringLiteral("C"), QStringLiteral("*"), QString(), QStringLiteral("Chest")}, 1);
    catalogueLine("xray_setup", {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("HA101"), QStringLiteral("PA")}, 2);
    catalogueLine("xray_setup", {QStringLiteral("C"), QStringLiteral("2"), QStringLiteral("HA102"), QStringLiteral("LAT")}, 3);
    // Only item 1 gets usage lines, so item 2 shows what happens without them.
    usage("C", "1", "01", QStringLiteral("Lt"));
    usage("C", "1", "02", QStringLiteral("Rt"));
    SpreadModel cat;
    const Class_W_ChartModule &m = ChartModule();

    m.Xray_Setup_Read(cat);

    // The heading takes no row of its own. PA and its two usage lines make three rows, LAT and one
    // blank usage line two more. The group title stands in column 0 of the group's first row.
    ASSERT_EQ(cat.MaxRows(), 5) << "no empty row after the last";
    EXPECT_EQ(gridRowText(cat, 1, 5), QStringLiteral(" [ Chest ]||C|1|HA101| [ PA ]"));
    EXPECT_EQ(colourName(cat.cell(1, 5).fore), QStringLiteral("blue"));
    EXPECT_TRUE(cat.cell(1, 6).locked && cat.cell(1, 12).locked);
    EXPECT_EQ(gridRowText(cat, 2, 5), QStringLiteral("||C|1|HA101|     ~ Lt"));
    // Three cells in one comparison: usage code "01" in column 13, usage name "Lt" in 15 and the
    // item's name "PA" in 25.
    EXPECT_EQ(cat.text(2, 13) + cat.text(2, 15) + cat.text(2, 25), QStringLiteral("01LtPA"));
    EXPECT_TRUE(cat.cell(2, 1).locked);
    EXPECT_EQ(gridRowText(cat, 3, 5), QStringLiteral("||C|1|HA101|     ~ Rt"));
    EXPECT_EQ(gridRowText(cat, 4, 5), QStringLiteral("||C|2|HA102| [ LAT ]"))
        << "the second item of the group carries no group title";
    EXPECT_EQ(gridRowText(cat, 5, 5), QStringLiteral("||C|2|HA102|     ~ ")) << "an item without usage lines";
    EXPECT_EQ(cat.text(5, 13), QString());

    // With false the tabs are the items, with true the group titles.
    EXPECT_EQ(m.LabHead_Tab_In(cat, orvtest::kXrayDesk, false), QStringList({QStringLiteral("[ PA ]"), QStringLiteral("[ LAT ]")}));
    EXPECT_EQ(m.LabHead_Tab_In(cat, orvtest::kXrayDesk, true), QStringList({QStringLiteral("[ Chest ]")}));

    m.Lab_Setup_Spread_Clear(cat, 3, orvtest::kXrayDesk);
    EXPECT_EQ(cat.MaxRows(), 3);
}

TEST_P(LabCatalogues, RoutineTitlesPerKindAndLinesOfRemovedItemsLeftOut)
{
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("*"), QString(), u("혈액")}, 1);
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("WBC")}, 2);
    // Z/9 has no line in the catalogue, as if the item had been removed after the routine was
    // made.
    routine("lab_list", QStringLiteral("R1"), u("기본"),
            {{QStringLiteral("A"), QStringLiteral("*")}, {QStringLiteral("A"), QStringLiteral("1")},
             {QStringLiteral("Z"), QStringLiteral("9")}});
    routine("lab_list", QStringLiteral("R2"), u("간"), {});
    routine("physic_list", QStringLiteral("P1"), u("허리"), {});
    SpreadModel head, items;
    const Class_W_ChartModule &m = ChartModule();

    // Also fills `items` with the lines of the first routine, with no separate call to
    // LabRtList_Read.
    m.LabRtHead_Read(head, orvtest::kLabDesk, items);
    ASSERT_EQ(head.MaxRows(), 2);
    EXPECT_EQ(gridRowText(head, 1, 2), u("|R1|R1-기본"));
    EXPECT_EQ(gridRowText(head, 2, 2), u("|R2|R2-간"));
    ASSERT_EQ(items.MaxRows(), 2) << "the line of a removed catalogue item is left out";
    EXPECT_EQ(gridRowText(items, 1, 5), u("|A|*||혈액|1"));
    // Inside a routine a heading is navy and italic, not blue and bold as in the catalogue.
    EXPECT_EQ(colourName(items.cell(1, 4).fore), QStringLiteral("navy"));
    EXPECT_TRUE(items.cell(1, 4).italic);
    EXPECT_EQ(gridRowText(items, 2, 5), QStringLiteral("|A|1|C1|WBC|2"));

    // Row 2 of the titles is R2, which has no items, so the lines of R1 have to disappear.
    m.LabRtList_Read(head, items, orvtest::kLabDesk, 2);
    EXPECT_EQ(items.MaxRows(), 0);

    m.LabRtHead_Read(head, orvtest::kPhysicDesk, items);
    EXPECT_EQ(gridRowText(head, 1, 2), u("|P1|허리")) << "a physiotherapy routine shows its title alone";
}

TEST_P(LabCatalogues, ClearingTakesMarksAndResultsAway)
{
    orvtest::labCatalogue();
    SpreadModel cat;
    const Class_W_ChartModule &m = ChartModule();
    m.Lab_Setup_Read(cat, orvtest::kLabDesk, false);
    // Taken before the grid is enlarged: it is the catalogue's own size, to which clearing cuts
    // the rows back.
    const short maxRow = short(cat.MaxRows());
    // Puts in the traces a history search leaves: an extra column and rows, a result, a date as
    // header and an order mark.
    cat.setMaxCols(9);
    cat.setMaxRows(maxRow + 3);
    cat.setText(2, 8, QStringLiteral("5"));
    cat.setText(0, 7, QStringLiteral("2026-01-31"));
    cat.setBackColor(2, 4, WinColor_To_QColor(Class_W_Const::Color_Pinc));

    m.Lab_Setup_Spread_Clear(cat, maxRow, orvtest::kLabDesk);

    EXPECT_EQ(cat.MaxRows(), maxRow);
    EXPECT_EQ(cat.text(2, 8), QString());
    EXPECT_EQ(cat.text(0, 7), QStringLiteral("Result"));
    EXPECT_FALSE(cat.cell(2, 4).back.isValid()) << "the order mark is gone";
    EXPECT_EQ(cat.text(2, 4), QStringLiteral(" WBC"));
    EXPECT_EQ(colourName(cat.cell(1, 1).fore), QStringLiteral("blue")) << "headings keep their look";
}

ORV_DB_TEST_SUITE(LabCatalogues);
