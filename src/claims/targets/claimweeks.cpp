/*
 * Writes the week choices of a month as texts and reads a chosen text back. Both directions depend
 * on the same fixed character positions, so the item format and readClaimWeek() have to change
 * together.
 */
#include "claims/targets/claimweeks.h"

#include "app/grid/spreadmodel.h"

#include <QDate>

namespace {

const QString kMonthly = QStringLiteral("0 : 월단위통합");
const QString kWholeMonthWeekly = QStringLiteral("9 : 주단위월통합");

QString twoDigits(int day) { return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')); }

bool isTwoDigits(const QString &s) { return s.size() == 2 && s.at(0).isDigit() && s.at(1).isDigit(); }

} // namespace

namespace M_DefModule {

QStringList AskWeek_Items(const QString &year, const QString &month)
{
    QStringList items{kMonthly, kWholeMonthWeekly};
    const QDate first(int(orv::app::leadingNumber(year)), int(orv::app::leadingNumber(month)), 1);
    if (!first.isValid())
        return items;
    const int last = first.daysInMonth();
    int week = 0;
    int start = 1;
    for (int day = 1; day <= last; ++day) {
        const int weekday = first.addDays(day - 1).dayOfWeek();
        // Testing Monday before the end of the week lets a month's last day form a week alone:
        // January 2005 ends on a Monday and gives "6주 : 31~31".
        if (weekday == Qt::Monday)
            start = day;
        if (weekday == Qt::Sunday || day == last)
            items << QStringLiteral("%1주 : %2~%3").arg(++week).arg(twoDigits(start), twoDigits(day));
    }
    return items;
}

} // namespace M_DefModule

namespace orv::claims {

std::optional<ClaimWeek> readClaimWeek(const QString &item)
{
    if (item.isEmpty() || !item.at(0).isDigit())
        return std::nullopt;
    const int week = item.at(0).digitValue();
    // The end stays "31" in shorter months too; it is a text bound, not a calendar date.
    if (week == 0 || week == 9)
        return ClaimWeek{week, QStringLiteral("01"), QStringLiteral("31")};
    const QString firstDay = item.mid(5, 2), lastDay = item.mid(8, 2);
    if (!isTwoDigits(firstDay) || !isTwoDigits(lastDay))
        return std::nullopt;
    return ClaimWeek{week, firstDay, lastDay};
}

} // namespace orv::claims
