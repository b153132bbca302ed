#pragma once
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>

namespace orv::app {
class SpreadModel;
}

// What the basic-measurement window's charts draw, worked out from its
// grids: the trend of chosen items over the stored sets, and a child's
// growth against the standard growth table. The window only draws it.
namespace orv::examdesks::special {

// Marker shapes of the chart control's codes 1 to 11.
enum class MarkerShape { Plus, Cross, Star, Circle, Square, Diamond, UpTriangle, DownTriangle };
struct Marker {
    MarkerShape shape;
    bool filled;
};
// The marker of code 1 to 11 (codes 9 to 11 the filled circle, square and
// diamond); a plus for any other.
Marker markerOfCode(int code);

// Item 1 to 20's marker code and colour.
struct ItemLook {
    int markerCode;
    QColor colour;
};
ItemLook itemLook(int item);

struct ChartSeries {
    int item = 0;        // trend: the item number; growth: 1 weight .. 4 chest
    QString name;        // the legend
    QList<QPointF> points;
};

// The trend chart of the measurement grid `grid` (dates in column 1, item
// n in column n + 2) for the selected list positions `selected` (0 to 19)
// with the item names `names` (twenty, "." for none): one point per stored
// set, rows 1 down to the row before the last dated one (the new set is
// left out), x the row, y the cell read as a number; one series per
// selected item that is named and lies within the items counted from 1 up
// to the first one without a name. `labels` are the sets' dates as shown.
struct TrendChart {
    QStringList labels;
    QList<ChartSeries> series;
};
TrendChart trendChart(const orv::app::SpreadModel &grid, const QStringList &names, const QList<int> &selected);

// The obstetric window's trend graph of the items `items` (1 to 20, in
// that order): points from rows 1 to the row above the last one holding a
// set number in column 24 (the new set), x the row, y the cell read as a
// number; an empty cell gives no point.
QList<ChartSeries> obstetricTrendChart(const orv::app::SpreadModel &grid, const QStringList &names,
                                       const QList<int> &items);

// The item numbers (1 to 20, 0 when none) of the four growth items found
// by their names: weight, height, head and chest circumference.
struct GrowthItems {
    std::array<int, 4> item{};
};
GrowthItems findGrowthItems(const QStringList &names);

// Whole calendar months from `birthYmd` to `ymd` (month boundaries
// passed); -1 when either is no valid date.
int monthAge(const QString &birthYmd, const QString &ymd);

// GrowthTable_Build: fills the patient's growth table (five columns: age in
// months, weight, height, head, chest) with one row per row of the
// measurement grid: the age at the row's date of the child whose resident
// number is `jumin` (birth century as the age reads it at `todayYmd`),
// empty without one; each item's value read as a number (0 for an empty
// cell), empty for an item without a matching name.
void GrowthTable_Build(const orv::app::SpreadModel &grid, const QStringList &names, const QString &jumin,
                       const QString &todayYmd, orv::app::SpreadModel &table);

// The growth chart: for each ticked item in the order weight, height, head,
// chest, a standard line from the standard table and the patient's points
// from the patient's table, both over the standard table's rows (a row
// without an age, or whose value is empty or 0, gives no point); each named by the standard
// table's column header.
struct GrowthChart {
    QList<ChartSeries> standard;
    QList<ChartSeries> patient;
};
GrowthChart growthChart(const orv::app::SpreadModel &standard, const orv::app::SpreadModel &patient,
                        const std::array<bool, 4> &ticked);

// The growth-table headers (row 0, columns 1 to 5) and its size.
void growthTableDesign(orv::app::SpreadModel &table, int rows);

// The standard growth table's file: a first line naming the format, then
// one line per row of the five cells separated by tabs, UTF-8. Saving
// replaces the file whole; false when it could not be written. Loading
// replaces the table's rows; false and the table untouched when the file
// is missing or not such a file.
bool saveGrowthStandard(const QString &path, const orv::app::SpreadModel &table);
bool loadGrowthStandard(const QString &path, orv::app::SpreadModel &table);
// ini\성장그라프.ini under the program folder.
QString growthStandardPath();

} // namespace orv::examdesks::special
