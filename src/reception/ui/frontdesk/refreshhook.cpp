/*
 * Passes text lines from other programs of the same user to the windows of this process. The first
 * RefreshHook starts the local server, accept() takes in peers and reads their lines, and
 * deliver() hands each line to the registered hooks; the last hook to go removes the server. The
 * shared HookHub has no lock, so hooks belong in one thread.
 */
#include "reception/ui/frontdesk/refreshhook.h"

#include <QDir>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace orv::reception {

namespace {
constexpr qint64 kMaxLine = 256;

// The process's one socket and the hooks it serves.
struct HookHub {
    QPointer<QLocalServer> server;
    QList<RefreshHook *> hooks;
};

HookHub &hub()
{
    static HookHub h;
    return h;
}

void deliver(const QString &text)
{
    // Iterates over a copy, since a hook's setText may destroy hooks; the contains() test skips
    // those already gone.
    const QList<RefreshHook *> hooks = hub().hooks;
    for (RefreshHook *h : hooks)
        if (hub().hooks.contains(h))
            h->deliver(text);
}

void accept(QLocalServer *server)
{
    while (QLocalSocket *s = server->nextPendingConnection()) {
        if (!peerIsSameUser(s->socketDescriptor())) {
            s->abort();
            s->deleteLater();
            continue;
        }
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
            // A run of 600 bytes without a line end is delivered as two pieces of 256, and the
            // other 88 wait for more.
            while (s->canReadLine() || s->bytesAvailable() > kMaxLine) {
                const QByteArray line = s->readLine(kMaxLine);
                deliver(QString::fromUtf8(line).remove(QLatin1Char('\n')).remove(QLatin1Char('\r')));
            }
        });
    }
}

void startServer()
{
    auto *server = new QLocalServer;
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind by a crashed process would make listen() fail.
    QLocalServer::removeServer(RefreshHook::serverName());
    server->listen(RefreshHook::serverName());
    QObject::connect(server, &QLocalServer::newConnection, server, [server] { accept(server); });
    hub().server = server;
}

} // namespace

bool peerIsSameUser(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

QString RefreshHook::serverName()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/orvsql-frontdesk-%1").arg(getuid());
}

RefreshHook::RefreshHook(std::function<void(const QString &)> setText, QObject *parent)
    : QObject(parent), m_setText(std::move(setText))
{
    if (!hub().server)
        startServer();
    hub().hooks << this;
}

RefreshHook::~RefreshHook()
{
    hub().hooks.removeAll(this);
    if (hub().hooks.isEmpty() && hub().server) {
        hub().server->close();
        // Deleting the server also clears the QPointer, so a later hook starts a new one.
        delete hub().server;
    }
}

bool RefreshHook::listening() const { return hub().server && hub().server->isListening(); }

} // namespace orv::reception
