/*
 * Holds the one shared set of DRG tab hooks and describes it for the hook walk: each entry pairs a
 * hook's name with whether it is filled and a text on what the tab does while it is empty.
 */
#include "claimfiles/ui/drgtabhooks.h"

namespace orv::claimfiles {

DrgTabHooks &drgTabHooks()
{
    static DrgTabHooks hooks;
    return hooks;
}

orv::app::HookSlots hookSlots(const DrgTabHooks &h)
{
    // The list below is written by hand, so a hook added to DrgTabHooks needs its own entry here
    // and a higher count.
    static_assert(orv::app::holdsHooks<DrgTabHooks>(5), "every hook of DrgTabHooks is listed here");
    return {
        {QStringLiteral("DrgTabHooks::readFromDb"), bool(h.readFromDb),
         QStringLiteral("the DRG stays are not loaded from the charts yet: a load without \"기존파일\" lists no stay")},
        {QStringLiteral("DrgTabHooks::grouperRun"), bool(h.grouperRun),
         QStringLiteral("the grouper is not run yet: the result pane keeps what the row holds")},
        {QStringLiteral("DrgTabHooks::askin"), bool(h.askin),
         QStringLiteral("the DRG claim files are not written yet: the claim button saves the master file only")},
        {QStringLiteral("DrgTabHooks::copyDialog"), bool(h.copyDialog),
         QStringLiteral("the DRG claim-file copy dialog is not built yet: its button does nothing")},
        {QStringLiteral("DrgTabHooks::receiptPage"), bool(h.receiptPage),
         QStringLiteral("the DRG inpatient receipt is not built yet: the sub-tab \"영수증출력\" stays empty")},
    };
}

} // namespace orv::claimfiles
