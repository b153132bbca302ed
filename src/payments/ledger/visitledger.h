#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

// The write of a visit's payment from the ledger tab "수납장부": one line
// of kind 0 in the cash ledger `jangbu` and the visit row in `list` marked
// paid and entered, and the receipt button's hand-over.
namespace orv::payments {

// What the ledger tab shows besides the bill sheet.
struct VisitLedgerTab {
    QString chartCaption; // Panel_W_Jangbu 0 (a dash after the sixth character of 7 or more)
    QString name;         // Panel_W_Jangbu 1
    QString dateCaption;  // Panel_W_Jangbu 2, "YYYY-MM-DD"
    QString kwaItem;      // Combo_W_JangBu 0's text ("01.내과")
    int roomIndex = 0;    // Combo_W_JangBu 1's index
    bool outpatient = true;
};

// The bill amounts the line's content and its income or expense depend on.
struct VisitLedgerAmounts {
    double share = 0;       // (3,3) total patient share
    double oldDebt = 0;     // (3,4) earlier outstanding paid now
    double advance = 0;     // (3,5) advance received today
    double advanceUsed = 0; // (5,5) advance deducted
    double refund = 0;      // (5,7) refund
    double received = 0;    // (7,3) amount received now
};
VisitLedgerAmounts visitLedgerAmounts(const orv::app::SpreadModel &bill);

// The line's content before its 100-byte cut and its income and expense:
// an amount received above 0 is income, the name followed by " 진료비",
// " 미수입금", " 선납금" for each of those parts above 0; otherwise it is an
// expense of the received amount's absolute value, the name followed by
// " 선납금환불" and " 진료비환불" for an advance deducted and a refund above 0.
struct VisitLedgerEntry {
    QString item;
    double income = 0, expense = 0;
};
VisitLedgerEntry visitLedgerEntry(const QString &name, const VisitLedgerAmounts &a);

struct VisitLedgerResult {
    orv::app::Verdict verdict;
    // Whether the front desk's lists and the ledger lists are to be
    // refreshed: after the write, and after a write that failed and was
    // rolled back.
    bool refresh = false;
    QString chartNo, ymd; // the line's, for the refresh
};

// "장부에 기입하기". Nothing (failed(), no refresh) unless panels 0 and 1
// are both filled. Needs reception level 2 (the refusal, nothing reserved).
// Reserves the next kind-0 number of the tab's date (Next_Ledger_Row); 0, or
// the reserved row gone, gives refused(ledgerRetryText()) with no title and
// writes nothing. Then, in one transaction, fills the reserved line (the
// seventeen bill amounts, the receipt box (6,6), chart number without the
// panel's dash, in/out 1 "외래" or 2, department, room, the user's name and
// the patient's cut to 20 bytes, now, the content cut to 100 bytes, income
// or expense) and writes the visit row of chart number, date, department
// and in/out 1 (outpatient) or 3 (inpatient), adding it when missing: paid,
// the user, now, entered, and eight amounts of the bill. On success the
// bill's "장부기입" box (7,6) is ticked; a database error rolls both back,
// leaves the reserved line unwritten and the box as it was, and is returned
// with refresh set.
VisitLedgerResult writeVisitLedger(const VisitLedgerTab &tab, orv::app::SpreadModel &bill,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// The registration panel's patient, for the receipt button.
struct RegistrationPatient {
    QString chartNo, juMin, name, age, sex;
};
// "영수증 발급하기" before the payment list opens: Public_Dim cleared and
// filled with the patient (texts trimmed) and today; then the payment right:
// done() for Pass_Sunap_I other than 0, else the refusal "로그인한 '" + id +
// "' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요" (title
// "사용자 권한 제한", information icon).
orv::app::Verdict receiptButtonHandOver(const RegistrationPatient &p);

} // namespace orv::payments
