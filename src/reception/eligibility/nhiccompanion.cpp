/*
 * Starts an outside eligibility program, tracks it through one QProcess and sends it requests as
 * UDP datagrams on the local computer. Program and port are read from the settings at each use.
 * Sending does not check that the program is running.
 */
#include "reception/eligibility/nhiccompanion.h"

#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QUdpSocket>

using namespace orv::app;

namespace orv::reception {

NhicCompanion::NhicCompanion(QObject *parent) : QObject(parent), m_process(new QProcess(this)) {}

NhicCompanion::~NhicCompanion()
{
    if (m_process->state() != QProcess::NotRunning) {
        // Asks the program to end and waits at most one second before the QProcess is destroyed.
        m_process->terminate();
        m_process->waitForFinished(1000);
    }
}

NhicCompanion &NhicCompanion::instance()
{
    static NhicCompanion companion;
    return companion;
}

bool NhicCompanion::isRunning() const { return m_process->state() != QProcess::NotRunning; }

qint64 NhicCompanion::start()
{
    // A second start while the program runs returns the existing process id and launches nothing.
    if (isRunning())
        return m_process->processId();
    m_process->setProgram(programPath());
    m_process->setArguments({});
    m_process->setWorkingDirectory(OrvPaths::programFolder());
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start(QIODevice::NotOpen);
    // Blocks the caller for up to three seconds.
    if (!m_process->waitForStarted(3000))
        return 0;
    return m_process->processId();
}

bool NhicCompanion::send(const QByteArray &datagram) const
{
    QUdpSocket socket;
    // True means the whole datagram was handed over for sending; UDP does not confirm receipt.
    return socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port()) == datagram.size();
}

QString NhicCompanion::programPath()
{
    const QString program = ProgramSettings::value(QStringLiteral("nhic/program")).toString().trimmed();
    // An absolute path in the setting is kept as it is.
    return QDir(OrvPaths::programFolder()).absoluteFilePath(program);
}

quint16 NhicCompanion::port() { return quint16(ProgramSettings::value(QStringLiteral("nhic/port")).toUInt()); }

} // namespace orv::reception
