#pragma once
#include "app/base/msgservice.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

namespace orvtest {

// Scripted answers given from a real modal dialog, as a message box is up:
// it takes the focus from the window that asked and runs its own event loop
// (where the events waiting behind it run, deferred deletes included) until
// it has been the active window for a few rounds of events.
class ModalBox : public orv::app::Msg::Scripted
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        QDialog box(QApplication::activeWindow());
        box.setModal(true);
        QTimer closer;
        int roundsActive = 0;
        const QDeadlineTimer giveUp(5000);
        QObject::connect(&closer, &QTimer::timeout, &box, [&] {
            if ((QApplication::activeWindow() == &box && ++roundsActive > 3) || giveUp.hasExpired())
                box.reject();
        });
        closer.start(0);
        box.exec();
        tookTheFocus += roundsActive > 3 ? 1 : 0;
        return orv::app::Msg::Scripted::show(text, style, title);
    }
    int tookTheFocus = 0; // the boxes that were the active window
};

} // namespace orvtest
