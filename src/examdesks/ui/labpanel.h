#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/lab/labresults.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QAction;
class QPrinter;
class QCheckBox;
class QMenu;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

class ExamDeskShell;
class LabInterfacePage;

// The laboratory desk's result panel inside the shell: the result grid
// `Sp_W_LabSetup` over the catalogue, the "오더만" box, the result menu and
// the history tree on the shell's "Tree" tab. Each change of a result cell
// is saved at once.
class LabPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LabPanel(ExamDeskShell &shell);

    // The panel of a laboratory desk (nullptr on the other desks).
    static LabPanel *of(const ExamDeskShell &shell);

    QTabWidget *Tab_Lab = nullptr;
    LabInterfacePage *Interface = nullptr;
    orv::app::SpreadModel Sp_W_LabSetup;
    orv::app::SpreadView *Sp_W_LabSetup_View = nullptr;
    QCheckBox *Check_W_Hidden = nullptr;
    QMenu *Menu_Kulga = nullptr;
    QAction *Menu_Kulga_Item[6] = {};
    // "검사출력..." (ribbon index 3) and its menu.
    QAbstractButton *Ribbon_Print = nullptr;
    QMenu *Menu_Print = nullptr;
    QAction *Menu_Print_Report = nullptr;
    QAction *Menu_Print_Order = nullptr;
    // Called on each printer before it prints (the default printer otherwise).
    std::function<void(QPrinter &)> printerSetup;

    // The catalogue row count C and the highest line number H of the desk date.
    int catalogueRows() const { return m_catalogueRows; }
    int highestLine() const { return m_highestLine; }
    // The line number of catalogue row `row` on the desk date (0: none).
    int lineOf(int row) const { return m_rowLines.value(row, 0); }

    void LabPatient_Clear();
    void LabHistory_Read();
    void LabResult_OrderOnly(bool orderOnly);
    // LabResult_OrderOnly for the patient just read or cleared: the cursor
    // stays on the result cell the read made current.
    void orderOnlyAfterRead(bool orderOnly);
    // A change of a result grid cell (column, row from 1).
    void Sp_W_LabSetup_Change(int col, int row);
    // A right click on a cell: true when the result menu is to pop up.
    bool Sp_W_LabSetup_RightClick(int col, int row);
    void Menu_Kulga_Item_Click(int item);
    void Chk_M_Chamgo_Click();
    // The patient's report of the desk date and the period's order list.
    void LabReport_Print();
    void LabOrderList_Print();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isResultCell(int col, int row) const;
    // Writes into the grid without saving.
    template <typename F>
    void filling(F &&write);
    void deskDateChosen();
    // Reads the patient's lines again after a write they refused.
    void reloadLines();

    ExamDeskShell &m_shell;
    int m_catalogueRows = 0;
    int m_highestLine = 0;
    QList<int> m_rowLines;
    // The desk date's lines as the desk read them or last wrote them.
    QList<DeskLine> m_lines;
    bool m_filling = false;
};

// Fills the laboratory members of ExamDeskHooks.
void installLabDesk();

} // namespace orv::examdesks
