#pragma once
#include "chart/previous/oldslipcopy.h"

namespace orv::chartwin::Previous {

// How a copy from the previous-charts grid reaches the window's grids: an
// order line is written into its row (code, name, dose, days, usage) and
// the order grid's Enter handling (command "Sp_W_Slip_Enter") runs on
// column 1 of that row; a diagnosis goes through the diagnosis grid's Enter
// handling.
orv::chart::OldSlipEntry windowEntry(orv::chart::ChartScreen &s);

// Fills both windows' "OldSlip_Search" (the search of a patient being
// opened, with the window's default choices) and "OldSlip_CopyDate" (the
// order grid's "+date": the active row of `Sp_W_Slip` holds "+" and the
// date in column 1; the row is cleared and the visit of that date in
// `Sp_W_SlipOld` copied, see orv::chart::OldSlip_CopyDate).
void installPreviousChartsHooks();

} // namespace orv::chartwin::Previous
