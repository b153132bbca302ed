/*
 * Holds the logic of the cash-receipt dialog apart from its window: filling the boxes from the
 * hand-over record, checking them, recomputing the amount and writing the results back. Amounts
 * live as text in ApprovalBoxes and are parsed again at each use. The button handler prepares the
 * global records the dialog works from and then shows it, so its steps depend on their order.
 */
#include "payments/approval/approvaldialogrules.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "billing/desk/cashdeskrules.h"
#include "payments/approval/approvalservices.h"

namespace orv::payments {

using orv::billing::amountCell;

double approvalBoxAmount(const QString &text)
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(','));
    return orv::app::decimalNumber(digits).value_or(0.0);
}

namespace {

// Boxes 1 and 5 hold no amount, hence their empty labels; `box` indexes the table directly and
// must be 0 to 5.
orv::app::NumberField boxField(int box)
{
    static const char *const kLabels[6] = {"인증금액", "", "퇴원시 수납액", "중간 현금수납액", "퇴원시 현금수납액", ""};
    return orv::app::amountField(QString::fromUtf8(kLabels[box]));
}

// Drops the verdict and keeps only the value, so a caller should have run approvalBoxesCheck on
// the box before.
double boxNumber(const ApprovalBoxes &b, int box) { return orv::app::readTypedNumber(b.text[box], boxField(box)).value; }

} // namespace

ApprovalBoxCheck approvalBoxesCheck(const ApprovalBoxes &boxes, std::initializer_list<int> which)
{
    // The order of `which` decides which refusal is reported when several boxes are wrong.
    for (const int box : which)
        if (const orv::app::TypedNumber n = orv::app::readTypedNumber(boxes.text[box], boxField(box)); !n.ok())
            return {box, n.verdict()};
    return {};
}

float approvalRequestAmount(const ApprovalBoxes &boxes) { return float(boxNumber(boxes, 0)); }

ApprovalBoxes approvalBoxesOnOpening(short ipwe, const QString &jumin, const ApprovalDimRecord &dim,
                                     const QDate &today)
{
    ApprovalBoxes b;
    if (ipwe == 2) {
        // Widened before adding so that the sum is not rounded to float: 10,000,000 plus 6,777,217
        // needs more digits than a float holds.
        b.text[0] = amountCell(double(dim.MidHyunKum_S) + double(dim.OutHyunKum_S));
        b.text[2] = amountCell(dim.OutSuNap_S);
        b.text[3] = amountCell(dim.MidHyunKum_S);
        b.text[4] = amountCell(dim.OutHyunKum_S);
    } else {
        b.text[0] = amountCell(dim.HyunKum_S);
        // Boxes 2 to 4 also stay blank for an outpatient, so approvalBoxesWriteBack later sets
        // their three amounts to 0.
        b.enabled[2] = b.enabled[3] = b.enabled[4] = false;
    }
    b.text[1] = jumin;
    b.text[5] = today.toString(QStringLiteral("yyyy-MM-dd"));
    return b;
}

void approvalDischargeCashEdited(ApprovalBoxes &boxes, const ApprovalDimRecord &dim)
{
    if (!approvalBoxesCheck(boxes, {4}).verdict.ok)
        return;
    if (boxes.text[4].trimmed().isEmpty())
        boxes.text[4] = QStringLiteral("0");
    // Interim cash comes from the record, not from box 3: "30,000" typed here with 20,000 interim
    // puts 50,000 in box 0.
    boxes.text[0] = amountCell(boxNumber(boxes, 4) + double(dim.MidHyunKum_S));
}

void approvalBoxesWriteBack(const ApprovalBoxes &boxes, ApprovalDimRecord &dim)
{
    dim.HyunKum_S = float(boxNumber(boxes, 0));
    dim.OutSuNap_S = float(boxNumber(boxes, 2));
    dim.MidHyunKum_S = float(boxNumber(boxes, 3));
    dim.OutHyunKum_S = float(boxNumber(boxes, 4));
}

orv::app::Verdict Cmd_H_Hyunkum_Click(short Index, const QDate &from, const QDate &to,
                                      const orv::app::SpreadModel &receiptGrid, const CashReceiptVisit &visit)
{
    if (Index == 1 || Index == 2) {
        approvalServices().showApprovalList();
        return orv::app::Verdict::done();
    }
    // Reset before the period is checked, so a caller also reads 0 after a refusal. The list
    // buttons return earlier and leave the flag alone.
    Aprov_Success_Sw = 0;
    if (from != to)
        return orv::app::Verdict::refused(QStringLiteral("최근진료일자를 확인해 주십시오"), QStringLiteral("확인"),
                                          orv::app::Msg::Information);
    // Both records are cleared before they are filled, so nothing of the previous visit is carried
    // along, and both must be complete before the dialog is shown.
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().ChartNo_T = visit.chartNo;
    Public_Dim().Ymd_T = visit.ymd;
    Public_Dim().Kwa_I = visit.kwa;
    Public_Dim().IpWe_I = visit.ipwe;
    Public_Dim().JuMin_T = visit.jumin;
    Class_W_SubFunction::Approval_dim_clear();
    Approval_Dim().HyunKum_S = visit.cash;
    Approval_Dim().YsNo_T = receiptGrid.text(8, 7);
    approvalServices().showApprovalSave();
    return orv::app::Verdict::done();
}

} // namespace orv::payments
