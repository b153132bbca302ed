/*
 * Keeps one program-wide set of callbacks and reports for each its name, whether it is set, and
 * what the user gets while it is not.
 */
#include "examdesks/xray/xraypaperhooks.h"

using orv::app::HookSlots;

namespace orv::examdesks {

XrayPaperHooks &xrayPaperHooks()
{
    // Created on the first call and handed out by reference, so a hook set through one call is
    // seen by the later ones.
    static XrayPaperHooks hooks;
    return hooks;
}

HookSlots hookSlots(const XrayPaperHooks &h)
{
    // Ties this list to the struct: when a hook is added there, add its row below and raise the
    // number.
    static_assert(orv::app::holdsHooks<XrayPaperHooks>(10));
    const QString tab = QStringLiteral("the tab shows only its selectors");
    const QString command = QStringLiteral("the command does nothing");
    return {
        {QStringLiteral("XrayPaperHooks::reportFormTab"), bool(h.reportFormTab), tab},
        {QStringLiteral("XrayPaperHooks::xrayListTab"), bool(h.xrayListTab), tab},
        {QStringLiteral("XrayPaperHooks::xrayTableTab"), bool(h.xrayTableTab), tab},
        {QStringLiteral("XrayPaperHooks::XrayReport_Print"), bool(h.XrayReport_Print), command},
        {QStringLiteral("XrayPaperHooks::ReportForm_Save"), bool(h.ReportForm_Save), command},
        {QStringLiteral("XrayPaperHooks::ReportForm_Preview"), bool(h.ReportForm_Preview), command},
        {QStringLiteral("XrayPaperHooks::XrayList_Print"), bool(h.XrayList_Print), command},
        {QStringLiteral("XrayPaperHooks::XrayList_Load"), bool(h.XrayList_Load), command},
        {QStringLiteral("XrayPaperHooks::XrayFilm_Table_Print"), bool(h.XrayFilm_Table_Print), command},
        {QStringLiteral("XrayPaperHooks::XrayFilm_Table_Load"), bool(h.XrayFilm_Table_Load), command},
    };
}

} // namespace orv::examdesks
