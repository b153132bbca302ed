#pragma once

// Class_W_SubFunction: the clinic's shared helper functions and flags, kept
// under their one name. Its members are declared next to what they work on,
// each group in the header below; include that header, not this one.
//
// Base (app)
//   app/rules/helpers.h                    Hangul input choice, Wait, Delay
//   app/rules/subfunction_codes.h          item codes, points and unit prices, rounding (SaSa_O_Ip)
//   app/rules/subfunction_dates.h          resident numbers, ages, weekdays, times, due dates
//   app/rules/combolists.h                 fixed combo-box item lists (Combo_Items)
//   app/rules/zxdim.h                      automatic-fee rows of a date (Zx_Read)
//   app/text/hangultext.h                  CP949 byte lengths and cuts (HLen_I, HMid_T, StringOverCheck)
//   app/db/class_adoengine.h               temporary engines (Ado_Set_TempAdo, Open_TempDb_B, Open_TempRs_I)
//   app/base/publicstate.h                 the current patient's hand-over (Public_Dim_Clear)
//   app/session/class_w_rec_user.h         the login check (Logined_Check)
//   app/settings/setupstore.h              settings rows (Setup_AllRead, SaveSettings)
//   app/settings/subfunction_kwa.h         departments, rooms, doctors and claim groups (Kwa_To_*)
//   app/records/subfunction_counts.h       patient counts (Count_Person_L)
//   app/records/subfunction_patientdays.h  inpatient days, pregnancy week (OB_Ymd_T)
//   app/records/subfunction_reports.h      report lists (ReportList_Search)
//   app/organiser/subfunction_holidays.h   holidays and the calendar grid
//   app/devices/subfunction_printports.h   printer ports and the capture path
//   app/grid/spreadhelpers.h               grid set-up and clearing (Spread_Field_Setting)
//   app/upgrade/schemaupgrade.h            the schema upgrade (Database_Checking)
//   app/ui/combofillers.h                  combo boxes of the record codes (Combo_Item_In_*)
//   app/ui/kwalists.h                      department lists of the windows
//   app/ui/formhelpers.h                   window placement, pictures, printers, ribbon
//   app/ui/spreadview.h                    clearing a grid view
// Later subsystems
//   masterdata/dur/durdim.h                contraindicated pairs (Dur_Read, Dur_Pair_B)
//   chart/payments/class_w_bank.h          the payment row copy (Bank_To_BankL)
//   billing/receipts/receiptnumbers.h      receipt numbers (Ys_Number_Check)
//   billing/receipts/receiptfreetext.h     the receipt's free text (YS_TempText_*)
//   payments/balances/balances.h           outstanding balances (Misu_Find_S, Misu_Gein_S)
//   payments/approval/approvalrecord.h     cash-receipt approval flags (All_Approval, Approval_dim_clear)
//   payments/approval/cashreceiptlines.h   cash-receipt lines (Set_hyunkumYS)
//   payments/lists/hiddencolumns.h         hidden columns of the payment lists (Spread_Hidden_*)
//   payments/receipts/paidsums.h           amounts paid of a visit (LedgerPaidSum_S)
//   payments/receipts/receiptledger.h      the receipt ledger (Ys_Insert)
//   payments/receipts/receiptsheetedit.h   clearing a receipt sheet
namespace Class_W_SubFunction {
} // namespace Class_W_SubFunction
