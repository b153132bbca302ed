/*
 * Prints an appointment slip as lines of CP949 text for a dot printer and works out which port a
 * printer choice stands for. The two parts are independent: the caller resolves the port, opens a
 * device and passes it to the print function.
 */
#include "reception/appointments/appointmentslip.h"

#include "app/devices/printerchoices.h"
#include "app/devices/subfunction_printports.h"
#include "app/text/cp949.h"
#include "reception/frontdesk/receptionslip.h"

#include <QIODevice>

using namespace orv::app;

namespace orv::reception {

QString maskedSlipChartNo(const QString &chartNo)
{
    // "1234567" becomes "123456-XXXXXXX". The mask has a fixed length, so it does not show how
    // many characters were hidden.
    return chartNo.size() > 6 ? chartNo.left(6) + QStringLiteral("-XXXXXXX") : chartNo;
}

SlipPort appointmentSlipPort(int choice, const SetupRecord &rec)
{
    if (choice >= 1 && choice <= 8)
        return {SlipPort::Port,
                Class_W_SubFunction::Print_Port_T(printerChoices().at(choice).mid(2, 4), rec)};
    if (choice == 9)
        return {SlipPort::Port, QStringLiteral("LPT1.")};
    if (choice >= 10 && choice <= 13)
        return {SlipPort::Unsupported, {}};
    // Choice 0 and numbers outside 0 to 13 end here as None with an empty port.
    return {};
}

void Print_Reservation_Slip(QIODevice &out, const AppointmentSlip &slip, int lineSkip)
{
    const QString equals(40, u'=');
    const QStringList lines = {
        equals,
        QChar(19) + QStringLiteral("-------  진   료   예   약   증  -------"),
        equals,
        QStringLiteral("챠트번호 : ") + maskedSlipChartNo(slip.chartNo),
        QStringLiteral("환자성명 : ") + slip.name,
        QStringLiteral("예약일자 : ") + slip.date.toString(QStringLiteral("yyyy년 MM월 dd일")) + QStringLiteral(" - ") +
            slip.time,
        QStringLiteral("예약명칭 : ") + slip.kind,
        QString(40, u'-'),
        QStringLiteral("진 료 과 : ") + codedItemText(slip.departmentItem),
        QStringLiteral("진 료 실 : ") + codedItemText(slip.roomItem),
        equals,
        slip.hospital + QStringLiteral(" Tel:") + slip.tel,
    };
    QByteArray b;
    for (const QString &l : lines)
        b += Cp949::encodePrinterLine(l) + "\r\n";
    // The slip and its tail go out in a single write.
    out.write(b + slipTail(lineSkip));
}

} // namespace orv::reception
