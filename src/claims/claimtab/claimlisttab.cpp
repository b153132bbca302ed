/*
 * Works on claim-list, totals and visit-day grids that the caller passes in; the file keeps no
 * state of its own. The list side reads columns by TargetCol and takes a row's category from the
 * first two characters of its category cell, and that number decides the totals columns and how
 * the row opens. The visit-day side depends on column 0: markVisitDays writes "YYYY-MM" there, and
 * ColourMonthHolidays and dayCellDate build their dates from it, so a row needs its month before
 * they give a result. Cell calls take (row, col), while clear, clearText and setActiveCell take
 * the column first.
 */
#include "claims/claimtab/claimlisttab.h"

#include "app/grid/spreadmodel.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "chart/save/claimerrors.h"
#include "claims/targets/claimtarget.h"

#include <QDate>
#include <QSet>

using namespace orv::app;

namespace orv::claims::claimtab {

namespace {

// These sizes tie the grids to the header arrays below: the loops run from 1 to the constant and
// read element c - 1, so a new column or row needs its header text as well.
constexpr int kSumCols = 15;
constexpr int kSumRows = 5;
constexpr int kDays = 31;

const char *const kSumHeaders[kSumCols] = {"보험보호합", "보험보호입원", "보험보호외래", "보험합", "보험입원",
                                           "보험외래",   "보호합",       "보호입원",     "보호외래", "자보합",
                                           "자보입원",   "자보통원",     "산재합",       "산재입원", "산재통원"};
const char *const kSumRowHeaders[kSumRows] = {"건수", "요양급여비용총액", "본인일부부담금", "청구액", "장애인의료비"};
const char *const kListHeaders[13] = {"챠트번호", "환자성명", "청구그룹", "입/외",     "율액1",  "율액2",     "정액노인",
                                      "조합기호", "조합증번호", "내원일", "시작일", "끝일", "청구시작일"};

// Adds to what the cell already holds, so totals are right only on cells emptied beforehand;
// CategoryTotals has prepareSumGrid do that.
void addTo(SpreadModel &sum, int row, int col, double amount)
{
    sum.setValue(row, col, sum.value(row, col) + amount);
}

} // namespace

QString claimMonth(const QString &yearItem, const QString &monthItem) { return yearItem.left(4) + monthItem.left(2); }

short claimGroupOf(const QString &groupItem) { return short(leadingNumber(groupItem.left(2))); }

// The list is only ever widened here, so columns beyond TargetCol::Count survive. Column 14 gets
// no header.
void setClaimListHeaders(SpreadModel &list)
{
    if (list.MaxCols() < TargetCol::Count)
        list.setMaxCols(TargetCol::Count);
    for (int c = 1; c <= 13; ++c)
        list.setText(0, c, QString::fromUtf8(kListHeaders[c - 1]));
    list.setText(0, 15, QStringLiteral("Sort Key"));
}

void prepareSumGrid(SpreadModel &sum)
{
    sum.setMaxCols(kSumCols);
    sum.setMaxRows(kSumRows);
    for (int c = 1; c <= kSumCols; ++c)
        sum.setText(0, c, QString::fromUtf8(kSumHeaders[c - 1]));
    for (int r = 1; r <= kSumRows; ++r)
        sum.setText(r, 0, QString::fromUtf8(kSumRowHeaders[r - 1]));
    // Empties only the body, columns 1 to 15 of rows 1 to 5; row 0 and column 0 with the headers
    // just written are outside the range.
    sum.clearText(1, 1, kSumCols, kSumRows);
}

// Insurance (11 to 23) and aid (31 to 44) types count four times: in the joint total, the joint
// inpatient or outpatient column, their own total and their own inpatient or outpatient column.
// Type 21 gives 1, 3, 4 and 6. Types 51 to 62 have just a total and one part. Because the columns
// overlap, adding across a row counts a claim more than once.
QList<int> sumColumnsOf(int category)
{
    switch (category) {
    case 11: case 12: return {1, 2, 4, 5};
    case 21: case 22: case 23: return {1, 3, 4, 6};
    case 31: case 32: return {1, 2, 7, 8};
    case 41: case 42: case 43: case 44: return {1, 3, 7, 9};
    case 51: return {10, 11};
    case 52: return {10, 12};
    case 61: return {13, 14};
    case 62: return {13, 15};
    default: return {};
    }
}

// A row of type 11 with a total of 10000 adds 1 in row 1 and 10000 in row 2 of columns 1, 2, 4 and
// 5. A type outside the table yields an empty column list, so the inner loop leaves the sums
// alone.
void CategoryTotals(const SpreadModel &list, SpreadModel &sum)
{
    prepareSumGrid(sum);
    for (int r = 1; r <= list.MaxRows(); ++r) {
        const double total = list.value(r, TargetCol::Total), claim = list.value(r, TargetCol::Claim);
        const double share = list.value(r, TargetCol::Share), disabled = list.value(r, TargetCol::Disabled);
        for (int c : sumColumnsOf(int(leadingNumber(list.text(r, TargetCol::Category).left(2))))) {
            addTo(sum, 1, c, 1);
            addTo(sum, 2, c, total);
            addTo(sum, 3, c, share);
            addTo(sum, 4, c, claim);
            addTo(sum, 5, c, disabled);
        }
    }
}

// Searches forward and then wraps, so repeating the search from each hit steps through all rows of
// one patient. The active row itself is not compared: if it is the sole match the result is 0.
// With `active` 0 the first loop covers the whole list and the second does nothing.
int findPatientRow(const SpreadModel &list, int active, const QString &chartNo)
{
    const QString wanted = trimSpaces(chartNo);
    for (int r = active + 1; r <= list.MaxRows(); ++r)
        if (trimSpaces(list.text(r, TargetCol::ChartNo)) == wanted)
            return r;
    for (int r = 1; r < active && r <= list.MaxRows(); ++r)
        if (trimSpaces(list.text(r, TargetCol::ChartNo)) == wanted)
            return r;
    return 0;
}

void paintRow(SpreadModel &list, int row, WinColor color)
{
    for (int c = 1; c <= list.MaxCols(); ++c)
        list.setBackColor(row, c, WinColor_To_QColor(color));
}

// The state of the mark lives in the background of column 1 alone, which is why paintRow must
// colour that cell together with the rest. A row in some other colour turns red first.
void toggleRowMark(SpreadModel &list, int row)
{
    if (row < 1 || row > list.MaxRows())
        return;
    const bool red = list.cell(row, 1).back == WinColor_To_QColor(Class_W_Const::Color_Red);
    paintRow(list, row, red ? Class_W_Const::Color_White : Class_W_Const::Color_Red);
}

std::optional<RowOpening> rowOpening(const SpreadModel &list, int row)
{
    if (row < 1 || row > list.MaxRows())
        return std::nullopt;
    RowOpening o;
    o.chartNo = trimSpaces(list.text(row, TargetCol::ChartNo));
    o.category = int(leadingNumber(list.text(row, TargetCol::Category).left(2)));
    // The length test comes on top of the date test, so a start that is not exactly eight
    // characters after trimming is refused before it is parsed.
    const QString start = trimSpaces(list.text(row, TargetCol::ClaimStart));
    if (o.chartNo.isEmpty() || start.size() != 8 || !ymdDate(start).isValid())
        return std::nullopt;
    o.inpatient = orv::chart::claimTypeOpensInpatient(o.category);
    o.ymd = o.inpatient ? ymdText(trimSpaces(list.text(row, TargetCol::ClaimEnd))) : start;
    return o;
}

bool marksVisitDays(int category) { return category == 23 || category == 42 || category == 44 || category == 46; }

// A claim end of "20260131" becomes the first of its month and then "2026-01", the form column 0
// is searched for. An existing row of that month is reused, so opening the same claim again does
// not add a row.
int markVisitDays(SpreadModel &day, const QString &claimEnd, const QString &days)
{
    const QString month = dashedYmd(claimEnd.left(6) + QStringLiteral("01")).left(7);
    int row = 0;
    for (int r = 1; r <= day.MaxRows() && row == 0; ++r)
        if (day.text(r, 0) == month)
            row = r;
    if (row == 0) {
        row = 1;
        day.setMaxRows(std::max(day.MaxRows(), 1));
    }
    // Room for 62 columns: the days in 1 to 31 and their notes in 32 to 62, which dayCellTip
    // reads. The clear below stops at column 31 and so leaves the notes.
    day.setMaxCols(std::max(day.MaxCols(), 2 * kDays));
    day.clear(0, row, kDays, row);
    day.setText(row, 0, month);
    for (int d = 1; d <= kDays; ++d)
        day.setText(row, d, QString::number(d));
    // Pieces outside 1 to 31 are skipped, which also keeps a mark from landing on the month cell
    // or among the notes.
    for (const QString &piece : days.split(QLatin1Char(','))) {
        const int d = int(leadingNumber(trimSpaces(piece)));
        if (d >= 1 && d <= kDays)
            day.setBackColor(row, d, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    }
    day.setActiveCell(1, row);
    return row;
}

// Needs the month text in column 0; a row whose text gives no valid first day is passed over.
void ColourMonthHolidays(SpreadModel &day)
{
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    for (int r = 1; r <= day.MaxRows(); ++r) {
        const QString ym = day.text(r, 0).left(4) + day.text(r, 0).mid(5, 2);
        const QDate first = ymdDate(ym + QStringLiteral("01"));
        if (!first.isValid())
            continue;
        for (const int d : holidayDaysOfMonth(ym))
            if (d >= 1 && d <= kDays)
                day.setForeColor(r, d, red);
        const int weekday = first.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
        if (weekday == 1)
            day.setForeColor(r, 1, red);
        // 9 - weekday is the first Sunday after day 1. January 2026 starts on a Thursday, weekday
        // 5, giving 4, 11, 18 and 25. When day 1 is itself a Sunday the formula gives 8, hence the
        // separate step above.
        for (int d = 9 - weekday; d <= kDays; d += 7)
            day.setForeColor(r, d, red);
    }
}

// Pads the day to two digits, so column 7 of "2026-02" becomes "20260207". Every row shows 31 day
// numbers whatever its month, so the date check is what turns February 30 into an empty result.
QString dayCellDate(const SpreadModel &day, int col, int row)
{
    if (col < 1 || col > kDays || row < 1 || row > day.MaxRows())
        return QString();
    const QString ymd = ymdText(day.text(row, 0) + QStringLiteral("-") + QStringLiteral("%1").arg(col, 2, 10, QLatin1Char('0')));
    return ymd.size() == 8 && ymdDate(ymd).isValid() ? ymd : QString();
}

QString dayCellTip(const SpreadModel &day, int col, int row)
{
    if (col < 1 || col > kDays)
        return QString();
    return trimSpaces(day.text(row, col + kDays));
}

} // namespace orv::claims::claimtab
