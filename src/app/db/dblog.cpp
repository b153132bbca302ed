#include "app/db/dblog.h"

#include "app/base/orvpaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

namespace orv::app::DbLog {

QString path() { return QDir(OrvPaths::home()).filePath(QStringLiteral("orvsql.log")); }

void failure(const QString &text, const QString &statement)
{
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    QFile f(path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
        return;
    // A log written by an older start may have another mode.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QString entry = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\t')
                    + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!statement.isEmpty())
        entry += QStringLiteral("\n\t") + QString(statement).simplified();
    f.write((entry + QLatin1Char('\n')).toUtf8());
}

} // namespace orv::app::DbLog
