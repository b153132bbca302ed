#pragma once

// Clinical images: the entry point of the windows.
namespace orv::images {

// Installs the comparison viewer as the chart's image viewer and registers
// the file viewer `frm_W_PicView` and the drawing editor `frm_W_PicEdit`.
void registerWindows();

} // namespace orv::images
