/*
 * Runs the external grouper on one record by way of two files. grouperFields puts the pane values
 * into field order, grouperInput makes them one fixed-width line by the layout it is given, and
 * runGrouper writes such a line, starts the program and waits for an output file of full size,
 * from which grouperKey cuts the key. Old input and output go before the program starts, so that
 * files of an earlier run are not taken for this one's. The wait runs an event loop, so other
 * events of the caller's thread are handled before runGrouper returns.
 */
#include "claimfiles/drg/drggrouper.h"

#include "app/base/savefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace orv::claimfiles::drg {

namespace {

constexpr int kWrittenFields = 41;
// Fields 1 to 42 of the grouper layout take 33 + 150 + 5 + 2 = 190 bytes, so the key has the place
// of field 43, six bytes wide. A change of that layout must be followed here.
constexpr qsizetype kKeyAt = 190;
constexpr qsizetype kKeyLength = 6;
// The layout's 214 bytes and CR LF make 216, so a file of 215 bytes still lacks its last one.
constexpr qint64 kCompleteOutput = 215;
constexpr int kPollMs = 20;

// The input file, written whole and readable by its owner only. The earlier
// input goes first, so that a failed write never leaves another patient's
// record for the grouper to read; one that cannot be removed fails the write.
bool writeInput(const QString &path, const QByteArray &content)
{
    QFile::remove(path);
    using orv::app::SaveFile::Access;
    return !QFileInfo::exists(path) && orv::app::SaveFile::save(path, content, Access::OwnerOnly);
}

} // namespace

QByteArray grouperInput(const DrgLayout &layout, const QStringList &texts)
{
    // A layout that was not loaded has no fields, and the content is then CR LF alone.
    return Drg_MakeSam(layout.fields(kGrouperKind), texts.mid(0, kWrittenFields)).line + QByteArrayLiteral("\r\n");
}

bool Drg_SndtoDRGtmp(const QString &path, const DrgLayout &layout, const QStringList &texts)
{
    return writeInput(path, grouperInput(layout, texts));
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

namespace {

// Starts the program by its full path, the launcher in front, in its own
// folder, without waiting for it; null when it did not start. The process
// object goes once the program ends, which it may do after the run.
QProcess *startProgram(const GrouperSetup &setup)
{
    // With an empty launcher the program's path is itself the command. A launcher of "a", "b" runs
    // "a" with the arguments "b" and the path.
    QStringList command = setup.launcher;
    command << QDir(setup.folder).filePath(setup.program);
    auto *process = new QProcess;
    process->setProgram(command.takeFirst());
    process->setArguments(command);
    process->setWorkingDirectory(setup.folder);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    // A program that failed to start never emits finished, so deleteLater would not run and the
    // object is deleted here.
    if (!process->waitForStarted()) {
        delete process;
        return nullptr;
    }
    return process;
}

} // namespace

bool grouperProgramFound(const GrouperSetup &setup)
{
    return !setup.folder.trimmed().isEmpty() && !setup.program.trimmed().isEmpty() && QFileInfo(setup.folder).isDir()
           && QFileInfo(QDir(setup.folder).filePath(setup.program)).isFile();
}

GrouperResult runGrouper(const GrouperSetup &setup, const QByteArray &input)
{
    GrouperResult r;
    if (!grouperProgramFound(setup))
        return r;
    if (!writeInput(setup.input, input)) {
        r.outcome = GrouperOutcome::NoInput;
        return r;
    }
    QFile::remove(setup.output);
    if (QFileInfo::exists(setup.output)) {
        r.outcome = GrouperOutcome::NoOutput;
        return r;
    }
    // The process object deletes itself in the event loop once the program ends; QPointer then
    // turns null, which keeps kill() below off a deleted object.
    QPointer<QProcess> process = startProgram(setup);
    if (!process)
        return r;
    r.outcome = GrouperOutcome::NoOutput;
    // The bound counts from the started program. A negative one counts as 0, and even then the
    // timer looks once more after 20 ms.
    const QDeadlineTimer deadline(std::max(0, setup.waitMs));
    if (!grouperOutputComplete(setup.output)) {
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(kPollMs);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (grouperOutputComplete(setup.output) || deadline.hasExpired())
                loop.quit();
        });
        poll.start();
        loop.exec();
    }
    // The loop ends on a complete output as well as at the bound, so the file is looked at again
    // to tell the two apart.
    if (!grouperOutputComplete(setup.output)) {
        if (process)
            process->kill();
        return r;
    }
    QFile out(setup.output);
    if (!out.open(QIODevice::ReadOnly))
        return r;
    r.outcome = GrouperOutcome::Done;
    r.key = grouperKey(out.readAll());
    return r;
}

QStringList grouperFields(const DrgPaneValues &p)
{
    QStringList f(kWrittenFields);
    f[0] = p.provider;
    f[1] = p.residentNo.left(6);
    f[2] = p.residentNo.mid(6);
    f[3] = p.firstDay;
    f[4] = p.days;
    f[5] = p.result;
    const auto codes = [&f](int first, const QStringList &from, int count) {
        // `first` is a field number counted from 1: 17 fills f[16] to f[25]. A shorter list leaves
        // its remaining fields empty, so the next group keeps its place.
        for (int i = 0; i < count && i < from.size(); ++i)
            f[first - 1 + i] = from.at(i);
    };
    codes(7, p.diagnoses, 10);
    codes(17, p.treatments, 10);
    codes(27, p.tests, 5);
    codes(32, p.imaging, 5);
    if (p.bilateral)
        f[36] = QStringLiteral("B");
    if (p.smallIncision)
        f[37] = QStringLiteral("S");
    if (p.laparoscopic)
        f[38] = QStringLiteral("L");
    return f;
}

bool hasQ3017(const QStringList &treatments)
{
    for (const QString &code : treatments) {
        // A blank row ends the search, so a "Q3017" below it does not count. The match is exact:
        // "Q3017 " with a blank behind it is not found.
        if (code.trimmed().isEmpty())
            return false;
        if (code == QLatin1String("Q3017"))
            return true;
    }
    return false;
}

} // namespace orv::claimfiles::drg
