#include "claimfiles/ui/claimfileswindows.h"

#include "claimfiles/drg/drgstays.h"
#include "claimfiles/ui/drgpage.h"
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
    claims::desk::installClaimFileServices(std::make_unique<DrgDeskServices>());
    drgTabHooks().readFromDb = [](const drg::DrgTabChoice &choice, claims::master::MasterRunContext &run) {
        return drg::Drg_ReadFromDbAsked(choice, run);
    };
}

} // namespace orv::claimfiles
