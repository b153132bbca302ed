#pragma once
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "treatment/vaccination/vaccinationscreen.h"

namespace orv::chartwin {
class ChartWindow;
} // namespace orv::chartwin

namespace orv::treatment {

// The doctor's chart window that the order step may act on: the one
// already open (never created) that shows the chart number of `dim`
// (compared trimmed) on the date of `dim.Ymd_T` (either form). nullptr when
// there is none, or when `dim` carries no date (opened from reception).
orv::chartwin::ChartWindow *doctorChartFor(const orv::app::PublicDimRecord &dim);

// The order step of "저장+오더" and "오 더 만" on that chart, nothing
// without one: the clearing pass (each catalogue code's line, found with
// the same-code search, emptied through order entry; with the user's
// duplicate check on the search gives the free row and nothing changes),
// then the entering pass (each dose dated on the chart date an order line
// with the vaccine's code, dose 1, 1 day and the name "vaccine-mark", the
// chart's cursor then on column 5 of the next row).
void runOrderStep(const VaccinationScreen &s, const orv::app::PublicDimRecord &dim = Public_Dim(),
                  const orv::app::SetupRecord &rec = Setup_Rec());

} // namespace orv::treatment
