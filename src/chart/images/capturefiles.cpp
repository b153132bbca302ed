#include "chart/images/capturefiles.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/devices/subfunction_printports.h"
#include "app/text/trimspaces.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using namespace orv::app;

namespace orv::chart {

namespace {

// The path of `name` in the image folder (and its siblings); empty when it
// is not a plain file name or, looking in the image folder only, not there.
QString slipFilePath(const QString &name, bool siblings, const SetupRecord &setup)
{
    if (!isPlainImageName(name))
        return {};
    if (siblings)
        return captureImagePath(name, setup);
    const QString path = QDir(captureFolder(setup)).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

std::optional<bool> &captureTableSeen()
{
    static std::optional<bool> seen;
    return seen;
}

} // namespace

bool captureTableExists(AdoConnection &db)
{
    std::optional<bool> &seen = captureTableSeen();
    if (!seen)
        seen = Schema::tableExists(db, QStringLiteral("capture"));
    return *seen;
}

void resetCaptureTableCheck() { captureTableSeen().reset(); }

bool isPlainImageName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

QString captureFileName(const QString &code, const QString &ymd, int picno, const QString &picnm, int tn3)
{
    const QString name = trimSpaces(picnm);
    if (tn3 == 8)
        return name + QLatin1Char('.') + QString::number(picno);
    if (tn3 == 9)
        return trimSpaces(code) + QLatin1Char('.') + trimSpaces(ymd) + QString::number(picno);
    const bool bitmap = name.startsWith(QLatin1Char('B')) || name.startsWith(QLatin1Char('X'));
    return name + (bitmap ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

QString captureFolder(const SetupRecord &setup)
{
    return OrvPaths::map(trimSpaces(setup.Kwa(setup.User.UserKwaTabIndex).Path.Capture_T));
}

QString captureImagePath(const QString &fileName, const SetupRecord &setup)
{
    if (!isPlainImageName(fileName))
        return {};
    return Class_W_SubFunction::Capture_Path_T(fileName, setup);
}

QString slipImagePath(const QString &picnm, const QString &chartNo, bool siblings, bool viewer,
                      const SetupRecord &setup)
{
    const QString name = picnm.trimmed();
    if (!isPlainImageName(name))
        return {};
    if (!name.startsWith(QLatin1Char('B')))
        return slipFilePath(chartNo.trimmed() + QLatin1Char('.') + name, siblings, setup);
    // The viewer asks for a drawing as ".bmp", the thumbnail as ".BMP"; on a
    // file system that tells case apart the other spelling is tried too.
    const QString lower = name + QStringLiteral(".bmp"), upper = name + QStringLiteral(".BMP");
    const QString first = slipFilePath(viewer ? lower : upper, siblings, setup);
    if (!first.isEmpty() && QFileInfo::exists(first))
        return first;
    const QString other = slipFilePath(viewer ? upper : lower, siblings, setup);
    return !other.isEmpty() && QFileInfo::exists(other) ? other : first;
}

QString fileWithAnyExtension(const QString &folder, const QString &name)
{
    if (!isPlainImageName(name) || folder.isEmpty())
        return {};
    const QString stem = name + QLatin1Char('.');
    const QDir dir(folder);
    // The filter only narrows the listing (a name with wildcard characters
    // lists everything); each name is checked below.
    static const QRegularExpression wildcards(QStringLiteral("[*?\\[\\]]"));
    const QStringList filter = name.contains(wildcards) ? QStringList() : QStringList{stem + u'*'};
    for (const QString &file : dir.entryList(filter, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (file.size() > stem.size() && file.startsWith(stem, Qt::CaseInsensitive))
            return dir.filePath(file);
    return {};
}

} // namespace orv::chart
