#pragma once
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvtest {

// A stand-in between the program and a PostgreSQL server, on a port of its
// own while it lives ("127.0.0.1:port"), that passes every connection on
// and counts the round trips: how many times a side sent after the server
// had answered it (what the program sends before the answer, a pipeline's
// statements, rides in the same round trip). Each packet may be held for
// `delayEachWay` in each direction, so that a round trip costs twice that,
// as on a clinic's network where the server stands on another computer.
class WireProxy
{
public:
    explicit WireProxy(const QString &server, std::chrono::microseconds delayEachWay = {});
    ~WireProxy();
    WireProxy(const WireProxy &) = delete;
    WireProxy &operator=(const WireProxy &) = delete;

    QString server() const;
    // The round trips of every connection so far, what the program sent
    // before the call counted.
    long roundTrips();

private:
    void run();

    QString m_upstreamHost;
    int m_upstreamPort = 0;
    std::chrono::microseconds m_delay;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<long> m_roundTrips{0};
    std::atomic<bool> m_stop{false};
    // Each roundTrips() asks one; the thread tells the count its round of
    // work started with.
    std::mutex m_lock;
    std::condition_variable m_looked;
    int m_asked = 0;
    int m_taken = 0;
    std::thread m_thread;
};

} // namespace orvtest
