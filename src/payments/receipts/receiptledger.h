#pragma once
#include "app/base/verdict.h"
#include "payments/receipts/receiptsheet.h"

#include <QList>
#include <QString>

class Class_W_Setup_Public_Jin;
class IpCalcRecord;

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// What the receipt ledger reads besides the sheet: the user's claim-department
// settings (IpYs_After_Sunap_B, Bank_List_Use_B), the inpatient interim
// calculation, the cash part paid at discharge (Approval_Dim) and the
// patient's age text (Public_Dim.Age_T).
struct ReceiptLedgerInputs {
    const Class_W_Setup_Public_Jin &jin;
    const IpCalcRecord &ipCalc;
    double cashPart = 0;
    QString ageT;
};

// The stored cells of receipt (ymd, ysNo) in row, column order; empty when
// there are none or the read failed (recorded for the windows' reporter).
QList<ReceiptCell> storedReceiptCells(const QString &ymd, double ysNo);

} // namespace orv::payments

namespace Class_W_SubFunction {

// Stores a printed receipt sheet in the ledger on a connection of its own:
// the `ys_head` row (a reserving row of the number is filled) and the cells
// of `ys_list`, in one transaction, so a failed re-store keeps the old
// receipt whole. An inpatient receipt of the stay in `in.ipCalc` also gets
// its visit row (`list`, ipwe_i 3) and, with passbook payments, its payment
// row (`list_append`, no_i 1), replacing earlier ones, in a transaction of
// their own: when it fails they are all undone and the receipt stays stored.
// Verdict: done; failed with nothing to show for a sheet without an
// 8-character date, chart number or serial; refused when the number belongs
// to another patient's receipt; the database's first error otherwise (of the
// receipt, or of the stay's rows).
orv::app::Verdict Ys_Insert(const orv::app::SpreadModel &Sheet, short IpWe_I,
                            const orv::payments::ReceiptLedgerInputs &in);

} // namespace Class_W_SubFunction
