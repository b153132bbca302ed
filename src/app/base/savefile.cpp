#include "app/base/savefile.h"

#include <QSaveFile>

namespace orv::app::SaveFile {

bool open(QSaveFile &file, Access access)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return access == Access::Kept || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool write(QSaveFile &file, const QByteArray &bytes) { return file.write(bytes) == bytes.size(); }

bool finish(QSaveFile &file, bool writesDone, QString *error)
{
    // flush() before commit(): commit() closes the file without looking at
    // whether its last buffered bytes were written.
    if (writesDone && file.flush() && file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (error)
        *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QStringLiteral("Not all data could be written");
    return false;
}

bool save(const QString &path, const QByteArray &bytes, Access access, QString *error)
{
    QSaveFile file(path);
    if (!open(file, access)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return finish(file, write(file, bytes), error);
}

} // namespace orv::app::SaveFile
