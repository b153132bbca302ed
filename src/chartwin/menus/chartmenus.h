#pragma once
#include "app/base/verdict.h"
#include "app/session/class_w_pass.h"
#include "chart/screen/chartvariant.h"

#include <QList>
#include <QObject>
#include <QString>

// The chart windows' menu bar, tool bar and command ribbon as tables, and
// the rights they check.
namespace orv::chartwin::ChartMenus {
Q_NAMESPACE

// The menu controls of the chart windows; each enumerator is the control's
// name (controlName).
enum class Control {
    Menu_W_Insert_L,
    Menu_W_Find_L,
    Menu_W_Person,
    Menu_W_SuNap_L,
    Menu_W_Vaccine_L,
    Menu_W_Reserve_L,
    Menu_W_DefForm_L,
    Menu_W_YeJin_L,
    Menu_W_IpInf_L,
    Menu_AskMemo,
    Menu_Ingredient,
    Menu_W_DegiDel_L,
    Menu_W_DegiSilSel_S,
    Menu_W_RtInsert,
    Menu_M_Del,
    Menu_W_InsertOnly_L,
    Menu_W_PrtOnly_L,
    Menu_W_Exit_L,
    Menu_W_DefLab_L,
    Menu_W_EyeLab_L,
    Menu_W_ObLab_L,
    Menu_W_AddOrder_L,
    Menu_W_Lab_L,
    Menu_W_Xray_L,
    Menu_W_Physic_L,
    Menu_W_EntLab_L,
    Menu_W_PACS_L,
    Menu_W_TotLab_L,
    Menu_W_SungInLab_L,
    Menu_M_Post,
    Menu_M_Johap,
    Menu_M_Holiday,
    Menu_M_Dis,
    Menu_M_Medi,
    Menu_W_Ask_L,
    Menu_W_Table_L,
    Menu_W_Picture_L,
    Menu_W_Diag_L,
    Menu_W_Setup_LL,
    Menu_W_Setup_Lab,
    Menu_W_Setup_Xray,
    Menu_W_Setup_Physic,
    Menu_W_Setup_YB,
    Menu_W_DefLabInf,
};
Q_ENUM_NS(Control)

// The control's name ("Menu_W_Insert_L"), the object name of its menu entry.
QString controlName(Control c);

// How the open patient is handed to the desk an entry opens.
enum class HandOver {
    None,
    Standard,        // Public_Dim_Set_B, its result ignored
    StandardIfOpen,  // Public_Dim_Set_B; the entry does nothing when it is false
    Desk,            // the desk hand-over (chart number untrimmed, date "YYYY-MM-DD")
    File,            // the companion's one-line hand-off file
};

enum class Action {
    Command,        // a feature of the chart itself, the window's command of the control
    Modal,          // the desk shown modal
    Modeless,       // the desk shown modeless (the doctor's chart also sets its window state to normal)
    MainWindow,     // the main window, modeless
    Statistics,     // the statistics companion
    Certificates,   // the certificate companion, with diag_call.ini
    Capture,        // the image-capture companion, with capture_call.ini
    DeleteChart,    // chart deletion
    Exit,           // the exit question
    Nothing,
};

struct MenuEntry {
    Control id;
    QString control;  // the menu control's name (controlName(id))
    QString group;    // "챠트관리", "보조업무", "지원부서", "지원업무", "자료 관리", "환경 설정", "" (top level)
    QString caption;
    short Class_W_Pass::*right = nullptr; // checked level (nullptr: none)
    short level = 1;                     // the level needed: 1 (not 0) or 2
    HandOver handOver = HandOver::None;
    Action action = Action::Nothing;
    QString desk;     // the desk opened (Modal, Modeless)
    bool doctor = true;
    bool administration = true;
};

// The entries of a window in menu order (the doctor's chart: every entry;
// the administration chart: without the entries it lacks, with its own
// actions and rights where they differ).
QList<MenuEntry> menuEntries(orv::chart::ChartVariant v);
// The window's entry of a control; nullptr when the window has none.
const MenuEntry *findEntry(orv::chart::ChartVariant v, Control control);

// The refusal of the rights check: "로그인한 '" + the user id + "' 사용자는
// 권한이 제한되어 있습니다. 사용자등록을 확인하세요", titled per window,
// information icon.
orv::app::Verdict refusal(orv::chart::ChartVariant v);
// Whether the logged-in user may use the entry: done, or the refusal.
orv::app::Verdict checkRight(orv::chart::ChartVariant v, const MenuEntry &e, const Class_W_Pass &pass = Pass());

// The doctor's chart's tool bar, in order: caption, tooltip and the menu
// control whose action the button takes ("Clear" and "보류" have their own;
// "자료" pops up the 자료 관리 submenu).
enum class ToolAction {
    Menu,     // the menu entry of `control`
    Clear,    // the screen clear of the chart-number box
    Hold,     // the chart save with the hold key (F9)
    DataMenu, // the 자료 관리 submenu popped up
};
struct ToolButton {
    QString caption;
    QString toolTip;
    ToolAction action = ToolAction::Menu;
    Control control = Control::Menu_W_Insert_L; // for ToolAction::Menu
};
const QList<ToolButton> &toolButtons();

// What a ribbon element does.
enum class RibbonAction {
    Element,          // the feature's command of the element (order papers, admission panel, insurance save)
    IpInfManage,      // the menu entry "입원 관리"
    MemoTemplate,     // the reading memo saved as a template
    RoomSetup,        // the room set-up desk
    Admission,        // the administration chart's admission panel commands 1 to 4 (the ward's)
    OrderSheetPickup, // the ward's order sheet: pick-up, save, delete
    OrderSheetSave,
    OrderSheetDelete,
    IpCalc,           // the ward's interim calculation
    IpReceipt,        // the ward's inpatient receipt
    PatientSearch,    // the menu entry "환자 색인"
    FrontDesk,        // the front desk with the open patient
    SaveOnly,         // the administration chart's save-only chain
    SaveAndPrint,     // the menu entry "챠트 저장 (Ins)"
    None,
};

// The ribbon elements of a window: element, caption and what it does.
struct RibbonCommand {
    int element;
    QString caption;
    RibbonAction action;
};
QList<RibbonCommand> ribbonCommands(orv::chart::ChartVariant v);
const RibbonCommand *findRibbon(orv::chart::ChartVariant v, int element);
// "저 장 만" of the administration chart runs a save chain: level 2 of
// Pass_Chart_I, else the refusal. Every other command: done.
orv::app::Verdict checkRibbonRight(orv::chart::ChartVariant v, int element, const Class_W_Pass &pass = Pass());

// Companion hand-off files in the data folder, owner-only: "diag_call.ini"
// (certificates) and "capture_call.ini" (image capture).
QString diagCallFile();
QString captureCallFile();
// Rewrites the file with one line: the chart number, or an empty line when
// no patient is open (a stale number would open the previous patient).
// False when it could not be written.
bool writeHandOffFile(const QString &path, const QString &chartNo);

// The companion programs, first present wins.
QStringList statisticsPrograms();
QStringList certificatePrograms();
QStringList capturePrograms();

} // namespace orv::chartwin::ChartMenus
