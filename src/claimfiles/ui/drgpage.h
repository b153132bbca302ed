#pragma once
#include "claimfiles/drg/drgtabchoice.h"
#include "claimfiles/drg/drgworklist.h"
#include "claimfiles/ui/edipage.h"
#include "claims/ui/claimdeskpages.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::claimfiles {

// The claims desk's tab "DRG청구": the month's DRG stays in a work list,
// one shown at a time in the detail panes where the clerk corrects it and
// marks it completed; the completed rows go into the month's master file
// and the DRG claim files.
class DrgPage : public QWidget
{
    Q_OBJECT
public:
    DrgPage(QWidget *parent, const orv::claims::ui::DrgPageHost &host);
    ~DrgPage() override;

    // The page of the desk open now, if any.
    static DrgPage *current();

    QComboBox *Combo_S_YY = nullptr;
    QComboBox *Combo_S_MM = nullptr;
    QComboBox *Combo_S_Kwa = nullptr;
    QComboBox *Combo_S_BoHum = nullptr;
    QCheckBox *ChkFind = nullptr;
    std::array<QToolButton *, 4> CmdTool{};
    orv::app::SpreadModel *SpList = nullptr;
    orv::app::SpreadView *SpListView = nullptr;
    std::array<orv::app::SpreadModel *, 2> SpBody{};
    std::array<orv::app::SpreadView *, 2> SpBodyView{};
    std::array<orv::app::SpreadModel *, 4> SpSelect{};
    std::array<orv::app::SpreadView *, 4> SpSelectView{};
    QCheckBox *SSCheck1 = nullptr;
    QCheckBox *SSCheck2 = nullptr;
    QCheckBox *SSCheck3 = nullptr;
    QPushButton *CmdAuto = nullptr;
    QPushButton *CmdComplete = nullptr;
    QPushButton *CmdDelete = nullptr;
    QPushButton *CmdReDrg = nullptr;
    QLineEdit *TxtFindList = nullptr;
    orv::app::SpreadModel *SpHead = nullptr;
    orv::app::SpreadView *SpHeadView = nullptr;
    // The claim cover's print layout (not shown).
    orv::app::SpreadModel *spHeadPrn = nullptr;
    QTabWidget *SSActiveTabs1 = nullptr;

    // The work list behind SpList, and the row last opened (0 none).
    drg::DrgWorkList list;
    int currentRow = 0;
    // Paths of settings slot 1, taken at the set-up.
    QString grouperFolder, grouperProgram, grouperInput, grouperOutput, claimFolder;
    // What goes in front of the transmission client's program (empty: none).
    QStringList launcher;
    // The open dialog of a master-file load with "기존파일": the chosen
    // path, nullopt when cancelled.
    std::function<std::optional<QString>(const QString &folder)> pickMasterFile;
    // The printer of the claim cover.
    std::function<std::unique_ptr<QPrinter>()> makePrinter;

    // The tab's choices now (slot from the EDI tab's claim group).
    drg::DrgTabChoice choice() const;
    const orv::claims::ui::DrgPageHost &host() const { return m_host; }

    void Drg_Setup();
    void CmdTool_Click(int index);
    void Drg_ClearPanes();
    // Shows row `row` in the panes; `allRows` false leaves general rows 25
    // and 26 alone.
    void Drg_Listout(int row, bool allRows = true);
    void Drg_Listin();
    // A click on SpList: row 0 is the header row.
    void SpList_Click(int col, int row);
    void CmdComplete_Click();
    void CmdDelete_Click();
    void CmdAuto_Click();
    void CmdReDrg_Click();
    // Enter in selection grid `grid`.
    void SpSelect_Enter(int grid);
    // A right click of kind `kind` on row `row` of selection grid `grid`.
    void SpSelect_RightClick(int grid, int kind, int row);
    void TxtFindList_Enter();
    // A right click on SpHead's column-header row: the claim cover.
    void SpHead_HeaderRightClick();
    // Fills spHeadPrn and prints it on `printer`; false when it could not start.
    bool printCover(QPrinter &printer);

    // Redraws SpList from the work list.
    void showList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    orv::claims::ui::DrgPageHost m_host;

    void buildControls();
    QWidget *buildPanes();
    void buildSetupCombos();
    void showRow(int row);
    void load();
    void saveAndClaim();
    void startClient();
    void runGrouper();
    void openActiveRow();
    void setPermanentEdit(orv::app::SpreadView *view, bool on);
    int selectGrid(const QObject *o) const;
};

// The claim-file services with the DRG tab's set-up.
class DrgDeskServices : public EdiDeskServices
{
public:
    void Drg_Setup() override;
};

} // namespace orv::claimfiles
