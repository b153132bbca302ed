/*
 * Prints an appointment slip into memory and compares its bytes with a stored golden file, so a
 * change in the printed output is reported at the first difference. The masking of the chart
 * number and the choice of the printer port are checked directly, as both depend on their
 * arguments alone.
 */
#include "reception/appointments/appointmentslip.h"

#include "reception/golden.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orv::reception;

namespace {

QByteArray printed(const QString &chartNo, int lineSkip)
{
    // Only the chart number and the line skip vary: changing any other value here changes the
    // bytes of both golden cases.
    AppointmentSlip s;
    s.chartNo = chartNo;
    s.name = QStringLiteral("홍길동");
    s.date = QDate(2005, 6, 10);
    s.time = QStringLiteral("09:30:00");
    s.kind = QStringLiteral("물리치료");
    s.departmentItem = QStringLiteral("01.내과");
    s.roomItem = QStringLiteral("1.제1진료실");
    s.hospital = QStringLiteral("오브이의원");
    s.tel = QStringLiteral("02-123-4567");
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    Print_Reservation_Slip(buf, s, lineSkip);
    return bytes;
}

TEST(AppointmentSlip, GoldenBytes)
{
    struct Case {
        const char *golden;
        const char *chartNo;
        int lineSkip;
    };
    const Case cases[] = {
        {"appointment_masked", "8001011234567", 0},
        {"appointment_short", "123456", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orvtest::firstDifference(printed(QString::fromLatin1(c.chartNo), c.lineSkip),
                                           orvtest::golden(QString::fromLatin1(c.golden))),
                  "")
            << c.golden;
    // One digit follows the sixth, yet seven X marks are printed, so the mask does not tell how
    // many digits it hides.
    EXPECT_EQ(maskedSlipChartNo(QStringLiteral("1234567")), QStringLiteral("123456-XXXXXXX"));
    EXPECT_EQ(maskedSlipChartNo(QString()), QString());
}

TEST(AppointmentSlip, PrinterChoices)
{
    orv::app::SetupRecord rec;
    rec.User.Printer_LPT2_T = QStringLiteral(" /dev/usb/lp1 ");
    struct Case {
        int choice;
        SlipPort::Kind kind;
        const char *port;
    };
    // Choice 2 takes the path from the setup record, trimmed of its blanks, while 1 and 8 give
    // plain LPT names. 14 and -1 select no port, just as 0 does.
    const Case cases[] = {
        {0, SlipPort::None, ""},         {1, SlipPort::Port, "LPT1"},         {2, SlipPort::Port, "/dev/usb/lp1"},
        {8, SlipPort::Port, "LPT8"},     {9, SlipPort::Port, "LPT1."},        {10, SlipPort::Unsupported, ""},
        {13, SlipPort::Unsupported, ""}, {14, SlipPort::None, ""},            {-1, SlipPort::None, ""},
    };
    for (const Case &c : cases) {
        const SlipPort p = appointmentSlipPort(c.choice, rec);
        EXPECT_EQ(p.kind, c.kind) << c.choice;
        EXPECT_EQ(p.port, QString::fromLatin1(c.port)) << c.choice;
    }
}

} // namespace
