/*
 * Builds the two file names of a station from its user and job names, writes the presence file and
 * deletes either file on request. FileName_Setting() has to run first, since both deletes work on
 * the names it stores.
 */
#include "reception/frontdesk/sendlist.h"

#include "app/text/cp949.h"

#include <QDir>
#include <QFile>

namespace orv::reception {

QString stationNamePart(const QString &name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || forbidden.contains(c))
            continue;
        // Compares with the kept text, not the previous input character, so dots that meet after a
        // drop also merge: "a./.b" gives "a.b".
        if (c == u'.' && out.endsWith(u'.'))
            continue;
        out += c;
    }
    return out;
}

} // namespace orv::reception

namespace {

void removeIfThere(const QString &path)
{
    if (!path.trimmed().isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace

void Class_W_SendList::FileName_Setting()
{
    // Cleared first, so that without a folder the deletes find empty names and do nothing.
    My_FileName_T.clear();
    Inf_FileName_T.clear();
    if (SendFolder_T.trimmed().isEmpty())
        return;
    const QString base = orv::reception::stationNamePart(UserName_T) + u'.' + orv::reception::stationNamePart(JobName_T);
    const QDir folder(SendFolder_T);
    My_FileName_T = folder.filePath(base);
    Inf_FileName_T = folder.filePath(QStringLiteral("inf_") + base);
    QFile f(Inf_FileName_T);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(orv::app::Cp949::encodeLine(UserName_T) + "\r\n");
}

void Class_W_SendList::MyFile_Delete()
{
    removeIfThere(My_FileName_T);
}

void Class_W_SendList::InfFile_Delete()
{
    removeIfThere(Inf_FileName_T);
}
