#pragma once
#include "app/base/verdict.h"
#include "payments/approval/approvalrecord.h"

#include <QDate>
#include <QString>

#include <array>

namespace orv::payments {

// The six boxes of the approval dialog: 0 amount, 1 identification number,
// 2 inpatient discharge payment, 3 interim cash, 4 discharge cash (editable),
// 5 issue date.
struct ApprovalBoxes {
    std::array<QString, 6> text;
    std::array<bool, 6> enabled{true, true, true, true, true, true};
};

// An amount as "###,###,###" in whole won; 0 as "0".
QString approvalAmountText(double amount);
// A box's amount: digits with or without commas; a blank box is 0.
double approvalBoxAmount(const QString &box);

// The boxes when the dialog opens for an inpatient (ipwe 2) or an outpatient.
ApprovalBoxes approvalBoxesOnOpening(short ipwe, const QString &jumin, const ApprovalDimRecord &dim,
                                     const QDate &today);
// Box 4 was edited: a blank box becomes "0" and box 0 is box 4 plus the interim cash.
void approvalDischargeCashEdited(ApprovalBoxes &boxes, const ApprovalDimRecord &dim);
// The amounts of the boxes back into the hand-over (blank boxes give 0).
void approvalBoxesWriteBack(const ApprovalBoxes &boxes, ApprovalDimRecord &dim);

// -1 when the approval dialog's last request was granted, else 0; its opener
// sets it to 0 and reads it after the dialog has closed.
inline short Aprov_Success_Sw = 0;

// The payment list's visit for which a cash receipt is asked.
struct CashReceiptVisit {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short ipwe = 1;
    QString jumin;
    float cash = 0;
};

// Before the payment list opens the approval dialog: the period must be one
// day ("최근진료일자를 확인해 주십시오" otherwise, and nothing is set); then
// Public_Dim holds the visit and Approval_Dim its cash amount and the printed
// receipt number `receiptNo` (the receipt grid's cell (8, 7)).
orv::app::Verdict prepareCashReceiptDialog(const QDate &from, const QDate &to, const QString &receiptNo,
                                           const CashReceiptVisit &visit);

} // namespace orv::payments
