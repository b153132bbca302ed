#pragma once
#include <QString>

// Small helpers of the fee engine's rules: ranges of insurance kinds and
// classes, the kind set that dispensing rules treat as outpatient.
namespace orv::billing {

inline bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Set A: kinds 0-5, 12, 14, 26 and 27, treated as outpatient by the
// drug-management and dispensing rows.
inline bool outpatientSetA(short kind)
{
    return inRange(kind, 0, 5) || kind == 12 || kind == 14 || kind == 26 || kind == 27;
}

// `n` with two digits, a leading zero below 10.
inline QString twoDigitText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace orv::billing
