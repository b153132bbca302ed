#pragma once
#include <QString>

// The projection part of an x-ray order's usage code: its first two digits
// name the ticked projection of the catalogue ("Non", "Lt", "Rt", "Both",
// "Front", "Back"), 00-05 for a patient of 8 years or more, 06-11 under 8
// years, and 50 more for a "New" order; the usage set's own code follows.
namespace orv::chart {

// The catalogue's tick columns: 6 "Non" to 11 "Back", 12 "New".
inline constexpr int kXrayFirstTick = 6;
inline constexpr int kXrayLastTick = 11;
inline constexpr int kXrayNewCol = 12;

// Whether the visit's age text ("YY.MM") reads below 8 years.
bool xrayChild(const QString &ageT);
// The two-digit projection code of tick column 6..11; "" for another column.
QString xrayProjectionCode(int tickColumn, bool child, bool isNew);
// The tick column (6..11) of a usage code whose first two characters are
// digits 00-11 or 50-61; 0 for any other.
int xrayTickColumn(const QString &usageCode);
// The site word of a usage code: "No", "Lt", "Rt", "Bo", "Fr", "Ba"; "" for
// a code outside the table.
QString xraySiteWord(const QString &usageCode);

} // namespace orv::chart
