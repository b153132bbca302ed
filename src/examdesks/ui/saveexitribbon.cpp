/*
 * Fills a row with a save and an exit button and routes a click either to the caller's callback or
 * to closing the window.
 */
#include "examdesks/ui/saveexitribbon.h"

#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPushButton>

namespace orv::examdesks {

void addSaveExitRibbon(QWidget *window, QBoxLayout *row, QAbstractButton *(&buttons)[2], std::function<void()> save)
{
    const char *captions[] = {"저  장 (Ins)", "종  료 (Esc)"};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = orv::app::commandButton(QStringLiteral("Ribbon_W_Command_%1").arg(i), QString::fromUtf8(captions[i]), window);
        row->addWidget(buttons[i]);
        QAbstractButton *b = buttons[i];
        QObject::connect(b, &QAbstractButton::clicked, window, [window, b, i, save] {
            if (!b->isEnabled() || !Class_W_SubFunction::Ribbon_Click_B(b))
                return;
            // Index 0 saves, and only after endCellEdits has agreed; when it returns false the
            // click is dropped, so a save does not run over an unfinished cell edit.
            if (i == 1)
                window->close();
            else if (orv::app::endCellEdits(window))
                save();
        });
    }
    // The exit leaves an open cell edit to the window's going, which cancels it.
    buttons[1]->setFocusPolicy(Qt::NoFocus);
    row->addStretch(1);
}

} // namespace orv::examdesks
