/*
 * Turns the text cells of measurement grids into chart series, and keeps the standard growth table
 * in a tab-separated text file. The trend functions read the measurement grid directly. For
 * growth, GrowthTable_Build finds the item columns by name and writes ages and values into a
 * table; growthChart then sets that table beside the standard one, so both must keep
 * growthTableDesign's column order. In the measurement grid item n sits in column n + 2, which the
 * functions here rely on.
 */
#include "examdesks/special/measurecharts.h"

#include "app/base/regularfile.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"

#include <QFile>

using namespace orv::app;

namespace orv::examdesks::special {

namespace {

constexpr int kItems = 20;
// loadGrowthStandard compares the first line with this text as a whole, so changing it makes files
// saved earlier fail to load.
constexpr auto kStandardFormat = "orvsql-growth-standard 1";

bool hasNumber(const QString &text) { return !trimSpaces(text).isEmpty(); }


// Ten significant digits without trailing zeros: 12.50 is written as 12.5.
QString numberText(double v) { return QString::number(v, 'g', 10); }

} // namespace

Marker markerOfCode(int code)
{
    switch (code) {
    case 2: return {MarkerShape::Cross, false};
    case 3: return {MarkerShape::Star, false};
    case 4: return {MarkerShape::Circle, false};
    case 5: return {MarkerShape::Square, false};
    case 6: return {MarkerShape::Diamond, false};
    case 7: return {MarkerShape::UpTriangle, false};
    case 8: return {MarkerShape::DownTriangle, false};
    case 9: return {MarkerShape::Circle, true};
    case 10: return {MarkerShape::Square, true};
    case 11: return {MarkerShape::Diamond, true};
    default: return {MarkerShape::Plus, false};
    }
}

ItemLook itemLook(int item)
{
    static const QColor colours[kItems] = {
        {255, 0, 0},     {255, 128, 64},  {255, 255, 0},   {0, 128, 128},   {0, 0, 255},
        {255, 255, 255}, {64, 0, 128},    {255, 128, 128}, {0, 255, 64},    {255, 128, 192},
        {0, 128, 255},   {255, 179, 179}, {193, 255, 255}, {255, 98, 98},   {133, 187, 187},
        {171, 129, 164}, {0, 123, 0},     {255, 196, 136}, {91, 0, 91},     {0, 0, 128},
    };
    if (item < 1 || item > kItems)
        return {1, QColor(Qt::black)};
    // Marker codes start again after item 11: item 12 takes code 1 and item 20 code 9, told apart
    // from items 1 and 9 by colour.
    return {item <= 11 ? item : item - 11, colours[item - 1]};
}

TrendChart trendChart(const SpreadModel &grid, const QStringList &names, const QList<int> &selected)
{
    TrendChart chart;
    int dated = 0;
    // The count ends at the first row without a date, even if dated rows follow it.
    while (dated < grid.MaxRows() && !trimSpaces(grid.text(dated + 1, 1)).isEmpty())
        ++dated;
    // Four dated rows give three points; the lower bound keeps an empty grid from giving -1.
    const int points = std::max(0, dated - 1);
    for (int r = 1; r <= points; ++r)
        chart.labels << dashedYmd(trimSpaces(grid.text(r, 1)));
    int count = 0;
    // With the names A, B, ".", D the count is 2, so D is not drawn even when position 3 is
    // selected.
    while (count < kItems && count < names.size()) {
        const QString n = trimSpaces(names.at(count));
        if (n.isEmpty() || n == QLatin1String("."))
            break;
        ++count;
    }
    // Walking the positions, not `selected`, puts the series in item order and gives one series
    // for a position listed twice.
    for (int pos = 0; pos < count; ++pos) {
        if (!selected.contains(pos))
            continue;
        ChartSeries s;
        s.item = pos + 1;
        s.name = trimSpaces(names.at(pos));
        for (int r = 1; r <= points; ++r)
            s.points << QPointF(r, leadingNumber(grid.text(r, pos + 3)));
        chart.series << s;
    }
    return chart;
}

QList<ChartSeries> obstetricTrendChart(const SpreadModel &grid, const QStringList &names, const QList<int> &items)
{
    int last = 0;
    // The last row with a set number wins, so rows without one in between do not end the scan. If
    // there is none, `last` stays 0 and each item still gets a series, without points.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (leadingNumber(grid.text(r, 24)) > 0)
            last = r;
    QList<ChartSeries> series;
    for (const int item : items) {
        ChartSeries s;
        s.item = item;
        s.name = trimSpaces(names.value(item - 1));
        for (int r = 1; r < last; ++r)
            if (hasNumber(grid.text(r, item + 2)))
                s.points << QPointF(r, leadingNumber(grid.text(r, item + 2)));
        series << s;
    }
    return series;
}

GrowthItems findGrowthItems(const QStringList &names)
{
    static const QStringList lists[4] = {
        {QStringLiteral("체중"), QStringLiteral("몸무게"), QStringLiteral("WT"), QStringLiteral("W.T"),
         QStringLiteral("W.T."), QStringLiteral("WT.")},
        {QStringLiteral("신장"), QStringLiteral("키"), QStringLiteral("HT"), QStringLiteral("H.T"),
         QStringLiteral("H.T."), QStringLiteral("HT.")},
        {QStringLiteral("두위"), QStringLiteral("머리")},
        {QStringLiteral("흉위"), QStringLiteral("가슴")},
    };
    GrowthItems found;
    // Names are compared in upper case, so "wt" is found too. The break leaves only the inner
    // loop: when items 2 and 5 both name the weight, the later one, 5, is kept.
    for (int i = 0; i < std::min<int>(kItems, int(names.size())); ++i) {
        const QString name = trimSpaces(names.at(i)).toUpper();
        for (int k = 0; k < 4; ++k) {
            if (lists[k].contains(name)) {
                found.item[k] = i + 1;
                break;
            }
        }
    }
    return found;
}

int monthAge(const QString &birthYmd, const QString &ymd)
{
    const QDate birth = ymdDate(ymdText(birthYmd));
    const QDate at = ymdDate(ymdText(ymd));
    if (!birth.isValid() || !at.isValid())
        return -1;
    // The day of the month plays no part: born 20200131 and measured 20200201 gives 1. A month
    // before the birth month gives a negative number, which GrowthTable_Build leaves blank just
    // like -1.
    return (at.year() - birth.year()) * 12 + at.month() - birth.month();
}

void growthTableDesign(SpreadModel &table, int rows)
{
    table.setMaxCols(5);
    table.setMaxRows(rows);
    const QStringList headers{QStringLiteral("나이   (개월)"), QStringLiteral("체중  (kg)"), QStringLiteral("신장  (cm)"),
                              QStringLiteral("두위  (cm)"), QStringLiteral("흉위  (cm)")};
    for (int c = 1; c <= 5; ++c)
        table.setText(0, c, headers.at(c - 1));
}

void GrowthTable_Build(const SpreadModel &grid, const QStringList &names, const QString &jumin, const QString &todayYmd,
                       SpreadModel &table)
{
    const GrowthItems items = findGrowthItems(names);
    const QString birth = residentBirthYmd(jumin, todayYmd);
    // The old values are cleared over the table's former size, before growthTableDesign gives it
    // the new one.
    table.clearText(1, 1, 5, std::max(1, table.MaxRows()));
    growthTableDesign(table, grid.MaxRows());
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        const int age = birth.isEmpty() ? -1 : monthAge(birth, grid.text(r, 1));
        table.setText(r, 1, age < 0 ? QString() : QString::number(age));
        for (int k = 0; k < 4; ++k)
            table.setText(r, k + 2, items.item[k] == 0 ? QString() : numberText(leadingNumber(grid.text(r, items.item[k] + 2))));
    }
}

GrowthChart growthChart(const SpreadModel &standard, const SpreadModel &patient, const std::array<bool, 4> &ticked)
{
    GrowthChart chart;
    const int rows = standard.MaxRows();
    // Builds one line from either table. The row limit is the standard's: with 36 standard rows, a
    // patient's rows 37 and up give no point. Column 2 becomes item 1, the weight.
    const auto series = [rows](const SpreadModel &t, int col, const QString &name) {
        ChartSeries s;
        s.item = col - 1;
        s.name = name;
        for (int r = 1; r <= rows && r <= t.MaxRows(); ++r)
            if (hasNumber(t.text(r, 1)) && leadingNumber(t.text(r, col)) != 0)
                s.points << QPointF(leadingNumber(t.text(r, 1)), leadingNumber(t.text(r, col)));
        return s;
    };
    for (int k = 0; k < 4; ++k) {
        if (!ticked.at(k))
            continue;
        const QString name = standard.text(0, k + 2);
        chart.standard << series(standard, k + 2, name);
        chart.patient << series(patient, k + 2, name);
    }
    return chart;
}

bool saveGrowthStandard(const QString &path, const SpreadModel &table)
{
    QByteArray out = QByteArray(kStandardFormat) + '\n';
    for (int r = 1; r <= table.MaxRows(); ++r) {
        QStringList cells;
        // A tab inside a cell would be read back as a cell border and shift the rest of the row,
        // so it is taken out.
        for (int c = 1; c <= 5; ++c)
            cells << trimSpaces(table.text(r, c)).remove(QLatin1Char('\t'));
        out += cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return SaveFile::save(path, out);
}

bool loadGrowthStandard(const QString &path, SpreadModel &table)
{
    const RegularFile::Content f = RegularFile::read(path);
    if (f.state != RegularFile::State::Read)
        return false;
    const QList<QByteArray> lines = f.bytes.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kStandardFormat)
        return false;
    QList<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i) {
        // The newline after the last row leaves one empty piece at the end of the split, which is
        // not a row; an empty line further up still counts as one.
        if (i == lines.size() - 1 && lines.at(i).isEmpty())
            break;
        rows << QString::fromUtf8(lines.at(i)).split(QLatin1Char('\t'));
    }
    table.clearText(1, 1, 5, std::max(1, table.MaxRows()));
    growthTableDesign(table, int(rows.size()));
    // A line with fewer than five cells leaves the others as cleared, and cells past the fifth are
    // dropped.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5 && c < rows.at(r).size(); ++c)
            table.setText(r + 1, c + 1, rows.at(r).at(c));
    return true;
}

QString growthStandardPath() { return OrvPaths::programPath(QStringLiteral("ini/성장그라프.ini")); }

} // namespace orv::examdesks::special
