#pragma once
#include <QObject>

class QProcess;

namespace orv::reception {

// The insurer's eligibility companion: an outside program this program
// starts without arguments and without a shell. It is "running" while the
// process started here has not ended; requests then go to it as one UDP
// datagram on the local computer.
//
// Settings (orvsql.conf): "nhic/program", the program (a name relative to
// the program folder, default "orvsql_nhic.exe"); "nhic/port", the UDP port
// it listens on (default 9050).
class NhicCompanion : public QObject
{
    Q_OBJECT
public:
    explicit NhicCompanion(QObject *parent = nullptr);
    ~NhicCompanion() override;

    // The one the front desk uses.
    static NhicCompanion &instance();

    bool isRunning() const;
    // Starts the configured program in the program folder; its process id
    // (0 when it could not be started).
    qint64 start();
    // Sends `datagram` to 127.0.0.1 at the configured port; false when it
    // could not be sent.
    bool send(const QByteArray &datagram) const;

    static QString programPath();
    static quint16 port();

private:
    QProcess *m_process = nullptr;
};

} // namespace orv::reception
