#pragma once

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// Lays out the outpatient bill and receipt form on `sheet`: 43 rows, the
// first copy's labels in columns 2 to 7 and, on a two-copy sheet, the same
// labels seven columns to the right with the supplier's title in (3, 11).
// Every other cell is emptied.
void layOutReceiptForm(orv::app::SpreadModel &sheet, bool twoCopies);

} // namespace orv::payments
