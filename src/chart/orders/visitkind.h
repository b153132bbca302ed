#pragma once
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"

#include <QString>

#include <functional>

// The kind of a visit (first or return, night or holiday) and the header
// note of the order grid, worked out when a patient is opened whose chart
// carries no note yet.
namespace orv::chart {

class ChartScreen;

// Whether a date ("YYYYMMDD") is a holiday of the holiday table.
using HolidayCheck = std::function<bool(const QString &ymd)>;
HolidayCheck programHolidayCheck();

// VisitType_Surcharge_Set of the window of `screen.variant`: sets the
// visit-kind list (Combo_W_Slip element 1: 0 to 6, or 17/18 for visits
// without consultation in the doctor's chart) and writes the header note
// (order grid row 1, column 2): the visit date "YYYY-MM-DD" followed by
// nothing, "(공휴)", "(HH:MM심야진료)" with the current time, or
// "(" + reception time + "심야진료-접수)".
//  - Holiday: a holiday of the table or a Sunday; never also night.
//  - Night: outside the slot's clinic hours (start and end included in the
//    hours; on Saturdays the end is the Saturday night start, a blank one
//    falling back to the clinic end), unless the patient was received
//    within the hours.
//  - Return visit: by the chronic classes of the diagnoses (column 14), or
//    by the newest earlier visit of the day list Sp_W_DayList that counts
//    (department or claim group, AutoChoje_Kwa, excluded insurance classes)
//    lying within DayCountChoJeJin_T days (30 when not above 0; 90 for
//    chronic classes 3 and 4), counted from the end of its medication with
//    ToYakilSuChoJeJin_B.
//  - An inpatient insurance class gives the date alone and kind 0.
// The current time is the program's clock; the visit is `visit` (ChartRec's
// visit row in the windows).
void VisitType_Surcharge_Set(ChartScreen &screen, const Class_W_Rec_List &visit = ChartRec().List,
                             const HolidayCheck &holiday = programHolidayCheck(),
                             const orv::app::SetupRecord &setup = Setup_Rec());

// The administration chart's night-care time panel (button 0 or Enter in
// its time box): the note's first 10 characters, followed by
// "(" + the box's text + "심야진료)" unless the box is empty ("__:__").
QString adminNightNote(const QString &note, const QString &timeBox);

} // namespace orv::chart
