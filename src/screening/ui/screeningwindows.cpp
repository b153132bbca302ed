#include "screening/ui/screeningwindows.h"

#include "app/ui/deskregistry.h"
#include "screening/ui/frm_w_memoinsert.h"

namespace orv::screening {

void registerWindows()
{
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_MemoInsert"), [] { return new frm_W_MemoInsert; });
}

} // namespace orv::screening
