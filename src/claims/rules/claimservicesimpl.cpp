/*
 * Passes the chart's claim calls on to the review module and the `M_DefModule` functions. It keeps
 * no state and adds no rule of its own, so a change in behaviour belongs in the functions it
 * calls.
 */
#include "claims/rules/claimservicesimpl.h"

#include "claims/review/class_w_askmodule.h"
#include "claims/rules/claimitemrules.h"
#include "claims/targets/targetselection.h"

namespace orv::claims {

void ClaimServicesImpl::Ask_Simsa(orv::chart::ClaimRunContext &run, const QString &firstYmd, const QString &lastYmd,
                                  const QString &kwaText, const QString &groupText)
{
    AskModule().Ask_Simsa(run, firstYmd, lastYmd, kwaText, groupText);
}

QString ClaimServicesImpl::AskLimit_Suffix_T(const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                                             const QString &code, float askGiGan, float askWeek, float askMonth)
{
    // Leaves out the last two arguments, so the defaults in the declaration apply: the operator
    // setting of the user's department tab and the program's database.
    return M_DefModule::AskLimit_Suffix_T(chartNo, ymd, kwa, ipwe, code, askGiGan, askWeek, askMonth);
}

// Without an argument the chart looked at is the one `ChartRec()` gives.
short ClaimServicesImpl::AskMemo_Kind_I() { return M_DefModule::AskMemo_Kind_I(); }

void ClaimServicesImpl::SelectClaimTargets(orv::app::SpreadModel &grid, const QString &ym, short claimGroup,
                                           orv::chart::ClaimRunContext &run, const QString &typeCode, short inOut,
                                           const QStringList &codes)
{
    M_DefModule::SelectClaimTargets(grid, ym, claimGroup, run, typeCode, inOut, codes);
}

} // namespace orv::claims
