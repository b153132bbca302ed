#include "support/wireproxy.h"

#include "support/tcplink.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace orvtest {

namespace {

using Clock = std::chrono::steady_clock;

// Bytes read from one side, passed on to the other once due.
struct Held {
    Clock::time_point due;
    std::string bytes;
};

struct Link {
    int program = -1;
    int server = -1;
    // Whether the server sent something since the program last sent: the
    // program's next packet starts a round trip.
    bool answered = true;
    std::deque<Held> toServer;
    std::deque<Held> toProgram;
    bool closing = false;
};

void noDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Passes on what is due; false when the other side is gone.
bool passDue(int to, std::deque<Held> &held, Clock::time_point now)
{
    while (!held.empty() && held.front().due <= now) {
        const std::string &b = held.front().bytes;
        if (!TcpLink::sendAll(to, b.data(), ssize_t(b.size())))
            return false;
        held.pop_front();
    }
    return true;
}

} // namespace

WireProxy::WireProxy(const QString &server, std::chrono::microseconds delayEachWay)
    : m_upstreamHost(server.section(QLatin1Char(':'), 0, 0)),
      m_upstreamPort(server.section(QLatin1Char(':'), 1).toInt()), m_delay(delayEachWay)
{
    m_listen = TcpLink::listenOnLoopback(&m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { run(); });
}

WireProxy::~WireProxy()
{
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_stop = true;
    }
    m_looked.notify_all();
    const char wake = 1;
    [[maybe_unused]] const ssize_t told = ::write(m_wake[1], &wake, 1);
    m_thread.join();
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

QString WireProxy::server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

long WireProxy::roundTrips()
{
    std::unique_lock<std::mutex> locked(m_lock);
    const int asked = ++m_asked;
    const char wake = 1;
    [[maybe_unused]] const ssize_t told = ::write(m_wake[1], &wake, 1);
    // A round of work that began after the ask read what was sent before it.
    m_looked.wait(locked, [&] { return m_taken >= asked || m_stop; });
    return m_roundTrips.load();
}

void WireProxy::run()
{
    std::vector<Link> links;
    char buffer[65536];
    int asked = 0;
    while (!m_stop) {
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            // The round that began with `asked` ended: every ask before it is answered.
            m_taken = asked;
            asked = m_asked;
        }
        m_looked.notify_all();
        Clock::time_point next = Clock::now() + std::chrono::milliseconds(100);
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Link &l : links) {
            fds.push_back({l.program, POLLIN, 0});
            fds.push_back({l.server, POLLIN, 0});
            for (const auto *q : {&l.toServer, &l.toProgram})
                if (!q->empty())
                    next = std::min(next, q->front().due);
        }
        const auto waitUs = std::chrono::duration_cast<std::chrono::microseconds>(next - Clock::now()).count();
        const timespec timeout{0, long(std::max<qint64>(0, waitUs)) * 1000};
        ::ppoll(fds.data(), fds.size(), &timeout, nullptr);
        if (fds[0].revents)
            [[maybe_unused]] const ssize_t drained = ::read(m_wake[0], buffer, sizeof buffer);
        const Clock::time_point now = Clock::now();
        std::vector<Link> kept;
        if (fds[1].revents & POLLIN) {
            const int program = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = program >= 0 ? TcpLink::connectTo(m_upstreamHost, m_upstreamPort) : -1;
            if (server >= 0) {
                noDelay(program);
                noDelay(server);
                Link &l = kept.emplace_back();
                l.program = program;
                l.server = server;
            } else if (program >= 0) {
                ::close(program);
            }
        }
        for (std::size_t i = 0; i < links.size(); ++i) {
            Link &l = links[i];
            const pollfd &fromProgram = fds[2 + 2 * i];
            const pollfd &fromServer = fds[3 + 2 * i];
            if (!l.closing && (fromProgram.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(l.program, buffer, sizeof buffer, 0);
                if (n > 0) {
                    if (l.answered)
                        ++m_roundTrips;
                    l.answered = false;
                    l.toServer.push_back({now + m_delay, std::string(buffer, std::size_t(n))});
                } else {
                    l.closing = true;
                }
            }
            if (!l.closing && (fromServer.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(l.server, buffer, sizeof buffer, 0);
                if (n > 0) {
                    l.answered = true;
                    l.toProgram.push_back({now + m_delay, std::string(buffer, std::size_t(n))});
                } else {
                    l.closing = true;
                }
            }
            const bool passed = passDue(l.server, l.toServer, now) && passDue(l.program, l.toProgram, now);
            if (passed && !(l.closing && l.toServer.empty() && l.toProgram.empty())) {
                kept.push_back(std::move(l));
            } else {
                ::close(l.program);
                ::close(l.server);
            }
        }
        links = std::move(kept);
    }
    for (const Link &l : links) {
        ::close(l.program);
        ::close(l.server);
    }
}

} // namespace orvtest
