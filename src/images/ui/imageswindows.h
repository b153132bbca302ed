#pragma once

// Clinical images: the entry point of the windows.
namespace orv::images {

// Installs the comparison viewer as the chart's image viewer.
void registerWindows();

} // namespace orv::images
