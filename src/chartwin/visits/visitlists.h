#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "chart/screen/chartvariant.h"

#include <QList>
#include <QString>

#include <optional>

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

// The patient's billed visits three ways, in both chart windows: the day
// list `Sp_W_DayList` (one line per visit, newest first), the month calendar
// `Sp_W_Cal` marked by insurance class and first visits, and the visit tree
// (years, months, days); the administration chart also the month-by-day
// grid `Sp_W_Day` of one claim group.
namespace orv::chartwin::Visits {

// Day-list columns: 1 date, 2 days of medication, 3 rate/amount (10/30),
// 4 first/return-visit class, 5 insurance class, 6 treatment class, 7 visit
// class, 8 department, 9 room, 10 prescription number, 11 claim group.
constexpr int kDayListColumns = 11;

// Fills the day list with the patient's visits whose total is above 0
// (doctor's chart: not inpatient receipts; administration chart: up to the
// end of the month of its date box), newest first and by department; then
// marks the calendar. The tree is the caller's (DayTree_Fill). Verdict: the
// database's error when the visits could not be read (the list then empty).
orv::app::Verdict DayList_Load(orv::chart::ChartScreen &s, const QString &chartNo,
                               orv::app::AdoConnection &db = orv::app::programDb());

// Marks the visit days of the calendar's month (DateCombo_W_Cal): the day's
// background by the insurance class and rate/amount kind, "초" appended for
// the first-visit classes 1, 2, 3, 7, 8, 11, 13 and 15. The scan stops at
// the first visit of an earlier month; the calendar is put back on its date.
void Calendar_Visit_Mark(orv::chart::ChartScreen &s);

// A node of the visit tree: a year (key "YYYY"), a month ("YYYYMM", parent
// the year) or a day (key = date + day-list line, parent the month).
struct TreeNode {
    QString key;
    QString parent;
    QString text;
    bool expanded = false;
};
// The tree of the day list. Month nodes are expanded for the calendar's
// month and its two neighbours, year nodes always. The administration chart
// uses only the lines of claim group `askGroup` (the drop-down's index + 1)
// and fills the month grid Sp_W_Day from them.
QList<TreeNode> DayTree_Fill(orv::chart::ChartScreen &s, int askGroup = 0);

// The visit a day-list line opens: its date "YYYYMMDD" and in/outpatient
// state by its insurance class (6-11, 13, 15, 17, 19, 20-29 inpatient).
struct VisitPick {
    QString ymd;
    short ipWe = 1;
};
std::optional<VisitPick> dayListVisit(const orv::chart::ChartScreen &s, int line);
// The day-list line of a tree node's key: the part after the date, when it
// lies between 1 and the number of lines; 0 otherwise (year and month nodes).
int treeNodeLine(const QString &key, int lineCount);

// The date "YYYYMMDD" a double click on calendar cell (col, row) opens: the
// picker's month and the cell's first two characters as the day. Empty for
// the header rows and cells without a day.
QString calendarCellDate(const orv::chart::ChartScreen &s, int col, int row);
// The picker date a month button sets: 0 the first of the previous month,
// 1 today, 2 the first of the next month ("YYYYMMDD").
QString calendarButtonDate(const QString &pickerYmd, int button, const QString &todayYmd);

// The counts box of the doctor's chart ("등록 환자 정보"): all patients and
// the patients first registered on the calendar date.
QString patientCountsText(const QString &calendarYmd);

} // namespace orv::chartwin::Visits
