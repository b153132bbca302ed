#include "masterdata/ui/masterdatawindows.h"

#include "app/ui/deskregistry.h"
#include "masterdata/ui/frm_ingredient.h"
#include "masterdata/ui/frm_w_data_dis.h"
#include "masterdata/ui/frm_w_search_medi.h"
#include "masterdata/ui/frm_w_tusuk.h"
#include "masterdata/ui/frm_w_ybselect.h"

using namespace orv::app;

namespace orv::masterdata {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("frm_W_Data_Dis"), [] { return new frm_W_Data_Dis; });
    DeskRegistry::add(QStringLiteral("frm_W_Search_Medi"), [] { return new frm_W_Search_Medi; });
    DeskRegistry::add(QStringLiteral("Frm_Ingredient"), [] { return new Frm_Ingredient; });
    DeskRegistry::add(QStringLiteral("frm_W_YbSelect"), [] { return new frm_W_YbSelect; });
    DeskRegistry::add(QStringLiteral("frm_W_Tusuk"), [] { return new frm_W_Tusuk; });
}

} // namespace orv::masterdata
