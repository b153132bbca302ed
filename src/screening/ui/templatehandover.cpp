/*
 * Passes the overall finding to the template dialog as widget properties, set before the dialog is
 * opened, and reloads the screen's template list afterwards so that it can show a newly stored
 * template.
 */
#include "screening/ui/templatehandover.h"

#include "app/base/msgservice.h"
#include "app/text/trimspaces.h"
#include "app/ui/deskregistry.h"
#include "screening/catalogue/totlabscreen.h"

#include <QWidget>

using namespace orv::app;

namespace orv::screening {

void keepFindingAsTemplate(TotLabScreen &screen)
{
    if (trimSpaces(screen.Text_W_Memo).isEmpty())
        return;
    const QString desk = QStringLiteral("frm_W_MemoInsert");
    if (QWidget *w = DeskRegistry::instance(desk)) {
        w->setProperty("TotLab_B", true);
        w->setProperty("Text_W_ReportMemo", screen.Text_W_Memo);
    }
    DeskRegistry::open(desk, true);
    Msg::show(screen.TotLab_LoadMemoList());
}

} // namespace orv::screening
