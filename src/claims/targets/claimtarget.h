#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

namespace orv::app {
class SpreadModel;
}

// One claim target: a grid row of the claim-target grid, which the claims
// desk and the claim-master builds read by column.
namespace orv::claims {

// Columns of the claim-target grid.
namespace TargetCol {
constexpr int ChartNo = 1;
constexpr int Name = 2;
constexpr int Group = 3;
constexpr int Category = 4;
constexpr int Scheme = 5;   // "1" rate, "3" fixed amount, "2" split
constexpr int Part = 6;     // "0" whole, "1" rate part, "2" fixed-amount part
constexpr int Elderly = 7;
constexpr int JohapNo = 8;
constexpr int JungNo = 9;
constexpr int Days = 10;
constexpr int Start = 11;
constexpr int End = 12;
constexpr int ClaimStart = 13;
constexpr int ClaimEnd = 14;
constexpr int FirstStay = 16; // 16 to 24: the admission record's fields
constexpr int CareKind = 25;
constexpr int Total = 26;
constexpr int Claim = 27;
constexpr int Share = 28;
constexpr int Disabled = 29;
constexpr int Advance = 30;
constexpr int Count = 30;
} // namespace TargetCol

// Insurer-side amounts in whole won.
struct TargetAmounts {
    qint64 total = 0;
    qint64 claim = 0;
    qint64 share = 0;
    qint64 disabled = 0;
    qint64 advance = 0;

    TargetAmounts &operator+=(const TargetAmounts &o);
    bool operator==(const TargetAmounts &) const = default;
};

// Whole won of an amount held as a floating number (nearest won).
qint64 wholeWon(double amount);
// The amount cut to tens: the units digit dropped.
qint64 cutToTens(qint64 won);

struct ClaimTarget {
    std::array<QString, TargetCol::CareKind + 1> text; // [1..25]; [0] unused
    TargetAmounts amounts;

    QString &operator[](int col) { return text[std::size_t(col)]; }
    const QString &operator[](int col) const { return text[std::size_t(col)]; }
};

// The day number of a date "YYYYMMDD" in two characters, a blank before a
// one-digit day (" 5").
QString dayText(const QString &ymd);

// Empties `grid` to 0 rows and 30 columns and writes the headers of the
// amount columns 26 to 30; the other headers stay the host's.
void prepareTargetGrid(orv::app::SpreadModel &grid);
// Appends the targets to the grid (amounts as whole numbers) and sorts all
// its rows ascending by `keys`, the first key first; numbers compare as
// numbers, as the grid sorts.
void writeTargets(orv::app::SpreadModel &grid, const QList<ClaimTarget> &targets, std::initializer_list<int> keys);

} // namespace orv::claims
