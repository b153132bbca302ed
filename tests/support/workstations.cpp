#include "support/workstations.h"

#include "app/db/class_adoengine.h"

#include <QFile>

#include <cstdio>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv::app;

namespace orvtest {

namespace {
constexpr int kStillRunning = -1;
}

Workstations::Workstations(int count, const std::function<QStringList(int n)> &day)
{
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    std::fflush(nullptr);
    for (int n = 0; n < count; ++n) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child ends by _exit: no destructor or exit handler of the
            // parent's objects runs in it.
            const QStringList failures = day(n);
            QFile report(reportOf(n));
            const bool told = report.open(QIODevice::WriteOnly)
                              && report.write(failures.join(QLatin1Char('\n')).toUtf8()) >= 0 && report.flush();
            ::_exit(told ? 0 : 3);
        }
        m_children.push_back(child);
        m_status.push_back(kStillRunning);
    }
}

Workstations::~Workstations() { finish(); }

QString Workstations::reportOf(int n) const { return m_reports.filePath(QStringLiteral("workstation%1").arg(n)); }

bool Workstations::running()
{
    bool any = false;
    for (std::size_t n = 0; n < m_children.size(); ++n) {
        if (m_status[n] != kStillRunning || m_children[n] <= 0)
            continue;
        int status = 0;
        if (::waitpid(m_children[n], &status, WNOHANG) == m_children[n])
            m_status[n] = status;
        else
            any = true;
    }
    return any;
}

QStringList Workstations::finish()
{
    QStringList failures;
    if (std::exchange(m_finished, true))
        return failures;
    for (std::size_t n = 0; n < m_children.size(); ++n) {
        const QString ws = QStringLiteral("workstation %1: ").arg(n);
        if (m_children[n] <= 0) {
            failures << ws + QStringLiteral("not started");
            continue;
        }
        if (m_status[n] == kStillRunning && ::waitpid(m_children[n], &m_status[n], 0) != m_children[n])
            m_status[n] = W_EXITCODE(4, 0);
        if (!WIFEXITED(m_status[n]) || WEXITSTATUS(m_status[n]) != 0) {
            failures << ws + QStringLiteral("ended with status %1").arg(m_status[n]);
            continue;
        }
        QFile report(reportOf(int(n)));
        if (report.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                failures << ws + line;
    }
    return failures;
}

} // namespace orvtest
