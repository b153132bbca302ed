#pragma once
#include "app/grid/spreadmodel.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTimer;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "주사실관리": the day's outpatient visits with injections, the selected
// visit's orders and previous charts, the done mark given ("주사완료-Ins")
// and taken back ("취소"), and on the second tab the drugs given over a
// period. Modeless, one instance; the waiting list reloads every 30 s when
// the number of matching visits changed, and on "Open-F3".
class frm_W_Jusa : public QWidget
{
    Q_OBJECT
public:
    explicit frm_W_Jusa(QWidget *parent = nullptr);
    ~frm_W_Jusa() override;

    orv::app::SpreadModel Sp_W_List{2, 12};
    orv::app::SpreadModel Sp_W_Slip{1, 7};
    orv::app::SpreadModel Sp_W_SlipOld;
    orv::app::SpreadModel Sp_W_Month{10, 13};
    orv::app::SpreadModel Sp_InjReport{3, 2};

    // The printer the report goes to: the default printer. Tests put a
    // file printer here.
    std::function<std::unique_ptr<QPrinter>()> reportPrinter;

    void LoadInjectionWaitingList();
    // A tick of Timer1: every sixth loads the waiting list.
    void Timer1_Timer();
    // A click on a row of the waiting list (from 1; the heading rows do nothing).
    void Sp_W_List_Click(int row);
    void LoadVisitInjectionOrders();
    void Command_W_OldSlip_Click();
    // A click on a cell of the month grid (row and column from 1).
    void Sp_W_Month_Click(int row, int col);
    // Marks the selected visit's injections given (true) or takes the mark back.
    void markGiven(bool given);
    void Cmd_InjReport_Click(int index);

    QTabWidget *Tab_Injection = nullptr;
    QLabel *Panel_W_List = nullptr;
    QLabel *Panel_W_Slip = nullptr;
    QLabel *Panel_W_Chart = nullptr;
    orv::app::SpreadView *Sp_W_ListView = nullptr;
    orv::app::SpreadView *Sp_W_SlipView = nullptr;
    orv::app::SpreadView *Sp_W_SlipOldView = nullptr;
    orv::app::SpreadView *Sp_W_MonthView = nullptr;
    orv::app::SpreadView *Sp_InjReportView = nullptr;
    QPushButton *Com_W_List = nullptr;
    QPushButton *Com_W_Per = nullptr;
    QCheckBox *Check_W_List = nullptr;
    QCheckBox *Check_W_SuNap = nullptr;
    QPushButton *Com_W_Ok = nullptr;
    QCheckBox *Check_W_Slip = nullptr;
    QPushButton *Com_W_Cancel = nullptr;
    std::array<QComboBox *, 2> ComBo_W_SlipOld{};
    std::array<QCheckBox *, 5> Check_W_SlipOld{};
    QPushButton *Command_W_OldSlip = nullptr;
    QPushButton *Com_W_Exit = nullptr;
    std::array<QDateEdit *, 2> Date_InjReport{};
    std::array<QPushButton *, 2> Cmd_InjReport{};
    QTimer *Timer1 = nullptr;

private:
    void buildListTab();
    void buildReportTab();
    void cutWaitingList();
    // The waiting list's row of the visit selected; 0 when none is selected
    // or the list does not hold it.
    int selectedVisitRow() const;
    void previousCharts(const QString &ymd, bool monthClick);
    void printReport();

    QString m_chartNo;
    short m_kwa = 0;
    bool m_busy = false;
    int m_ticks = 0;
};
