#include "app/db/dblog.h"

#include "app/base/orvpaths.h"
#include "app/base/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

#include <fcntl.h>
#include <unistd.h>

namespace orv::app::DbLog {

namespace {
thread_local bool t_written = true;

bool write(const QString &text, const QString &statement)
{
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    // Never a FIFO or a device under the log's name: opening one to write
    // would wait for a reader.
    const int fd = RegularFile::open(path(), O_WRONLY | O_APPEND | O_CREAT, 0600, RegularFile::Links::Follow);
    if (fd < 0)
        return false;
    QFile f;
    if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // A log written by an older start may have another mode.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QString entry = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\t')
                    + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!statement.isEmpty())
        entry += QStringLiteral("\n\t") + QString(statement).simplified();
    const QByteArray bytes = (entry + QLatin1Char('\n')).toUtf8();
    return f.write(bytes) == bytes.size() && f.flush();
}
} // namespace

QString path() { return QDir(OrvPaths::home()).filePath(QStringLiteral("orvsql.log")); }

bool written() { return t_written; }

void failure(const QString &text, const QString &statement) { t_written = write(text, statement); }

} // namespace orv::app::DbLog
