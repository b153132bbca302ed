/*
 * Builds the hand-off line of a printed prescription and puts it on disk: the append step takes
 * the path from the chart date and the bytes from the chart head, then reports the outcome as a
 * Verdict.
 */
#include "billing/deskprint/handoff.h"

#include "app/base/orvpaths.h"
#include "app/text/cp949.h"
#include "chart/records/class_w_rec_chart_head.h"

#include <QFile>

using namespace orv::app;

namespace orv::billing {

namespace {

// 7 gives "07"; 12 gives "012", cut from the right to "12".
QString twoDigits(short n) { return (QLatin1Char('0') + QString::number(n)).right(2); }

} // namespace

QString handOffFile(const QString &sendFolder, const QString &ymd)
{
    QString folder = OrvPaths::map(sendFolder.trimmed());
    // Trailing slashes go first, since the file name part brings its own.
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QStringLiteral("/KRD") + ymd.mid(4, 4) + QStringLiteral(".txt");
}

QByteArray handOffLine(const Class_W_Rec_Chart_Head &head)
{
    return Cp949::encodeLine(twoDigits(head.Kwa_I) + twoDigits(head.Sil_I) + twoDigits(head.IpWe_I) + QLatin1Char(',') +
                         head.ChartNo_T) +
           "\r\n";
}

Verdict appendHandOff(const QString &sendFolder, const Class_W_Rec_Chart_Head &head)
{
    const QString path = handOffFile(sendFolder, head.Ymd_t);
    QFile f(path);
    const QByteArray line = handOffLine(head);
    // The flush is part of the check: write may only fill QFile's buffer, so a full disk can first
    // show here.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(line) != line.size() || !f.flush())
        return Verdict::refused(path + QStringLiteral(" 파일에 처방전달 내용을 기록하지 못하였습니다."),
                                QStringLiteral("무선 처방전달"), Msg::Critical);
    return Verdict::done();
}

} // namespace orv::billing
