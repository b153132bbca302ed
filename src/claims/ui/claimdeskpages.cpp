/*
 * Keeps the one program-wide set of claim desk page hooks and reports for each hook whether it is
 * set and what the desk shows without it.
 */
#include "claims/ui/claimdeskpages.h"

namespace orv::claims::ui {

ClaimDeskPages &claimDeskPages()
{
    static ClaimDeskPages pages;
    return pages;
}

orv::app::HookSlots hookSlots(const ClaimDeskPages &h)
{
    // Stops the build when the number of hooks is no longer 3, so a new hook cannot be left out of
    // the list below.
    static_assert(orv::app::holdsHooks<ClaimDeskPages>(3), "every hook of ClaimDeskPages is listed here");
    return {
        {QStringLiteral("ClaimDeskPages::ediPage"), bool(h.ediPage),
         QStringLiteral("the claim files subsystem is not built: the tab \"EDI청구\" shows the desk's lists only")},
        {QStringLiteral("ClaimDeskPages::viewerPage"), bool(h.viewerPage),
         QStringLiteral("the claim files subsystem is not built: the tab \"EDI화면보기\" shows the desk's choices only")},
        {QStringLiteral("ClaimDeskPages::drgPage"), bool(h.drgPage),
         QStringLiteral("the claim files subsystem is not built: the tab \"DRG청구\" stays empty")},
    };
}

} // namespace orv::claims::ui
