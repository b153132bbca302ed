#pragma once
#include "app/base/verdict.h"
#include "chart/records/chartwriters.h"

#include <optional>

class ChartRecord;

namespace orv::chart {

// Deletes one chart in one transaction (see
// orv::reception::deleteInOneTransaction), in this order: its head
// ("chart_head"), order lines ("chart_slip"), visit row ("chart_list") and
// subtotals ("chart_soge"); the chart's day in the visit calendar of its
// year and department set to "0" ("chart_month"; a blank or short month
// text counts as 31 "0"); with `withDiagnoses` the month's diagnoses of
// its department and in/outpatient code ("chart_dis"); and the visit's
// payment rows marked deleted (`delete_i` 1, under the label of the step
// before). Told "챠트삭제완료" on success. Desk orders, appointments and
// receipts keep their rows.
orv::app::Verdict deleteChart(const ChartKey &key, bool withDiagnoses);

} // namespace orv::chart

namespace M_DefModule {

// The chart windows' chart deletion, for the chart in `rec`'s head. Without
// a chart number returns false at once. Asks "챠트를 삭제합니다." (title
// "챠트삭제", OK and Cancel, warning icon, Cancel preselected; anything but
// OK returns false), then "병명도 삭제합니다." (title "병명삭제", OK
// preselected), both before anything is written; then deletes the chart
// (orv::chart::deleteChart, the diagnoses on OK) and returns its outcome
// for the window to show. Nothing (no value) without a chart number or when
// the chart question was not confirmed. `rec` is not changed.
std::optional<orv::app::Verdict> Chart_Delete_B(const ChartRecord &rec);
std::optional<orv::app::Verdict> Chart_Delete_B();

} // namespace M_DefModule
