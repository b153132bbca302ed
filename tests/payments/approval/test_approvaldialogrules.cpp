#include "payments/approval/approvaldialogrules.h"

#include <gtest/gtest.h>

using namespace orv::payments;

TEST(ApprovalDialogRules, AmountsShowWithThousandsAndZeroAsZero)
{
    const std::pair<double, const char *> cases[] = {
        {0, "0"}, {5, "5"}, {999, "999"}, {1000, "1,000"}, {42000, "42,000"}, {123456789, "123,456,789"},
        {1234.6, "1,235"}, {-15000, "-15,000"}};
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(approvalAmountText(amount), QString::fromLatin1(text)) << amount;
    EXPECT_EQ(approvalBoxAmount(QStringLiteral(" 42,000 ")), 42000.0);
    EXPECT_EQ(approvalBoxAmount(QStringLiteral("  ")), 0.0);
}

TEST(ApprovalDialogRules, OutpatientShowsTheAmountWithTheInpatientBoxesDisabled)
{
    ApprovalDimRecord dim;
    const ApprovalBoxes b = approvalBoxesOnOpening(1, QStringLiteral("0101011234567"), dim, QDate(2005, 6, 15));
    EXPECT_EQ(b.text[0], QStringLiteral("0"));
    EXPECT_EQ(b.text[1], QStringLiteral("0101011234567"));
    EXPECT_EQ(b.text[5], QStringLiteral("2005-06-15"));
    EXPECT_EQ(b.enabled, (std::array<bool, 6>{true, true, false, false, false, true}));
}

TEST(ApprovalDialogRules, InpatientBoxesFollowTheDischargeCash)
{
    ApprovalDimRecord dim;
    dim.MidHyunKum_S = 30000;
    dim.OutHyunKum_S = 12000;
    dim.OutSuNap_S = 52000;
    ApprovalBoxes b = approvalBoxesOnOpening(2, {}, dim, QDate(2005, 6, 15));
    EXPECT_EQ(b.text[0], QStringLiteral("42,000"));
    EXPECT_EQ(b.text[2], QStringLiteral("52,000"));
    EXPECT_EQ(b.text[3], QStringLiteral("30,000"));
    EXPECT_EQ(b.text[4], QStringLiteral("12,000"));

    b.text[4] = QStringLiteral("20000");
    approvalDischargeCashEdited(b, dim);
    EXPECT_EQ(b.text[0], QStringLiteral("50,000"));
    b.text[4] = QStringLiteral(" ");
    approvalDischargeCashEdited(b, dim);
    EXPECT_EQ(b.text[4], QStringLiteral("0"));
    EXPECT_EQ(b.text[0], QStringLiteral("30,000"));

    b.text[2] = QString();
    approvalBoxesWriteBack(b, dim);
    EXPECT_EQ(dim.HyunKum_S, 30000.f);
    EXPECT_EQ(dim.OutSuNap_S, 0.f);
    EXPECT_EQ(dim.MidHyunKum_S, 30000.f);
    EXPECT_EQ(dim.OutHyunKum_S, 0.f);
}
