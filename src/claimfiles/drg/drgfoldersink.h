#pragma once
#include "claimfiles/edi060/edi060writer.h"

#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QSaveFile;
class QTemporaryDir;

namespace orv::claimfiles::drg {

// Claim files in the local folder `folder`, found without regard to case,
// each written whole or not at all. Each is saved whole (QSaveFile, owner
// only) in a temporary folder of its own inside `folder` (owner only) and
// moved to its name by publish(), replacing an existing file or link; the
// earlier files are moved aside into the temporary folder first, the
// earlier header before any new file is moved, so that a run killed while
// it moves them leaves no header beside details of another claim, and a
// publish that fails puts every earlier file back. The temporary folder,
// with the earlier files, goes with publish() and discard(), or with the
// sink; while it lives the sink holds a shared lock on `folder`, and a sink
// that finds the folder locked by no other run removes the temporary
// folders there (".drgclaim-*", left by runs killed before they removed
// theirs) before it makes its own. Nothing is written without a folder.
class DrgFolderSink : public edi060::Edi060Sink
{
public:
    explicit DrgFolderSink(QString folder);
    ~DrgFolderSink() override;
    // Whether a file (or a link to one) `name` is in the folder, found as
    // publish() finds the file it replaces: without regard to case. None
    // without a folder.
    bool exists(const QString &name) const override;
    QIODevice *open(const QString &name) override;
    bool commit() override;
    bool publish(const QStringList &names, QString *failed) override;
    void discard() override;

private:
    void unlockFolder();

    QString m_folder;
    int m_folderLock = -1;
    std::unique_ptr<QTemporaryDir> m_staging;
    std::unique_ptr<QSaveFile> m_file;
    QString m_name;
    QStringList m_completed;
};

} // namespace orv::claimfiles::drg
