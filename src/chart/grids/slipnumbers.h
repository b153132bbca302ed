#pragma once
#include "app/base/verdict.h"
#include "app/text/numbertext.h"

#include <optional>

namespace orv::app {
class SpreadModel;
}

namespace orv::chart {

// The fields of the order grid's number columns: 3 the daily dose and 4 the
// days as the doctor types them (from 0, decimals allowed); the columns
// order entry fills from the master (prices, amounts, claim conditions,
// classes) any finite number a line can hold, a sign allowed. nullopt for a
// text column (1, 2, 5, 7, 8, 11, 12, 15, 18, 19, 35 to 37, 40). A field
// is named by its column's header in the doctor's chart (slipHeader).
std::optional<orv::app::NumberField> slipNumberField(int col);

// An order cell's number as a save reads it: through its column's field;
// 0 when blank or refused (a column without a field reads as value()).
double slipNumber(const orv::app::SpreadModel &slip, int row, int col);

// The numbers of the order lines in rows 2 to the last (rows with a code
// or a name), each read through its column's field: the first refusal, with
// the grid's active cell put on it; done when every number reads.
orv::app::Verdict slipNumbersCheck(orv::app::SpreadModel &slip);

} // namespace orv::chart
