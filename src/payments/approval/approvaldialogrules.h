#pragma once
#include "app/base/verdict.h"
#include "payments/approval/approvalrecord.h"

#include <QDate>
#include <QString>

#include <array>
#include <initializer_list>

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// The six boxes of the approval dialog: 0 amount, 1 identification number,
// 2 inpatient discharge payment, 3 interim cash, 4 discharge cash (editable),
// 5 issue date.
struct ApprovalBoxes {
    std::array<QString, 6> text;
    std::array<bool, 6> enabled{true, true, true, true, true, true};
};

// An amount the program wrote (the day list's cash column): digits with or
// without commas; 0 for a blank text or one that is no finite number.
double approvalBoxAmount(const QString &text);

// The amount boxes (0 "인증금액", 2 "퇴원시 수납액", 3 "중간 현금수납액", 4
// "퇴원시 현금수납액") take whole won from 0 to app::kLargestAmount, read
// by the rule of typed numbers (app/text/numbertext.h); a blank box is 0.
// The first of `which` whose text the rule refuses, with the refusal; box
// -1 and done when every one reads.
struct ApprovalBoxCheck {
    int box = -1;
    orv::app::Verdict verdict;
};
ApprovalBoxCheck approvalBoxesCheck(const ApprovalBoxes &boxes, std::initializer_list<int> which);

// The boxes when the dialog opens for an inpatient (ipwe 2) or an outpatient.
ApprovalBoxes approvalBoxesOnOpening(short ipwe, const QString &jumin, const ApprovalDimRecord &dim,
                                     const QDate &today);
// Box 4 was edited: a blank box becomes "0" and box 0 is box 4 plus the
// interim cash. A box 4 the rule refuses changes nothing (the dialog tells
// it, approvalBoxesCheck).
void approvalDischargeCashEdited(ApprovalBoxes &boxes, const ApprovalDimRecord &dim);
// The amounts of the boxes back into the hand-over (blank boxes give 0);
// the dialog checks them first (approvalBoxesCheck).
void approvalBoxesWriteBack(const ApprovalBoxes &boxes, ApprovalDimRecord &dim);
// Box 0's amount as a request sends it; checked first as above.
float approvalRequestAmount(const ApprovalBoxes &boxes);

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

// The payment list's cash-receipt buttons (Cmd_H_Hyunkum). Buttons 1 and 2
// ("현금영수증리스트") show the day list. Buttons 0 and 3 ("현금영수증승인취소")
// set Aprov_Success_Sw to 0; the tab's period `from`-`to` must be one day
// (refused with "최근진료일자를 확인해 주십시오", title "확인", and nothing
// shown otherwise); then Public_Dim holds the visit, Approval_Dim its cash
// amount and the printed receipt number of the tab's receipt grid (cell
// (8, 7)), and the approval dialog is shown. Aprov_Success_Sw tells the
// caller afterwards whether the dialog's last request was granted.
orv::app::Verdict Cmd_H_Hyunkum_Click(short Index, const QDate &from, const QDate &to,
                                      const orv::app::SpreadModel &receiptGrid, const CashReceiptVisit &visit);

} // namespace orv::payments
