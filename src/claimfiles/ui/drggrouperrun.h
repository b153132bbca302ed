#pragma once

namespace orv::claimfiles {

class DrgPage;

// One grouper run on the tab's panes (CmdReDrg, opening and completing a
// row): the input record from the general pane, the selection grids and the
// mark boxes, the program of settings slot 1 started and its output awaited
// within the bound of the program setting "drg/grouper_timeout_ms", the DRG
// looked up for the claim year, and the amounts in the result pane. An input
// that cannot be written ends the run with a message naming it before the
// program starts, the result pane left as it was. While it waits the tab
// takes no command and a second run is refused, so two runs never share the
// files.
void Drg_GrouperRun(DrgPage &tab);

} // namespace orv::claimfiles
