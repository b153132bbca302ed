/*
 * Takes an inpatient receipt through its cash-receipt approval in three steps: approvalRequest
 * gathers the amounts, approveReceipt passes them to the dialog, and cashReceiptLines updates the
 * sheet. The dialog takes no arguments, so everything travels through the hand-over and approval
 * records. The last step reads the date and visit kind that approveReceipt put into the hand-over
 * record, so it must run after it with the same record.
 */
#include "ward/window/receiptapproval.h"

#include "app/text/trimspaces.h"
#include "payments/approval/approvalservices.h"
#include "payments/receipts/receiptsheet.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// Both queries return the same four names, mtot, mcd, ttot and tcd, so the code below reads either
// row alike; keep the aliases in step.
constexpr auto kPassbookAmounts = "SELECT price_s_sunsu_s AS mtot, price_s_sunsu_cd_s AS mcd,"
                                  " price_s_sunaphan_cd_s AS tcd, price_s_sunaphan_s AS ttot"
                                  " FROM list_append WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 2";
constexpr auto kVisitAmounts = "SELECT price_s_sunsu_s AS mtot, price_s_sunsu_cd_s AS mcd,"
                               " price_s_sunapedii_s AS ttot, price_s_sunapii_s AS tcd"
                               " FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 3";

bool passbookInUse(const SetupRecord &setup) { return setup.Kwa(setup.User.UserKwaTabIndex).Jin.Bank_List_Use_B; }

} // namespace

ApprovalRequest approvalRequest(const SpreadModel &sheet, const SpreadModel &deposits, const QString &chartNo, short kwa,
                                const SetupRecord &setup, AdoConnection &db)
{
    ApprovalRequest r;
    r.receiptNo = sheet.text(kReceiptNoRow, kReceiptNoCol);
    const QString ymd = r.receiptNo.left(8);
    AdoRecordset rs;
    if (rs.Open(db, Sql(passbookInUse(setup) ? kPassbookAmounts : kVisitAmounts, {chartNo, ymd, int(kwa)}))
        == QueryResult::Rows) {
        r.fromPaymentRow = true;
        // With mtot 50000 and mcd 20000, midCash is 30000. The amount received keeps the full
        // ttot, with nothing taken off.
        r.midCash = float(rs.Num(QStringLiteral("mtot")) - rs.Num(QStringLiteral("mcd")));
        r.outCash = float(rs.Num(QStringLiteral("ttot")) - rs.Num(QStringLiteral("tcd")));
        r.received = float(rs.Num(QStringLiteral("ttot")));
        return r;
    }
    // Without a row there is no part to subtract, so the whole amount received counts as cash.
    r.received = r.outCash = float(orv::payments::receiptCellNumber(sheet, kReceivedRow, kReceivedCol));
    double cash = 0;
    // The sum stops at the first empty cell: 10000, 20000, empty, 5000 gives 30000.
    for (int row = 1; row <= deposits.MaxRows() && !deposits.text(row, 2).isEmpty(); ++row)
        cash += deposits.typedNumber(row, 2).value;
    r.midCash = float(cash);
    return r;
}

bool approveReceipt(const ApprovalRequest &request, PublicDimRecord &dim, orv::payments::ApprovalDimRecord &approval)
{
    // Cleared first so that no field of an earlier approval, such as the Gubun_T that
    // cashReceiptLines tests, is carried over.
    approval = orv::payments::ApprovalDimRecord();
    dim.IpWe_I = 2;
    dim.Ymd_T = request.receiptNo.left(8);
    // A number of 6 digits, hyphen and 7 digits becomes 13 digits; one already without its hyphen
    // stays the same, so repeating the step does no harm.
    dim.JuMin_T = dim.JuMin_T.left(6) + dim.JuMin_T.right(7);
    approval.YsNo_T = request.receiptNo;
    approval.MidHyunKum_S = request.midCash;
    approval.OutHyunKum_S = request.outCash;
    approval.OutSuNap_S = request.received;
    const std::function<short()> &show = orv::payments::approvalServices().showApprovalSave;
    // Without an installed dialog the answer is false, as it is when the dialog returns 0.
    return show && show() != 0;
}

void cashReceiptLines(SpreadModel &sheet, bool approved, const orv::payments::ApprovalDimRecord &approval,
                      const PublicDimRecord &dim)
{
    if (!approved)
        return;
    QString action;
    if (approval.Gubun_T == QLatin1String("0200"))
        action = QStringLiteral("Print");
    else if (approval.Gubun_T == QLatin1String("0420"))
        action = QStringLiteral("Clear");
    else
        return;
    const auto &lines = orv::payments::approvalServices().Set_hyunkumYS;
    if (lines)
        lines(sheet, QStringLiteral("G"), dim.ChartNo_T, dim.Ymd_T, dim.Kwa_I, dim.IpWe_I, action);
}

} // namespace orv::ward
