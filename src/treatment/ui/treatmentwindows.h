#pragma once

// Treatment room: the entry point of the windows.
namespace orv::treatment {

// Registers the vaccination window frm_W_Vaccine in DeskRegistry (the
// doctor's and the administration chart's "백신 처방" and reception's
// "백신접종" open it by name), and the stock window frm_W_Stock (the list
// bar's "재고관리").
void registerWindows();

} // namespace orv::treatment
