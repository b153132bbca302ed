#include "payments/approval/approvaldialogrules.h"

#include "app/base/publicstate.h"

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

TEST(ApprovalDialogRules, ThePaymentListHandsOverOneDaysVisit)
{
    Public_Dim().Nm_T = QStringLiteral("이전");
    Approval_Dim().OutSuNap_S = 5;
    Aprov_Success_Sw = -1;
    const CashReceiptVisit visit{QStringLiteral("100"), QStringLiteral("20050615"), 1, 1,
                                 QStringLiteral("0101011234567"), 15000};

    orv::app::Verdict v = prepareCashReceiptDialog(QDate(2005, 6, 14), QDate(2005, 6, 15), QStringLiteral("r"), visit);
    EXPECT_EQ(v, orv::app::Verdict::refused(QStringLiteral("최근진료일자를 확인해 주십시오"), QStringLiteral("확인"),
                                            orv::app::Msg::Information));
    EXPECT_EQ(Aprov_Success_Sw, 0);
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 5.f);

    v = prepareCashReceiptDialog(QDate(2005, 6, 15), QDate(2005, 6, 15), QStringLiteral("20050615-00001"), visit);
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(Public_Dim().Nm_T, QString());
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(Public_Dim().Ymd_T, QStringLiteral("20050615"));
    EXPECT_EQ(Public_Dim().Kwa_I, 1);
    EXPECT_EQ(Public_Dim().IpWe_I, 1);
    EXPECT_EQ(Public_Dim().JuMin_T, QStringLiteral("0101011234567"));
    EXPECT_EQ(Approval_Dim().HyunKum_S, 15000.f);
    EXPECT_EQ(Approval_Dim().YsNo_T, QStringLiteral("20050615-00001"));
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 0.f);
}
