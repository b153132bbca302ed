#pragma once
#include <QString>

// What a patient paid for one department's outpatient visits in a period,
// for the receipt re-issue. Dates "YYYYMMDD", both included; the chart
// number is trimmed; struck rows (delete_i not 0) do not count. Amounts in
// won; 0 when no row matches or the read fails (recorded for the windows'
// reporter).
namespace Class_W_SubFunction {

// From the cash ledger `jangbu`: Price_S_HunChal_S − refunds − discounts.
double LedgerPaidSum_S(const QString &chartNo, short kwa, const QString &fromYmd, const QString &toYmd);

// From the passbook rows `list_append`: collected + outstanding − refunds.
double PassbookPaidSum_S(const QString &chartNo, short kwa, const QString &fromYmd, const QString &toYmd);

} // namespace Class_W_SubFunction
