/*
 * Drives an analyzer's serial line without hardware: a subclass replaces the reading and switching
 * of the modem lines, so a test can set inputs and log what the line does in answer. The answers
 * come through the Qt event loop, so after a call to pollPins the test has to let events run
 * before it looks at the log. A second test covers how COM names turn into device paths and what
 * opening an unmapped port returns.
 */
#include "examdesks/lab/analyzer/ifline.h"

#include "app/base/programsettings.h"
#include "support/dbtest.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace orv::examdesks;

namespace {

// A line whose modem lines the test sets, recording when DTR and RTS are
// switched on.
class FakeLine : public IfLine
{
public:
    QSerialPort::PinoutSignals lines = QSerialPort::NoSignal;
    QStringList switched;
    QElapsedTimer clock;

    using IfLine::pollPins;

protected:
    QSerialPort::PinoutSignals pins() override { return lines; }
    // The digit after @ is 1 once 90 ms have passed since the clock was restarted, which leaves 10
    // ms of slack below the 0.1 s delay.
    void setDtr(bool on) override { switched << QStringLiteral("DTR %1 @%2").arg(on).arg(clock.elapsed() >= 90); }
    void setRts(bool on) override { switched << QStringLiteral("RTS %1 @%2").arg(on).arg(clock.elapsed() >= 90); }
};

void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Lets events run until `done` holds or 20 s have passed; whether it holds.
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

// A change of CTS switches DTR on again, a change of DSR RTS, each 0.1 s
// later; lines that stay as they were are not answered.
TEST(IfLineSignals, CtsAnswersWithDtrAndDsrWithRts)
{
    FakeLine line;
    line.clock.start();
    line.pollPins();
    runFor(200);
    EXPECT_TRUE(line.switched.isEmpty());

    // Steps build on each other: the fourth drops CTS and DSR together, so a fall is answered by
    // switching on just as a rise is.
    const struct {
        QSerialPort::PinoutSignals lines;
        QStringList want;
    } steps[] = {
        {QSerialPort::ClearToSendSignal, {"DTR 1 @1"}},
        {QSerialPort::ClearToSendSignal, {}},
        {QSerialPort::ClearToSendSignal | QSerialPort::DataSetReadySignal, {"RTS 1 @1"}},
        {QSerialPort::NoSignal, {"DTR 1 @1", "RTS 1 @1"}},
        {QSerialPort::RingIndicatorSignal, {}},
    };
    for (const auto &s : steps) {
        line.switched.clear();
        line.lines = s.lines;
        line.clock.restart();
        line.pollPins();
        EXPECT_TRUE(line.switched.isEmpty()) << "answered at once";
        // Expecting silence means waiting out 250 ms, well past the delay; otherwise the wait ends
        // once enough entries have arrived.
        if (s.want.isEmpty())
            runFor(250);
        else
            EXPECT_TRUE(runUntil([&] { return line.switched.size() >= s.want.size(); })) << int(s.lines);
        EXPECT_EQ(line.switched, s.want) << int(s.lines);
    }
}

TEST(IfLineSignals, PortsMapToTheConfiguredDevices)
{
    orvtest::TempHome home;
    EXPECT_EQ(IfLine::devicePath(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(IfLine::devicePath(QStringLiteral("COM4")), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(IfLine::devicePath(QStringLiteral("COM5")), QString());
    EXPECT_EQ(IfLine::devicePath(QStringLiteral("LPT1")), QString());
    orv::app::ProgramSettings::setValue(QStringLiteral("analyzer/com2"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(IfLine::devicePath(QStringLiteral("COM2")), QStringLiteral("/dev/ttyUSB0"));
    IfLine line;
    // A non-empty return from open is the error text.
    EXPECT_FALSE(line.open(IfComm{"HITACHI 7080", "COM9", "9600", "None", "8", "1"}).isEmpty());
    EXPECT_FALSE(line.isOpen());
}
