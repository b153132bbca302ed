#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "payments/receipts/receiptledgerlist.h"

#include <QString>

#include <optional>

class IpCalcRecord;

namespace orv::app {
class SpreadModel;
class SetupRecord;
} // namespace orv::app

// Opening a receipt of the current list: its stored cells back on the
// current-form sheets, its patient, and the stay it was issued for.
namespace orv::ward {

// "남" for a seventh resident-number character 1, 3, 5, 7 or 0, "여" for 2,
// 4, 6, 8 or 9, empty for anything else (a short number included).
QString sexOfResidentNumber(const QString &jumin);

// The patient of a listed receipt as the patient table holds it.
struct ListedPatient {
    QString name;
    QString jumin;
    QString chartNo;
};
// The patient of `chartNo`; none when there is no such patient or the read
// failed (the database's text then in db.Errors).
std::optional<ListedPatient> readListedPatient(const QString &chartNo,
                                               orv::app::AdoConnection &db = orv::app::programDb());

// Clears both current-form sheets (the landscape one at both copies) and
// writes the stored cells of the ledger receipt `key` (chart number, date,
// department, inpatient kind and number all matching) into them: the
// amount when it is not 0, else the trimmed text, on the landscape sheet at
// both copies and on the portrait one; then the stay number and the printed
// mark into (0, 0) and (0, 1) of both. Verdict: done with `*found` true; done
// with `*found` false for a key that is not complete or a receipt without
// cells (the sheets then cleared); the database's error.
orv::app::Verdict loadLedgerReceiptSheets(orv::app::SpreadModel &landscape, orv::app::SpreadModel &portrait,
                                          const orv::payments::LedgerReceiptKey &key, bool *found,
                                          orv::app::AdoConnection &db = orv::app::programDb());

// The first row of the stay list whose start and end (columns 3 and 4)
// are the stay dates of the landscape sheet ((6, 5) and (6, 6), each read
// from its first ten characters); 0 when none.
int stayRowOfReceipt(const orv::app::SpreadModel &stays, const orv::app::SpreadModel &landscape);

// The interim bill's stay set to that of an opened receipt: chart number,
// department, stay dates, the doctor of stay-list row `stayRow` and the
// doctor's consulting room. Nothing changes for a row 0 or a row without a
// doctor; false then.
bool restoreStayOfReceipt(IpCalcRecord &calc, const orv::app::SpreadModel &stays, int stayRow,
                          const orv::app::SpreadModel &landscape, const QString &chartNo, short kwa,
                          const orv::app::SetupRecord &setup);

} // namespace orv::ward
