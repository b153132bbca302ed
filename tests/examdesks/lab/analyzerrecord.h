#pragma once
#include <QList>
#include <QString>

#include <utility>

namespace orvtest {

// A record of the analyzer ended by its ETX: sample number `sno` (5
// characters) and its results, each a channel of 2 characters, a value of 6
// and one character not read; `announced` results (-1: as many as given).
inline QString analyzerRecord(const char *sno, const QList<std::pair<const char *, const char *>> &results,
                              int announced = -1)
{
    QString r = QStringLiteral("ABCD") + QString::fromLatin1(sno) + QString(38, QLatin1Char('.'));
    r += QStringLiteral("%1").arg(announced < 0 ? results.size() : announced, 2, 10, QLatin1Char('0'));
    for (const auto &[ch, value] : results)
        r += QString::fromLatin1(ch) + QString::fromLatin1(value) + QLatin1Char(' ');
    return r + QChar(0x03);
}

} // namespace orvtest
