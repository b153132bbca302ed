#include "chartwin/ui/chartwinwindows.h"

#include "app/ui/deskregistry.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/claimspanel.h"

using namespace orv::app;

namespace orv::chartwin {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Chart_Main"), [] { return new frm_W_Chart_Main; });
    DeskRegistry::add(QStringLiteral("frm_W_Chart_WonMoo"), [] { return new frm_W_Chart_WonMoo; });
    installOpeningHooks();
    installSaveHooks();
    installClaimsPanel();
}

} // namespace orv::chartwin
