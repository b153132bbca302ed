#include "app/ui/titlebuttons.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"

#include <QPushButton>

namespace orv::app {

QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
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
        buttons[i] = commandButton(QStringLiteral("Ribbon_W_HeadCom_%1").arg(i), QString::fromUtf8(captions[i]), parent);
        buttons[i]->setFixedWidth(28);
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
        // The open cell edit goes before the question takes the focus,
        // which would otherwise put it into its cell.
        cancelCellEdits(window);
        return MsgBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("작업 종료")) == Msg::Yes;
    default:
        return false;
    }
}

} // namespace orv::app
