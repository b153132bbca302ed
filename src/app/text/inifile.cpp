#include "app/text/inifile.h"

#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/text/controlchars.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace orv::app;

namespace orv::app::IniFile {

namespace {

QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// Index of the entry's line in its section, or -1; `sectionEnd` gets the line
// after the section's last line (-1 when the section is missing).
int findEntry(const QStringList &lines, const QString &section, const QString &entry, int *sectionEnd)
{
    *sectionEnd = -1;
    bool in = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (isSection(lines.at(i))) {
            if (in)
                return -1;
            in = sectionOf(lines.at(i)).compare(section, Qt::CaseInsensitive) == 0;
            if (in)
                *sectionEnd = i + 1;
            continue;
        }
        if (!in)
            continue;
        const QString &line = lines.at(i);
        if (!line.trimmed().isEmpty())
            *sectionEnd = i + 1;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(entry, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString read(const QString &path, const QString &section, const QString &entry, const QString &def)
{
    bool exists = false;
    const QStringList lines = Cp949::readLines(path, &exists);
    int end = -1;
    const int at = findEntry(lines, section, entry, &end);
    if (at < 0)
        return def;
    const QString &line = lines.at(at);
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool write(const QString &path, const QString &section, const QString &entry, const QString &value)
{
    bool exists = false;
    QStringList lines = Cp949::readLines(path, &exists);
    int end = -1;
    const int at = findEntry(lines, section, entry, &end);
    const QString line = withoutControlChars(entry) + QLatin1Char('=') + withoutControlChars(value);
    if (at >= 0)
        lines[at] = line;
    else if (end >= 0)
        lines.insert(end, line);
    else
        lines << QLatin1Char('[') + section + QLatin1Char(']') << line;

    QByteArray bytes;
    for (const QString &l : lines)
        bytes += Cp949::encode(l) + "\r\n";
    return SaveFile::save(path, bytes);
}

} // namespace orv::app::IniFile

namespace S_Module {

namespace {

struct KeyFile {
    QString file;
    QStringList folders;
};

KeyFile keyFile(const QString &keyWord)
{
    if (keyWord == QLatin1String("printer"))
        return {QStringLiteral("C:\\orvsql\\ini\\Printer.ini"), {QStringLiteral("C:\\orvsql"), QStringLiteral("C:\\orvsql\\ini")}};
    if (keyWord == QLatin1String("win")) {
        const bool winnt = QFileInfo(OrvPaths::map(QStringLiteral("c:\\winnt"))).isDir();
        return {winnt ? QStringLiteral("c:\\winnt\\win.ini") : QStringLiteral("c:\\windows\\win.ini"), {}};
    }
    if (keyWord == QLatin1String("deflab"))
        return {QStringLiteral("\\ini\\deflab.ini"), {QStringLiteral("\\ini")}};
    if (keyWord == QLatin1String("AskSwVer"))
        return {QStringLiteral("\\ini\\AskSwVer.ini"), {QStringLiteral("\\ini")}};
    return {};
}

} // namespace

QString Ini_Path_T(const QString &keyWord)
{
    const KeyFile k = keyFile(keyWord);
    return k.file.isEmpty() ? QString() : OrvPaths::map(k.file);
}

QString Ini_Read_T(const QString &keyWord, const QString &section, const QString &entry, const QString &def)
{
    const QString path = Ini_Path_T(keyWord);
    if (path.isEmpty() || !QFile::exists(path))
        return def;
    const QString raw = IniFile::read(path, section, entry, QString());
    const QString cut = Class_W_SubFunction::HLeft_T(raw, 99);
    const QString value = cut.trimmed().toUpper();
    return value.isEmpty() ? def : value;
}

void Ini_Write(const QString &keyWord, const QString &section, const QString &entry, const QString &value)
{
    const KeyFile k = keyFile(keyWord);
    if (k.file.isEmpty())
        return;
    for (const QString &folder : k.folders)
        QDir().mkpath(OrvPaths::map(folder));
    if (trimSpaces(value).isEmpty())
        return;
    const QString path = OrvPaths::map(k.file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile::write(path, section, entry, value);
}

void Path_Folders_Ensure(const QString &path)
{
    const QString mapped = OrvPaths::map(path);
    if (!mapped.isEmpty())
        QDir().mkpath(mapped.endsWith(QLatin1Char('/')) ? mapped : mapped + QLatin1Char('/'));
}

QString Default_Printer_T()
{
    const QString device = Ini_Read_T(QStringLiteral("win"), QStringLiteral("windows"), QStringLiteral("device"));
    return device.section(QLatin1Char(','), 0, 0).trimmed();
}

void Default_Printer_Set(const QString &name)
{
    if (trimSpaces(name).isEmpty())
        return;
    const QString path = Ini_Path_T(QStringLiteral("win"));
    const QString driverPort = IniFile::read(path, QStringLiteral("devices"), name, QString());
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile::write(path, QStringLiteral("windows"), QStringLiteral("device"), name + QLatin1Char(',') + driverPort);
}

} // namespace S_Module
