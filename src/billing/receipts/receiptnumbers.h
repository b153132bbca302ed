#pragma once
#include "app/base/verdict.h"

#include <QString>

namespace orv::app {
class AdoConnection;
}

// Receipt numbers: per date from 1 across the clinic, unique within their
// date by the key of `ys_head` (`ymd_t`, `YsNo_s`). A number handed out for
// a visit without a stored receipt is reserved at once by a placeholder row
// holding only the date and the number (no chart number), which the receipt
// ledger later fills under the same key. Numbers are never released.
namespace orv::billing {

struct ReceiptNumberDraw {
    float number = 0;          // 0 when no number could be given
    orv::app::Verdict verdict; // done, or the database's error
};

// The receipt number of a visit (chart number, date "YYYYMMDD", in/out 1
// outpatient, 2 inpatient) on `db`, an open connection without a
// transaction:
// - a row of `ys_head` for the chart number, date and in/out (any
//   department) gives its number and reserves nothing;
// - otherwise the date's highest number + 1 (1 for the first) is reserved by
//   a placeholder; one that the key refuses, because another workstation
//   took it meanwhile, makes way for the next.
// Number 0 and the database's error when a reading or a placeholder failed
// other than by a taken number; nothing is reserved then.
ReceiptNumberDraw receiptNumber(orv::app::AdoConnection &db, const QString &chartNo, const QString &ymd, short ipwe);

} // namespace orv::billing

namespace Class_W_SubFunction {

// receiptNumber on a connection of its own with the program-wide engine's
// settings, so that a record set the caller holds open on the program-wide
// engine stays untouched. 0 when no number could be given; the failure is
// then recorded for the windows' reporter (DbFailures).
float Ys_Number_Check(const QString &ChartNo_T, const QString &Ymd_T, short IpWe_I);

} // namespace Class_W_SubFunction
