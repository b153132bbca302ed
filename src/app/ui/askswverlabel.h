#pragma once
#include "app/db/class_adoengine.h"

#include <QList>

class QLabel;

// The main window's certification label `Label_Build` as the switch of the
// claim-software certification mode (rules in app/askswver.h).
namespace orv::app::AskSwVer {

// Colours the label's text with a classic colour number.
void Label_Color_Set(QLabel *label, int colorNumber);

// At login: the colour kept in "\ini\AskSwVer.ini", when the file holds one.
void Label_Login_Color(QLabel *label);

// The label's click: nothing unless a user is logged in; otherwise recolours
// the label, then switches the mode (see AskSwVer::Label_Click) and shows the
// error of a failed settings write.
void Label_Build_Click(QLabel *label, bool userLoggedIn, bool modeOn, const QList<int> &sunapJulsa,
                       AdoConnection &db = programDb());

} // namespace orv::app::AskSwVer
