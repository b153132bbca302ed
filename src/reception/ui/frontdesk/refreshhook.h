#pragma once
#include <QObject>
#include <QString>

#include <functional>

// The entry point of the refresh hook for outside programs: one local socket
// per process that only the same user can reach, shared by every window
// that has the hidden label `CRequest` (the front desk and both charts).
// Each line received (up to 256 bytes) is handed to the `setText` of every
// live hook, which sets its window's label; the label's own rule decides
// whether the lists are rebuilt. Nothing else can be asked. The socket
// listens while at least one hook lives.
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

    // Hands a received line to this hook's window.
    void deliver(const QString &text) const { m_setText(text); }

private:
    std::function<void(const QString &)> m_setText;
};

// Whether the peer of a connected local socket runs as this process's user.
bool peerIsSameUser(qintptr socketDescriptor);

} // namespace orv::reception
