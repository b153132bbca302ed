#pragma once
#include "app/db/class_adoengine.h"
#include "chart/services/ipcalcrecord.h"

#include <QString>

#include <functional>

// The numbers of the inpatient receipts a calculation fills its sheets with.
namespace orv::ward {

// The shared receipt ledger's number of the patient's inpatient receipt of a
// day (reserved at once when new; 0 when none could be given).
using LedgerNumber = std::function<float(const QString &chartNo, const QString &ymd)>;
// The ledger's own numbering (Ys_Number_Check with the inpatient kind).
LedgerNumber programLedgerNumber();

// The receipt number of the stay of the last calculation for `todayYmd`.
// From the ledger (`fromLedger`): its number. Otherwise the older store's:
// the number the same chart, day and stay already have, else the day's
// highest number + 1, 1 for the day's first or when the first read fails;
// nothing is written. The administration chart numbers in the older store
// only (`fromLedger` false).
short IpYs_Number_I(bool fromLedger, const IpCalcRecord &calc, const QString &todayYmd,
                    const LedgerNumber &ledger = programLedgerNumber(),
                    orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::ward
