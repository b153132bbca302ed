#pragma once

// Health screening: the entry point of the windows.
namespace orv::screening {

// Registers the screening desks in DeskRegistry: the finding-text template
// dialog "frm_W_MemoInsert", which the charts and the x-ray desk open by
// name, and the screening desk "frm_W_TotLab", which a modal request while
// it is shown brings to the front with the chart number handed over. The
// catalogue window is not a desk of its own: the screening desk opens it.
void registerWindows();

} // namespace orv::screening
