#pragma once
#include "claims/statement/claimstatement.h"

namespace orv::app {
class SpreadModel;
}

// The industrial-accident statement of medical costs on the statement
// page's grids: the head sheet with the injured worker, six diagnoses and
// the amounts by item, and the details under 28 numbered categories.
namespace orv::claims::statement {

constexpr int kSanSlipRows = 1000;

// Sp_SanHead: the worker block, diagnoses and every amount cell written
// over the design (nothing emptied first).
void layoutAccidentHead(const ClaimStatement &s, const StatementRow &row, orv::app::SpreadModel &head);

// Sp_SanSlip: emptied from row 4 and given 1000 rows, then the
// prescriptions, the categories with their lines and the "MO" memo lines;
// (0, 0) the last row written (3 when none). Rows past 1000 are not written.
void layoutAccidentDetails(const ClaimStatement &s, orv::app::SpreadModel &slip);

} // namespace orv::claims::statement
