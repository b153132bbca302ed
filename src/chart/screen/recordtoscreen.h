#pragma once
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartvariant.h"

#include <QString>
#include <QStringList>

class ChartRecord;
class Class_W_Rec_Chart_Slip;

namespace orv::chart {

class ChartScreen;

// The insurance class a chart without a head shows for a patient registered
// in class `registered`: inpatient classes for an inpatient chart (0-5 to
// 6-11, 12/14/16/18 to 13/15/17/19), outpatient classes for an outpatient one
// (6-11 to 0-5, 13/15/17/19 to 12/14/16/18, 20-25 to 0-5, 26-29 to
// 12/14/16/18, and 0-5 as they are in the doctor's chart). -1 when the class
// is not re-derived and the visit row's class stays.
int chartInsuranceClass(ChartVariant v, short ipWe, short registered);

// An order line in grid row `row`: columns 1 to 40 of the order grid, or for a
// symptom line (`textOnly`) column 2 alone. Numbers are written as numbers.
void slipLineToGrid(orv::app::SpreadModel &slip, int row, const Class_W_Rec_Chart_Slip &line, bool textOnly);

// An amount as "###,###,###" (whole won, thousands commas; 0 gives "").
QString amountText(double won);

// Loads the visit in the screen's key fields (trimmed chart number, chart
// date, the department panel's code, the in/outpatient panel) into `rec`
// with Class_W_ChartModule::Find_B and shows it: the class lists, the head
// row's department and visit-kind note, the room box (doctor's chart), the
// patient panels, memos, personal memo, family option and reception class
// (doctor's chart), the diagnoses closed up with their colours and, when the
// chart head exists, the order lines (kind 3, and kind 5 in the
// administration chart; kind 2 as a text line), growing the order grid up to
// its 200 lines. The administration chart loads with Cho_KwaSilYouJi_I on
// (put back afterwards, also on an exception), so a new chart gets the
// user's room, and shows the visit's amounts.
// `departments` are the items of the department list Combo_W_Slip(0).
// True when the chart head exists with a visit-kind note; false otherwise,
// and at once (nothing loaded) when the administration chart's date box does
// not hold a valid "YYYYMMDD".
bool Chart_Record_To_Screen_B(ChartScreen &screen, const QStringList &departments, ChartRecord &rec,
                              orv::app::SetupRecord &setup);
bool Chart_Record_To_Screen_B(ChartScreen &screen, const QStringList &departments);

} // namespace orv::chart
