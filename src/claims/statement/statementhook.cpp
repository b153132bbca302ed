#include "claims/statement/statementhook.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "claims/statement/claimstatement.h"

namespace orv::claims::statement {

void StatementBuilderHook::BuildClaimStatement(const orv::app::SpreadModel &askList, int row,
                                               const QString &claimMonth, claimtab::StatementGrids &grids)
{
    if (row < 1 || row > askList.MaxRows())
        return;
    const StatementRow r = StatementRow::fromList(askList, row, claimMonth);
    const ClaimStatement s = buildClaimStatement(r, claimMonth, StatementSettings::of(r.group), Zx_Dim());
    for (const orv::app::DbFailure &f : s.failures)
        orv::app::DbFailures::record(f);
    setAskRec(s);
    if (s.outcome != ClaimStatement::Outcome::Built)
        return;
    fillPrescriptionGrid(s.prescriptions, grids.SpPs);
    claimtab::ClaimStatementBuilder::BuildClaimStatement(askList, row, claimMonth, grids);
}

} // namespace orv::claims::statement
