/*
 * Takes one claim-list row through the whole chain: the row is read, the statement built, the
 * record set and the grids laid out by type. The record is set whatever the build's outcome, but
 * the grids are filled only after a full build.
 */
#include "claims/statement/statementhook.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "claims/statement/accidentlayout.h"
#include "claims/statement/claimstatement.h"
#include "claims/statement/standardlayout.h"

namespace orv::claims::statement {

void StatementBuilderHook::BuildClaimStatement(const orv::app::SpreadModel &askList, int row,
                                               const QString &claimMonth, claimtab::StatementGrids &grids)
{
    if (row < 1 || row > askList.MaxRows())
        return;
    const StatementRow r = StatementRow::fromList(askList, row, claimMonth);
    const ClaimStatement s = buildClaimStatement(r, claimMonth, StatementSettings::of(r.group), Zx_Dim());
    // Recorded before the outcome is tested, so a build that stopped early still reports its
    // failed reads.
    for (const orv::app::DbFailure &f : s.failures)
        orv::app::DbFailures::record(f);
    setAskRec(s);
    if (s.outcome != ClaimStatement::Outcome::Built)
        return;
    fillPrescriptionGrid(s.prescriptions, grids.SpPs);
    const int type = s.head.AskSw_I;
    if (type == 61 || type == 62) {
        layoutAccidentHead(s, r, grids.Sp_SanHead);
        layoutAccidentDetails(s, grids.Sp_SanSlip);
        return;
    }
    layoutStandardStatement(s, r, StatementInstitution::of(r.group, s.head.JohapNo_T), grids.Sp_W_Myu);
    // Copies from Sp_W_Myu, so the layout above must run first.
    fillStatementSummary(grids.Sp_W_Myu, s.head, grids.Sp_W_Hot);
}

} // namespace orv::claims::statement
