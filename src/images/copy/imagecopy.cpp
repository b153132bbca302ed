/*
 * Copies a patient's images into a chosen folder under readable names and remembers that folder.
 * Image references are first resolved to existing source files and paired with target names; the
 * copy then works through these pairs and ends at the first failure, with a numbered message.
 * Files copied before the failure stay in the folder. The remembered folder is the first line of a
 * small file under the program path, and is used again only while it still exists.
 */
#include "images/copy/imagecopy.h"

#include "app/base/regularfile.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "chart/images/capturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace orv::app;

namespace orv::images {

namespace {

constexpr int kTargetWidth = 100;
// The error numbers of the copy that are not the file system's own.
constexpr int kSourceMissing = 53;  // file not found
constexpr int kBadTarget = 52;      // bad file name
// Reads 1 MiB at a time, so a large image is not held in memory whole.
constexpr qint64 kChunk = 1 << 20;

// Turns "not there" into an empty path, which the callers test for; a folder counts as not there.
QString existing(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString(); }

// The file `name` in the capture folders, when it is there.
QString found(const QString &name, const SetupRecord &setup)
{
    return existing(orv::chart::captureImagePath(name, setup));
}

QString iniFile() { return OrvPaths::programPath(QStringLiteral("ini/imgcopy.ini")); }

} // namespace

// Tries three forms in turn: a full path to an existing file, a name starting with B, and
// otherwise an ending that follows the chart number, so chart 1234 with "001" looks for
// "1234.001". `drawing` is set for names starting with B, in either case. An empty result means no
// source was found.
QString copySource(const QString &file, const QString &chartNo, bool *drawing, const SetupRecord &setup)
{
    const QString value = file.trimmed();
    *drawing = false;
    if (value.isEmpty())
        return {};
    const QFileInfo absolute(value);
    if (absolute.isAbsolute() && absolute.isFile()) {
        *drawing = absolute.fileName().startsWith(QLatin1Char('B'), Qt::CaseInsensitive);
        return absolute.filePath();
    }
    if (value.startsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
        *drawing = true;
        // Both spellings of the ending are tried, as they are different files where the file
        // system tells case apart.
        const QString upper = found(value + QStringLiteral(".BMP"), setup);
        return upper.isEmpty() ? found(value + QStringLiteral(".bmp"), setup) : upper;
    }
    const QString code = chartNo.trimmed();
    // The chart number becomes part of a file name here, so one that is not a plain name ends the
    // search.
    if (!orv::chart::isPlainImageName(code))
        return {};
    return found(code + QLatin1Char('.') + value, setup);
}

QString copyTargetName(const QString &name, const QString &ymd, const QString &no, const QString &ext)
{
    QString out = name.trimmed() + QLatin1Char('_') + ymd.trimmed() + QLatin1Char('_') + no.trimmed()
                  + QLatin1Char('.') + ext;
    // Replaces path separators and control characters with "_", so "A/B" on 20240305, number 2,
    // gives "A_B_20240305_2.JPG".
    for (QChar &c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        return {};
    return out;
}

QList<CopyEntry> copyEntries(const QString &chartNo, const QString &name, const QList<ImageRef> &images,
                             const SetupRecord &setup)
{
    QList<CopyEntry> out;
    for (const ImageRef &i : images) {
        bool drawing = false;
        const QString source = copySource(i.file, chartNo, &drawing, setup);
        // An image without a source file is passed over silently, so the result can be shorter
        // than `images`.
        if (source.isEmpty())
            continue;
        // The ending follows the kind of source; the bytes are copied as they are, not converted.
        const QString target =
            copyTargetName(name, i.ymd, i.no, drawing ? QStringLiteral("BMP") : QStringLiteral("JPG"));
        if (!target.isEmpty())
            out.append({target, source});
    }
    return out;
}

// Adds 100 blanks after the target whatever its length, so the source's position shifts with the
// name.
QString copyListText(const CopyEntry &e) { return e.target + QString(kTargetWidth, QLatin1Char(' ')) + e.source; }

Verdict copyError(int number, const QString &text)
{
    return Verdict::refused(QStringLiteral("오류번호 : ") + QString::number(number) + QLatin1Char('\n')
                                + QStringLiteral("오류설명 : ") + text,
                            QString());
}

Verdict copyImages(const QList<CopyEntry> &entries, const QString &folder)
{
    // Made absolute and cleaned so that it can be compared as text with the target's parent folder
    // below.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    for (const CopyEntry &e : entries) {
        // Cleaning resolves "..", so with base /data/out the name "../x.JPG" becomes /data/x.JPG,
        // whose parent differs and is refused.
        const QString target = QDir::cleanPath(QDir(base).filePath(e.target));
        // The name stays in the chosen folder, and so does an existing file
        // of that name that is a link.
        const QFileInfo targetInfo(target);
        if (e.target.isEmpty() || targetInfo.absolutePath() != base
            || (targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isFile())))
            return copyError(kBadTarget, QStringLiteral("Bad file name: ") + e.target);
        QFile in(e.source);
        if (!in.open(QIODevice::ReadOnly))
            return copyError(in.exists() ? int(in.error()) : kSourceMissing,
                             in.exists() ? in.errorString() : QStringLiteral("File not found: ") + e.source);
        // Writes to a temporary file, so an existing file of that name stays untouched until
        // `finish` succeeds.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return copyError(int(out.error()), out.errorString());
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kChunk);
            // An empty chunk alone is not a failure; the error state tells a failed read from the
            // end of the file.
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                out.cancelWriting();
                return copyError(int(in.error()), in.errorString());
            }
            if (out.write(chunk) != chunk.size()) {
                // Built before the cancel, because cancelling sets an error of its own that would
                // replace the real cause.
                const Verdict v = copyError(int(out.error()), out.errorString());
                out.cancelWriting();
                return v;
            }
        }
        if (!SaveFile::finish(out))
            return copyError(int(out.error()), out.errorString());
    }
    return Verdict::done();
}

QString rememberedCopyFolder()
{
    const RegularFile::Content f = RegularFile::read(iniFile());
    if (f.state != RegularFile::State::Read)
        return {};
    // Takes the first line, or everything when there is no line end; trimming also removes the CR
    // that rememberCopyFolder writes.
    const qsizetype end = f.bytes.indexOf('\n');
    return QString::fromUtf8(end < 0 ? f.bytes : f.bytes.left(end)).trimmed();
}

bool rememberCopyFolder(const QString &folder)
{
    const QString path = iniFile();
    // The folder may not exist before the first save. Its result is not checked here, as the
    // save's own result is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveFile::save(path, folder.toUtf8() + "\r\n");
}

QString openingCopyFolder(const QString &remembered)
{
    // A drive path written on a Windows workstation lies under the data folder.
    const QString folder = remembered.trimmed().isEmpty() ? QString() : OrvPaths::map(remembered.trimmed());
    // A folder that has since been removed, or is not reachable, falls back to the home folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

} // namespace orv::images
