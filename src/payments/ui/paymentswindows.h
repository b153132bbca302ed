#pragma once

// Payments, receipts and ledgers: the entry point of the windows.
namespace orv::payments {

// Registers the payment desks in DeskRegistry: "Frm_J_Approval_Save" and
// "Frm_J_Approval_List" (both opened modal), "Frm_M_MH" and the payment
// list "frm_W_SuNapList", and installs them as the
// approval services' dialog and day list.
void registerWindows();

} // namespace orv::payments
