#include "claimfiles/drg/drggrouper.h"

#include "claimfiles/handover/handover.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace orv::claimfiles::drg {

namespace {

constexpr int kWrittenFields = 41;
constexpr qsizetype kKeyAt = 190;
constexpr qsizetype kKeyLength = 6;
constexpr qint64 kCompleteOutput = 215;

} // namespace

QByteArray grouperInput(const DrgLayout &layout, const QStringList &texts)
{
    return Drg_MakeSam(layout.fields(kGrouperKind), texts.mid(0, kWrittenFields)).line + QByteArrayLiteral("\r\n");
}

bool Drg_SndtoDRGtmp(const QString &path, const DrgLayout &layout, const QStringList &texts)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(grouperInput(layout, texts));
    return file.commit();
}

bool grouperOutputComplete(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > kCompleteOutput;
}

QString grouperKey(const QByteArray &content)
{
    const qsizetype end = content.indexOf('\n');
    QByteArray line = end < 0 ? content : content.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() < kKeyAt + kKeyLength)
        return {};
    const QByteArray key = line.mid(kKeyAt, kKeyLength);
    for (const char c : key)
        if (c < 0x20 || c > 0x7e)
            return {};
    const QString text = QString::fromLatin1(key);
    return text.trimmed().isEmpty() ? QString() : text;
}

GrouperResult runGrouper(const GrouperSetup &setup, const QByteArray &input)
{
    GrouperResult r;
    const QString program = QDir(setup.folder).filePath(setup.program);
    if (setup.folder.isEmpty() || setup.program.isEmpty() || !QFileInfo(setup.folder).isDir()
        || !QFileInfo(program).isFile())
        return r;
    {
        QSaveFile in(setup.input);
        if (in.open(QIODevice::WriteOnly)) {
            in.write(input);
            in.commit();
        }
    }
    QFile::remove(setup.output);
    if (!handover::startProgram(program, {}, setup.launcher))
        return r;
    r.outcome = GrouperOutcome::NoOutput;
    const QDeadlineTimer deadline(setup.waitMs);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (grouperOutputComplete(setup.output) || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    if (!grouperOutputComplete(setup.output))
        loop.exec();
    if (!grouperOutputComplete(setup.output))
        return r;
    QFile out(setup.output);
    if (!out.open(QIODevice::ReadOnly))
        return r;
    r.outcome = GrouperOutcome::Done;
    r.key = grouperKey(out.readAll());
    return r;
}

} // namespace orv::claimfiles::drg
