#include "claimfiles/drg/drgfoldersink.h"

#include "app/base/savefile.h"
#include "claimfiles/handover/handover.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

const QString kStagingPattern = QStringLiteral(".drgclaim-XXXXXX");

// Removes the staging folders in `folder` (the links among them as links).
void removeStagingFolders(const QString &folder)
{
    const QFileInfoList left = QDir(folder).entryInfoList({QStringLiteral(".drgclaim-*")},
                                                          QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &f : left)
        f.isSymLink() ? QFile::remove(f.filePath()) : QDir(f.filePath()).removeRecursively();
}

// Locks the claim folder for a run's staging folder: a shared lock held
// while it lives. A run that gets the lock exclusively first runs beside no
// other, so the staging folders it finds are those of runs killed before
// they removed them, and go. -1 when the folder cannot be opened; a folder
// that cannot be locked is written without the lock and without the clean-up.
int lockClaimFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removeStagingFolders(folder);
    ::flock(fd, LOCK_SH);
    return fd;
}

bool moveFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), error);
    return !error;
}

// The files one publish moves: the earlier files under the claim's names,
// moved aside into the staging folder, and the new files put in place, so
// that a failure puts every earlier file back as it was.
class Replacement
{
public:
    explicit Replacement(const QTemporaryDir &staging) : m_staging(staging) {}

    // Moves what is under `target` aside: a file, or a link as a link. A
    // folder stays where it is, and the new file's move onto it fails.
    bool moveAside(const QString &target)
    {
        const QFileInfo earlier(target);
        if (!earlier.isSymLink() && (!earlier.exists() || earlier.isDir()))
            return true;
        const QString aside = m_staging.filePath(QStringLiteral(".earlier-%1").arg(m_aside.size()));
        if (!moveFile(target, aside))
            return false;
        m_aside.append({target, aside});
        return true;
    }
    bool put(const QString &staged, const QString &target)
    {
        if (!moveFile(staged, target))
            return false;
        m_placed << target;
        return true;
    }
    // The new files out, the earlier ones back, the last moved first.
    void undo()
    {
        for (auto it = m_placed.crbegin(); it != m_placed.crend(); ++it)
            QFile::remove(*it);
        for (auto it = m_aside.crbegin(); it != m_aside.crend(); ++it)
            moveFile(it->second, it->first);
    }

private:
    const QTemporaryDir &m_staging;
    QList<std::pair<QString, QString>> m_aside; // target, where it went
    QStringList m_placed;
};

} // namespace

DrgFolderSink::DrgFolderSink(QString folder) : m_folder(std::move(folder)) {}
DrgFolderSink::~DrgFolderSink() { discard(); }

void DrgFolderSink::unlockFolder()
{
    if (m_folderLock >= 0)
        ::close(m_folderLock);
    m_folderLock = -1;
}

bool DrgFolderSink::exists(const QString &name) const
{
    return !m_folder.trimmed().isEmpty()
        && !QDir(m_folder).entryList({name}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

QIODevice *DrgFolderSink::open(const QString &name)
{
    // Without a folder the name would land in the program's current folder.
    if (m_folder.trimmed().isEmpty())
        return nullptr;
    if (!m_staging) {
        m_folderLock = lockClaimFolder(m_folder);
        m_staging = std::make_unique<QTemporaryDir>(QDir(m_folder).filePath(kStagingPattern));
        if (m_folderLock < 0 || !m_staging->isValid()) {
            discard();
            return nullptr;
        }
        m_completed.clear();
    }
    m_name = name;
    m_file = std::make_unique<QSaveFile>(m_staging->filePath(name));
    if (!SaveFile::open(*m_file, SaveFile::Access::OwnerOnly)) {
        m_file.reset();
        return nullptr;
    }
    return m_file.get();
}

bool DrgFolderSink::commit()
{
    const bool ok = m_file && SaveFile::finish(*m_file);
    m_file.reset();
    if (ok)
        m_completed << m_name;
    return ok;
}

bool DrgFolderSink::publish(const QStringList &names, QString *failed)
{
    // Unlocked after the staging folder went (declared before it).
    const auto unlock = qScopeGuard([this] { unlockFolder(); });
    const std::unique_ptr<QTemporaryDir> staging = std::move(m_staging);
    QStringList targets;
    for (const QString &name : names) {
        if (!staging || !m_completed.contains(name)) {
            *failed = name;
            return false;
        }
        targets << handover::findNoCase(m_folder, name);
    }
    m_completed.clear();
    if (names.isEmpty())
        return true;
    Replacement replacement(*staging);
    // The earlier header first: a run killed from here on leaves no header
    // beside details of another claim.
    if (!replacement.moveAside(targets.constLast())) {
        *failed = names.constLast();
        return false;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (replacement.moveAside(targets.at(i)) && replacement.put(staging->filePath(names.at(i)), targets.at(i)))
            continue;
        *failed = names.at(i);
        replacement.undo();
        return false;
    }
    return true;
}

void DrgFolderSink::discard()
{
    m_file.reset();
    m_staging.reset();
    m_completed.clear();
    unlockFolder();
}

} // namespace orv::claimfiles::drg
