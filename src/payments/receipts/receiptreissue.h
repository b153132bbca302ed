#pragma once
#include <QString>

class Class_W_Setup_User;

namespace orv::app {
class SpreadModel;
struct SetupKwaSlot;
} // namespace orv::app

// Receipts issued again from what the chart saves stored: the fee-category
// subtotals of each visit (`chart_soge`), its chart head and its visit row.
namespace orv::payments {

// What the payment list's search fields and receipt-page controls hold.
struct ReissueInputs {
    QString chartNo;      // searched chart number (trimmed here)
    QString name;         // searched name (trimmed here)
    QString kwaText;      // department combo text: its first two characters are the code, 0 all
    QString fromYmd;      // period, YYYYMMDD, both ends included
    QString toYmd;
    QString today;        // YYYYMMDD
    int classIndex = 0;   // list index of the insurance-class combo (pre-revision form only)
};

// The claim-department slot of department-combo list index `index`: slot k
// for index k, slot 1 for index 0.
int receiptSlotOfIndex(int index);

// The visit key of the receipt loaded on the window and its cash part.
struct ReissuedVisit {
    QString chartNo, ymd;
    short kwa = 0, ipwe = 0;
    double hyunkum = 0; // won
};

// The current form on `sheet` (5 with two copies, 6 with one) and the visit
// keys on `work` (column 1, rows 1 on). Takes today's receipt number through
// the receipt ledger (a serial of today is reserved even when no subtotal row
// is found). Amounts in whole won; the insured total is cut to tens. A failed
// read is recorded for the windows' reporter: the sheet then stays as cleared.
// Returns the loaded visit (empty on an empty chart number, which changes
// nothing, or when no subtotal row was read).
ReissuedVisit ReceiptReissue(orv::app::SpreadModel &sheet, orv::app::SpreadModel &work, bool twoCopies,
                             const ReissueInputs &in, const orv::app::SetupKwaSlot &slot,
                             const Class_W_Setup_User &user);

// The pre-revision form on `sheet` (two copies, the second eleven columns to
// the right), the visit keys on `work`. Visits filtered by the insurance-class
// index. Nothing is written to the database. An empty chart number changes nothing.
void OldReceiptReissue(orv::app::SpreadModel &sheet, orv::app::SpreadModel &work, const ReissueInputs &in,
                       const orv::app::SetupKwaSlot &slot, const Class_W_Setup_User &user);

// The night/holiday text of a receipt from the first/return-visit kind of the
// latest visit: "■야간 □공휴일", "□야간 ■공휴일" or "□야간 □공휴일"; a period
// longer than one day, or no visit (kind < 0), always gives the last.
QString nightHolidayText(int bunChoJeJin, bool singleDay);

} // namespace orv::payments
