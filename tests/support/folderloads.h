#pragma once
#include <QDeadlineTimer>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace orvtest {

// The folders a file system model reads from its making on.
class FolderLoads
{
public:
    explicit FolderLoads(QFileSystemModel &model) : m_loaded(&model, &QFileSystemModel::directoryLoaded) {}

    // Waits, the events running, until the model has read `folder`'s
    // entries; false when it has not within ten seconds.
    bool waitFor(const QString &folder)
    {
        for (const QDeadlineTimer limit(10000); !read(folder) && !limit.hasExpired();)
            QTest::qWait(10);
        return read(folder);
    }

private:
    bool read(const QString &folder) const
    {
        return std::any_of(m_loaded.begin(), m_loaded.end(),
                           [&](const QList<QVariant> &at) { return at.value(0).toString() == folder; });
    }

    QSignalSpy m_loaded;
};

} // namespace orvtest
