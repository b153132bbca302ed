#pragma once
#include "payments/approval/approvallist.h"

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// The day list's grid: two header rows, data from row 3, columns 2-24.
// Empties the grid to 5 rows (rows 3-5 blank) when `rows` is empty,
// otherwise sets it to 2 rows and appends one row per visit.
void fillApprovalGrid(orv::app::SpreadModel &grid, const QList<ApprovalListRow> &rows);

// The grid's data rows as a batch reads them: tick (3), chart number (4),
// resident number (6), cash amount (8), department (leading number of 9),
// in/outpatient (11: "외래" 1, "입원" 2), receipt number (13), state (14).
QList<ApprovalBatchRow> approvalBatchRows(const orv::app::SpreadModel &grid);

} // namespace orv::payments
