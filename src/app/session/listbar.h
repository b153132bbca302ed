#pragma once
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"

#include <QList>
#include <QString>
#include <QStringList>

// The main window's list bar: six groups of entries, each identified by its
// caption, the action it takes and the permission flag it needs.
namespace orv::app::ListBar {

enum class Action {
    OpenDesk,        // open the named desk modeless, window state normal
    OpenDeskModal,   // open the named desk as a modal dialog
    OpenDeskClear2,  // clear Public_Dim once more, then as OpenDesk
    Companion,       // start the first companion program found in the program folder
    WebPage,         // open a web address
    Exit,            // press the exit head button
    Nothing,
};

struct Entry {
    QString group;
    QString caption;
    Action action;
    QString target;         // desk name, companion file names joined by '|', or a web-address setting
    short Class_W_Pass::*flag; // nullptr: every logged-in user
};

// The 29 entries in list-bar order. The partner entry's caption is the
// setting "web/partner_name".
const QList<Entry> &entries();
QStringList groups();
const Entry *find(const QString &caption);

enum class Verdict { Act, Refuse, Ignore };

// What a click on `caption` does for `user` with the permissions `pass`:
// Act for "E x i t" always; Ignore while nobody is logged in or for an
// unknown caption; Refuse when the entry's flag is 0; Act otherwise.
Verdict decide(const QString &caption, const Class_W_Rec_User &user = UserRec(), const Class_W_Pass &pass = Pass());

// The refusal message for the logged-in `user`, and its title.
QString refusalText(const Class_W_Rec_User &user = UserRec());
QString refusalTitle();

// Web addresses of the "기  타" group (settings "web/support_url", "web/partner_url").
QString webAddress(const QString &key);

} // namespace orv::app::ListBar
