/*
 * Translates printer port names into their configured destinations, writes bytes to them, and
 * locates captured images in numbered folders. writePortText gets its destination from
 * Print_Port_T and opens it as a file, so the setting has to be a name the system can open for
 * writing. Capture_Path_T is independent of printing and looks back through earlier folders when
 * the file is not in the current one.
 */
#include "app/devices/subfunction_printports.h"

#include "app/base/orvpaths.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace orv::app;

namespace {

// Port n sits at index n - 1. A number outside 1 to 8, including the -1 digitValue gives for a
// non-digit, yields an empty text.
QString lptSetting(const Class_W_Setup_User &u, int n)
{
    const QString *const ports[8] = {&u.Printer_LPT1_T, &u.Printer_LPT2_T, &u.Printer_LPT3_T, &u.Printer_LPT4_T,
                                     &u.Printer_LPT5_T, &u.Printer_LPT6_T, &u.Printer_LPT7_T, &u.Printer_LPT8_T};
    return n >= 1 && n <= 8 ? trimSpaces(*ports[n - 1]) : QString();
}

QString imagePath(const QString &folder, const QString &file)
{
    // The separator follows the folder's own style: "/" when it starts with one, else a backslash.
    const QChar sep = folder.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    return OrvPaths::map(folder + sep + file);
}

// Number of digits ending the folder name: 2, 1 or 0.
int trailingDigits(const QString &folder)
{
    // Stops at two digits, so a folder ending in 2024 counts as ending in 24.
    int n = 0;
    while (n < 2 && n < folder.size() && folder.at(folder.size() - 1 - n).isDigit())
        ++n;
    return n;
}

} // namespace

namespace Class_W_SubFunction {

QString Print_Port_T(const QString &PortName, const SetupRecord &rec)
{
    // " lpt1 " is looked up as LPT1. A port without a setting comes back as this trimmed,
    // upper-case name, which writePortText relies on to notice it.
    const QString port = trimSpaces(PortName).toUpper();
    if (port.size() == 4 && port.startsWith(QLatin1String("LPT"))) {
        const QString configured = lptSetting(rec.User, port.at(3).digitValue());
        if (!configured.isEmpty())
            return configured;
    }
    return port;
}

QString Capture_Path_T(const QString &FileName, const SetupRecord &rec)
{
    const QString folder = trimSpaces(rec.Kwa(rec.User.UserKwaTabIndex).Path.Capture_T);
    const QString first = imagePath(folder, FileName);
    if (QFileInfo::exists(first))
        return first;
    // Without ending digits, or with the number 0, there is no earlier folder, and the first path
    // is returned although the file is missing. An empty result means the earlier folders were
    // searched in vain.
    const int width = trailingDigits(folder);
    const int n = folder.right(width).toInt();
    if (width == 0 || n == 0)
        return first;
    const QString stem = folder.left(folder.size() - width);
    // Counts down with the width kept: a folder ending in 10 is followed by 09, 08 and so on to
    // 00, and the nearest one holding the file wins.
    for (int k = n - 1; k >= 0; --k) {
        const QString path = imagePath(stem + QStringLiteral("%1").arg(k, width, 10, QLatin1Char('0')), FileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace Class_W_SubFunction

namespace orv::app {

Verdict writePortText(const QString &port, const QByteArray &bytes, const SetupRecord &rec)
{
    // A bare LPT name as the destination means no printer is set; a setting that itself reads
    // "LPT2" is refused as well.
    static const QRegularExpression bare(QStringLiteral("^LPT[1-8]$"), QRegularExpression::CaseInsensitiveOption);
    const QString destination = Class_W_SubFunction::Print_Port_T(port, rec);
    const QString title = QStringLiteral("출력");
    if (destination.isEmpty() || bare.match(destination).hasMatch())
        return Verdict::refused(port + QStringLiteral(" 포트에 연결된 프린터가 설정되어 있지 않습니다."), title,
                                Msg::Critical);
    QFile out(destination);
    // QFile buffers, so write can report success before the destination has taken the bytes; flush
    // brings a late error into this test. A short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
        return Verdict::refused(port + QStringLiteral(" 포트(") + destination + QStringLiteral(")에 출력하지 못하였습니다."),
                                title, Msg::Critical);
    return Verdict::done();
}

} // namespace orv::app
