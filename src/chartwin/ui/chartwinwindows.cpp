/*
 * Ties four window names to factories in DeskRegistry, so that other code can open a chart window
 * by name without including its class. registerWindows has to run before the first such opening.
 */
#include "chartwin/ui/chartwinwindows.h"

#include "app/ui/deskregistry.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/notes/frm_w_yejin.h"
#include "chartwin/ui/previous/frm_w_chart_list.h"

using namespace orv::app;

namespace orv::chartwin {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Chart_Main"), [] { return new frm_W_Chart_Main; });
    DeskRegistry::add(QStringLiteral("frm_W_Chart_WonMoo"), [] { return new frm_W_Chart_WonMoo; });
    DeskRegistry::add(QStringLiteral("frm_W_Yejin"), [] { return new frm_W_Yejin; });
    DeskRegistry::add(QStringLiteral("frm_W_Chart_List"), [] { return new frm_W_Chart_List; });
}

} // namespace orv::chartwin
