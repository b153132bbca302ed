/*
 * Reads and writes option files that hold a single number, and names the two files used.
 */
#include "examdesks/worklist/deskoptions.h"

#include "app/base/regularfile.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv::app;

namespace orv::examdesks::DeskOptions {

QString labStdFile() { return OrvPaths::programPath(QStringLiteral("ini/labstd.ini")); }

QString physicChartFile() { return OrvPaths::programPath(QStringLiteral("ini/phychart.ini")); }

std::optional<int> read(const QString &path)
{
    const RegularFile::Content f = RegularFile::read(path);
    if (f.state != RegularFile::State::Read)
        return std::nullopt;
    // Without a line feed the whole content is taken. A file that cannot be read gives nullopt,
    // which callers can tell from a stored 0.
    const qsizetype end = f.bytes.indexOf('\n');
    return int(leadingNumber(QString::fromLatin1(end < 0 ? f.bytes : f.bytes.left(end))));
}

bool write(const QString &path, int value)
{
    // The folder may not exist before the first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveFile::save(path, QByteArray::number(value) + "\r\n");
}

} // namespace orv::examdesks::DeskOptions
