/*
 * Ties desk names to factories, so that other code can open a desk by its name without including
 * its class.
 */
#include "reception/ui/receptionwindows.h"

#include "app/ui/deskregistry.h"
#include "reception/ui/appointments/frm_w_reserve_ii.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/frm_w_search_person.h"
#include "reception/ui/slips/frm_w_chart_print.h"
#include "reception/ui/slips/frm_w_jubprint.h"

using namespace orv::app;

namespace orv::reception {

void registerWindows()
{
    // Nothing is built here: each lambda creates its desk when it is called. The names must match
    // those given to DeskRegistry::open, as Save_Patient does for the two prints.
    DeskRegistry::add(QStringLiteral("frm_W_Person_Main"), [] { return new frm_W_Person_Main; });
    DeskRegistry::add(QStringLiteral("frm_W_Search_Person"), [] { return new frm_W_Search_Person; });
    DeskRegistry::add(QStringLiteral("frm_W_JubPrint"), [] { return new frm_W_JubPrint; });
    DeskRegistry::add(QStringLiteral("frm_W_Chart_Print"), [] { return new frm_W_Chart_Print; });
    DeskRegistry::add(QStringLiteral("frm_W_Reserve_II"), [] { return new frm_W_Reserve_II; });
}

} // namespace orv::reception
