/*
 * Hands the registry a factory for each desk name, so no window is built here; the reopen hook
 * receives a plain QWidget and checks its type before calling reopen().
 */
#include "screening/ui/screeningwindows.h"

#include "app/ui/deskregistry.h"
#include "screening/ui/frm_w_memoinsert.h"
#include "screening/ui/frm_w_totlab.h"

namespace orv::screening {

void registerWindows()
{
    orv::app::DeskRegistry::add(QStringLiteral("frm_W_MemoInsert"), [] { return new frm_W_MemoInsert; });
    const QString desk = QStringLiteral("frm_W_TotLab");
    orv::app::DeskRegistry::add(desk, [] { return new frm_W_TotLab; });
    orv::app::DeskRegistry::setReopen(desk, [](QWidget *w) {
        if (auto *d = qobject_cast<frm_W_TotLab *>(w))
            d->reopen();
    });
}

} // namespace orv::screening
