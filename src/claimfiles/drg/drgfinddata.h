#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::claimfiles::drg {

// The name shown beside a code of selection grid `grid`: "" for a blank
// code. Grid 0 (diagnoses): a last "*", "-" or "+" is taken off, the
// disease looked up by its code, its Korean name when `korean` else its
// English one (each falling back on the other), then "(양측)", "(좌측)" or
// "(우측)" for the mark taken off. Grids 1 to 3 (order items): the code's
// operators taken off (a one-character trailing one; a two-character
// leading one, else a one-character one), the item's latest version looked
// up and its Korean name given; "" when not found.
QString Drg_FindData(int grid, const QString &code, bool korean,
                     orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::drg
