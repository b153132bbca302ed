#pragma once
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// The entry point of the front desk's refresh hook for outside programs: a
// local socket that only the same user can reach. Each line received (up to
// 256 bytes) is handed to `setText`, which sets the hidden label `CRequest`;
// the label's own rule decides whether the lists are rebuilt. Nothing else
// can be asked.
namespace orv::reception {

class RefreshHook : public QObject
{
    Q_OBJECT
public:
    RefreshHook(std::function<void(const QString &)> setText, QObject *parent = nullptr);
    ~RefreshHook() override;

    // The socket's name for the logged-in user of this computer.
    static QString serverName();
    bool listening() const;

private:
    void accept();

    std::function<void(const QString &)> m_setText;
    QLocalServer *m_server;
};

// Whether the peer of a connected local socket runs as this process's user.
bool peerIsSameUser(qintptr socketDescriptor);

} // namespace orv::reception
