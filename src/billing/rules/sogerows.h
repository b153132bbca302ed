#pragma once
#include <QString>

// The subtotal rows 1..90 of a visit (the head's SoGe_Su_S, SoGe_Je_S,
// SoGe_He_S): the receipt group each belongs to and its title, as the
// calculation view and the receipts show them. Rows 2-48 are insured
// receipt items, 49 and 50 industrial-accident extras (no title), 51-79 the
// uninsured rows (50 + uninsured class), 80-90 unused; row 1 has neither.
namespace orv::billing {

struct SoGeRowTitle {
    QString group; // receipt group, e.g. "01.진찰료"; empty when none
    QString name;  // row title; empty when none
};

constexpr short kSoGeRows = 90;

// Group and title of row 1..90; both empty for any other row.
SoGeRowTitle soGeRowTitle(short row);

} // namespace orv::billing
