/*
 * Builds the title buttons of a frameless window and carries out a press by index: the first two
 * act on the window at once, while the third only reports whether the user agreed to close, so the
 * caller connects the buttons and does the closing.
 */
#include "app/ui/titlebuttons.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"

#include <QPushButton>

namespace orv::app {

QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes a push button inside a dialog auto-default, which would let Enter press it.
    b->setAutoDefault(false);
    return b;
}

QString minimiseButtonName() { return QStringLiteral("Ribbon_W_HeadCom_0"); }

void minimiseUnlessModal(QWidget *window)
{
    if (!window->isModal())
        window->showMinimized();
}

void makeTitleButtons(QAbstractButton *(&buttons)[3], QWidget *parent)
{
    const char *captions[] = {"_", "□", "X"};
    for (int i = 0; i < 3; ++i) {
        // Index 0 gives the same name as minimiseButtonName, so the two must change together.
        buttons[i] = commandButton(QStringLiteral("Ribbon_W_HeadCom_%1").arg(i), QString::fromUtf8(captions[i]), parent);
        buttons[i]->setFixedWidth(28);
        // A press leaves an open cell edit as it is: the button's own
        // command decides what becomes of it.
        buttons[i]->setFocusPolicy(Qt::NoFocus);
    }
}

bool titleButtonClicked(QWidget *window, int index, const QString &question)
{
    switch (index) {
    case 0:
        minimiseUnlessModal(window);
        return false;
    case 1:
        window->showMaximized();
        return false;
    case 2:
        return closingConfirmed(window, [&question] {
            return MsgBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("작업 종료")) == Msg::Yes;
        });
    default:
        return false;
    }
}

} // namespace orv::app
