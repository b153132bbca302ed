#include "support/cases.h"

#include "reception/appointments/appointmentslip.h"
#include "reception/eligibility/eligibility.h"
#include "reception/frontdesk/receptionslip.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orv::reception;
using orvtest::u;

namespace linewriters {

// A value as a paste stored it: CR LF, a tab and a printer command (ESC @),
// and the same value as it is written.
const char *const kStored = "홍\r\n길\t동\x1b@";
const char *const kWritten = "홍길동@";

QByteArray printedSlip(const QString &name)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    Print_Reception_Slip(buf, {SlipItem{QStringLiteral("성명"), name, QStringLiteral("1")}}, 0);
    return bytes;
}

QByteArray printedAppointment(const QString &name)
{
    AppointmentSlip s;
    s.chartNo = QStringLiteral("1234");
    s.name = name;
    s.date = QDate(2005, 6, 10);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    Print_Reservation_Slip(buf, s, 0);
    return bytes;
}

// A writer of the front desk's lines (printer bytes, the eligibility
// request) given a patient's name.
struct WriterCase {
    const char *name;
    QByteArray (*write)(const QString &value);
};
const WriterCase kWriters[] = {
    {"reception_slip", printedSlip},
    {"appointment_slip", printedAppointment},
    {"eligibility_request", [](const QString &v) { return Eligibility::datagram(QStringLiteral("8001011234567"), v); }},
};
class FrontDeskLines : public ::testing::TestWithParam<WriterCase>
{
};
// The stored value's control characters never reach the line: it is
// written as the value without them is.
TEST_P(FrontDeskLines, WriteAValueWithoutItsControlCharacters)
{
    EXPECT_EQ(GetParam().write(u(kStored)), GetParam().write(u(kWritten)));
}
INSTANTIATE_TEST_SUITE_P(Writers, FrontDeskLines, ::testing::ValuesIn(kWriters), orvtest::caseName);

} // namespace linewriters
