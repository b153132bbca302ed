#include "app/db/workthread.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace orv::app::WorkThread {

namespace {

std::atomic<bool> g_running{false};
// Set on a job's thread when its caller runs the events of the windows'
// thread meanwhile (onCaller hands over to it).
thread_local bool t_callerLoops = false;

bool onWindowsThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication *>(app) && app->thread() == QThread::currentThread();
}

} // namespace

void run(const std::function<void()> &job)
{
    const bool loops = onWindowsThread();
    g_running = true;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        t_callerLoops = loops;
        job();
        done = true;
        if (loops)
            // Wakes the caller's wait for events.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    // Events the user gives (clicks, keys) wait in the queue: nothing the
    // user starts runs into the job's work.
    while (loops && !done)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    worker.join();
    g_running = false;
}

void onCaller(const std::function<void()> &f)
{
    if (!t_callerLoops) {
        f();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), f, Qt::BlockingQueuedConnection);
}

bool running() { return g_running; }

} // namespace orv::app::WorkThread
