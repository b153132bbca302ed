#include "support/serverproxy.h"

#include "support/tcplink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace orvtest {

namespace {

// A connection of the program and the proxy's own to the server.
struct Pair {
    int program = -1;
    int server = -1;
    // Carried when the path forgot its links: what it sends is lost.
    bool forgotten = false;
};

void closePair(const Pair &p)
{
    ::close(p.program);
    ::close(p.server);
}

} // namespace

ServerProxy::ServerProxy(const QString &server)
    : m_upstreamHost(server.section(QLatin1Char(':'), 0, 0)), m_upstreamPort(server.section(QLatin1Char(':'), 1).toInt())
{
    m_listen = TcpLink::listenOnLoopback(&m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { run(); });
}

ServerProxy::~ServerProxy()
{
    m_stop = true;
    setMode(Mode::Forward);
    m_thread.join();
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

QString ServerProxy::server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

namespace {
qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void ServerProxy::setMode(Mode mode, std::chrono::milliseconds longest)
{
    std::unique_lock<std::mutex> locked(m_lock);
    m_forwardAtMs = nowMs() + longest.count();
    m_mode = mode;
    const int asked = ++m_asked;
    const char wake = 1;
    [[maybe_unused]] const ssize_t told = ::write(m_wake[1], &wake, 1);
    m_turned.wait(locked, [&] { return m_taken >= asked || m_stop; });
}

void ServerProxy::run()
{
    std::vector<Pair> pairs;
    char buffer[65536];
    while (!m_stop) {
        Mode mode;
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            if (m_mode == Mode::DropCarried && m_taken != m_asked)
                for (Pair &p : pairs)
                    p.forgotten = true;
            if (m_mode != Mode::Forward && nowMs() >= m_forwardAtMs) {
                // The held ones: all of them, or those the path forgot.
                const bool all = m_mode != Mode::DropCarried;
                std::erase_if(pairs, [all](const Pair &p) {
                    if (all || p.forgotten)
                        closePair(p);
                    return all || p.forgotten;
                });
                m_mode = Mode::Forward;
            }
            mode = m_mode;
            m_taken = m_asked;
        }
        m_turned.notify_all();
        // Stalled, nothing is read: the program's bytes wait unread.
        const bool reading = mode != Mode::Stall;
        const bool accepting = mode == Mode::Forward || mode == Mode::DropCarried;
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {accepting ? m_listen : -1, POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({reading ? p.program : -1, POLLIN, 0});
            fds.push_back({reading ? p.server : -1, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        if (fds[0].revents)
            [[maybe_unused]] const ssize_t drained = ::read(m_wake[0], buffer, sizeof buffer);
        std::vector<Pair> kept;
        if (fds[1].revents & POLLIN) {
            const int program = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = program >= 0 ? TcpLink::connectTo(m_upstreamHost, m_upstreamPort) : -1;
            if (server >= 0)
                kept.push_back({program, server});
            else if (program >= 0)
                ::close(program);
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Pair &p = pairs[i];
            bool open = true;
            for (const auto &[from, to] : {std::pair{p.program, p.server}, std::pair{p.server, p.program}}) {
                const pollfd &f = fds[2 + 2 * i + (from == p.program ? 0 : 1)];
                if (!open || !(f.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
                open = n > 0 && (mode == Mode::Drop || p.forgotten || TcpLink::sendAll(to, buffer, n));
            }
            if (open)
                kept.push_back(p);
            else
                closePair(p);
        }
        pairs = std::move(kept);
    }
    for (const Pair &p : pairs)
        closePair(p);
}

} // namespace orvtest
