#include "treatment/ui/treatmentwindows.h"

#include "app/ui/deskregistry.h"
#include "treatment/ui/frm_w_stock.h"
#include "treatment/ui/frm_w_vaccine.h"

namespace orv::treatment {

void registerWindows()
{
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_Vaccine"), [] { return new frm_W_Vaccine; });
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_Stock"), [] { return new frm_W_Stock; });
}

} // namespace orv::treatment
