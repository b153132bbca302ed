/*
 * Keeps one process-wide set of page hooks, created on first use, and describes it for the hook
 * walk: each hook's name, whether it is filled, and what the user sees without it.
 */
#include "chartwin/shell/charthooks.h"

namespace orv::chartwin {

ChartHooks &chartHooks()
{
    static ChartHooks hooks;
    return hooks;
}

void resetChartHooks() { chartHooks() = ChartHooks(); }

orv::app::HookSlots hookSlots(const ChartHooks &h)
{
    // Ties the table to a count of four, so a fifth hook needs a new number here and an entry
    // below.
    static_assert(orv::app::holdsHooks<ChartHooks>(4), "every hook of ChartHooks is listed here");
    return {
        {QStringLiteral("ChartHooks::adminClaimsPage"), bool(h.adminClaimsPage),
         QStringLiteral("the claim page shows the claim and error lists")},
        {QStringLiteral("ChartHooks::adminStatementPage"), bool(h.adminStatementPage),
         QStringLiteral("the statement page stays empty")},
        {QStringLiteral("ChartHooks::adminWardBoardPage"), bool(h.adminWardBoardPage),
         QStringLiteral("the inpatient pages have no ward board page")},
        {QStringLiteral("ChartHooks::adminInterimPage"), bool(h.adminInterimPage),
         QStringLiteral("the interim page shows its grids without a bill")},
    };
}

} // namespace orv::chartwin
