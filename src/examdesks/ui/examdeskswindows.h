#pragma once

// Examination desks: the entry point of the windows.
namespace orv::examdesks {

// Registers the laboratory, x-ray and physiotherapy desks (`frm_W_Lab`,
// `frm_W_Xray`, `frm_W_Physic`), the catalogue window `frm_W_Setting_Lab`
// and the routine dialog `frm_W_LabRtInsert` in DeskRegistry.
void registerWindows();

} // namespace orv::examdesks
