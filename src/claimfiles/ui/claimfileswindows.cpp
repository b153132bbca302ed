/*
 * Plugs this module's pages and services into the claims desk. registerWindows stores factories in
 * the table that claimDeskPages returns and in drgTabHooks; a page is built when its factory is
 * called with the parent widget and its host. The DRG tab reaches its database read, claim run,
 * file dialog and receipt page through the hooks. They have to be set before a DrgPage is built,
 * because its constructor looks for receiptPage at once and leaves the receipt tab empty without
 * it.
 */
#include "claimfiles/ui/claimfileswindows.h"

#include "app/base/msgservice.h"
#include "claimfiles/drg/drgstays.h"
#include "claimfiles/ui/drggrouperrun.h"
#include "claimfiles/ui/drgclaimrun.h"
#include "claimfiles/ui/drgpage.h"
#include "claimfiles/ui/drgreceiptpage.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "claimfiles/ui/edipage.h"
#include "claimfiles/ui/viewer040page.h"
#include "claimfiles/ui/viewer060panel.h"
#include "claims/master/masterbuild.h"
#include "claims/ui/claimdeskpages.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace orv::claimfiles {

void registerWindows()
{
    claims::ui::claimDeskPages().ediPage = [](QWidget *page, QGridLayout *grid, int row,
                                              const claims::ui::EdiPageHost &host) {
        grid->addWidget(new EdiPage(page, host), row, 0, 1, 3);
    };
    claims::ui::claimDeskPages().viewerPage = [](QWidget *page, QVBoxLayout *box,
                                                 const claims::ui::ViewerPageHost &host) {
        // The older viewer is built even when the desk passes no box; it then goes into no layout
        // here.
        auto *older = new Viewer040Page(page, host);
        if (box)
            box->addWidget(older, 2);
        new Viewer060Panel(page, host);
    };
    claims::ui::claimDeskPages().drgPage = [](QWidget *page, const claims::ui::DrgPageHost &host) {
        auto *box = new QGridLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new DrgPage(page, host), 0, 0);
    };
    // Ownership of the services moves to the desk. They hold no page and look up DrgPage::current
    // at each call, so they can be installed before a tab exists.
    claims::desk::installClaimFileServices(std::make_unique<DrgDeskServices>());
    // The name prompt, then the load; Cancel or a blank answer loads every stay.
    drgTabHooks().readFromDb = [](const drg::DrgTabChoice &choice, claims::master::MasterRunContext &run) {
        const std::optional<QString> name = orv::app::Msg::service().ask(
            QStringLiteral("찾을 이름을 입력하세요.\n찾을 이름이 없으면 모두 불러옵니다."), QStringLiteral("수진자명 입력"),
            QString());
        return drg::Drg_ReadFromDb(choice, name.value_or(QString()), run);
    };
    drgTabHooks().grouperRun = Drg_GrouperRun;
    drgTabHooks().askin = &askDrgClaim;
    drgTabHooks().copyDialog = &openDrgFileDialog;
    drgTabHooks().receiptPage = [](QWidget *page, DrgPage &tab) {
        auto *box = new QGridLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new DrgReceiptPage(page, tab), 0, 0);
    };
}

} // namespace orv::claimfiles
