#include "billing/ui/billingwindows.h"

#include "app/ui/deskregistry.h"
#include "billing/ui/frm_w_setup_medi.h"

using namespace orv::app;

namespace orv::billing {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Setup_Medi"), [] { return new frm_W_Setup_Medi; });
}

} // namespace orv::billing
