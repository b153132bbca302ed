#pragma once
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

#include <functional>
#include <vector>

namespace orvtest {

// Workstations running at once with the test: each a child process (fork)
// of the test program, a workstation program of its own on the database of
// the program-wide engine, with connections of its own (the engine's
// connection is closed before the children start, as SQLite asks of a
// process that forks; the child opens its own). A child runs `day(n)` (n
// from 0) and ends; the failures it returns are its own report.
class Workstations
{
public:
    Workstations(int count, const std::function<QStringList(int n)> &day);
    ~Workstations();
    Workstations(const Workstations &) = delete;
    Workstations &operator=(const Workstations &) = delete;

    // Whether a child still runs.
    bool running();
    // Waits for every child; the failures they returned, each as
    // "workstation n: text", and a child that ended otherwise (killed, a
    // crash) as such. Once: later calls give nothing.
    QStringList finish();

private:
    QString reportOf(int n) const;

    QTemporaryDir m_reports;
    std::vector<pid_t> m_children;
    std::vector<int> m_status;
    bool m_finished = false;
};

} // namespace orvtest
