#pragma once
#include "reception/frontdesk/daylists.h"
#include "reception/frontdesk/paymenttabs.h"
#include "reception/frontdesk/sendlist.h"
#include "reception/frontdesk/waitingcommands.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::reception {
class PatientSearchPanel;
class RefreshHook;
class RegistrationTab;
} // namespace orv::reception

// "Orv SQL 2002 신상 접수 등록": the front desk. One instance, modeless.
// Hosts the patient index, the registration panel and the payment tabs,
// the day's waiting, cash-desk and passbook lists with their commands, and
// the tool bar that opens the other desks on the current patient.
namespace orv::reception {
class NhicCompanion;
} // namespace orv::reception

class frm_W_Person_Main : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString SimSaChartNo_T MEMBER SimSaChartNo_T)
    Q_PROPERTY(QString YmdStart_T READ YmdStart_T)
public:
    explicit frm_W_Person_Main(QWidget *parent = nullptr);
    ~frm_W_Person_Main() override;

    // A chart number handed over by a chart window; opened and emptied at
    // the next activation.
    QString SimSaChartNo_T;
    QString YmdStart_T() const;
    qint32 nhic_act = 0;
    // The waiting-room displays' port (tests listen elsewhere).
    quint16 displayPort = 9030;

    // Controls by their names.
    QTabWidget *Tab_W_Person = nullptr;
    orv::reception::PatientSearchPanel *searchPanel = nullptr;
    orv::reception::RegistrationTab *registration = nullptr;
    QSplitter *Splitter_W_Degi = nullptr;
    QWidget *SSPanel4 = nullptr;
    QWidget *SSPanel5 = nullptr;
    QTabWidget *Tab_W_Degi = nullptr;
    QList<QTabBar *> roomTabs; // the room sub-tabs of each department tab
    QComboBox *ComBo_W_Degi = nullptr;
    QLabel *Panel_W_Degi = nullptr;
    QLabel *Panel_W_SuNap = nullptr;
    orv::app::SpreadView *Sp_W_Degi = nullptr;
    orv::app::SpreadView *Sp_W_SuNap = nullptr;
    orv::app::SpreadView *Sp_W_SuNapBank = nullptr;
    QCheckBox *Check_W_SuNap = nullptr;
    QCheckBox *Check_W_Ipwon = nullptr;
    QCheckBox *Check_W_Refresh = nullptr;
    QPushButton *Com_W_CD = nullptr;
    QToolBar *menuBand = nullptr;
    QToolBar *buttonBand = nullptr;
    QToolButton *id_day_button = nullptr;
    QToolButton *id_time_button = nullptr; // `id_시간_버튼`
    QPushButton *Ribbon_W_Command[13] = {};
    QPushButton *Command_S_nhic = nullptr;
    QPushButton *Com_W_CardPrint = nullptr;
    QPushButton *Command_W_Print = nullptr;
    QPushButton *Com_W_ChartNo = nullptr;
    QLabel *CRequest = nullptr;
    QWidget *Panel_W_JubTime = nullptr;
    QLineEdit *Mask_M_Defday = nullptr;
    QPushButton *Cmd_M_Defday[2] = {};
    QMenu *Menu_W_Degi = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    orv::reception::DayLists &lists() { return m_lists; }

    // The design size: 1016 wide, 11505 twips high.
    static constexpr int kDesignWidth = 1016;
    static constexpr int kDesignHeight = 11505 / 15;
    // The waiting list's delete button stands this far left of its caption
    // panel's right edge (1125 twips).
    static constexpr int kDeleteButtonFromRight = 1125 / 15;
    // The waiting list's columns the opening layout shows whole: name, age,
    // reception time and state.
    static constexpr int kDegiShownColumns = 4;

    // The size the window needs: the waiting list's caption row, its
    // department and room tabs and its shown columns whole beside the payment
    // list's row of controls; never below the design size.
    QSize naturalSize() const;
    // Sizes the window as it opens on a screen whose available area is
    // `available` (its natural size held to the area, centred) and gives the
    // waiting list the width it needs, the payment list the rest.
    void openIn(const QRect &available);

    // The front desk's working date "YYYYMMDD" (the day button's caption).
    QString workingDate() const;

    void Refresh_Waiting_Lists();
    // One tick of Timer1 (tests call it with a fixed clock). Its rebuild
    // shows no box for a server that is away: the user asked for nothing.
    void Timer1_Timer();
    // The hidden label's text, as an outside program sets it. A rebuild it
    // asks for while the clerk answers a box or types in a cell is made at
    // the timer's first tick after. Nobody at the desk asked for it: it shows
    // no box for a server that is away, as the timer's.
    void setCRequest(const QString &text);

    // Tool-bar click by caption: the hand-over, then the action.
    void toolClicked(const QString &caption);
    void commandClicked(int index);
    // Popup item of the waiting grid on the active row.
    void Menu_W_Degi_Sel(int item);
    void Delete_Waiting();
    void Cmd_M_Defday_Click(int index);
    // Opening a listed patient.
    void openWaitingRow(int row);
    void openListedPatient(int row);
    // A click on a waiting-grid heading: rebuild, then sort.
    void degiHeaderClicked(int col, bool descending);
    void showPatientCount();
    // "진료카드 출력": the registration panel's patient on a card at the
    // station's card positions.
    void printPatientCard();
    // "자격조회" (Ctrl+F1): the panel's patient to the eligibility companion,
    // then Timer2 polls for the answer.
    void Command_S_nhic_Click();
    // One tick of Timer2.
    void Timer2_Timer();
    // The companion the inquiry goes to (tests give their own).
    orv::reception::NhicCompanion *nhicCompanion = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    QWidget *buildIndexTab();
    QWidget *buildRegistrationTab();
    QWidget *buildWaitingPanel();
    QWidget *buildPaymentPanel();
    // Hands a payment list's cell changes (not during a list refresh), double
    // clicks and heading clicks to the payment tabs' handlers.
    void forwardListEvents(orv::app::SpreadView *view,
                           std::function<void(int, int)> orv::reception::PaymentTabs::*changed,
                           std::function<void(int)> orv::reception::PaymentTabs::*doubleClicked,
                           std::function<void(int)> orv::reception::PaymentTabs::*headerClicked,
                           std::function<void(int)> orv::reception::PaymentTabs::*headerRightClicked);
    void buildReceptionTimeBox();
    void buildDepartmentTabs();
    int waitingNeed() const;
    void setPaneLimits();
    void splitLists();
    void loadWindow();
    // What every opening reads and starts: the settings (departments,
    // automatic numbering, the options of the lists and buttons), the
    // working date, a cleared panel, Timer1; the first activation follows.
    void openSettings();
    // The patient tabs and the two lists in the order the user's options
    // put them: "접수 (상) 대기수납 (하)" the tabs above the lists, "수납(좌)
    // 대기(우)" the payment list left of the waiting list.
    void placePanels();
    void firstActivation();
    void activated();
    void saveOnClose();
    void saveGridLayouts();
    void loadGridLayouts();
    orv::reception::ListFilter currentFilter() const;
    void relabelTabs();
    void installListsInterface();
    bool windowKey(QKeyEvent *key);
    void handOver();
    void openDesk(const QString &name);
    void loadReturnedPatient();
    void openInRegistration(const QString &chartNo);
    void showRefusal(const orv::app::Verdict &v);
    void runCommand(const std::function<void()> &action);
    int activeDegiRow() const;
    bool askAndDelete(int row, const orv::reception::VisitKey &key);
    // The rebuild an outside program asked for, as a read nobody asked for.
    void rebuildAsked();

    orv::reception::DayLists m_lists;
    // While a rebuild's failure box waits for the user, the rebuilds the
    // timer makes meanwhile show none of their own.
    bool m_listFailureShown = false;
    // A rebuild asked for by an outside program, waiting for the clerk.
    bool m_rebuildAsked = false;
    // The visit whose reception time the time box changes: its row's, read
    // when the box opened (the list may be rebuilt while the clerk types).
    orv::reception::VisitKey m_receptionTimeVisit;
    Class_W_SendList m_sendList;
    orv::reception::RefreshHook *m_hook = nullptr;
    QList<QString> m_deptCaptions;          // base captions of the department tabs
    QList<QStringList> m_roomCaptions;      // base captions of each tab's room sub-tabs
    bool m_firstActivation = true;
    bool m_closing = false;
    QString m_nhicClipboard; // the request text this window put on the clipboard
    void clearNhicClipboard();
    // Shows the reception-time box with its text selected, for typing over.
    void showReceptionTimeBox();
};
