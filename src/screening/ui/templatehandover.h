#pragma once

namespace orv::screening {

class TotLabScreen;

// "Sample  저 장" of the screening desk: when the overall finding is not
// blank, opens the template dialog by name on the screening templates with
// that finding, then reloads the desk's template list.
void keepFindingAsTemplate(TotLabScreen &screen);

} // namespace orv::screening
