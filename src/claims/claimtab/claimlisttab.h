#pragma once
#include "app/rules/class_w_const.h"

#include <QList>
#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
}

// The rules of the administration chart's claim list: the category totals,
// the patient search, the clerk's marks, what opening a row asks of the
// chart, and the visit-day grid Sp_W_Day (column 0 "YYYY-MM", columns 1-31
// the days, columns 32-62 a note per day).
namespace orv::claims::claimtab {

// The claim month "YYYYMM" of the year item ("2026 년") and month item ("01 월").
QString claimMonth(const QString &yearItem, const QString &monthItem);
// The claim group of its list item ("1 01.내과,02.소아과"): the number of its first two characters.
short claimGroupOf(const QString &groupItem);

// The claim list's headers: columns 1 to 13 and 15 (the selection writes 26 to 30).
void setClaimListHeaders(orv::app::SpreadModel &list);

// Sp_M_Sum: 15 columns by 5 rows with their headers, cell texts empty.
void prepareSumGrid(orv::app::SpreadModel &sum);
// The Sp_M_Sum columns a claim category (statement type) adds into; none
// for 33, 45, 46 and every type outside the table.
QList<int> sumColumnsOf(int category);
// Clears Sp_M_Sum and adds every list row: 1 to row 1, column 26 (total) to
// row 2, column 28 (patient share) to row 3, column 27 (claim) to row 4 and
// column 29 (disabled fund) to row 5 of each of the category's columns.
// Cells no row reaches stay empty; column 30 is not totalled.
void CategoryTotals(const orv::app::SpreadModel &list, orv::app::SpreadModel &sum);

// The patient search: the first row after `active` whose trimmed chart
// number equals `chartNo`, else the first from row 1 up to the row before
// `active`; 0 when none holds it.
int findPatientRow(const orv::app::SpreadModel &list, int active, const QString &chartNo);

// Every column of `row` given the background `color`.
void paintRow(orv::app::SpreadModel &list, int row, orv::app::WinColor color);
// The clerk's mark: Color_White for the whole row when its first cell is
// Color_Red, Color_Red otherwise. Rows below 1 are left alone.
void toggleRowMark(orv::app::SpreadModel &list, int row);

// What opening a claim-list row asks of the chart: the chart number, the
// category, inpatient or not (11, 12, 31, 32, 51, 61) and the visit date
// "YYYYMMDD" (the claim end for an inpatient row, else the claim start).
struct RowOpening {
    QString chartNo;
    int category = 0;
    bool inpatient = false;
    QString ymd;
};
// Nothing for a row outside the list, without chart number or whose claim
// start (column 13, trimmed) is not a valid "YYYYMMDD".
std::optional<RowOpening> rowOpening(const orv::app::SpreadModel &list, int row);
// Categories whose visit days are marked on opening: 23, 42, 44 and 46.
bool marksVisitDays(int category);

// Marks the visit days of an outpatient claim: the row of Sp_W_Day whose
// column 0 is the month of `claimEnd` ("YYYY-MM"; row 1 when none), cleared
// in columns 0 to 31, given the month and the days 1 to 31, and each day of
// `days` (numbers joined by ",") painted Color_BlackWhite; column 1 of that
// row becomes active. Returns the row.
int markVisitDays(orv::app::SpreadModel &day, const QString &claimEnd, const QString &days);

// Colours the visit-day grid: for each row's month the days of its `holiday`
// rows (dated "YYYYMMdd" or yearly "^^^^MMdd") and its Sundays get the text
// colour Color_Red. A failed read colours no holiday.
void ColourMonthHolidays(orv::app::SpreadModel &day);

// The date "YYYYMMDD" of day cell (col, row) of Sp_W_Day; empty for column
// 0, a row without a month or a day the month does not have.
QString dayCellDate(const orv::app::SpreadModel &day, int col, int row);
// The tip of a day cell: the trimmed note of column col + 31 for the days 1 to 31, else empty.
QString dayCellTip(const orv::app::SpreadModel &day, int col, int row);

} // namespace orv::claims::claimtab
