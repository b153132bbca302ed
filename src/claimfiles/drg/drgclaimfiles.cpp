#include "claimfiles/drg/drgclaimfiles.h"

#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/format/fixedfield.h"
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

constexpr int kLastClaimNumber = 999;

QString claimWriteFailure(const QString &name)
{
    return QStringLiteral("청구파일을 저장하지 못했습니다: %1").arg(name);
}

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

} // namespace

std::optional<QString> claimNumberFromAnswer(const std::optional<QString> &answer)
{
    const short n = edi060::askNoFromAnswer(answer);
    if (n < 1 || n > kLastClaimNumber)
        return std::nullopt;
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString Drg_NextAskNo(const QString &ym, const QString &folder)
{
    int highest = 0;
    const QString header = kHeaderRecord.toUpper();
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString upper = name.toUpper();
        if (upper.size() != ym.size() + 5 + header.size() || !upper.startsWith(ym) || !upper.endsWith(header))
            continue;
        highest = std::max(highest, int(leadingNumber(name.mid(6, 3))));
    }
    return QString::number(highest + 1);
}

DrgClaimSettings claimSettings(short slot, const SetupRecord &rec)
{
    const SetupKwaSlot &s = rec.Kwa(slot);
    DrgClaimSettings out;
    out.providerNumber = s.Hos.NumberYouYang_T;
    out.claimantName = s.Ask.DiskAskName_T;
    out.makerName = s.Ask.DiskMakerName_T;
    out.makerJumin = s.Ask.DiskMakerJumin_T;
    out.agentId = s.Ask.DeHengID_T;
    return out;
}

QString claimKey(const DrgClaimRequest &r) { return r.ym + QLatin1Char('D') + r.number; }

QString claimFileName(const DrgClaimRequest &r, const QString &record)
{
    return r.ym + r.number + r.choice.groupItem.left(1) + r.choice.kindItem.left(1) + record;
}

DrgFolderSink::DrgFolderSink(QString folder) : m_folder(std::move(folder)) {}
DrgFolderSink::~DrgFolderSink() { discard(); }

void DrgFolderSink::unlockFolder()
{
    if (m_folderLock >= 0)
        ::close(m_folderLock);
    m_folderLock = -1;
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
    const QFileInfo header(targets.constLast());
    if ((header.exists() || header.isSymLink()) && !QFile::remove(targets.constLast())) {
        *failed = names.constLast();
        return false;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(staging->filePath(names.at(i))).constData(),
                                QFile::encodeName(targets.at(i)).constData(), error);
        if (error) {
            *failed = names.at(i);
            for (const QString &target : std::as_const(targets))
                QFile::remove(target);
            return false;
        }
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

namespace {

bool writeFile(edi060::Edi060Sink &sink, const QString &name, const QList<QByteArray> &records)
{
    QIODevice *out = sink.open(name);
    if (!out)
        return false;
    bool ok = true;
    for (const QByteArray &r : records)
        ok = ok && format::writeRecord(*out, r);
    return sink.commit() && ok;
}

} // namespace

DrgClaimOutcome writeDrgClaim(const QList<DrgRow> &rows, DrgClaimRequest request, const std::optional<QString> &answer,
                              const DrgLayout &layout, DrgClaimSink &sink, AdoConnection &db)
{
    DrgClaimOutcome outcome;
    const std::optional<QString> number = claimNumberFromAnswer(answer);
    if (!number) {
        outcome.verdict = Verdict::failed();
        return outcome;
    }
    request.number = *number;
    const short department = request.department;
    const DrgSlipReader slips = [&db, department](const DrgRow &row, DrgRowSlips &out) {
        return readRowSlips(row, department, out, db);
    };
    QStringList order{kGeneralRecord, kHeaderRecord, kDiagnosisRecord, kTreatmentRecord};
    if (layout.version() == 2)
        order << kDetailRecord;
    // Every file is built before the first is written, so a failed read of
    // the order lines leaves the folder as it was.
    DrgClaimRecords records;
    if (!buildClaimRecords(rows, request, layout, slips, records)) {
        outcome.verdict = Verdict::failed();
        return outcome;
    }
    QStringList names;
    for (const QString &record : order) {
        const QString name = claimFileName(request, record);
        if (!writeFile(sink, name, records.files.value(record))) {
            sink.discard();
            outcome.verdict = Verdict::refused(claimWriteFailure(name), {}, Msg::Exclamation);
            return outcome;
        }
        names << name;
    }
    // The header last: the next claim number counts the headers.
    names.move(names.indexOf(claimFileName(request, kHeaderRecord)), names.size() - 1);
    if (QString failed; !sink.publish(names, &failed)) {
        outcome.verdict = Verdict::refused(claimWriteFailure(failed), {}, Msg::Exclamation);
        return outcome;
    }
    outcome.written = true;
    outcome.totals = records.totals;
    outcome.notes = records.codePage.lines();
    return outcome;
}

DrgClaimOutcome Drg_Askin(const QList<DrgRow> &rows, const DrgClaimRequest &request,
                          const std::optional<QString> &answer, DrgClaimSink &sink, AdoConnection &db)
{
    DrgLayout layout;
    layout.load(1);
    return writeDrgClaim(rows, request, answer, layout, sink, db);
}

DrgClaimOutcome Drg_Askin060(const QList<DrgRow> &rows, const DrgClaimRequest &request,
                             const std::optional<QString> &answer, DrgClaimSink &sink, AdoConnection &db)
{
    DrgLayout layout;
    layout.load(2);
    return writeDrgClaim(rows, request, answer, layout, sink, db);
}

} // namespace orv::claimfiles::drg
