/*
 * Runs a serial line from the event loop, with two timers and no thread of its own. readyRead
 * starts the single-shot m_wait, whose timeout collects the block, answers it and emits
 * blockReceived; m_poll meanwhile compares the modem lines with m_lastPins. open() and the
 * destructor both pass through close(), which stops the two timers before the port goes.
 */
#include "examdesks/lab/analyzer/ifline.h"

#include "app/base/programsettings.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

const QByteArray kIfAnswer("\x02>\x03", 3);

// Goes by the first letter in either case: "Even" and "e" both give EvenParity, while an empty
// text ends as nullopt, which open() refuses.
std::optional<QSerialPort::Parity> parityOf(const QString &word)
{
    const QString w = word.trimmed().left(1).toUpper();
    if (w == u'E')
        return QSerialPort::EvenParity;
    if (w == u'O')
        return QSerialPort::OddParity;
    if (w == u'N')
        return QSerialPort::NoParity;
    if (w == u'M')
        return QSerialPort::MarkParity;
    if (w == u'S')
        return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> stopBitsOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (t == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    if (t == QLatin1String("2"))
        return QSerialPort::TwoStop;
    return std::nullopt;
}

} // namespace

IfLine::IfLine(QObject *parent) : QObject(parent)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(2000);
    m_poll.setInterval(100);
    connect(&m_port, &QSerialPort::readyRead, this, &IfLine::firstByte);
    connect(&m_wait, &QTimer::timeout, this, &IfLine::readBlock);
    connect(&m_poll, &QTimer::timeout, this, &IfLine::pollPins);
}

IfLine::~IfLine() { close(); }

QString IfLine::devicePath(const QString &port)
{
    const QString p = port.trimmed().toUpper();
    // The length check keeps "COM10" out and the character range leaves one digit from 1 to 4;
    // "com3" gives n = 3 and, without a setting, /dev/ttyS2.
    if (p.size() != 4 || !p.startsWith(QLatin1String("COM")) || p.at(3) < u'1' || p.at(3) > u'4')
        return {};
    const int n = p.at(3).digitValue();
    return ProgramSettings::value(QStringLiteral("analyzer/com%1").arg(n), QStringLiteral("/dev/ttyS%1").arg(n - 1))
        .toString()
        .trimmed();
}

QString IfLine::open(const IfComm &comm)
{
    close();
    const QString device = devicePath(comm.port);
    if (device.isEmpty())
        return QStringLiteral("%1: 알 수 없는 포트입니다").arg(comm.port);
    m_port.setPortName(device);
    if (!m_port.open(QIODevice::ReadWrite))
        return device + QStringLiteral(": ") + m_port.errorString();
    const auto refuse = [&](const QString &what) {
        // The text is put together before close(), because closing a QIODevice clears its error
        // string.
        const QString text = device + QStringLiteral(": ") + what + QStringLiteral(" (") + m_port.errorString() + u')';
        close();
        return text;
    };
    bool numberOk = false;
    const int baud = comm.baud.trimmed().toInt(&numberOk);
    if (!numberOk || !m_port.setBaudRate(baud))
        return refuse(QStringLiteral("Baud Rate ") + comm.baud);
    const std::optional<QSerialPort::Parity> parity = parityOf(comm.parity);
    if (!parity || !m_port.setParity(*parity))
        return refuse(QStringLiteral("Parity ") + comm.parity);
    const int bits = comm.dataBits.trimmed().toInt();
    if (bits < 5 || bits > 8 || !m_port.setDataBits(QSerialPort::DataBits(bits)))
        return refuse(QStringLiteral("Data Bit ") + comm.dataBits);
    // An unknown text leaves this empty; an empty optional equals no value, so it passes the 1.5
    // check and is refused after it.
    const std::optional<QSerialPort::StopBits> stop = stopBitsOf(comm.stopBits);
#ifndef Q_OS_WIN
    // A POSIX line has one or two stop bits only.
    if (stop == QSerialPort::OneAndHalfStop) {
        close();
        return device + QStringLiteral(": Stop Bit 1.5 - 이 시스템의 직렬 포트가 지원하지 않습니다");
    }
#endif
    if (!stop || !m_port.setStopBits(*stop))
        return refuse(QStringLiteral("Stop Bit ") + comm.stopBits);
    setDtr(true);
    setRts(true);
    // The baseline is read after DTR and RTS are switched on; without it the first poll would
    // compare with the pins of an earlier opening.
    m_lastPins = pins();
    m_poll.start();
    return {};
}

void IfLine::close()
{
    m_poll.stop();
    m_wait.stop();
    if (m_port.isOpen())
        m_port.close();
}

QSerialPort::PinoutSignals IfLine::pins()
{
    if (!m_port.isOpen())
        return QSerialPort::NoSignal;
    const QSerialPort::PinoutSignals p = m_port.pinoutSignals();
    m_port.clearError(); // a line without modem lines
    return p;
}

void IfLine::setDtr(bool on)
{
    if (!m_port.isOpen())
        return;
    m_port.setDataTerminalReady(on);
    m_port.clearError();
}

void IfLine::setRts(bool on)
{
    if (!m_port.isOpen())
        return;
    m_port.setRequestToSend(on);
    m_port.clearError();
}

void IfLine::pollPins()
{
    const QSerialPort::PinoutSignals now = pins();
    // XOR keeps the lines that differ, so CTS going on and CTS going off both count. The delayed
    // calls have this object as context and are dropped if it is destroyed first; after a mere
    // close() the switches return at once.
    const QSerialPort::PinoutSignals changed = now ^ m_lastPins;
    m_lastPins = now;
    if (changed & QSerialPort::ClearToSendSignal)
        QTimer::singleShot(100, this, [this] { setDtr(true); });
    if (changed & QSerialPort::DataSetReadySignal)
        QTimer::singleShot(100, this, [this] { setRts(true); });
}

void IfLine::firstByte()
{
    // Later bytes do not restart a running wait: with bytes at 0 and 1500 ms the block is read at
    // 2000 ms, not at 3500.
    if (!m_wait.isActive() && m_port.bytesAvailable() > 0)
        m_wait.start();
}

void IfLine::readBlock()
{
    if (!m_port.isOpen())
        return;
    const QByteArray block = m_port.readAll();
    m_port.write(kIfAnswer);
    m_port.flush();
    // Latin-1 turns each byte into one character, so the fixed character positions of
    // IF_Data_Parse are byte positions.
    emit blockReceived(QString::fromLatin1(block));
    // A slot of blockReceived may have closed the line, hence the second check.
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::Input);
        m_port.readAll();
    }
}

} // namespace orv::examdesks
