/*
 * Turns an approval or a cancellation into lines of text, hands them to an outside program and
 * returns what it prints. Approve and Cancel differ only in the first line and the two lines a
 * cancellation appends; run() does the rest and blocks the caller meanwhile. makeApprovalClient
 * prefers an installed factory over the program settings.
 */
#include "payments/approval/approvalclient.h"

#include "app/base/programsettings.h"
#include "app/text/cp949.h"

#include <QProcess>
#include <QStringList>

namespace orv::payments {

namespace {

// The receiver knows a value only by its position, so these thirteen lines must keep their order
// and an empty value must still take its line.
QStringList callLines(const QString &name, const ApprovalCall &call)
{
    return {name,
            call.sentenceKind,
            call.unionNo,
            call.tradeKind,
            call.tradeDateTime,
            call.tradeNo,
            QString::number(call.tradeCount),
            call.trackDataType,
            call.trackData,
            call.quota,
            QString::number(call.amount),
            QString::number(call.serviceAmount),
            QString::number(call.tax)};
}

std::function<std::unique_ptr<ApprovalClient>()> &factory()
{
    static std::function<std::unique_ptr<ApprovalClient>()> f;
    return f;
}

} // namespace

ProcessApprovalClient::ProcessApprovalClient(QString program, int timeoutMs)
    : program_(std::move(program)), timeoutMs_(timeoutMs)
{
}

QString ProcessApprovalClient::Approve(const ApprovalCall &call)
{
    return run(callLines(QStringLiteral("Approve"), call));
}

QString ProcessApprovalClient::Cancel(const ApprovalCall &call, const QString &approvalNo, const QString &tradeDate)
{
    return run(callLines(QStringLiteral("Cancel"), call) << approvalNo << tradeDate);
}

// Waits up to timeoutMs_ for the start and again for the end, plus a second after a kill. An exit
// code other than zero still counts as an answer; only a crash is turned away.
QString ProcessApprovalClient::run(const QStringList &lines)
{
    if (program_.isEmpty())
        return {};
    QProcess process;
    process.setProgram(program_);
    process.setArguments({});
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(timeoutMs_))
        return {};
    // One value a line: a line break inside a value would shift every value after it.
    QByteArray input;
    for (const QString &l : lines)
        input += orv::app::Cp949::encodeLine(l) + '\n';
    process.write(input);
    // Signals end of input; a program that reads until then would otherwise wait until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs_)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    QByteArray out = process.readAllStandardOutput();
    // Drops "\n" before "\r", so "OK\r\n" becomes "OK"; of several line ends only the last goes.
    if (out.endsWith('\n'))
        out.chop(1);
    if (out.endsWith('\r'))
        out.chop(1);
    return orv::app::Cp949::decode(out);
}

std::unique_ptr<ApprovalClient> makeApprovalClient()
{
    if (factory())
        return factory()();
    namespace PS = orv::app::ProgramSettings;
    return std::make_unique<ProcessApprovalClient>(PS::value(QStringLiteral("approval/program")).toString(),
                                                   PS::value(QStringLiteral("approval/timeout_ms")).toInt());
}

// An empty function brings back the client built from the settings.
void setApprovalClientFactory(std::function<std::unique_ptr<ApprovalClient>()> f) { factory() = std::move(f); }

} // namespace orv::payments
