#include "app/ui/dbfailurereporter.h"

#include "app/base/msgservice.h"
#include "app/db/adoconnection.h"
#include "app/db/dbfailures.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>

namespace orv::app {

namespace {
bool g_flushQueued = false;
// The texts whose boxes are open: a timer's read that fails the same way
// while its box waits for the user adds no second box.
QStringList g_onScreen;

void flushFailures()
{
    g_flushQueued = false;
    if (DbFailures::held())
        return;
    QStringList shown;
    for (const DbFailure &f : DbFailures::take()) {
        if (f.text.isEmpty() || shown.contains(f.text) || g_onScreen.contains(f.text))
            continue;
        shown << f.text;
        g_onScreen << f.text;
        Msg::show(Verdict::dbError({f.text}));
        g_onScreen.removeOne(f.text);
    }
}

void failureNoticed()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        flushFailures();
        return;
    }
    if (g_flushQueued)
        return;
    g_flushQueued = true;
    QMetaObject::invokeMethod(app, &flushFailures, Qt::QueuedConnection);
}
} // namespace

void installDbFailureReporter() { DbFailures::reporter().noticed = failureNoticed; }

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
