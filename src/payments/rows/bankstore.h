#pragma once
#include "chart/payments/class_w_bank.h"

namespace orv::payments {

// Payment rows in `list_append`, as the chart's PaymentRows.
//
// find: the visit's highest number ever used (deleted rows included) into
// MaxNo_I; then the rows not deleted, up to vNo when it is 1 or more, in
// number order: the selected row (the last one, or row vNo) is copied, the
// visit amounts of the last row read are kept, and the rows before vNo (all
// rows when vNo <= 0) are summed into the AP_ figures, AP_Price_S_Tot_S and
// AP_Price_S_Bi_S being the last such row's. False when the visit has no
// row not deleted, or when a read failed: that failure is recorded
// (DbFailures) for the windows' reporter.
//
// insert: names, card names and memo are cut to their byte widths (blank
// stored as " "); the deleted-state columns are never written. The row the
// object loaded is updated; any other object becomes a new row numbered
// max(No_I, highest number of the visit + 1), inside the caller's
// transaction or a transaction of its own. The store holds the visit's
// number lock from reading the highest number until that transaction ends,
// so workstations take the visit's numbers in turn; a number that a writer
// outside the store took meanwhile is skipped.
class BankStore : public orv::chart::PaymentRows
{
public:
    // On the program-wide connection, as the chart's Class_W_Bank::Find_B reads.
    bool find(Class_W_Bank &row, const QString &chartNo, const QString &ymd, short kwa, short ipwe,
              short vNo) override;
    bool find(Class_W_Bank &row, const QString &chartNo, const QString &ymd, short kwa, short ipwe, short vNo,
              orv::app::AdoConnection &db);
    orv::app::Verdict insert(Class_W_Bank &row, orv::app::AdoConnection &db) override;
};

} // namespace orv::payments
