#pragma once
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

} // namespace orv::payments
