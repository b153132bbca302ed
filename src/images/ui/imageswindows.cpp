/*
 * Gives the chart its image viewer and registers two window names with factories, so a window is
 * constructed when its factory runs, not at registration.
 */
#include "images/ui/imageswindows.h"

#include "app/ui/deskregistry.h"
#include "images/ui/frm_w_picedit.h"
#include "images/ui/frm_w_picview.h"
#include "images/ui/picshowviewer.h"

namespace orv::images {

void registerWindows()
{
    orv::chart::installImageViewer(std::make_unique<PicshowViewer>());
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_PicView"), [] { return new frm_W_PicView; });
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_PicEdit"), [] { return new frm_W_PicEdit; });
}

} // namespace orv::images
