/*
 * Holds the choices for the analyzer's line settings and keeps two small text files, read and
 * written through Cp949 as plain lines. A line's position is its only label, so a reader and its
 * writer must keep the same order.
 */
#include "examdesks/lab/analyzer/ifsettings.h"

#include "app/base/orvpaths.h"
#include "app/text/cp949.h"

using namespace orv::app;

namespace orv::examdesks {

const QStringList &ifEquipments()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the other lists work the same way.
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

// As default arguments, these paths are worked out again at each call.
QString ifCommFile() { return OrvPaths::programPath(QStringLiteral("ini/ifcomm.ini")); }
QString ifSnoFile() { return OrvPaths::programPath(QStringLiteral("ini/ifsno.ini")); }

std::optional<IfComm> ifCommRead(const QString &path)
{
    bool exists = false;
    const QStringList l = Cp949::readLines(path, &exists);
    if (!exists)
        return std::nullopt;
    return IfComm{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5)};
}

bool ifCommWrite(const IfComm &c, const QString &path)
{
    return Cp949::writeLines(path, {c.equipment, c.port, c.baud, c.parity, c.dataBits, c.stopBits});
}

QString ifLastSampleFor(const QString &dateText, const QString &path)
{
    bool exists = false;
    const QStringList l = Cp949::readLines(path, &exists);
    if (!exists)
        return QStringLiteral("0");
    // The date is compared as text, so another spelling of the same day gives "0"; with last 0,
    // IF_NextSampleNumber starts at 1. If the date matches but the second line is missing, the
    // result is empty and not "0".
    return l.value(0) == dateText ? l.value(1) : QStringLiteral("0");
}

bool ifSnoWrite(const QString &dateText, const QString &last, const QString &path)
{
    return Cp949::writeLines(path, {dateText, last});
}

} // namespace orv::examdesks
