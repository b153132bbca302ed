/*
 * Checks the growth, trend and obstetric charts as plain data, without drawing them. Grids of
 * stored measurements and a list of item names go in; the tests compare the items found, the ages
 * in months, the table cells and the points of each series, mostly as short strings. The growth
 * part goes from names to items, from items to a patient table, and from that table and a standard
 * table to a chart, while the trend part reads its grid directly. In the grids, column 1 holds the
 * date and item n sits in column 2 + n.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "examdesks/special/measurecharts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::examdesks::special;
using orvtest::u;

namespace {

// Fills the list up to twenty names with ".", which counts as an item without a name. A longer
// list would not be cut.
QStringList itemNameList(std::initializer_list<const char *> given)
{
    QStringList l;
    for (const char *n : given)
        l << u(n);
    while (l.size() < 20)
        l << QStringLiteral(".");
    return l;
}

// Writes points as "x:y" pairs with spaces between, so a single comparison covers their number,
// order and values. A series without points gives an empty string.
QString points(const ChartSeries &s)
{
    QStringList p;
    for (const QPointF &pt : s.points)
        p << QStringLiteral("%1:%2").arg(pt.x()).arg(pt.y());
    return p.join(QLatin1Char(' '));
}

} // namespace

TEST(GrowthItems, NamesFindTheFourItemsALaterOneReplacingAnEarlier)
{
    struct Case {
        const char *name;
        QStringList names;
        std::array<int, 4> items;
    };
    // The four numbers are the item positions, counted from 1, of weight, height, head and chest;
    // 0 means not found. In the third case weight is found at 1 and again at 2, height at 3 and
    // again at 5, and the later position wins: {2, 5, 0, 4}.
    const Case cases[] = {
        {"Korean names", itemNameList({"체중", "키", "혈압", "두위", "가슴"}), {1, 2, 4, 5}},
        {"abbreviations upper-cased and trimmed", itemNameList({" w.t. ", "HT.", "머리"}), {1, 2, 3, 0}},
        {"a later name replaces an earlier one", itemNameList({"WT", "몸무게", "신장", "흉위", "H.T"}), {2, 5, 0, 4}},
        {"no growth names", itemNameList({"BP", "체온"}), {0, 0, 0, 0}},
        {"a name beyond the twentieth is not read", [] {
             // The list is already padded to twenty, so this name becomes the twenty-first.
             QStringList l = itemNameList({});
             l << QStringLiteral("WT");
             return l;
         }(), {0, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findGrowthItems(c.names).item, c.items) << c.name;
}

TEST(GrowthItems, CalendarMonthAgesAndBirthCenturies)
{
    struct Age {
        const char *birth;
        const char *at;
        int months;
    };
    // Only year and month count, not the day: from 31 January to 1 February is 1 although a single
    // day has passed, and 2023-06 to 2026-12 is 3 * 12 + 6 = 42. A missing date or one that
    // doesn't exist, such as 30 February, gives -1.
    for (const Age &a : {Age{"20240131", "20240201", 1}, Age{"20241215", "20250101", 1}, Age{"20240101", "20241231", 11},
                         Age{"20230615", "20261215", 42}, Age{"20240101", "2024-01-31", 0}, Age{"20240101", "", -1},
                         Age{"20240230", "20250101", -1}})
        EXPECT_EQ(monthAge(QString::fromLatin1(a.birth), QString::fromLatin1(a.at)), a.months) << a.birth << " " << a.at;

    // The birth date by the seventh digit (the age's rule), seen through the
    // growth table's age of a set dated 2026-12-15.
    struct Birth {
        const char *jumin;
        const char *age;
    };
    // The seventh digit selects the century. For 540615 with digit 1 the birth is in 1954, and
    // June 1954 to December 2026 is 72 * 12 + 6 = 870 months. The foreigners' digits 5 and 7 leave
    // the century open, and the 2000s are taken unless that birth would lie after the date: 2024
    // stays, 2030 becomes 1930.
    const Birth births[] = {
        {"240615-3000000", "30"},  // 2024
        {"240615-4000000", "30"},  // 2024
        {"540615-1000000", "870"}, // 1954
        {"540615-2000000", "870"},
        {"240615-7000000", "30"},  // foreigner, 2024 (not after the date)
        {"300615-5000000", "1158"}, // foreigner, 1930: 2030 would be after the date
        {"990615-9000000", "1530"}, // 1899
        {"241315-3000000", ""},    // no valid birth date
    };
    // Row 2 is left without a date on purpose, for the last check in the loop.
    SpreadModel grid(2, 24);
    grid.setText(1, 1, QStringLiteral("20261215"));
    for (const Birth &b : births) {
        SpreadModel table;
        GrowthTable_Build(grid, itemNameList({"WT"}), QString::fromLatin1(b.jumin), QStringLiteral("20261215"), table);
        EXPECT_EQ(table.text(1, 1), QString::fromLatin1(b.age)) << b.jumin;
        EXPECT_EQ(table.text(2, 1), QString()) << "a row without a date has no age";
    }
}

TEST(GrowthItems, ThePatientTableTakesEveryGridRowsValues)
{
    // With the names used below, weight is item 1 in column 3 and height is item 3 in column 5.
    // The "x" in column 4 belongs to BP, which is no growth item, so it must not show up in the
    // table.
    SpreadModel grid(4, 24);
    grid.setText(1, 1, QStringLiteral("20250115"));
    grid.setText(1, 3, QStringLiteral("9.5"));
    grid.setText(1, 5, QStringLiteral("75 cm"));
    grid.setText(2, 1, QStringLiteral("20250301"));
    grid.setText(2, 4, QStringLiteral("x"));
    SpreadModel table;
    GrowthTable_Build(grid, itemNameList({"W.T.", "BP", "키"}), QStringLiteral("240115-4000000"), QStringLiteral("20261215"), table);
    ASSERT_EQ(table.MaxRows(), 4) << "one row per grid row, spare rows too";
    EXPECT_EQ(table.text(0, 2), u("체중  (kg)"));
    const auto row = [&](int r) {
        QStringList c;
        for (int k = 1; k <= 5; ++k)
            c << table.text(r, k);
        return c.join(QLatin1Char('|'));
    };
    // The columns are age, weight, height, head and chest. "75 cm" is reduced to its leading
    // number, and January 2024 to January 2025 gives the age 12.
    EXPECT_EQ(row(1), QStringLiteral("12|9.5|75||"));
    EXPECT_EQ(row(2), QStringLiteral("14|0|0||")) << "an empty cell reads 0; items without a name stay empty";
    EXPECT_EQ(row(3), QStringLiteral("|0|0||"));
}

TEST(GrowthChart, StandardLinesAndPatientPointsOfTheTickedItems)
{
    SpreadModel standard;
    growthTableDesign(standard, 3);
    // Each row is an age in months followed by weight, height, head and chest. The chest value at
    // 6 months is missing, to see how a gap is handled.
    const char *rows[3][5] = {{"0", "3.3", "50", "34", "33"}, {"6", "7.9", "67", "43", ""}, {"12", "9.6", "76", "46", "46"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            standard.setText(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
    SpreadModel patient;
    growthTableDesign(patient, 5);
    // The four patient rows differ in what they lack: row 1 has a chest value of 0, row 2 has no
    // age, row 3 is complete for weight, and row 4 lies below the three rows of the standard.
    patient.setText(1, 1, QStringLiteral("2"));
    patient.setText(1, 2, QStringLiteral("5.1"));
    patient.setText(1, 5, QStringLiteral("0"));
    patient.setText(2, 2, QStringLiteral("8"));
    patient.setText(3, 1, QStringLiteral("7"));
    patient.setText(3, 2, QStringLiteral("8.2"));
    patient.setText(4, 1, QStringLiteral("30"));
    patient.setText(4, 2, QStringLiteral("12"));

    // The flags are in the order weight, height, head, chest. Items that are not ticked take no
    // place in the result, so chest is at index 1.
    const GrowthChart chart = growthChart(standard, patient, {true, false, false, true});
    ASSERT_EQ(chart.standard.size(), 2);
    ASSERT_EQ(chart.patient.size(), 2);
    EXPECT_EQ(chart.standard.at(0).name, u("체중  (kg)"));
    EXPECT_EQ(chart.patient.at(1).name, u("흉위  (cm)"));
    EXPECT_EQ(points(chart.standard.at(0)), QStringLiteral("0:3.3 6:7.9 12:9.6"));
    // The empty cell at 6 months is left out rather than drawn as 0, so the line runs from 0
    // straight to 12.
    EXPECT_EQ(points(chart.standard.at(1)), QStringLiteral("0:33 12:46"));
    EXPECT_EQ(points(chart.patient.at(0)), QStringLiteral("2:5.1 7:8.2"))
        << "a row without an age gives no point; rows past the standard's count are not drawn";
    EXPECT_EQ(points(chart.patient.at(1)), QString()) << "0 is no value";
}

TEST(GrowthChart, TheStandardTableIsSavedAndLoadedEqual)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("성장그라프.ini"));
    SpreadModel table;
    growthTableDesign(table, 3);
    table.setText(1, 1, QStringLiteral("0"));
    table.setText(1, 2, QStringLiteral("3.3"));
    table.setText(2, 3, u("67 (평균)"));
    // A tab inside a value is dropped when the table is saved, so this cell comes back as "46x"
    // and is the only one that differs after loading.
    table.setText(3, 5, QStringLiteral("46\tx"));
    ASSERT_TRUE(saveGrowthStandard(path, table));

    // Starts with more rows than the file and an old value in row 20. Loading has to bring the
    // table down to the three saved rows, not just overwrite the first ones.
    SpreadModel loaded;
    growthTableDesign(loaded, 30);
    loaded.setText(20, 2, QStringLiteral("stale"));
    ASSERT_TRUE(loadGrowthStandard(path, loaded));
    ASSERT_EQ(loaded.MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(loaded.text(r, c), r == 3 && c == 5 ? QStringLiteral("46x") : table.text(r, c)) << r << "," << c;

    // A readable file with other content is refused just like a missing one. The value checked at
    // the end shows that neither failed load changed the table filled before.
    QFile other(dir.filePath(QStringLiteral("other.ini")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[sec]\n0=1\n");
    other.close();
    EXPECT_FALSE(loadGrowthStandard(other.fileName(), loaded)) << "not our file: the table stays";
    EXPECT_FALSE(loadGrowthStandard(dir.filePath(QStringLiteral("missing.ini")), loaded));
    EXPECT_EQ(loaded.text(1, 2), QStringLiteral("3.3"));
}

// Trend: one point per stored set (the new set, the last dated row, left
// out), series of the selected named items within the count up to the
// first unnamed item.
TEST(TrendChart, PointsSeriesAndLooks)
{
    SpreadModel grid(60, 24);
    const char *dates[] = {"20261101", "20261115", "20261215"};
    for (int r = 0; r < 3; ++r)
        grid.setText(r + 1, 1, QString::fromLatin1(dates[r]));
    grid.setText(1, 3, QStringLiteral("36.5"));
    grid.setText(2, 3, QStringLiteral("37.1"));
    grid.setText(2, 4, QStringLiteral("120/80"));
    grid.setText(3, 3, QStringLiteral("99"));
    grid.setText(10, 1, QStringLiteral("20261216")); // below the first undated row: not read

    // The selection counts from 0, so it asks for items 1, 2, 4 and 5. The fourth name is ".",
    // which ends the count at three: item 5 is left out although it has a name, and item 3 because
    // it isn't selected.
    const TrendChart chart = trendChart(grid, itemNameList({"체온", "BP", "맥박", ".", "WT"}), {0, 1, 3, 4});
    EXPECT_EQ(chart.labels, QStringList({"2026-11-01", "2026-11-15"}));
    ASSERT_EQ(chart.series.size(), 2) << "item 4 unnamed, item 5 beyond the count";
    EXPECT_EQ(chart.series.at(0).name, u("체온"));
    EXPECT_EQ(points(chart.series.at(0)), QStringLiteral("1:36.5 2:37.1"));
    // In this chart an empty cell gives a point at 0, and "120/80" is read up to the slash as 120.
    // The x value is the set's position, starting at 1.
    EXPECT_EQ(points(chart.series.at(1)), QStringLiteral("1:0 2:120"));

    // The only dated row is the new set, so nothing stored remains. The series is still there,
    // with its name but without points.
    SpreadModel onlyNew(51, 24);
    onlyNew.setText(1, 1, QStringLiteral("20261215"));
    const TrendChart empty = trendChart(onlyNew, itemNameList({"체온"}), {0});
    EXPECT_TRUE(empty.labels.isEmpty());
    ASSERT_EQ(empty.series.size(), 1);
    EXPECT_TRUE(empty.series.at(0).points.isEmpty());

    struct Look {
        int item;
        int code;
        QColor colour;
        MarkerShape shape;
        bool filled;
    };
    // Marker codes start again after 11: item 12 has code 1 and item 20 has code 9. The colours
    // don't repeat with them, which tells items 1 and 12 apart. Codes 6 and 11 share the diamond
    // and differ in whether it is filled.
    for (const Look &l : {Look{1, 1, QColor(255, 0, 0), MarkerShape::Plus, false},
                          Look{6, 6, QColor(255, 255, 255), MarkerShape::Diamond, false},
                          Look{11, 11, QColor(0, 128, 255), MarkerShape::Diamond, true},
                          Look{12, 1, QColor(255, 179, 179), MarkerShape::Plus, false},
                          Look{19, 8, QColor(91, 0, 91), MarkerShape::DownTriangle, false},
                          Look{20, 9, QColor(0, 0, 128), MarkerShape::Circle, true}}) {
        EXPECT_EQ(itemLook(l.item).markerCode, l.code) << l.item;
        EXPECT_EQ(itemLook(l.item).colour, l.colour) << l.item;
        EXPECT_EQ(markerOfCode(l.code).shape, l.shape) << l.item;
        EXPECT_EQ(markerOfCode(l.code).filled, l.filled) << l.item;
    }
}

// The obstetric graph: the stored sets above the new one (the last row
// holding a set number), an empty cell giving no point.
TEST(TrendChart, ObstetricGraphOfTheMarkedItems)
{
    SpreadModel grid(55, 24);
    for (int r = 1; r <= 4; ++r) {
        grid.setText(r, 1, QStringLiteral("2026120%1").arg(r));
        // Column 24 holds the set number. Row 4 is the last row with one, which makes it the new
        // set; the rows below stay empty.
        grid.setText(r, 24, QString::number(r));
    }
    grid.setText(1, 3, QStringLiteral("60"));
    grid.setText(3, 3, QStringLiteral("61.5"));
    grid.setText(4, 3, QStringLiteral("99"));
    grid.setText(2, 7, QStringLiteral("120"));
    // Here the items are counted from 1, unlike the selection given to trendChart: 1 is column 3
    // and 5 is column 7.
    const QList<ChartSeries> series = obstetricTrendChart(grid, itemNameList({"체중", "BP", "맥박", "체온", "혈압"}), {1, 5});
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series.at(0).name, u("체중"));
    // Row 2 has no weight and gives no point, but the next point keeps its own row number 3 as x,
    // so the gap stays visible.
    EXPECT_EQ(points(series.at(0)), QStringLiteral("1:60 3:61.5")) << "the new set (row 4) is left out";
    EXPECT_EQ(points(series.at(1)), QStringLiteral("2:120"));
}
