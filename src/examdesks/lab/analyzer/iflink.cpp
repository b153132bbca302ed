/*
 * Converts setting texts for the analyzer line and picks free sample numbers, without state and
 * without touching port or file.
 */
#include "examdesks/lab/analyzer/iflink.h"

#include "app/grid/spreadmodel.h"

#include <QSet>

namespace orv::examdesks {

int IF_PortNumber(const QString &port)
{
    const QString t = port.trimmed();
    return t.isEmpty() || !t.back().isDigit() ? 0 : t.back().digitValue();
}

QString IF_LineSettings(const QString &baud, const QString &parity, const QString &dataBits, const QString &stopBits)
{
    return QStringList{baud.trimmed(), parity.trimmed().left(1), dataBits.trimmed(), stopBits.trimmed()}.join(u',');
}

int IF_NextSampleNumber(const QStringList &sampleNos, int last)
{
    QSet<long long> taken;
    for (const QString &s : sampleNos)
        if (!s.trimmed().isEmpty())
            taken.insert(static_cast<long long>(orv::app::leadingNumber(s)));
    // With last 3 and rows carrying 4, 5 and 7, the result is 6; gaps at or below last are not
    // refilled.
    int next = last + 1;
    while (taken.contains(next))
        ++next;
    return next;
}

} // namespace orv::examdesks
