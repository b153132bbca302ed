#pragma once

// The entry point of the reception subsystem's windows; `main` calls it
// right after orv::reception::registerRules().
namespace orv::reception {

// Registers the subsystem's desks in DeskRegistry by name: the front desk
// "frm_W_Person_Main", the patient picker "frm_W_Search_Person" and the
// reception slip "frm_W_JubPrint", the cover sheet "frm_W_Chart_Print" and
// the appointments "frm_W_Reserve_II".
void registerWindows();

} // namespace orv::reception
