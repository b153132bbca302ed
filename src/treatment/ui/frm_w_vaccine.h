#pragma once
#include "treatment/vaccination/vaccinationscreen.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// The vaccination window "백신 처방 (예방접종)": one patient's doses by
// vaccine with their due dates (tab "Vaccine Order"), the stored doses as a
// list and a tree ("Vaccine List") and the catalogue with the dose marks
// ("Setting"). Modal; it loads everything at each opening from the patient
// in Public_Dim and is deleted when it closes.
class frm_W_Vaccine : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Vaccine(QWidget *parent = nullptr);

    orv::treatment::VaccinationScreen &screen() { return m_screen; }

    // The position of the last mouse press on the vaccine grid, in twips
    // (1/1440 inch) from the grid's top left.
    float M_X = 0;
    float M_Y = 0;

    // The colour dialog Dialog_M_Vac: the colour chosen from `preset`, an
    // invalid colour when cancelled. Tests put a stand-in here.
    std::function<QColor(const QColor &preset)> Dialog_M_Vac;

    // The buttons Ribbon_W_Command(0-3) as pressed.
    void Ribbon_W_Command_Click(int index);
    // A double click on the vaccine grid's cell (row and column from 1).
    void Sp_M_VacList_DblClick(int row, int col);
    // Enter in the catalogue grid (0) or the mark grid (1) on its active cell.
    void Sp_M_VacSetup_Enter(int index);
    // A click on a cell of the mark grid.
    void Sp_M_VacSetup1_Click(int row, int col);
    // A click (ascending) or a right click (descending) on a header of the list.
    void Sp_M_List_HeaderClick(int col, bool descending);

    QLabel *Label1 = nullptr;
    std::array<QLabel *, 4> Panel_M_Vac{};
    QTabWidget *Tab_M_Vac = nullptr;
    orv::app::SpreadView *Sp_M_VacListView = nullptr;
    orv::app::SpreadView *Sp_M_ListView = nullptr;
    std::array<orv::app::SpreadView *, 2> Sp_M_VacSetupView{};
    QTreeWidget *Tree_M_List = nullptr;
    std::array<QPushButton *, 4> Ribbon_W_Command{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildOrderTab();
    void buildListTab();
    void buildSettingTab();
    void load();
    void showTree();
    void syncViews();
    orv::treatment::ScheduleRules scheduleRules() const;
    // Saves the changed doses; false (the error shown) when the save failed.
    bool saveDoses();
    void chooseColour(int row);

    orv::treatment::VaccinationScreen m_screen;
};
