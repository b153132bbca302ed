#include "payments/approval/approvaldialogrules.h"

#include <cmath>

namespace orv::payments {

QString approvalAmountText(double amount)
{
    const qint64 won = qint64(std::llround(amount));
    QString digits = QString::number(won < 0 ? -won : won);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return won < 0 ? QLatin1Char('-') + digits : digits;
}

double approvalBoxAmount(const QString &box)
{
    QString digits = box.trimmed();
    digits.remove(QLatin1Char(','));
    return digits.toDouble();
}

ApprovalBoxes approvalBoxesOnOpening(short ipwe, const QString &jumin, const ApprovalDimRecord &dim,
                                     const QDate &today)
{
    ApprovalBoxes b;
    if (ipwe == 2) {
        b.text[0] = approvalAmountText(double(dim.MidHyunKum_S) + double(dim.OutHyunKum_S));
        b.text[2] = approvalAmountText(dim.OutSuNap_S);
        b.text[3] = approvalAmountText(dim.MidHyunKum_S);
        b.text[4] = approvalAmountText(dim.OutHyunKum_S);
    } else {
        b.text[0] = approvalAmountText(dim.HyunKum_S);
        b.enabled[2] = b.enabled[3] = b.enabled[4] = false;
    }
    b.text[1] = jumin;
    b.text[5] = today.toString(QStringLiteral("yyyy-MM-dd"));
    return b;
}

void approvalDischargeCashEdited(ApprovalBoxes &boxes, const ApprovalDimRecord &dim)
{
    if (boxes.text[4].trimmed().isEmpty())
        boxes.text[4] = QStringLiteral("0");
    boxes.text[0] = approvalAmountText(approvalBoxAmount(boxes.text[4]) + double(dim.MidHyunKum_S));
}

void approvalBoxesWriteBack(const ApprovalBoxes &boxes, ApprovalDimRecord &dim)
{
    dim.HyunKum_S = float(approvalBoxAmount(boxes.text[0]));
    dim.OutSuNap_S = float(approvalBoxAmount(boxes.text[2]));
    dim.MidHyunKum_S = float(approvalBoxAmount(boxes.text[3]));
    dim.OutHyunKum_S = float(approvalBoxAmount(boxes.text[4]));
}

} // namespace orv::payments
