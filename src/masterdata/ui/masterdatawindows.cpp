#include "masterdata/ui/masterdatawindows.h"

#include "app/ui/deskregistry.h"
#include "masterdata/ui/frm_ingredient.h"
#include "masterdata/ui/frm_w_data_dis.h"
#include "masterdata/ui/frm_w_data_holiday.h"
#include "masterdata/ui/frm_w_data_johap.h"
#include "masterdata/ui/frm_w_data_medi.h"
#include "masterdata/ui/frm_w_data_post.h"
#include "masterdata/ui/frm_w_durlist.h"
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
    DeskRegistry::add(QStringLiteral("frm_W_Data_Medi"), [] { return new frm_W_Data_Medi; });
    DeskRegistry::add(QStringLiteral("frm_W_DurList"), [] { return new frm_W_DurList; });
    DeskRegistry::add(QStringLiteral("frm_W_Data_JoHap"), [] { return new frm_W_Data_JoHap; });
    DeskRegistry::add(QStringLiteral("frm_W_Data_Post"), [] { return new frm_W_Data_Post; });
    DeskRegistry::add(QStringLiteral("frm_W_Data_Holiday"), [] { return new frm_W_Data_Holiday; });
}

} // namespace orv::masterdata
