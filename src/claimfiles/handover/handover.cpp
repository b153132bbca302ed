/*
 * Hands one claim file to the transmission program through that program's inbox folder. handOver
 * empties the inbox, checks the names and folders, copies the file under its inbox name, writes
 * the send log and then starts the program; the order matters, since the program is started on a
 * complete inbox. Paths are resolved by findNoCase, because the names come from a system that
 * ignores case while the folders here may not. Failures are returned as refusals, and nothing
 * already deleted from the inbox is brought back.
 */
#include "claimfiles/handover/handover.h"

#include "app/base/regularfile.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/cp949.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using namespace orv::app;

namespace orv::claimfiles::handover {

namespace {

// Relative to the client root; inboxPath resolves it part by part to the spelling on disk.
const QString kInbox = QStringLiteral("tr/gen_in");

// Whether `name` is a plain file name: not empty, no folder part, not "."
// or "..".
bool plainName(const QString &name)
{
    // Names that pass are joined to a folder path, so a separator or a dot name would lead out of
    // that folder.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

bool startProgram(const QString &program, const QStringList &args, const QStringList &launcher)
{
    const QFileInfo info(program);
    if (!info.isFile())
        return false;
    // The launcher's words come first: launcher {"a", "b"} runs "a" with "b", the program and its
    // arguments. With an empty launcher the program itself is the first word. Either way the
    // working folder is the program's own.
    QStringList all = launcher;
    all << program << args;
    const QString first = all.takeFirst();
    return QProcess::startDetached(first, all, info.absolutePath());
}

} // namespace

QString Path_KtEdi_T(short group, const SetupRecord &rec)
{
    // Slot 0 stands for no slot found for the group; slot 1 is read then.
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group, rec);
    if (slot == 0)
        slot = 1;
    const QString ask = rec.Kwa(slot).Path.Ask_T.trimmed();
    // Keeps what stands before the inbox part, in any case: "D:\EDI\tr\gen_in" gives "D:\EDI". A
    // path without that part falls through to the fixed default.
    const qsizetype at = ask.indexOf(QLatin1String("\\TR\\GEN_IN"), 0, Qt::CaseInsensitive);
    if (!ask.isEmpty() && at >= 0)
        return ask.left(at);
    return QStringLiteral("C:\\KTEDI");
}

// Walks down `name` one part at a time and takes the first entry that matches without regard to
// case. A part without a match is kept as given, so the result can also name a file still to be
// created, and callers must test for existence themselves.
QString findNoCase(const QString &folder, const QString &name)
{
    QString path = folder;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString found = part;
        const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        path = QDir(path).filePath(found);
    }
    return path;
}

// Outside form 060 only the first letter of the extension is kept: a file ending in ".B01" becomes
// the institution number with ".B00", in form 060 with ".B01".
QString inboxName(const QString &institution, const QString &fileName, bool form060)
{
    const QString ext = fileName.right(3);
    return institution + QLatin1Char('.') + (form060 ? ext : ext.left(1) + QStringLiteral("00"));
}

QString logDescription(const QString &yyyymm, const QString &fileName, bool form060)
{
    const QString ext = fileName.right(3).toUpper();
    QString text = yyyymm;
    if (ext.startsWith(QLatin1Char('B')))
        text += QStringLiteral(" 건강보험");
    else if (ext.startsWith(QLatin1Char('C')))
        text += QStringLiteral(" 의료보호");
    const QChar last = ext.isEmpty() ? QChar() : ext.back();
    if (last == (form060 ? QLatin1Char('0') : QLatin1Char('1')))
        text += QStringLiteral("입원");
    else if (last == (form060 ? QLatin1Char('1') : QLatin1Char('2')))
        text += QStringLiteral("외래");
    // Only "RE" and "AD" have wordings of their own; any other beginning, "DR" included, is logged
    // as a general claim.
    const QString kind = fileName.left(2).toUpper();
    if (kind == QLatin1String("RE"))
        text += QStringLiteral(" 보완청구명세서");
    else if (kind == QLatin1String("AD"))
        text += QStringLiteral(" 추가청구명세서");
    else
        text += QStringLiteral(" 일반청구명세서");
    return text;
}

QString inboxPath(const QString &clientRoot) { return findNoCase(clientRoot, kInbox); }

namespace {

// A refusal when `inbox` exists but is a link, not a folder, or not inside
// `clientRoot`; done otherwise.
Verdict inboxRefusal(const QString &clientRoot, const QString &inbox)
{
    // A missing inbox is no refusal here, as there is nothing to delete; handOver refuses it
    // later, before copying.
    const QFileInfo inboxInfo(inbox);
    if (!inboxInfo.exists())
        return Verdict::done();
    // Canonical paths have their links resolved, so a linked folder on the way to the inbox cannot
    // place it outside the root unnoticed. The added slash keeps "/a/edi2" from counting as inside
    // "/a/edi".
    const QString root = QFileInfo(clientRoot).canonicalFilePath();
    if (inboxInfo.isSymLink() || !inboxInfo.isDir() || root.isEmpty()
        || !inboxInfo.canonicalFilePath().startsWith(root + QLatin1Char('/')))
        return Verdict::refused(QStringLiteral("전송 폴더가 전송프로그램 폴더 안의 폴더가 아닙니다: %1").arg(inbox));
    return Verdict::done();
}

// Deletes every entry directly in `inbox` but its sub-folders, taken by
// their bytes. The name of the first that could not be deleted (or the
// inbox's, when it could not be read), nullopt when every one went or there
// is no inbox.
std::optional<QString> emptyInbox(const QString &inbox)
{
    // The folder is opened once and the later calls work relative to this descriptor, so they stay
    // with the same folder even if its path is changed meanwhile. O_NOFOLLOW makes the open fail
    // when the last part is a link.
    const int dirFd = ::open(QFile::encodeName(inbox).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return errno == ENOENT ? std::nullopt : std::optional<QString>(QFileInfo(inbox).fileName());
    // On success the stream owns dirFd and closedir closes it, which is why closedir comes after
    // the deleting loop. On failure dirFd must be closed by hand.
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return QFileInfo(inbox).fileName();
    }
    // The names are gathered before anything is deleted, because what readdir returns while
    // entries are being removed is not defined.
    QByteArrayList names;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        struct stat st;
        // A link is judged as itself and not by its target, so a link to a folder is deleted like
        // a file.
        if (name != "." && name != ".." && ::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISDIR(st.st_mode))
            names << name;
    }
    std::optional<QString> failed;
    // An entry that has vanished in the meantime counts as deleted.
    for (const QByteArray &name : std::as_const(names))
        if (::unlinkat(dirFd, name.constData(), 0) != 0 && errno != ENOENT) {
            failed = QFile::decodeName(name);
            break;
        }
    ::closedir(dir);
    return failed;
}

orv::app::Verdict notDeleted(const QString &name, const QString &title, int style)
{
    return Verdict::refused(QStringLiteral("전송 폴더의 파일을 지우지 못했습니다: %1").arg(name), title, style);
}

} // namespace

// The check of the folder must come first, since the deletion that follows cannot be undone.
Verdict clearInbox(const QString &clientRoot, const QString &inbox, const QString &title, int style)
{
    if (const Verdict refused = inboxRefusal(clientRoot, inbox); !refused.ok)
        return refused;
    if (const std::optional<QString> f = emptyInbox(inbox))
        return notDeleted(*f, title, style);
    return Verdict::done();
}

// emptyInbox leaves sub-folders, so one may still bear a name that is needed; findNoCase also
// finds it in another case.
Verdict namesFreeRefusal(const QString &inbox, const QStringList &names, const QString &title, int style)
{
    for (const QString &name : names) {
        const QFileInfo left(findNoCase(inbox, name));
        // exists() is false for a link whose target is missing, so links are asked for separately.
        if (left.exists() || left.isSymLink())
            return notDeleted(left.fileName(), title, style);
    }
    return Verdict::done();
}

bool copyRegularFile(const QString &source, const QString &target)
{
    const int in = RegularFile::open(source, O_RDONLY);
    if (in < 0)
        return false;
    struct stat st;
    // Takes over the source's permission bits, or owner-only access when they cannot be read; the
    // process umask may narrow them further.
    const mode_t mode = ::fstat(in, &st) == 0 ? mode_t(st.st_mode & 0777) : mode_t(0600);
    // O_EXCL makes an existing target an error. The removal at the end can therefore only hit a
    // file that this call created.
    const int out = RegularFile::open(target, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (out < 0) {
        ::close(in);
        return false;
    }
    QFile from, to;
    // When the first open fails the second is not tried. Each descriptor that no QFile took over
    // is closed below, the others by their QFile.
    bool ok = from.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
              && to.open(out, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    if (!from.isOpen())
        ::close(in);
    if (!to.isOpen())
        ::close(out);
    while (ok && !from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        ok = from.error() == QFileDevice::NoError && to.write(chunk) == chunk.size();
    }
    // Buffered bytes may reach the disk only now, so a full disk can show up here; the partial
    // target is then removed.
    ok = ok && to.flush();
    to.close();
    if (!ok)
        QFile::remove(target);
    return ok;
}

bool openSendLog(QFile &log, const QString &path, bool append)
{
    const int fd = RegularFile::open(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0)
        return false;
    // On success `log` owns the descriptor and closes it; otherwise it is closed here.
    if (log.open(fd, append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly,
                 QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool writeSendLog(const QString &inbox, const QString &ediId, const QString &description, bool append)
{
    const QByteArray crlf("\r\n");
    // An entry is three lines in code page 949: the id, the word NULL and the description, each
    // ended by CR LF.
    const QByteArray lines = Cp949::encodeLine(ediId) + crlf + QByteArrayLiteral("NULL") + crlf
                             + Cp949::encodeLine(description) + crlf;
    QFile log;
    return openSendLog(log, findNoCase(inbox, kSendLog), append) && log.write(lines) == lines.size() && log.flush();
}

Verdict handOver(const HandOver &h)
{
    const QString inbox = inboxPath(h.clientRoot);
    const QFileInfo inboxInfo(inbox);
    if (const Verdict refused = clearInbox(h.clientRoot, inbox); !refused.ok)
        return refused;
    // An empty file name asks only for the clearing, which is complete at this point.
    if (h.fileName.isEmpty())
        return Verdict::done();
    if (!plainName(h.fileName))
        return Verdict::refused(QStringLiteral("청구파일 이름이 올바르지 않습니다: %1").arg(h.fileName));
    // The institution number becomes the beginning of the target's file name, hence the stricter
    // test.
    if (!plainName(h.institution) || h.institution.contains(QLatin1String("..")))
        return Verdict::refused(QStringLiteral("요양기관기호가 비어 있거나 파일 이름으로 쓸 수 없습니다."));

    const QString source = findNoCase(h.ediFolder, h.fileName);
    const QString target = QDir(inbox).filePath(inboxName(h.institution, h.fileName, h.form060));
    // The inbox is already empty here, so this refusal and the later ones do not leave an earlier
    // claim file in it.
    if (!QFileInfo(source).isFile())
        return Verdict::refused(QStringLiteral("청구파일이 없습니다: %1").arg(h.fileName));
    if (!inboxInfo.isDir())
        return Verdict::refused(QStringLiteral("전송 폴더가 없습니다: %1").arg(inbox));
    if (const Verdict left = namesFreeRefusal(inbox, {QFileInfo(target).fileName(), kSendLog}); !left.ok)
        return left;
    if (!copyRegularFile(source, target))
        return Verdict::refused(QStringLiteral("청구파일을 전송 폴더로 복사하지 못했습니다: %1").arg(h.fileName));

    // The log follows the copy, so it never describes a file that failed to arrive.
    if (!writeSendLog(inbox, h.ediId, logDescription(h.yyyymm, h.fileName, h.form060), true))
        return Verdict::refused(QStringLiteral("전송기록 파일을 쓰지 못했습니다: %1").arg(kSendLog));

    // The result of the start is not used: the verdict tells that file and log are in place, not
    // that the program runs.
    startProgram(findNoCase(h.clientRoot, QStringLiteral("ui/bin/sndmap.exe")), {}, h.launcher);
    return Verdict::done();
}

bool startClientProgram(const QString &clientRoot, int button, const QStringList &launcher)
{
    // The empty first entry lets the button number serve directly as the index; the range test
    // below must precede that use.
    static const char *const programs[] = {"", "ui/bin/sendui.exe", "ui/bin/trui.exe", "ui/bin/config.exe"};
    if (button < 1 || button > 3)
        return false;
    const QStringList args = button == 1 ? QStringList{QStringLiteral("1")} : QStringList{};
    return startProgram(findNoCase(clientRoot, QLatin1String(programs[button])), args, launcher);
}

} // namespace orv::claimfiles::handover
