#include "reception/ui/frontdesk/refreshhook.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace orv::reception {

namespace {
constexpr qint64 kMaxLine = 256;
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
    : QObject(parent), m_setText(std::move(setText)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName());
    m_server->listen(serverName());
    connect(m_server, &QLocalServer::newConnection, this, &RefreshHook::accept);
}

RefreshHook::~RefreshHook() { m_server->close(); }

bool RefreshHook::listening() const { return m_server->isListening(); }

void RefreshHook::accept()
{
    while (QLocalSocket *s = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(s->socketDescriptor())) {
            s->abort();
            s->deleteLater();
            continue;
        }
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            while (s->canReadLine() || s->bytesAvailable() > kMaxLine) {
                const QByteArray line = s->readLine(kMaxLine);
                m_setText(QString::fromUtf8(line).remove(QLatin1Char('\n')).remove(QLatin1Char('\r')));
            }
        });
    }
}

} // namespace orv::reception
