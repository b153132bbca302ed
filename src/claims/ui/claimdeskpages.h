#pragma once
#include "app/base/hookslot.h"

#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;
class QWidget;

namespace orv::app {
class SpreadModel;
}
namespace orv::claims::master {
class MasterRunContext;
}

namespace orv::claims::ui {

// What the claims desk hands the rest of its tab "EDI청구": the controls
// its set-up fills, the grids the ribbon's claim-file calls name, and the
// run context (stop flag, yield, message service).
struct EdiPageHost {
    std::array<QComboBox *, 5> ComboEDI{};
    orv::app::SpreadModel *Sp_M_Sum = nullptr;
    orv::app::SpreadModel *Sp_M_Cha = nullptr;
    const bool *SetupRunning_B = nullptr;
    orv::claims::master::MasterRunContext *run = nullptr;
    QString caption;
};

// What the claims desk hands its tab "EDI화면보기": the viewers' choice
// combos and search boxes its set-up fills, the older viewer's grids, the
// progress panel, the run context and the desk's close.
struct ViewerPageHost {
    std::array<QComboBox *, 7> CmbEDI{};
    std::array<QComboBox *, 6> Combo_Find{};
    std::array<QLineEdit *, 2> Text_Find{};
    QComboBox *Combo_Ver = nullptr;
    std::array<orv::app::SpreadModel *, 3> SpEdi{}; // 1 and 2
    QProgressBar *Panel_W_Flood = nullptr;
    const bool *SetupRunning_B = nullptr;
    orv::claims::master::MasterRunContext *run = nullptr;
    std::function<void()> closeDesk;
    QString caption;
};

// What the claims desk hands its tab "DRG청구": the EDI tab's claim-group
// selection (Combo_W_Kwa(2)), which gives the tab's settings slot, the
// progress panel and the run context.
struct DrgPageHost {
    QComboBox *Combo_W_Kwa = nullptr;
    QProgressBar *Panel_W_Flood = nullptr;
    orv::claims::master::MasterRunContext *run = nullptr;
    QString caption;
};

// The pages of the claims desk that the claim files subsystem fills.
struct ClaimDeskPages {
    // Adds the rest of the tab "EDI청구" to `grid` from row `row` on: the
    // totals and figures grids, the claim-file list and its buttons.
    std::function<void(QWidget *page, QGridLayout *grid, int row, const EdiPageHost &host)> ediPage;
    // Adds the file viewers to the tab "EDI화면보기" below the desk's row
    // of choices in `box`.
    std::function<void(QWidget *page, QVBoxLayout *box, const ViewerPageHost &host)> viewerPage;
    // Fills the tab "DRG청구" (`page`, without a layout).
    std::function<void(QWidget *page, const DrgPageHost &host)> drgPage;
};
ClaimDeskPages &claimDeskPages();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ClaimDeskPages &hooks);

} // namespace orv::claims::ui
