#pragma once
#include "screening/catalogue/setupscreen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "종합검진 설정": the screening catalogue window, modal and centred. Seven
// tabs: additional tests, detailed tests, packages, package names, unit
// prices, the report layout, and "작 업 종 료", whose choice closes it. The
// command buttons `Ribbon_W_Command` 0-9 act once per press.
class frm_W_Setting_TotLab : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Setting_TotLab(QWidget *parent = nullptr);

    orv::screening::TotLabSetupScreen screen;

    QTabWidget *Tab_W_Setting = nullptr;
    orv::app::SpreadView *Sp_W_LabSetup_Add = nullptr;
    orv::app::SpreadView *Sp_W_LabSetup_List = nullptr;
    orv::app::SpreadView *Sp_W_SetupList = nullptr;
    orv::app::SpreadView *Sp_W_LabSetup_Name = nullptr;
    orv::app::SpreadView *Sp_W_LabPrice = nullptr;
    orv::app::SpreadView *Sp_W_PageName = nullptr;
    orv::app::SpreadView *Sp_W_PageXY = nullptr;
    QComboBox *Combo_W_TotLab = nullptr;
    QLineEdit *Text_W_TotLab = nullptr;
    QTreeWidget *Tree_W_Lab = nullptr;
    QMenu *Menu_Page = nullptr;
    QAction *Menu_Page_Sel[orv::screening::kPageCount] = {};
    QPushButton *Ribbon_W_Command[10] = {};

    // The command of button `index`, as its press runs it.
    void runCommand(int index);
    // A click on the tree node of `key`.
    void Tree_W_Lab_Click(const QString &key);
    // A sample print of page `page` (the page menu's entries).
    void printSample(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The screen's state into the package list, price box, page menu and tree.
    void showLoaded();
    void showTree();
    void showPageMenu();
    bool detailedEnter(bool ctrl);
    void packageChosen(int index);
    void moveRight(orv::app::SpreadView *view, int row, int col);

    bool m_showing = false;
};
