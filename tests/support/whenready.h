#pragma once
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>
#include <utility>

namespace orvtest {

// Runs `act` once `ready` holds, looking every few milliseconds while an
// event loop runs (a modal window's own loop, a run that waits on its
// events), instead of after a fixed time. When `ready` has not held within
// `limitMs`, `act` runs all the same, so that it can close a modal window
// that never got ready and the test fails on what it saw instead of
// hanging; timedOut() then tells so.
class WhenReady
{
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act, int limitMs = 20000)
        : m_ready(std::move(ready)), m_act(std::move(act)), m_deadline(limitMs)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start();
    }
    WhenReady(const WhenReady &) = delete;
    WhenReady &operator=(const WhenReady &) = delete;

    bool ran() const { return m_ran; }
    bool timedOut() const { return m_timedOut; }

private:
    void look()
    {
        const bool ready = m_ready();
        if (!ready && !m_deadline.hasExpired())
            return;
        m_poll.stop();
        m_ran = true;
        m_timedOut = !ready;
        m_act();
    }

    std::function<bool()> m_ready;
    std::function<void()> m_act;
    QDeadlineTimer m_deadline;
    QTimer m_poll;
    bool m_ran = false;
    bool m_timedOut = false;
};

} // namespace orvtest
