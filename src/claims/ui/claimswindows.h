#pragma once

namespace orv::claims {

// Registers the claims windows in DeskRegistry: the claim memo editor
// "Frm_AskMemo".
void registerWindows();

} // namespace orv::claims
