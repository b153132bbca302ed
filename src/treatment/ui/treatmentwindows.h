#pragma once

// Treatment room: the entry point of the windows.
namespace orv::treatment {

// Registers in DeskRegistry the vaccination window frm_W_Vaccine (the
// doctor's and the administration chart's "백신 처방" and reception's
// "백신접종" open it by name) and the additional orders frm_W_AddOrder (the
// doctor's chart menu "추가 Order") and the injection room frm_W_Jusa (the
// list bar's "주 사 실").
void registerWindows();

} // namespace orv::treatment
