#pragma once
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "payments/approval/approvalrecord.h"

#include <QString>

// The cash-receipt approval of an inpatient receipt ("영수증출력"): the
// amounts of the stay's payment row handed to the approval dialog, and the
// cash-receipt lines the approval leaves on the receipt sheet.
namespace orv::ward {

// The landscape receipt sheet's cells the approval reads: the receipt number
// (date "YYYYMMDD", "-", five digits) and the amount received.
inline constexpr int kReceiptNoRow = 8, kReceiptNoCol = 7, kReceivedRow = 15, kReceivedCol = 7;

// What the approval step hands over, before the dialog shows.
struct ApprovalRequest {
    QString receiptNo;
    bool fromPaymentRow = false;
    float midCash = 0;   // cash part of the advance payments
    float outCash = 0;   // cash part of the amount received
    float received = 0;  // amount received
};

// Reads the stay's payment amounts of the receipt's date (the passbook row
// with the department slot's passbook setting, else the visit row) for the
// chart number and department of the last interim calculation. Without a
// row (or when the read fails) the amount received and its cash part are
// the sheet's, the advance cash the deposits' cash column (column 2) summed
// from row 1 down to its first empty cell, each read by the rule of typed
// numbers, the deposits through their cells' fields (setUpDepositGrid); an
// amount it refuses counts 0, as the dialog then shows.
ApprovalRequest approvalRequest(const orv::app::SpreadModel &landscapeSheet, const orv::app::SpreadModel &deposits,
                                const QString &chartNo, short kwa, const orv::app::SetupRecord &setup = Setup_Rec(),
                                orv::app::AdoConnection &db = orv::app::programDb());

// The approval step of command 8: Approval_Dim cleared and filled from the
// request, the hand-over record set to the inpatient visit of the receipt's
// date with the resident number without its hyphen (its first 6 and last 7
// characters), then the approval dialog shown through the payments'
// approval interface. True when it approved or cancelled.
bool approveReceipt(const ApprovalRequest &request, orv::app::PublicDimRecord &dim = Public_Dim(),
                    orv::payments::ApprovalDimRecord &approval = Approval_Dim());

// The cash-receipt lines of the approval on a sheet about to print: written
// after an approval ("0200"), removed after a cancellation ("0420"), the
// sheet untouched otherwise or when the dialog failed.
void cashReceiptLines(orv::app::SpreadModel &sheet, bool approved, const orv::payments::ApprovalDimRecord &approval,
                      const orv::app::PublicDimRecord &dim = Public_Dim());

} // namespace orv::ward
