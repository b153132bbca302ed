#pragma once

// The DRG tab's claim files and their copy dialog, as its tool buttons 1
// and 2 run them (the hooks askin and copyDialog).
namespace orv::claimfiles {

class DrgPage;

// Asks the claim number and writes the claim files of the completed rows
// into the DRG claim folder; the tab's totals grid shows the claim's count
// and sums, and "저장완료" follows. A refused answer writes nothing, silently.
void askDrgClaim(DrgPage &tab);

// The copy dialog for settings slot `slot`, modal.
void openDrgFileDialog(DrgPage &tab, short slot);

} // namespace orv::claimfiles
