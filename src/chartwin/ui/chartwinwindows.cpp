#include "chartwin/ui/chartwinwindows.h"

#include "app/ui/deskregistry.h"
#include "chartwin/ui/previous/frm_w_chart_list.h"
#include "chartwin/ui/previous/previouschartshooks.h"
#include "chartwin/ui/previous/previouschartspanel.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/claimspanel.h"
#include "chartwin/ui/images/imagespanel.h"
#include "chartwin/ui/laborders/labpaperpanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "chartwin/ui/notes/chartnotes.h"
#include "chartwin/ui/notes/frm_w_yejin.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "chartwin/ui/panels/sidepanels.h"
#include "chartwin/ui/picklists/preparedhooks.h"

using namespace orv::app;

namespace orv::chartwin {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Chart_Main"), [] { return new frm_W_Chart_Main; });
    DeskRegistry::add(QStringLiteral("frm_W_Chart_WonMoo"), [] { return new frm_W_Chart_WonMoo; });
    installOpeningHooks();
    installSaveHooks();
    installClaimsPanel();
    installNotesHooks();
    installPreparedItems();
    DeskRegistry::add(QStringLiteral("frm_W_Yejin"), [] { return new frm_W_Yejin; });
    installSidePanels();
    installOrderEntryHooks();
    Previous::installPreviousChartsHooks();
    installLabPaperHooks();
    installXrayPaperHooks();
    installPreviousChartsPanel();
    installImagesPages();
    DeskRegistry::add(QStringLiteral("frm_W_Chart_List"), [] { return new frm_W_Chart_List; });
}

} // namespace orv::chartwin
