#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "claimfiles/drgreceipt/drgreceiptform.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Storing, finding and deleting the DRG inpatient receipts.
namespace orv::claimfiles::drgreceipt {

// A receipt's key: the date the form was opened and its running number.
struct ReceiptKey {
    QString ymd;
    int no = 0;
    bool operator==(const ReceiptKey &) const = default;
};
constexpr int kMostReceiptsOfADate = 999;

// "yyyymmdd-n", the number without leading zeros.
QString receiptNumberText(const ReceiptKey &key);
// A receipt number as the head cell (2,1) holds it: eight digits, "-" and a
// number from 1 to 999 (blanks around it allowed); nullopt for anything else.
std::optional<ReceiptKey> parseReceiptNumber(const QString &text);
// The refusal of a receipt number parseReceiptNumber does not take.
orv::app::Verdict refusedNumber();

// The next free running number of `ymd`: the highest stored + 1, 1 for the
// date's first. Only computed, nothing reserved. A failed read gives 1 and
// is left for the windows' reporter.
int Drgys_Readysno(const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb());
// The room of the patient's stay that began on `admissionYmd`; "" when
// there is none. A failed read gives "" and is left for the reporter.
QString Drgys_FindRoom(const QString &chartNo, const QString &admissionYmd,
                       orv::app::AdoConnection &db = orv::app::programDb());

// Stores the form under `key` with `today` as the date of the save: the
// head updated in place or added, the cell rows replaced by the non-zero
// amounts, all in one transaction. A form opened as new (`form.isNew`)
// takes its number inside that transaction: when the number is stored
// already (another workstation saved it meanwhile), the next free number of
// the date is taken and shown in (2,1). Afterwards the form saves back
// under its own number, over its own receipt only (`form.storedChartNo`):
// when that number holds another patient's receipt by then (its own was
// deleted elsewhere and the number given again) nothing is written and the
// verdict is linesChangedElsewhere("영수증이"); its own receipt deleted
// elsewhere is written again. A failure changes nothing and gives the
// database's message; a date with all 999 numbers taken is refused.
orv::app::Verdict Drgys_Save(DrgReceiptForm &form, const ReceiptKey &key, const QDate &today,
                             orv::app::AdoConnection &db = orv::app::programDb());
// Empties the form, then shows the stored receipt of `key` when there is
// one; the caller recalculates. The form then saves back under `key`, over
// that patient's receipt (`form.storedChartNo`).
orv::app::Verdict Drgys_Load(DrgReceiptForm &form, const ReceiptKey &key,
                             orv::app::AdoConnection &db = orv::app::programDb());
// The question asked before a delete.
QString deleteQuestion(const ReceiptKey &key);
// Asks `confirm` with deleteQuestion(key); on yes deletes the head and the
// cell rows of `key` in one transaction, when `key` holds the receipt of
// `chartNo` (the form's storedChartNo). Another patient's receipt under
// `key` is not deleted: linesChangedElsewhere("영수증이"). No receipt under
// `key` deletes nothing and is done.
orv::app::Verdict Drgys_Delete(const ReceiptKey &key, const QString &chartNo,
                               const std::function<bool(const QString &question)> &confirm,
                               orv::app::AdoConnection &db = orv::app::programDb());

struct ListedReceipt {
    ReceiptKey key;
    QString hno; // the stored receipt number text
    QString nm;  // the patient's name
};
struct ReceiptList {
    orv::app::Verdict verdict;
    QList<ListedReceipt> rows;
};
// The receipts opened from `from` to `to` whose date of save is not empty,
// dates ascending and numbers descending within a date.
ReceiptList Drgys_List(const QDate &from, const QDate &to, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::drgreceipt
