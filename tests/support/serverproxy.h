#pragma once
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvtest {

// A stand-in between the program and the test's database server, on a port
// of its own while it lives ("127.0.0.1:port"): it passes every connection
// on to the server until told otherwise, then answers nothing on the
// connections it holds nor on new ones (their connects wait), as
//   Stall  a server whose processes were stopped: nothing is read, so what
//          the program sends waits in the system's buffers, taken but never
//          answered;
//   Drop   a network that loses every packet: what either side sends is
//          read and thrown away.
// Passing on again, it takes new connections as before; what the held ones
// sent meanwhile is passed on then (Stall) or lost (Drop). A third way:
//   DropCarried  a firewall or router that forgot the links it carried (a
//          restarted switch, a NAT that dropped idle links): what either
//          side sends on the connections it holds is lost, for good, while
//          new connections pass on as before.
// Once the longest time asked has passed, it ends the connections it held
// and passes on again by itself, so that a test of code that would wait
// without end fails instead of hanging.
class ServerProxy
{
public:
    enum class Mode { Forward, Stall, Drop, DropCarried };

    // In front of `server` ("host:port").
    explicit ServerProxy(const QString &server);
    ~ServerProxy();
    ServerProxy(const ServerProxy &) = delete;
    ServerProxy &operator=(const ServerProxy &) = delete;

    QString server() const;
    // Returns once the stand-in works so: nothing sent after it is handled
    // the old way.
    void setMode(Mode mode, std::chrono::milliseconds longest = std::chrono::seconds(20));

private:
    void run();

    QString m_upstreamHost;
    int m_upstreamPort = 0;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<Mode> m_mode{Mode::Forward};
    // When a mode other than Forward ends by itself (steady clock, ms).
    std::atomic<qint64> m_forwardAtMs{0};
    std::atomic<bool> m_stop{false};
    // Each setMode counts one; the thread tells the count its round of work
    // started with.
    std::mutex m_lock;
    std::condition_variable m_turned;
    int m_asked = 0;
    int m_taken = 0;
    std::thread m_thread;
};

} // namespace orvtest
