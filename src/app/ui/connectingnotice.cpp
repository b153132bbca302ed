#include "app/ui/connectingnotice.h"

#include "app/db/connectattempt.h"
#include "app/db/schemawork.h"
#include "app/ui/frm_w_orvsqlmain.h"

#include <QGuiApplication>
#include <QThread>

namespace orv::app {

namespace {
// The hooks are called on the windows' thread (a job of WorkThread hands
// them over); anything else on another thread shows nothing.
bool onWindowsThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication *>(app) && app->thread() == QThread::currentThread();
}

void waiting(const QString &where)
{
    if (!onWindowsThread())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance())
        main->Connecting_Notice(where);
}

void done()
{
    if (!onWindowsThread())
        return;
    QGuiApplication::restoreOverrideCursor();
    if (frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance())
        main->Connecting_Notice(QString());
}

// The schema work: the wait cursor and the status line from its first text
// to its end (its boxes come over them).
void preparing(const QString &text)
{
    if (!onWindowsThread())
        return;
    static bool shown = false;
    if (!text.isEmpty() && !shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (text.isEmpty() && shown)
        QGuiApplication::restoreOverrideCursor();
    shown = !text.isEmpty();
    if (frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance())
        main->Status_Notice(text);
}
} // namespace

void installConnectingNotice()
{
    ConnectAttempt::hooks().waiting = waiting;
    ConnectAttempt::hooks().done = done;
    SchemaWork::hooks().notice = preparing;
}

} // namespace orv::app
