#pragma once
#include <QString>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace orv::app {

// A push button named `name`; Enter in a field of the window never presses it.
QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent);

// The three title buttons of a window drawn without the system's frame:
// Ribbon_W_HeadCom_0 "_", _1 "□", _2 "X", children of `parent`; a press
// takes no focus. The caller lays them out in its own order.
void makeTitleButtons(QAbstractButton *(&buttons)[3], QWidget *parent);

// The object name of a window's in-window minimise button "_".
QString minimiseButtonName();

// Minimises `window` unless it shows modal: a modal window minimised would
// hold every other window while nothing of it is on the screen.
void minimiseUnlessModal(QWidget *window);

// Title button `index` of `window`: 0 minimises (unless modal), 1 maximises, 2 asks
// `question` (title "작업 종료", No the default) with its open cell edits
// kept (closingConfirmed), and returns true on Yes, the edits cancelled; the
// caller then closes the window its own way. False for every other case.
bool titleButtonClicked(QWidget *window, int index, const QString &question);

} // namespace orv::app
