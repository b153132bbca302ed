#pragma once
#include <QString>

#include <optional>

// The detail codes of procedure usage codes and the two readings every part
// of a usage code goes through.
namespace orv::masterdata {

constexpr int kFirstDetail = 41;
constexpr int kLastDetail = 181;
// The last entry a procedure text shows: general treatment, surgery and cast
// classes of "01.일반적용" up to the vertebrae (94), the fee classes 26 to 29
// also the DRG surgery kinds (97).
constexpr int kLastDetailOfGeneral = 94;
constexpr int kLastDetailOfFee = 97;

// One entry of the detail-code table, 41 to 181.
struct DetailEntry {
    QString key;       // "41" .. "99", then "A0" .. "I1"
    QString claimCode; // "L", "LF1", "ANES"; empty for the DRG kinds 95 to 97
    QString text;      // "41 L/   수탁검사", "46 LF1/ 왼.손가락엄지", "95 DRG-B(양측)"
};

// The entry of number `n`; nullptr outside 41..181.
const DetailEntry *detailEntry(int n);
// The entry whose key is exactly `key` (two characters, letters upper case);
// nullptr when there is none.
const DetailEntry *detailEntryOfKey(const QString &key);

// The value of the decimal number a text starts with (blanks before it
// skipped, an optional sign, digits, an optional fraction); 0 when it starts
// with none: "46" 46, "4A" 4, "A0" 0, "2.5회" 2.5.
double numericValue(const QString &text);

// The treatment-area percentage of a two-character part: a first character
// "~" "!" "@" "#" "$" "%" "^" "&" "*" "(" stands for 0, 10, .. 90 and the
// numeric value of the rest is added ("#5" 35, "(9" 99, "@" and "@x" 20).
// Empty when the part does not begin with one of them (no area mark).
std::optional<int> areaMark(const QString &part);

// The mark of the tens of a percentage 0..99 ("~" for 0 to 9 .. "(" for 90
// to 99); the empty text outside 0..99.
QString areaMarkOfPercent(int percent);

} // namespace orv::masterdata
