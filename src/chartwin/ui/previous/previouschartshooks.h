#pragma once
#include "chart/previous/oldslipcopy.h"

namespace orv::chartwin::Previous {

// How a copy from the previous-charts grid reaches the window's grids: an
// order line through order entry (Slip_Code_Enter with the dose, days,
// usage, name and NotAddMediDis handed over), a diagnosis through the
// diagnosis grid's Enter handling, both with the window's services.
orv::chart::OldSlipEntry windowEntry(orv::chart::ChartScreen &s);

// Fills both windows' "OldSlip_Search" (the search of a patient being
// opened, with the window's default choices) and "OldSlip_To_Chart" (a
// click on the row of `Sp_W_SlipOld`'s active cell; order entry's "+date"
// runs it on the visit's header row).
void installPreviousChartsHooks();

} // namespace orv::chartwin::Previous
