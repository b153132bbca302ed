#pragma once

// Treatment room: the entry point of the windows.
namespace orv::treatment {

// Registers in DeskRegistry the vaccination window frm_W_Vaccine (the
// doctor's and the administration chart's "백신 처방" and reception's
// "백신접종" open it by name), the additional orders frm_W_AddOrder (the
// doctor's chart menu "추가 Order"), the injection room frm_W_Jusa (the list
// bar's "주 사 실") and the stock window frm_W_Stock (the list bar's
// "재고관리").
void registerWindows();

} // namespace orv::treatment
