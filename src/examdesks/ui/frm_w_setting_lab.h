#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/catalogue/cataloguemode.h"

#include <QDialog>

class QAbstractButton;
class QAction;
class QMenu;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The catalogue window (`frm_W_Setting_Lab`) in the mode of
// `Public_Dim.Program_I` when it opens: 1 laboratory, 2 x-ray, 3
// physiotherapy. The grid is the working copy of the catalogue, written back
// whole by "저  장 (Ins)"; the pop-up item renames the active row's item.
class frm_W_Setting_Lab : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Setting_Lab(QWidget *parent = nullptr);

    const CatalogueMode &mode() const { return m_mode; }

    orv::app::SpreadModel Sp_W_LabSetup;
    orv::app::SpreadView *Sp_W_LabSetup_View = nullptr;
    QAbstractButton *Ribbon_W_Command[2] = {};
    QMenu *MenuLabModify = nullptr;
    QAction *ItemModify = nullptr;

    // Loads the catalogue of the mode into the grid.
    void loadCatalogue();
    // Enter in the grid's active cell, Ctrl+Enter with `ctrl`.
    void gridEnter(bool ctrl);
    // Saves the grid as the catalogue (LabSetup_Save) and shows the verdict.
    void LabSetup_Save();
    // A right click on grid row `row`: the row becomes active and the
    // pop-up item takes its caption; false on the header row.
    bool gridRightClick(int row, int col);
    // Opens the renaming dialog on the active row, then loads anew.
    void ItemModify_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sortGrid();

    const CatalogueMode &m_mode;
    bool m_firstActivationPending = true;
};

} // namespace orv::examdesks
