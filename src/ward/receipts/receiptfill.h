#pragma once
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"

#include <QDate>

// The amounts of an interim bill on its receipt sheets: the older sheet's
// insured lines, uninsured list and totals, and one copy of a current-form
// sheet with its totals. Both read only the calculation record and write
// cells; the sheets were cleared before.
namespace orv::ward {

// Which host fills the older sheet: the administration chart bills kind 0
// at the whole insured total and lets "기타" take up the difference to the
// amount recorded at the cash desk.
enum class OlderSheetHost { WardWindow, AdministrationChart };

// True when fee row `row` (1..90) is uninsured for the stay kind on the
// older sheet.
bool olderSheetUninsured(int kind, int row);

// The amounts of both copies of the older sheet (columns 2-5 and 8-11),
// rows 14 to 35.
void IpYs_Spread_Amounts(orv::app::SpreadModel &sheet, const IpCalcRecord &calc,
                         OlderSheetHost host = OlderSheetHost::WardWindow);

// The amounts of the current-form copy at column offset `offset` (0 or 7),
// rows 10 to 35, added to what the cells hold, then its totals.
void YoungSu_Spread_Amounts(orv::app::SpreadModel &sheet, int offset, const IpCalcRecord &calc);

// Empties the value cells of both copies of the older sheet.
void IpYs_Spread_Clear(orv::app::SpreadModel &sheet);
// Empties the value cells of the current-form copy at `offset`, writes "-"
// into row 20's uninsured cell and the clinic's free receipt text into
// column offset + 6, rows 18 to 35.
void YoungSu_Spread_Clear(orv::app::SpreadModel &sheet, int offset);

// The stay kind as the current form shows it ("" for an unknown kind).
QString patientKindText(int kind);

// What a sheet shows besides the record: the receipt number, the issue day
// and the clinic (the settings slot of the user's department).
struct ReceiptIssue {
    short number = 0;
    QDate today;
    Class_W_Setup_Public_Hos clinic;
};

// Clears the older sheet and fills both copies: the receipt number, the
// clinic, the patient, the period, the room, the stay number and the
// amounts.
void IpYs_Spread_Fill(orv::app::SpreadModel &sheet, const IpCalcRecord &calc, const ReceiptIssue &issue,
                      OlderSheetHost host = OlderSheetHost::WardWindow);
// Clears the current-form copy at `offset` and fills it likewise; the
// stay number goes to the sheet's cell (0, 0).
void YoungSu_Spread_Fill(orv::app::SpreadModel &sheet, int offset, const IpCalcRecord &calc,
                         const ReceiptIssue &issue);

} // namespace orv::ward
