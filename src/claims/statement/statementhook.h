#pragma once
#include "claims/claimtab/statementgrids.h"

// The statement builder behind the administration chart's statement page:
// a claim-list row's statement rebuilt into AskRec() and SpPs, then laid
// out on the statement grids.
namespace orv::claims::statement {

class StatementBuilderHook : public claimtab::ClaimStatementBuilder
{
public:
    // Reads row `row` of the claim list and the claim month, builds with
    // the program's settings, automatic-fee rows (those of the opened
    // visit) and connection, and sets AskRec(); a build that found its
    // visits and order lines also fills SpPs and lays the statement out:
    // types 61 and 62 on Sp_SanHead and Sp_SanSlip, every other type on
    // Sp_W_Myu and Sp_W_Hot, the other grids left as they were. A read that
    // failed is left for the windows' reporter. Rows outside the list are
    // ignored.
    void BuildClaimStatement(const orv::app::SpreadModel &askList, int row, const QString &claimMonth,
                             claimtab::StatementGrids &grids) override;
};

} // namespace orv::claims::statement
