#include "payments/print/porttext.h"

#include "app/devices/subfunction_printports.h"

#include <QFile>
#include <QRegularExpression>

using namespace orv::app;

namespace orv::payments {

namespace {
const QString kPortTitle = QStringLiteral("출력");
} // namespace

PrintTarget printTargetOf(int choice)
{
    if (choice >= 1 && choice <= 8)
        return PrintTarget::Port;
    if (choice == 9)
        return PrintTarget::DefaultPrinter;
    if (choice >= 10 && choice <= 12)
        return PrintTarget::NamedPrinter;
    if (choice >= 13)
        return PrintTarget::ReceiptPrinter;
    return PrintTarget::None;
}

QString portOfChoice(int choice)
{
    return printTargetOf(choice) == PrintTarget::Port ? QStringLiteral("LPT%1").arg(choice) : QString();
}

QString printerOfChoice(int choice, const SetupRecord &rec)
{
    switch (choice) {
    case 10:
        return rec.User.Printer_User1_T.trimmed();
    case 11:
        return rec.User.Printer_User2_T.trimmed();
    case 12:
        return rec.User.Printer_User3_T.trimmed();
    default:
        return {};
    }
}

Verdict writePortText(const QString &port, const QByteArray &bytes, const SetupRecord &rec)
{
    static const QRegularExpression bare(QStringLiteral("^LPT[1-8]$"), QRegularExpression::CaseInsensitiveOption);
    const QString destination = Class_W_SubFunction::Print_Port_T(port, rec);
    if (destination.isEmpty() || bare.match(destination).hasMatch())
        return Verdict::refused(port + QStringLiteral(" 포트에 연결된 프린터가 설정되어 있지 않습니다."), kPortTitle,
                                Msg::Critical);
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
        return Verdict::refused(port + QStringLiteral(" 포트(") + destination + QStringLiteral(")에 출력하지 못하였습니다."),
                                kPortTitle, Msg::Critical);
    return Verdict::done();
}

} // namespace orv::payments
