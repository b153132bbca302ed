#pragma once
#include "app/base/hookslot.h"
#include "claimfiles/drg/drgtabchoice.h"
#include "claimfiles/drg/drgworklist.h"

#include <functional>

class QWidget;

namespace orv::claims::master {
class MasterRunContext;
}

namespace orv::claimfiles {

class DrgPage;

// What the DRG tab runs of the work that follows it: each does nothing
// while empty.
struct DrgTabHooks {
    // The DRG stays of the claim month as open work-list rows, in the order
    // read; progress and yield through `run`.
    std::function<QList<drg::DrgRow>(const drg::DrgTabChoice &choice, orv::claims::master::MasterRunContext &run)>
        readFromDb;
    // The grouper run on the tab's panes: reads the general pane, the
    // selection grids and the marks, fills the result pane.
    std::function<void(DrgPage &tab)> grouperRun;
    // The claim files of the completed rows (after the master file's save).
    std::function<void(DrgPage &tab)> askin;
    // The claim-file copy dialog for settings slot `slot`, modal.
    std::function<void(DrgPage &tab, short slot)> copyDialog;
    // Fills the sub-tab "영수증출력" (`page`, without a layout).
    std::function<void(QWidget *page, DrgPage &tab)> receiptPage;
};
DrgTabHooks &drgTabHooks();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const DrgTabHooks &hooks);

} // namespace orv::claimfiles
