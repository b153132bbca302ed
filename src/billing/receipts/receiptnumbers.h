#pragma once
#include <QString>

class Class_AdoEngine;

// Receipt numbers: per date from 1 across the clinic, unique within their
// date by the key of `ys_head` (`ymd_t`, `YsNo_s`). A number handed out for
// a visit without a stored receipt is reserved at once by a placeholder row
// holding only the date and the number (no chart number), which the receipt
// ledger later fills under the same key. Numbers are never released.
namespace orv::billing {

// The receipt number of a visit (chart number, date "YYYYMMDD", in/out 1
// outpatient, 2 inpatient) on `engine`:
// - a row of `ys_head` for the chart number, date and in/out (any
//   department) gives its number and reserves nothing;
// - otherwise the date's highest number + 1 (1 for the first) is reserved by
//   a placeholder; one that the key refuses, because another workstation
//   took it meanwhile, makes way for the next.
// 0 when no number could be given: a failed reading (the engine has shown
// its messages) or a failed placeholder other than a taken number (its error
// shown); nothing is reserved then.
float receiptNumber(Class_AdoEngine &engine, const QString &chartNo, const QString &ymd, short ipwe);

} // namespace orv::billing

namespace Class_W_SubFunction {

// receiptNumber on a second engine with the program-wide engine's
// connection settings, so that a record set the caller holds open on the
// program-wide engine stays untouched.
float Ys_Number_Check(const QString &ChartNo_T, const QString &Ymd_T, short IpWe_I);

} // namespace Class_W_SubFunction
