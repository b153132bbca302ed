#pragma once
#include "chart/screen/chartscreen.h"
#include "chartwin/menus/chartmenus.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHelpEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app
namespace orv::reception {
class RefreshHook;
} // namespace orv::reception

namespace orv::chartwin {

// The frame shared by the two chart windows (frm_W_Chart_Main and
// frm_W_Chart_WonMoo): size and caption, start-up and first activation, the
// workstation files, the clock and refresh timer, the refresh hook, the
// window keys, the button-bar menu, the tab dispatch, the screen clear, the
// command ribbon, the menu bar and (doctor's chart) the tool bar. The chart's
// own features (their panels under ui/) are called by the frame where the
// window's behaviour runs them; the administration chart's claim pages come
// from the claims subsystem through ChartHooks (chartwin/shell/charthooks.h).
// The window owns its ChartScreen; its controls write into it as the user
// changes them, and showScreen() puts the screen back into the controls
// after a rule changed it.
class ChartWindow : public QMainWindow
{
    Q_OBJECT
public:
    ChartWindow(orv::chart::ChartVariant variant, QWidget *parent = nullptr);
    ~ChartWindow() override;

    const orv::chart::ChartVariant variant;
    orv::chart::ChartScreen &screen() { return m_screen; }

    // The places of the tab sets; a page keeps the objectName "Page_" + the
    // place's name. A place a feature fills shows the feature's panel (see
    // featurePage), any other its grids. Statement is the administration
    // chart's Tab_W_Slip "명 세 서".
    enum class Place {
        SelectList, RtHead, SlipOld, HistoryNotes, LabResults, Images, IpInf, Lab, Physic, Claims, Xray, Report,
        Calc, Drawing, Notes, Reports, Picture, Calendar, VisitTree, DayList, Month, Family, SuNap, Rooms, Ward,
        OrderSheet, Receipt, JoHap, WaitingTabs, History, ExamPanels, Statement,
    };
    Q_ENUM(Place)

    // ---- Controls by their names
    QMenu *Menu_W_Button_H = nullptr;
    QList<QAction *> Menu_W_Button_L;
    QAction *Menu_W_Time_H = nullptr;
    QAction *Menu_W_DefLabInf = nullptr;
    QMenu *Menu_W_Dis_Tools = nullptr;
    QList<QAction *> Menu_W_Dis_Tools_L;
    QAction *Menu_W_Dis_Yek = nullptr;
    QList<QAction *> Menu_W_DegiSilSel_S; // elements 1..20 at 0..19
    QHash<QString, QAction *> menuActions; // by control name
    QToolBar *Toolbar_W_Command = nullptr;
    QList<QAction *> toolButtons;          // button n + 1 at n
    QPushButton *Command_Option = nullptr;
    QLineEdit *Mask_W_In[2] = {};
    QDateEdit *DateCombo_W_Slip = nullptr;
    QDateEdit *DateCombo_W_Cal = nullptr;
    QLabel *Panel_W_Inf[7] = {};
    QLabel *Panel_W_IpCalc[4] = {};
    QPushButton *Panel_W_Kwa = nullptr;
    QPushButton *Panel_W_IpWe = nullptr;
    QHash<int, QLabel *> Panel_W_Chart;
    QComboBox *Combo_W_Slip[5] = {};
    QComboBox *Combo_W_Sil = nullptr;
    QComboBox *Combo_W_JubSuBun = nullptr;
    QComboBox *Combo_W_Tel = nullptr;
    QLineEdit *Text_W_In[2] = {};
    QPlainTextEdit *Text_W_History = nullptr;
    QPlainTextEdit *Text_W_Memo = nullptr;
    QPlainTextEdit *Text_W_OldMemo = nullptr;
    QComboBox *Combo_W_AskBohum = nullptr;
    QComboBox *Combo_W_YY = nullptr;
    QComboBox *Combo_W_MM = nullptr;
    QComboBox *Combo_W_AskGroup = nullptr;
    QComboBox *Combo_W_ErrBoHum = nullptr;
    QComboBox *Combo_W_ErrKwa = nullptr;
    QLineEdit *Mask_W_ABC[2] = {};
    QComboBox *ComBo_W_SlipOld[2] = {};
    QComboBox *ComBo_W_Degi[2] = {};
    QComboBox *Combo_W_SuNap[2] = {};
    QComboBox *ComBo_W_Room[2] = {};
    QComboBox *Combo_W_Printer[2] = {};
    QComboBox *Cbo_M_Small = nullptr;
    QLabel *Pnl_M_Small = nullptr;
    QLabel *Lbl_M_Small = nullptr;
    QWidget *Pnl_M_SmallPic = nullptr;
    QLabel *Lead_W_Padient = nullptr;
    QCheckBox *Chk_M_Chamgo = nullptr;
    QRadioButton *Option_W_In[3] = {};
    QTabWidget *Tab_W_DegiList = nullptr;
    QTabWidget *SSTab_W_Chart[4] = {};
    QTabWidget *Tab_M_History = nullptr;
    QTabWidget *Tab_M_Tree = nullptr;
    QTabWidget *Tab_W_XrayHead = nullptr;
    QTabWidget *Tab_W_Slip = nullptr;
    QTabWidget *Tab_W_SlipOld = nullptr;
    QTabWidget *Tab_W_Ip = nullptr;
    QSplitter *SSSplitter1 = nullptr;
    QLabel *CRequest = nullptr;
    QList<QPushButton *> Ribbon_W_Command;
    QTimer *Timer1 = nullptr;
    QHash<QString, orv::app::SpreadView *> grids; // the views by grid name
    QTreeWidget *Tree_W_List = nullptr;
    QPushButton *Command_W_Cal[3] = {};
    // The waiting-room displays' port (tests listen on a port of their own).
    quint16 displayPort = 9030;

    // ---- Behaviour (public so that tests and the chart features drive it)
    // The chart-number box got the focus: the screen is cleared.
    void chartNumberFocused();
    // The screen clear of the window (the doctor's chart's or the administration chart's).
    void Chart_Screen_Clear();
    // The administration chart: the chart part cleared (date changed).
    void Slip_Screen_Clear();
    // The administration chart's date box got the focus: its text selected,
    // the panels enabled and the chart part cleared.
    void dateBoxFocused();
    void Panel_W_Kwa_Click();
    void Panel_W_IpWe_Click();
    short IpWePanel_To_IpWe_I() const;
    bool Public_Dim_Set_B();
    // One tick of Timer1.
    void Timer1_Timer();
    // The hidden label's text, as an outside program sets it. The waiting
    // list it asks for is a read nobody at this window asked for: it shows
    // no box for a server that is away, as the timer's.
    void setCRequest(const QString &text);
    // A menu entry (its rights checked, the patient handed over, then its
    // action); the menu action of that object name triggered, as a click
    // does (nothing when the window has none); the tool-bar button of that
    // caption triggered; a ribbon element.
    void menuClicked(ChartMenus::Control control);
    void menuClicked(const QString &control);
    void toolClicked(const QString &caption);
    void ribbonClicked(int element);
    void buttonEntryClicked(int entry);
    // A tab chosen in one of the four tab sets of the doctor's chart.
    void chartTabChosen(int set, int tab);
    // Puts the screen's values into the controls.
    void showScreen();
    // The window has accepted its close or is being destroyed: what its
    // last edit's commit runs opens no desk that would ask the user more.
    bool closing() const { return m_closing; }

    // ---- Saving (chartwindow_save.cpp)
    // The save chain on the screen, its refusal or failure shown: the
    // doctor's chart's with `mode` 0 normal, 1 save only, 2 save and print
    // only; the administration chart's with exit switch 1 for any mode but 0.
    // First an open cell edit ends (endCellEdits) and the codes the screen
    // holds without their item are looked up again (a row still without it
    // refuses the save). Returns whether the
    // save wrote, and the texts it showed.
    struct SaveOutcome {
        bool saved = false;
        QStringList told;
        bool unsure = false; // its commit was told as unsure
    };
    SaveOutcome Chart_Save(short mode);
    // Ends an open cell edit of the window's grids before a save (`saving`)
    // or another command that reads them (chartwindow_edits.cpp). A code
    // typed into the code cell of a diagnosis or order row goes into the row
    // without its item (the name of the code it replaced dropped): a save's
    // look-up enters it with the others; for a command that row is looked up
    // at once, a refusal shown naming the row. Any other edit ends as Enter
    // does. False when the save or command must not go on: an edit that
    // could not end, a code the command's look-up refused.
    bool endCellEdits(bool saving);
    // The chart record made from the screen (the age of panel 3 first).
    void Chart_Screen_To_Record();
    // The night-care time panel Pnl_M_Defday over the order grid.
    void showNightPanel();

    // ---- Opening a patient
    // Whether the screen may be given up for another patient or visit: after
    // a save that did not write, while the chart holds lines, only when the
    // user agrees to drop them; after a commit told as unsure the question
    // says that the chart may have been stored and to look before saving
    // it again.
    bool mayDropRefusedLines();
    // A key in the chart-number box (the administration chart: box 0 the
    // chart number, box 1 the date); only Enter (13) opens.
    void Mask_W_In_KeyDown(int index, int keyCode);
    // A patient memo box lost the focus: both are stored cut to 60 bytes.
    void memoLostFocus(int box);
    // "환자 색인": the patient search, then the chosen patient opened.
    void Menu_W_Find_L();

    // ---- Waiting list
    void WaitingList_Load();
    // Double click or Enter on a row; a right click on a row or header; a
    // click on the header row (column 0 the corner).
    void degiOpenRow(int row);
    void degiRightClick(int col, int row);
    void degiHeaderClick(int col);
    // "대기자 삭제" on the active row; "대기자 진료실 전환" to room `room`.
    void degiDelete();
    void degiRoomTransfer(int room);
    // Double click on the name panel: the open patient called to the display.
    void namePanelDoubleClick();

    // ---- Visit list, tree and calendar
    void dayListOpen(int line);
    void treeOpen(const QString &key);
    void calendarDateChanged();
    void calendarButton(int element);
    void calendarDoubleClick(int col, int row);
    // The counts box of a double click on the first chart panel.
    void patientCountsBox();
    // Writes the files of the close request.
    void closeRequestFiles();

    // ---- Opening layout (chartwindow_layout.cpp)
    // The columns of a line the user works on, which the opening layout shows
    // whole: the order grid's code, name, daily dose, days, usage and
    // prescription flag; the diagnosis grid's code, name, onset date and
    // surgery flag (the columns the administration chart heads with short
    // captions). The columns after them are reached by scrolling.
    static constexpr int kSlipShownColumns = 6;
    static constexpr int kDisShownColumns = 4;
    // The size the window's panes need: the waiting list and the side panels
    // at their least size and the shown columns of the order and diagnosis
    // grids whole; never below the window's design size.
    QSize naturalSize() const;
    // Sizes and lays the window out as it opens on a screen whose available
    // area is `available`: the whole area, its frame included (never below
    // its natural size, which a small screen then holds to the area);
    // the order and diagnosis grids get the width of their shown columns
    // first, the waiting list its own next and the side panels the rest (room
    // beyond their need is shared with the grids). Then the size and the
    // splitter positions the logged-in user left the window at, the size
    // held to the area.
    void openIn(const QRect &available);
    // The laboratory, physiotherapy or x-ray page chosen in the side's order
    // tab set (the doctor's chart's SSTab_W_Chart element 1, the
    // administration chart's Tab_W_Slip) gets the room it needs to show its
    // catalogue's working columns and rows and its commands whole: the width
    // from the centre and then the waiting list, the height from the side's
    // other tab sets. Another page chosen gives the room back, unless the
    // user moved a splitter meanwhile.
    void orderTabChosen();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window closes with a memo or the doctor's note box focused: the
    // box is left, and stores what was typed, as a click elsewhere would.
    void leaveFocusedBox();
    void buildMenus();
    QMenu *buildButtonMenu();
    void buildToolBar();
    QWidget *buildHeader();
    QWidget *buildWaitingSide();
    void designWaitingList();
    QWidget *buildCentre();
    QWidget *buildSidePanels();
    QWidget *buildAdminSide();
    void addDoctorHeader(QWidget *w, QHBoxLayout *row, QHBoxLayout *row2);
    QTabWidget *buildDayTabs(QWidget *parent);
    QTabWidget *buildAdminDayTabs(QWidget *parent);
    void buildOrderTabs(QWidget *parent);
    void buildPictureTabs(QWidget *parent);
    void buildAdminSlipTabs(QWidget *parent);
    void buildWardTabs(QWidget *parent);
    void addClaimBoxes(QWidget *claims);
    // The ribbon buttons of `elements` under the page's controls, in `rows`
    // rows.
    void addRibbonRow(QWidget *page, std::initializer_list<int> elements, int rows = 1);
    void addSlipOldBoxes(QWidget *slipOld);
    void addAbcBoxes(QWidget *select);
    void addXrayHead(QWidget *xray);
    QWidget *page(Place place, QWidget *parent, const QStringList &gridNames);
    QWidget *featurePage(Place place, QWidget *parent);
    void wireNurseChart(QWidget *nursePage);
    orv::app::SpreadView *gridView(const QString &name, orv::app::SpreadModel &model, QWidget *parent);
    void buildRibbons();
    orv::app::SpreadModel *gridModel(const QString &name);

    void loadWindow();
    void applyColumnWidths();
    void setPaneProportions();
    int centreNeed() const;
    int paneNeed(int pane) const;
    QSplitter *bodySplitter() const;
    QList<QSplitter *> userSplitters() const;
    void layOutNow();
    void splitBody();
    QSplitter *sideSplitter() const;
    QTabWidget *orderTabs() const;
    void watchOrderPages();
    void squeezeOtherSideSets(bool squeeze);
    void giveBackOrderRoom();
    void saveUserLayout();
    void layoutReceptionBox();
    void initialise();
    void fillLists();
    void applyButtonFile();
    void fillPrinters();
    void SilCombo_Setting();
    void firstActivation();
    void unloadFiles();
    bool windowKey(QKeyEvent *key);
    // The user moved into the chart-number or date box while a refused
    // chart is on the screen: true when the user keeps the chart (the cursor
    // then goes back to the order grid; the focus event's repeats are not
    // asked again).
    bool keepRefusedChart();
    void askExitAfterKey();
    void runInsert(bool hold);
    void showMainWindow();

    void runEntry(const ChartMenus::MenuEntry &e);
    void runCommand(ChartMenus::Control control);
    void toolButtonClicked(const ChartMenus::ToolButton &b);
    void elementCommand(int element);
    void saveCommand(short mode);
    bool handOver(const ChartMenus::MenuEntry &e);
    void openDesk(const ChartMenus::MenuEntry &e);
    void startCompanion(const ChartMenus::MenuEntry &e);
    void exitAsked();
    void ribbonCommand(const ChartMenus::RibbonCommand &c);
    void saveMemoAsTemplate();
    void openFrontDesk();
    void adminSaveOnly();

    void clearDoctorScreen();
    void clearDoctorPanels();
    void clearAdminScreen();
    void clearInpatientPanel();
    void clearCommonGrids();

    // Before a save writes: the screen shows the visit it opened (else the
    // refusal), and a chart stored elsewhere since it was read is written
    // over only when the user agrees; No reopens the stored chart. False
    // when the save stops, the texts shown added to `told`.
    bool visitOpened(QStringList &told);
    bool mayWriteOverStored(QStringList &told);
    void reopenStoredChart();
    // Whether the screen keeps lines a save did not write (never after the
    // stored chart was reopened in their place).
    bool refusedLinesLeft(bool saved) const;
    void openDoctorChart();
    void openAdminChart();
    short openedDoctorPatient(const QString &chartNo, const QString &ymd, bool noted);
    void openedAdminPatient(const QString &chartNo, const QString &ymd, bool noted);
    void carryOverDiagnoses();
    void chronicCounts(const QString &chartNo, const QString &ymd);
    void startCursor();
    void setSaveEnabled(bool on);
    void visitListsLoad(const QString &chartNo);
    void openVisit(const QString &ymd, short ipWe);
    void showDegiTabs();
    void sendDisplay(const QString &command, int row, const QString &source);
    void buildVisitControls();
    bool visitEvent(QObject *watched, QEvent *event);
    bool visitTip(QObject *watched, QHelpEvent *help);
    void connectVisitViews();

    void setIpWe(short ipWe);
    void paintIpWe();
    void setKwaCaption(const QString &caption);

    orv::chart::ChartScreen m_screen;
    orv::reception::RefreshHook *m_hook = nullptr;
    QString m_silText;
    // The widget of this window that last lost the focus.
    QPointer<QWidget> m_focusLeft;
    bool FirstActivate_B = true;
    // The last save did not write the chart on the screen.
    bool m_saveRefused = false;
    // A save of the chart on the screen had its commit told as unsure and
    // none wrote it since: it may have been stored.
    bool m_saveUnsure = false;
    // The last save reopened the stored chart instead of writing.
    bool m_reopenedStored = false;
    bool m_keepingRefused = false;
    bool m_closeFilesWritten = false;
    bool m_closing = false;
    bool m_exitAskPending = false;
    // The splitters' sizes before an order page took its room.
    struct RoomTaken {
        QList<int> body, side;
    };
    std::optional<RoomTaken> m_roomTaken;
};

// The chart window that owns `screen`; nullptr when none is open.
ChartWindow *windowOf(orv::chart::ChartScreen &screen);

} // namespace orv::chartwin

// The doctor's chart: "전자챠트". One instance, modeless.
class frm_W_Chart_Main : public orv::chartwin::ChartWindow
{
    Q_OBJECT
public:
    explicit frm_W_Chart_Main(QWidget *parent = nullptr);
};

// The administration chart, in which the claims clerks review and correct
// charts: "화면심사". One instance, modeless.
class frm_W_Chart_WonMoo : public orv::chartwin::ChartWindow
{
    Q_OBJECT
public:
    explicit frm_W_Chart_WonMoo(QWidget *parent = nullptr);
};
