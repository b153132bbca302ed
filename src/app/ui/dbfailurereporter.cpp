#include "app/ui/dbfailurereporter.h"

#include "app/base/msgservice.h"
#include "app/db/adoconnection.h"
#include "app/db/dbfailures.h"
#include "app/ui/deferredbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace orv::app {

namespace {
// How often a reporter that waits for the user looks again.
constexpr int kWaitForTheUserMs = 100;

bool g_flushQueued = false;
// The texts whose boxes are open: a timer's read that fails the same way
// while its box waits for the user adds no second box.
QStringList g_onScreen;
// Set while the pending failures are sorted, whose records notice nothing.
bool g_sorting = false;

// Drops the pending failures that a box is telling now.
void dropThoseOnScreen()
{
    g_sorting = true;
    for (const DbFailure &f : DbFailures::take())
        if (!g_onScreen.contains(f.text))
            DbFailures::record(f);
    g_sorting = false;
}

void flushFailures()
{
    if (DbFailures::held()) {
        g_flushQueued = false;
        return;
    }
    // After the box, the menu or the cell edit in the way.
    if (boxWouldInterrupt()) {
        QTimer::singleShot(kWaitForTheUserMs, QCoreApplication::instance(), &flushFailures);
        return;
    }
    g_flushQueued = false;
    QStringList shown;
    for (const DbFailure &f : DbFailures::take()) {
        if (f.text.isEmpty() || shown.contains(f.text))
            continue;
        shown << f.text;
        g_onScreen << f.text;
        Msg::show(Verdict::dbError({f.text}));
        g_onScreen.removeOne(f.text);
    }
}

void failureNoticed()
{
    if (g_sorting)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        flushFailures();
        return;
    }
    if (!g_onScreen.isEmpty())
        dropThoseOnScreen();
    if (g_flushQueued)
        return;
    g_flushQueued = true;
    QMetaObject::invokeMethod(app, &flushFailures, Qt::QueuedConnection);
}
} // namespace

namespace {
// Each press of a key or a mouse button outside a box begins an action of
// the user (Msg::tellOncePerInput); a press that answers a box is part of
// the action that showed it. A key that is a shortcut reaches nobody as a
// press: its look for a shortcut (ShortcutOverride) or the shortcut itself
// counts instead, and text composed in an input method (Hangul) its
// commit.
class InputWatch : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!Msg::BoxUp::any())
                Msg::inputBegins();
            break;
        default:
            break;
        }
        return false;
    }
};

void watchInput()
{
    static QPointer<InputWatch> watch;
    QCoreApplication *app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new InputWatch;
    watch->setParent(app);
    app->installEventFilter(watch);
}
} // namespace

void installDbFailureReporter()
{
    DbFailures::reporter().noticed = failureNoticed;
    Msg::tellOncePerInput(isServerAway);
    watchInput();
}

bool isServerAway(const QString &text) { return AdoConnection::isUnreachableText(text); }

UserAction::UserAction() : m_action(isServerAway) {}

UserAction::~UserAction()
{
    if (Msg::Action::told().isEmpty() || DbFailures::held())
        return;
    for (const DbFailure &f : DbFailures::take())
        if (!isServerAway(f.text))
            DbFailures::record(f);
}

TimerReads::TimerReads() : m_quiet(isServerAway) {}

TimerReads::~TimerReads()
{
    for (const DbFailure &f : m_batch.take())
        if (!isServerAway(f.text))
            DbFailures::record(f);
}

} // namespace orv::app
