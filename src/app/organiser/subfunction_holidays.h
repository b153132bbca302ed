#pragma once
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"

#include <QDate>
#include <QList>
#include <QString>

// Holidays and month calendars, read from table `holiday` on `db`: `ymd_t`
// is a dated holiday "YYYYMMDD" or a yearly one "^^^^MMDD"; `nm_t` its
// name. A failed query counts as no holiday (its failure is left for the
// windows' reporter).
namespace Class_W_SubFunction {

// Whether `Ymd` (YYYYMMDD or YYYY-MM-DD) is a dated or yearly holiday.
bool Holiday_Check_B(const QString &Ymd, orv::app::AdoConnection &db = orv::app::programDb());
// The trimmed name of the first matching holiday row (dated before yearly),
// "공휴일" when that name is blank, empty when the date is no holiday.
QString Holiday_T(const QString &Ymd, orv::app::AdoConnection &db = orv::app::programDb());

// Windows colour number of a day: Color_Red for a Sunday or a holiday,
// Color_Blue for a Saturday, else Color_Black.
orv::app::WinColor Week_Color_L(const QDate &vdate, orv::app::AdoConnection &db = orv::app::programDb());

// Month-calendar grid (at least 7 rows, 41 columns; row 1 of columns 1-7 is
// the weekday headings, Sunday first). Draws the month of `vdate` (YYYYMMDD
// or YYYY-MM-DD): rows 2-7 are the weeks, each day cell shows the day as
// two digits; row 1 / row 2 of column day + 10 hold the day's column / row;
// the corner cell (0, 0) holds the date shown as YYYYMMDD; the given day's
// cell becomes active; holidays of the month are drawn in Color_Red.
void Calender_Sp_Set(const QString &vdate, orv::app::SpreadModel &Sp,
                     orv::app::AdoConnection &db = orv::app::programDb());
// Makes the day of `vdate` active, drawing its month first when the grid
// shows another month; the corner cell takes the date.
void Calender_Sp_Position(const QString &vdate, orv::app::SpreadModel &Sp,
                          orv::app::AdoConnection &db = orv::app::programDb());
// The cell (column, row) where a calendar grid drawn by Calender_Sp_Set shows
// day `day`; false when the grid holds no position for it.
bool Calender_Day_Cell(const orv::app::SpreadModel &Sp, int day, int &col, int &row);

} // namespace Class_W_SubFunction

namespace orv::app {

// The days of the month `ym` ("YYYYMM") that are dated or yearly holidays,
// as the rows give them (a day may come twice); empty after a failed query.
QList<int> holidayDaysOfMonth(const QString &ym, AdoConnection &db = programDb());

} // namespace orv::app
