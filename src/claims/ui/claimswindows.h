#pragma once

namespace orv::claims {

// Registers the claims windows in DeskRegistry: the claim memo editor
// "Frm_AskMemo" and the additional-claim code dialog "Frm_AskAppend".
void registerWindows();

} // namespace orv::claims
