#pragma once
#include "examdesks/lab/analyzer/ifsettings.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

// The analyzer's serial line. Opening switches DTR and RTS on; a change of
// CTS switches DTR on again 0.1 s later, a change of DSR RTS (the lines are
// read every 100 ms; a line without modem lines, such as a pseudo-terminal,
// works without them). The first byte that arrives starts a 2-second wait;
// then everything received is read as one block, STX ">" ETX is sent back,
// the block is handed on and whatever arrived meanwhile is discarded.
namespace orv::examdesks {

class IfLine : public QObject
{
    Q_OBJECT
public:
    explicit IfLine(QObject *parent = nullptr);
    ~IfLine() override;

    // The device of "COM1".."COM4" (program settings "analyzer/com1".., by
    // default /dev/ttyS0../dev/ttyS3); empty for another port text.
    static QString devicePath(const QString &port);

    // Opens the port with the settings; the port's error text when it
    // cannot be opened or refuses a setting (the port is then closed).
    QString open(const IfComm &comm);
    void close();
    bool isOpen() const { return m_port.isOpen(); }

    // How long a burst is waited for after its first byte (ms).
    void setBurstWait(int ms) { m_wait.setInterval(ms); }

signals:
    void blockReceived(const QString &block);

protected:
    // The modem lines and their switches (a test replaces them).
    virtual QSerialPort::PinoutSignals pins();
    virtual void setDtr(bool on);
    virtual void setRts(bool on);
    // Reads the modem lines once and answers a change of CTS or DSR.
    void pollPins();

private:
    void firstByte();
    void readBlock();

    QSerialPort m_port;
    QTimer m_wait;
    QTimer m_poll;
    QSerialPort::PinoutSignals m_lastPins;
};

} // namespace orv::examdesks
