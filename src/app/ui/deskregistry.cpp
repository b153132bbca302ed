#include "app/ui/deskregistry.h"

#include "app/base/msgservice.h"
#include "app/ui/modalwindows.h"
#include "app/ui/windowlayout.h"

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orv::app::DeskRegistry {

namespace {
struct Desk {
    Factory factory;
    QPointer<QWidget> window;
    Reopen reopen;
};

QHash<QString, Desk> &desks()
{
    static QHash<QString, Desk> d;
    return d;
}

// Modal, without the window system's minimise button; shown modeless
// later, the window has its own flags again.
void showModal(QWidget *w)
{
    ModalWindows::install();
    QPointer<QWidget> guard(w);
    const Qt::WindowFlags flags = ModalWindows::dropMinimiseButton(w);
    if (auto *dlg = qobject_cast<QDialog *>(w)) {
        dlg->exec();
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        while (guard && guard->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        if (guard)
            w->setWindowModality(Qt::NonModal);
    }
    if (guard && guard->windowFlags() != flags && !guard->isVisible())
        guard->setWindowFlags(flags);
}
void keepOnScreen(QWidget *w) { WindowLayout::keepInside(w, WindowLayout::availableArea(w)); }
} // namespace

void add(const QString &name, Factory factory) { desks().insert(name, Desk{std::move(factory), nullptr, {}}); }

void setReopen(const QString &name, Reopen reopen)
{
    auto it = desks().find(name);
    if (it != desks().end())
        it->reopen = std::move(reopen);
}

void remove(const QString &name) { desks().remove(name); }

bool has(const QString &name) { return desks().contains(name); }

QStringList names()
{
    QStringList all = desks().keys();
    all.sort();
    return all;
}

QWidget *instance(const QString &name)
{
    auto it = desks().find(name);
    if (it == desks().end())
        return nullptr;
    if (!it->window)
        it->window = it->factory();
    return it->window;
}

QWidget *openInstance(const QString &name)
{
    const auto it = desks().constFind(name);
    if (it == desks().cend() || !it->window || !it->window->isVisible())
        return nullptr;
    return it->window;
}

QString notAvailableText() { return QStringLiteral("이 화면은 아직 사용할 수 없습니다."); }
QString notAvailableTitle() { return QStringLiteral("화면 준비 중"); }

bool open(const QString &name, bool modal)
{
    QWidget *w = instance(name);
    if (!w) {
        MsgBox(notAvailableText(), Msg::Information, notAvailableTitle());
        return false;
    }
    if (modal && w->isVisible()) {
        auto it = desks().find(name);
        if (it != desks().end() && it->reopen) {
            const Reopen reopen = it->reopen;
            reopen(w);
            return true;
        }
    }
    // Whole on the screen, before it shows, once more after the window
    // placed itself as it shows, and again once the window manager framed it.
    const bool opening = !w->isVisible();
    if (opening)
        keepOnScreen(w);
    if (modal) {
        if (opening)
            QTimer::singleShot(0, w, [w] {
                keepOnScreen(w);
                WindowLayout::keepInsideOnceFramed(w);
            });
        showModal(w);
        return true;
    }
    w->setWindowState((w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)));
    w->show();
    if (opening) {
        keepOnScreen(w);
        WindowLayout::keepInsideOnceFramed(w);
    }
    w->raise();
    w->activateWindow();
    return true;
}

} // namespace orv::app::DeskRegistry
