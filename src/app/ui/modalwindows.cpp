#include "app/ui/modalwindows.h"

#include "app/ui/eventwatch.h"
#include "app/ui/titlebuttons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orv::app::ModalWindows {

namespace {

// Marks an in-window minimise button that this watcher hid, so that only
// those are shown again.
constexpr const char *kHiddenWhileModal = "orvHiddenWhileModal";

class Watcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowStateChange && type != QEvent::Show)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        if (type == QEvent::Show)
            showMinimiseButtons(window);
        else if (window->isModal() && window->isMinimized())
            // After the window system's change has run its course.
            QTimer::singleShot(0, window, [window] { putBack(window); });
        return false;
    }

private:
    static void putBack(QWidget *window)
    {
        if (!window->isModal() || !window->isMinimized())
            return;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }

    static void showMinimiseButtons(QWidget *window)
    {
        const bool modal = window->isModal();
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>(minimiseButtonName())) {
            if (b->window() != window)
                continue;
            if (modal && !b->isHidden()) {
                b->setProperty(kHiddenWhileModal, true);
                b->hide();
            } else if (!modal && b->property(kHiddenWhileModal).toBool()) {
                b->setProperty(kHiddenWhileModal, false);
                b->show();
            }
        }
    }
};

} // namespace

void install()
{
    static QPointer<Watcher> installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new Watcher(app);
    watchEvents(app, installed);
}

Qt::WindowFlags dropMinimiseButton(QWidget *window)
{
    const Qt::WindowFlags had = window->windowFlags();
    if (had.testFlag(Qt::WindowMinimizeButtonHint))
        window->setWindowFlags((had | Qt::CustomizeWindowHint) & ~Qt::WindowMinimizeButtonHint);
    return had;
}

} // namespace orv::app::ModalWindows
