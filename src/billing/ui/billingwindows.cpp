/*
 * Connects the billing windows to the main program through its registry and hooks; nothing is
 * shown here, and the setup window is created only when its registered function is called.
 */
#include "billing/ui/billingwindows.h"

#include "app/ui/deskregistry.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "billing/receipts/receiptfreetext.h"
#include "billing/ui/deskpageprinters.h"
#include "billing/ui/frm_w_price.h"
#include "billing/ui/frm_w_setup_medi.h"

using namespace orv::app;

namespace orv::billing {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Setup_Medi"), [] { return new frm_W_Setup_Medi; });
    frm_W_OrvSqlMain::hooks().receiptFreeText = [] { Class_W_SubFunction::YS_TempText_Read(); };
    installCashDeskWindow();
    installDeskPagePrinters();
}

} // namespace orv::billing
