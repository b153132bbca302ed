/*
 * Converts a ticked projection column to the two digits that open a usage code, and such a code
 * back to its column or site word.
 */
#include "chart/laborders/xrayprojection.h"

#include "app/grid/spreadmodel.h"

namespace orv::chart {

bool xrayChild(const QString &ageT) { return orv::app::leadingNumber(ageT) < 8; }

QString xrayProjectionCode(int tickColumn, bool child, bool isNew)
{
    if (tickColumn < kXrayFirstTick || tickColumn > kXrayLastTick)
        return {};
    const int code = tickColumn - kXrayFirstTick + (child ? 6 : 0) + (isNew ? 50 : 0);
    return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
}

int xrayTickColumn(const QString &usageCode)
{
    const QString two = usageCode.left(2);
    if (two.size() != 2 || !two.at(0).isDigit() || !two.at(1).isDigit())
        return 0;
    int p = two.toInt();
    if (p >= 50)
        p -= 50;
    // "57" becomes 7, and 7 % 6 = 1 gives column 7, so age group and "New" drop out; "12" to "49"
    // and "62" upward give 0.
    return p <= 11 ? kXrayFirstTick + p % 6 : 0;
}

QString xraySiteWord(const QString &usageCode)
{
    static const char *const kSites[] = {"No", "Lt", "Rt", "Bo", "Fr", "Ba"};
    const int col = xrayTickColumn(usageCode);
    return col == 0 ? QString() : QString::fromLatin1(kSites[col - kXrayFirstTick]);
}

} // namespace orv::chart
