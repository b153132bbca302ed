#include "app/ui/dbfailurereporter.h"

#include "app/base/msgservice.h"
#include "app/db/dbfailures.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>

namespace orv::app {

namespace {
bool g_flushQueued = false;

void flushFailures()
{
    g_flushQueued = false;
    if (DbFailures::held())
        return;
    QStringList shown;
    for (const DbFailure &f : DbFailures::take()) {
        if (f.text.isEmpty() || shown.contains(f.text))
            continue;
        shown << f.text;
        Msg::show(Verdict::dbError({f.text}));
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

} // namespace orv::app
