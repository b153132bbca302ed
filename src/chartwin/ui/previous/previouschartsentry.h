#pragma once
#include "chart/previous/oldslipcopy.h"

namespace orv::chartwin::Previous {

// How a copy from the previous-charts grid reaches the window's grids: an
// order line through order entry (Slip_Code_Enter with the dose, days,
// usage, name and NotAddMediDis handed over), a diagnosis through the
// diagnosis grid's Enter handling, both with the window's services.
orv::chart::OldSlipEntry windowEntry(orv::chart::ChartScreen &s);

// The search of a patient being opened, with the window's default choices.
void OldSlip_Search(orv::chart::ChartScreen &s);
// A click on the row of Sp_W_SlipOld's active cell (order entry's "+date"
// runs it on the visit's header row).
void OldSlip_To_Chart(orv::chart::ChartScreen &s);

} // namespace orv::chartwin::Previous
