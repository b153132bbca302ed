#include "claimfiles/ui/claimfileswindows.h"

#include "claimfiles/ui/edipage.h"
#include "claimfiles/ui/viewer060panel.h"
#include "claims/ui/claimdeskpages.h"

#include <QGridLayout>

namespace orv::claimfiles {

void registerWindows()
{
    claims::ui::claimDeskPages().ediPage = [](QWidget *page, QGridLayout *grid, int row,
                                              const claims::ui::EdiPageHost &host) {
        grid->addWidget(new EdiPage(page, host), row, 0, 1, 3);
    };
    claims::ui::claimDeskPages().viewerPage = [](QWidget *page, QVBoxLayout *,
                                                 const claims::ui::ViewerPageHost &host) {
        new Viewer060Panel(page, host);
    };
    claims::desk::installClaimFileServices(std::make_unique<EdiDeskServices>());
}

} // namespace orv::claimfiles
