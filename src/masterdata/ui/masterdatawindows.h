#pragma once

// The entry point of the master data subsystem's windows; `main` calls it
// right after orv::masterdata::registerRules().
namespace orv::masterdata {

// Registers the subsystem's desks in DeskRegistry by name:
// "frm_W_Data_Dis" (disease window and diagnosis picker), "frm_W_Search_Medi"
// (drug and fee search), "Frm_Ingredient" (ingredient picker),
// "frm_W_YbSelect" (usage dialog), "frm_W_Tusuk" (special-code picker),
// "frm_W_Data_Medi" (drug and fee master), "frm_W_DurList" (contraindicated
// pairs, modal), "frm_W_Data_JoHap" (insurers), "frm_W_Data_Post" (postal
// codes and address picker) and "frm_W_Data_Holiday" (holidays).
void registerWindows();

} // namespace orv::masterdata
