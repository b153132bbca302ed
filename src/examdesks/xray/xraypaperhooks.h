#pragma once
#include "app/base/hookslot.h"

#include <functional>

namespace orv::examdesks {

class XrayDesk;

// What the x-ray desk's printing adds: the "Report Form", "Xray List" and
// "Xray Table" tabs' own contents and the commands of those tabs and of the
// report's print. Each member is called with the desk when it is filled;
// while it is empty its tab shows only what the desk builds and its command
// does nothing.
struct XrayPaperHooks {
    // Builds the "Report Form" tab's contents (the report layout grid).
    std::function<void(XrayDesk &)> reportFormTab;
    // Builds the rest of the "Xray List" tab (its selector is the desk's).
    std::function<void(XrayDesk &)> xrayListTab;
    // Builds the rest of the "Xray Table" tab (its selectors are the desk's).
    std::function<void(XrayDesk &)> xrayTableTab;
    // Command 5: fills and prints the report layout.
    std::function<void(XrayDesk &)> XrayReport_Print;
    // Command 7: saves the layout file.
    std::function<void(XrayDesk &)> ReportForm_Save;
    // Command 8: previews the layout.
    std::function<void(XrayDesk &)> ReportForm_Preview;
    // Command 9: previews the x-ray day list.
    std::function<void(XrayDesk &)> XrayList_Print;
    // Command 10: loads the x-ray day list.
    std::function<void(XrayDesk &)> XrayList_Load;
    // Command 14: previews the film statistics.
    std::function<void(XrayDesk &)> XrayFilm_Table_Print;
    // Command 15: loads the film statistics.
    std::function<void(XrayDesk &)> XrayFilm_Table_Load;
};

XrayPaperHooks &xrayPaperHooks();
orv::app::HookSlots hookSlots(const XrayPaperHooks &hooks);

} // namespace orv::examdesks
