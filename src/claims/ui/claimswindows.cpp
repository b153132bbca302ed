/*
 * Makes the claims windows available by name: each registry entry pairs a window's name with a
 * factory that builds a new window, and the admin claim pages are installed last.
 */
#include "claims/ui/claimswindows.h"

#include "app/ui/deskregistry.h"
#include "claims/ui/adminclaimtab.h"
#include "claims/ui/frm_askappend.h"
#include "claims/ui/frm_askmemo.h"
#include "claims/ui/frm_w_ask.h"

using namespace orv::app;

namespace orv::claims {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("Frm_AskMemo"), [] { return new Frm_AskMemo; });
    DeskRegistry::add(QStringLiteral("Frm_AskAppend"), [] { return new Frm_AskAppend; });
    DeskRegistry::add(QStringLiteral("frm_W_Ask"), [] { return new frm_W_Ask; });
    installAdminClaimPages();
}

} // namespace orv::claims
