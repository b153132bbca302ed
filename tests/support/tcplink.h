#pragma once
#include <QString>

#include <sys/types.h>

// Sockets of the test stand-ins between the program and its database server.
namespace orvtest::TcpLink {

// A connected socket to `host`:`port`; -1 when nothing takes it.
int connectTo(const QString &host, int port);
// A socket listening on a free loopback port, the port in `*port`; -1 on failure.
int listenOnLoopback(int *port);
// Writes all of `n` bytes; false when the other side is gone.
bool sendAll(int fd, const char *data, ssize_t n);

} // namespace orvtest::TcpLink
