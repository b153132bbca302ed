#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// Claim weeks: a claim month is claimed as a whole ("0 : 월단위통합"), as
// a whole in the weekly way ("9 : 주단위월통합"), or week by week, weeks
// running Monday to Sunday inside the month ("1주 : 01~04").
namespace M_DefModule {

// The week items of a month: the two whole-month items, then one item per
// week: its number from 1, "주 : ", its first and last day as two digits
// joined by "~". A week starts on day 1 and on each Monday and ends on
// each Sunday and on the month's last day (at most six weeks). `year` and
// `month` are read by their leading digits; a month outside 1 to 12 gives
// the two whole-month items only.
QStringList AskWeek_Items(const QString &year, const QString &month);

} // namespace M_DefModule

namespace orv::claims {

// A week item read: the week number (0 monthly, 9 whole month weekly, 1 to
// 6 a week) and its first and last day "DD" ("01" and "31" for 0 and 9).
struct ClaimWeek {
    int week = 0;
    QString firstDay;
    QString lastDay;
    bool operator==(const ClaimWeek &) const = default;
};

// Reads an item text: the number is its first character, the days the
// characters 6-7 and 9-10 (counted from 1). Nullopt when the first
// character is no digit, or a week's days are not two digits.
std::optional<ClaimWeek> readClaimWeek(const QString &item);

} // namespace orv::claims
