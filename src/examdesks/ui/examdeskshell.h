#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/worklist/desklines.h"
#include "examdesks/worklist/deskvariant.h"
#include "examdesks/worklist/waitinglist.h"

#include <QWidget>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QVBoxLayout;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The shell of the three examination desks (`frm_W_Lab`, `frm_W_Xray`,
// `frm_W_Physic`): the patient header, the worklist and the previous
// orders, the commands that move a visit through the desk's states, and on
// the physiotherapy desk its treatment lines. The desk variant holds every
// difference between the three. The laboratory's and the x-ray desk's own
// panels and patient operations come through ExamDeskHooks. The window is
// deleted when it closes, so the next opening loads anew.
class ExamDeskShell : public QWidget
{
    Q_OBJECT
public:
    explicit ExamDeskShell(Desk desk, QWidget *parent = nullptr);
    ~ExamDeskShell() override;

    const DeskVariant &variant() const { return m_desk; }

    // Patient header.
    QLineEdit *Mask_W_In = nullptr;
    QDateEdit *DateCombo_W_Slip = nullptr;
    QComboBox *Combo_W_Slip[2] = {};
    QRadioButton *Option_W_IpWe[2] = {};
    QLabel *Panel_W_Inf[4] = {};
    QTabWidget *SSTab_W_Chart = nullptr;
    // Worklist tab.
    QComboBox *ComBo_W_Degi[3] = {};
    QDateEdit *DateCombo_W_Degi[2] = {};
    QPushButton *Com_W_DegiList[2] = {};
    orv::app::SpreadModel Sp_W_Degi;
    orv::app::SpreadView *Sp_W_Degi_View = nullptr;
    QCheckBox *Check1 = nullptr; // "역순", physiotherapy only
    // Previous-orders tab.
    QComboBox *ComBo_W_SlipOld[2] = {};
    QCheckBox *Check_W_SlipOld[5] = {};
    QPushButton *Command_W_OldSlip = nullptr;
    orv::app::SpreadModel Sp_W_SlipOld;
    orv::app::SpreadModel Sp_W_Month;
    // Ribbon by index; the indexes a desk does not use stay empty.
    QAbstractButton *Ribbon_W_Command[14] = {};
    static constexpr int kExitCommand = 0; // "종료 (Esc)"
    QMenu *Menu_Wait_Inf = nullptr;
    QAction *Menu_Wait_InfSel[4] = {};
    QTimer *Timer1 = nullptr;
    // Laboratory: the reference-values box kept in labstd.ini.
    QCheckBox *Chk_M_Chamgo = nullptr;
    // Laboratory: "오더만", built with the laboratory's panel.
    QCheckBox *Check_W_Hidden = nullptr;
    // Physiotherapy.
    QTreeWidget *Tree_W_List = nullptr;
    orv::app::SpreadModel Sp_W_PhysicSetup;
    orv::app::SpreadModel Sp_W_PhyList;
    orv::app::SpreadView *Sp_W_PhysicSetup_View = nullptr;
    // The entry grid's lines as the desk read them or last wrote them.
    QList<DeskLine> physicLines;
    QLabel *Panel_W_Chart = nullptr;
    QCheckBox *SSCheck1 = nullptr;
    // Where a desk's own panel goes, beside the worklist tabs.
    QVBoxLayout *deskArea = nullptr;

    // Whether a patient is loaded (a non-blank name in the header).
    bool patientLoaded() const;
    // The visit of the header: chart number, date, department, kind.
    VisitKey headerVisit() const;

    void WaitingList_Load();
    void Exam_Complete();
    void Exam_Confirm();
    // Item 0..3 of the waiting-state menu on the active worklist row.
    void Menu_Wait_InfSel_Click(int item);
    // Enter in the chart-number box.
    void Mask_W_In_Enter();
    void Command_W_OldSlip_Click();
    // Double click on worklist row `row` (from 1).
    void Sp_W_Degi_DblClick(int row);
    // A right click on worklist row `row`: the row becomes active and, when
    // it has a chart number and a date, the menu is to be shown (true).
    bool Sp_W_Degi_RightClick(int row);
    // The patient search (F1 also puts the focus on the desk's grid).
    void patientSearch(bool byF1);
    void Timer1_Tick();
    // Empties the patient as the desk does before another opens.
    void clearPatient();
    // Prints the worklist grid with its border, headers, lines, colours and shadows.
    void printWorklist();

    // Physiotherapy.
    void PhysicHistory_Load();
    void Sp_W_PhysicSetup_Change(int col, int row);
    void treatmentAppointment();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildWorklistTab();
    QWidget *buildPreviousTab();
    QWidget *buildRibbon();
    void buildPhysic(QWidget *waitTab);
    void firstActivation();
    void fillLists();
    void takeHandOver();
    void loadHistory();
    void selectDepartment(short kwa);
    void runRibbon(int index);
    WorklistFilter filter() const;

    const DeskVariant &m_desk;
    bool m_firstActivationPending = true;
};

} // namespace orv::examdesks
