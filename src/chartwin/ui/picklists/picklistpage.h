#pragma once
#include <QWidget>

class QCheckBox;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;
class StandingRxPanel;

// The chart window's pick lists 0 to 4 (tabs "Hx", "P/I", "Dis", "Medi",
// "Physic"), each with its group grid `Sp_W_SelectHead_n` and entry grid
// `Sp_W_SelectList_n` ("List Type"), lists 0 to 3 with their tree
// `Tree_W_Select_n` ("Tree Type") and letter browser `Tab_W_ABC_n` over
// `Sp_W_SelectList_<n+5>` ("ABC Type"). The grids show the window's
// ChartScreen; the rules are the pick lists'.
class PickListPage : public QWidget
{
    Q_OBJECT
public:
    PickListPage(ChartWindow &window, QWidget *parent);

    QTabWidget *Tab_W_SelectList = nullptr;
    orv::app::SpreadView *Sp_W_SelectHead[5] = {};
    orv::app::SpreadView *Sp_W_SelectList[9] = {};
    QTreeWidget *Tree_W_Select[4] = {};
    QTabBar *Tab_W_ABC[4] = {};
    QCheckBox *Check_W_ABC[2] = {};
    QRadioButton *Option_W_ABC[4] = {};
    // The administration chart's standing prescriptions (the doctor's chart
    // has them on their own page).
    StandingRxPanel *rtPanel = nullptr;

    // The user's acts, as the controls run them.
    void headerClicked(int listNo, bool groupGrid);
    void groupRowClicked(int listNo, int row);
    void listRowClicked(int grid, int row);
    void treeNodeClicked(int listNo, QTreeWidgetItem *item);
    void letterTabChosen(int listNo, int tab);
    // The trees and the grids' modes shown again after a load.
    void refresh();

private:
    QWidget *buildList(int listNo);
    void cellChanged(int listNo, bool groupGrid, int col, int row);
    // List `listNo` read again after a write refused as changed elsewhere,
    // its grids back in their modes.
    void readListAgain(int listNo);
    void showModes();
    void focusAfter(int focus);

    ChartWindow &m_window;
    bool m_saving = false;
};

} // namespace orv::chartwin
