#include "images/ui/imageswindows.h"

#include "images/ui/picshowviewer.h"

namespace orv::images {

void registerWindows() { orv::chart::installImageViewer(std::make_unique<PicshowViewer>()); }

} // namespace orv::images
