#pragma once
#include "app/base/verdict.h"
#include "app/session/class_w_pass.h"
#include "chart/screen/chartvariant.h"

#include <QList>
#include <QString>

// The chart windows' menu bar, tool bar and command ribbon as tables, and
// the rights they check.
namespace orv::chartwin::ChartMenus {

// How the open patient is handed to the desk an entry opens.
enum class HandOver {
    None,
    Standard,        // Public_Dim_Set_B, its result ignored
    StandardIfOpen,  // Public_Dim_Set_B; the entry does nothing when it is false
    Desk,            // the desk hand-over (chart number untrimmed, date "YYYY-MM-DD")
    File,            // the companion's one-line hand-off file
};

enum class Action {
    Command,        // a feature of the chart itself (ChartHooks, by the control's name)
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
    QString control;  // the menu control's name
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
const MenuEntry *findEntry(orv::chart::ChartVariant v, const QString &control);

// The refusal of the rights check: "로그인한 '" + the user id + "' 사용자는
// 권한이 제한되어 있습니다. 사용자등록을 확인하세요", titled per window,
// information icon.
orv::app::Verdict refusal(orv::chart::ChartVariant v);
// Whether the logged-in user may use the entry: done, or the refusal.
orv::app::Verdict checkRight(orv::chart::ChartVariant v, const MenuEntry &e, const Class_W_Pass &pass = Pass());

// The doctor's chart's tool bar, in order: caption, tooltip and the menu
// control whose action the button takes ("Clear" and "보류" have their own;
// "자료" pops up the 자료 관리 submenu).
struct ToolButton {
    QString caption;
    QString toolTip;
    QString control;
};
const QList<ToolButton> &toolButtons();
// The first button of that caption, nullptr for any other caption.
const ToolButton *findToolButton(const QString &caption);

// The ribbon elements of a window: element, caption and the command
// (a ChartHooks command name, or one of the frame's own: "IpInf_Manage",
// "MemoTemplate", "RoomSetup", "OrderSheet_Pickup", "OrderSheet_Save",
// "OrderSheet_Delete", "IpCalc", "IpReceipt", "PatientSearch", "FrontDesk",
// "SaveOnly", "SaveAndPrint", "None").
struct RibbonCommand {
    int element;
    QString caption;
    QString command;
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
