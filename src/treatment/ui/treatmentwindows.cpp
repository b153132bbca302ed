/*
 * Registers four treatment windows with DeskRegistry, each as a name paired with a lambda that
 * creates a new instance when it is called.
 */
#include "treatment/ui/treatmentwindows.h"

#include "app/ui/deskregistry.h"
#include "treatment/ui/frm_w_addorder.h"
#include "treatment/ui/frm_w_jusa.h"
#include "treatment/ui/frm_w_stock.h"
#include "treatment/ui/frm_w_vaccine.h"

namespace orv::treatment {

void registerWindows()
{
    // Callers open a window by this string, so renaming it means changing them too.
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_Vaccine"), [] { return new frm_W_Vaccine; });
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_AddOrder"), [] { return new frm_W_AddOrder; });
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_Jusa"), [] { return new frm_W_Jusa; });
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_Stock"), [] { return new frm_W_Stock; });
}

} // namespace orv::treatment
