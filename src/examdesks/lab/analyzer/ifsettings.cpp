#include "examdesks/lab/analyzer/ifsettings.h"

#include "app/base/orvpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace orv::app;

namespace orv::examdesks {

namespace {

QStringList readLines(QFile &f)
{
    QStringList lines;
    while (!f.atEnd()) {
        QString l = QString::fromUtf8(f.readLine());
        while (l.endsWith(u'\n') || l.endsWith(u'\r'))
            l.chop(1);
        lines << l;
    }
    return lines;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString &l : lines)
        f.write(l.toUtf8() + "\r\n");
    return f.commit();
}

} // namespace

const QStringList &ifEquipments()
{
    static const QStringList l{QStringLiteral("HITACHI 7080")};
    return l;
}
const QStringList &ifPorts()
{
    static const QStringList l{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")};
    return l;
}
const QStringList &ifBauds()
{
    static const QStringList l{QStringLiteral("9600"), QStringLiteral("2400"), QStringLiteral("1200"),
                               QStringLiteral("600"),  QStringLiteral("300"),  QStringLiteral("110")};
    return l;
}
const QStringList &ifParities()
{
    static const QStringList l{QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("None"), QStringLiteral("Mark"),
                               QStringLiteral("Space")};
    return l;
}
const QStringList &ifDataBits()
{
    static const QStringList l{QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("5"),
                               QStringLiteral("4")};
    return l;
}
const QStringList &ifStopBits()
{
    static const QStringList l{QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};
    return l;
}

QString ifCommFile() { return OrvPaths::programPath(QStringLiteral("ini/ifcomm.ini")); }
QString ifSnoFile() { return OrvPaths::programPath(QStringLiteral("ini/ifsno.ini")); }

std::optional<IfComm> ifCommRead(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList l = readLines(f);
    return IfComm{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5)};
}

bool ifCommWrite(const IfComm &c, const QString &path)
{
    return writeLines(path, {c.equipment, c.port, c.baud, c.parity, c.dataBits, c.stopBits});
}

QString ifLastSampleFor(const QString &dateText, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("0");
    const QStringList l = readLines(f);
    return l.value(0) == dateText ? l.value(1) : QStringLiteral("0");
}

bool ifSnoWrite(const QString &dateText, const QString &last, const QString &path)
{
    return writeLines(path, {dateText, last});
}

} // namespace orv::examdesks
