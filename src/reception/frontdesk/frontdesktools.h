#pragma once
#include "app/base/verdict.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"

#include <QString>
#include <QStringList>

class Class_W_Pass;

// The front desk's tool bar, buttons and hand-over as plain rules.
namespace orv::reception {

// True while the front desk is open (from its load until it closes).
inline bool PersonMain_Loaded_B = false;

// The four menus of the tool bar's "Menu_Title" band: caption, then its
// items ("-" a separator; a sub-menu's items follow its caption indented
// by ">").
struct ToolMenu {
    QString caption;
    QStringList items;
};
QList<ToolMenu> toolMenus();
// The tools of the "Button_Title" band, in order.
QStringList toolButtons();

// What a tool caption needs and opens.
struct ToolAction {
    short Class_W_Pass::*right = nullptr; // the level that must be non-zero; nullptr none
    bool level2 = false;                 // the level must be 2
    QString desk;                        // window opened modal by name; empty: handled by the front desk
};
// The action of a caption; a default ToolAction (no right, no desk) for
// the captions that do nothing beyond the hand-over.
ToolAction toolAction(const QString &caption);

// Whether the logged-in `user` with the permissions `pass` may use the
// tool; the list bar's refusal otherwise.
orv::app::Verdict toolRight(const QString &caption, const Class_W_Rec_User &user = UserRec(),
                            const Class_W_Pass &pass = Pass());

// The hand-over record before a tool, from the front desk's state.
struct HandOverSource {
    int personTab = 1;        // selected Tab_W_Person tab, 1..4
    // Tab 1: the index list's active row (empty when none).
    bool hasListRow = false;
    QString listChartNo, listName, listJuMin;
    // Other tabs: the registration panel.
    QString chartNo, name, juMin, age, sex;
    QString today;            // "YYYYMMDD"
};
// Clears Public_Dim and fills it from `s`.
void handOver(const HandOverSource &s);

// The patient-count message and its title.
QString patientCountText(int persons, int newToday);
QString patientCountTitle();

// The question of "종료(Esc)" and its title.
QString closeQuestion();
QString closeTitle();

// The front desk's caption: design caption + user id and name.
QString frontDeskCaption(const QString &userId, const QString &userName);

// The line written to diag_call.ini for the certificate companion: the
// trimmed chart number; nothing is written for a blank one. The companion
// is started with no argument.
bool writeDiagCall(const QString &chartNo);
// The companion's file names in the program folder.
QStringList diagCompanion();

} // namespace orv::reception
