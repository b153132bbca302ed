#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"

#include <QString>

// Claim rules for order items: the statement sum column of a receipt item,
// the claim-frequency limits of a fee item and the claim memo a chart calls
// for.
namespace M_DefModule {

// The statement sum column (1 to 90) of the receipt item `Hang_T` and
// sub-item `Mok_T` (both trimmed by the caller); 0 when the pair is not in
// the table. "XX" gives 60 plus the numeric value of the sub-item; "MO",
// "MA", "ME" and "ZZ" give 1 whatever the sub-item.
short HangMok_To_SoGeRow_I(const QString &Hang_T, const QString &Mok_T);

// The operator character the setting `sugaYouhou` (0 none, 1 "+", 2 "-",
// 3 "/", 4 "*", 5 "~") names when one of the order code's limits is
// reached, else "". The limits count the patient's order lines of exactly
// `code` of the same department and in/out kind before the visit date
// `ymd` ("YYYYMMDD"; the date itself never counts): any in the last
// `askGiGan` days; at least `askWeek` in the last six days; at least
// `askMonth` from the same day one month earlier (an overflowing day carried
// into the next month: 31 March counts from 3 March in a common year).
// A limit of 0 does not apply. The counts run on `db`; a count that fails
// is recorded for the windows' reporter and that limit does not apply.
QString AskLimit_Suffix_T(const QString &chartNo, const QString &ymd, short kwa, short ipwe, const QString &code,
                          float askGiGan, float askWeek, float askMonth,
                          short sugaYouhou = Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex).Ask.SugaYouhou_I,
                          orv::app::AdoConnection &db = orv::app::programDb());

// The claim-memo kind (the position of the memo in the claim-memo editor's
// kind list; 0 none) of the first fee line (fee class 1) of `chart`'s order
// lines, up to the first line without code and name, whose insurance code
// names one: "AF100"-"AF400" 1 (MS005), "L1211"-"L1215", "L1221"-"L1225",
// "L7990" 5 (JS001), "AB100"-"AB400" with "1" or "2" as sixth character
// 6 (JS003) or 7 (JS004), "AJ100"/"AJ200"/"AJ300" 11 (JT003),
// "AJ101"/"AJ201"/"AJ301" 12 (JT004), the delivery codes 13 (JT005).
// Ranges compare the first five characters by character codes.
short AskMemo_Kind_I(const ChartRecord &chart = ChartRec());

} // namespace M_DefModule
