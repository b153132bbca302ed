/*
 * Tests the rules behind the cash approval dialog without showing a window. Amounts are formatted
 * and read back, the six text boxes are filled from an ApprovalDimRecord, recalculated after an
 * edit and written back to it. The last cases go through the payment list's buttons, which pass
 * the visit on in the shared records Public_Dim() and Approval_Dim() and report success in
 * Aprov_Success_Sw. Callbacks set in approvalServices() take the place of the windows there.
 */
#include "payments/approval/approvaldialogrules.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "billing/desk/cashdeskrules.h"
#include "payments/approval/approvalservices.h"

#include <gtest/gtest.h>

using namespace orv::payments;
using orv::billing::amountCell;

TEST(ApprovalDialogRules, AmountsShowWithThousandsAndZeroAsZero)
{
    // Amounts are rounded to whole numbers before grouping, so 1234.6 shows as 1,235.
    const std::pair<double, const char *> cases[] = {
        {0, "0"}, {5, "5"}, {999, "999"}, {1000, "1,000"}, {42000, "42,000"}, {123456789, "123,456,789"},
        {1234.6, "1,235"}, {-15000, "-15,000"}};
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(amountCell(amount), QString::fromLatin1(text)) << amount;
    EXPECT_EQ(approvalBoxAmount(QStringLiteral(" 42,000 ")), 42000.0);
    EXPECT_EQ(approvalBoxAmount(QStringLiteral("  ")), 0.0);
    for (const char *word : {"nan", "inf", "-inf"})
        EXPECT_EQ(approvalBoxAmount(QString::fromLatin1(word)), 0.0) << word;
}

// Beyond 64 bits an amount still shows its digits, never a wrapped sign.
TEST(ApprovalDialogRules, AmountsOfAnySizeShowTheirDigits)
{
    // 1e20 is larger than the 64-bit limit of about 1.8e19, so the digits cannot come from an
    // integer conversion.
    EXPECT_EQ(amountCell(1e20), QStringLiteral("100,000,000,000,000,000,000"));
    // Rounds to zero and must not keep its minus sign; the half in the next case is rounded away
    // from zero.
    EXPECT_EQ(amountCell(-0.4), QStringLiteral("0"));
    EXPECT_EQ(amountCell(-1234.5), QStringLiteral("-1,235"));
}

// The typed amount boxes read by the rule of typed numbers: the first box
// refused is named; nothing beyond a bill, no exponent, inf or nan passes.
TEST(ApprovalDialogRules, TypedAmountsAreReadByTheRule)
{
    // Full-width digits and a blank box pass. A minus sign is refused, and so is an amount that is
    // too large, whether written with an exponent or in full.
    const struct {
        const char *text; // UTF-8
        bool ok;
    } cases[] = {{"42,000", true}, {"１２", true}, {" ", true}, {"1e39", false}, {"1e20", false},
                 {"1e308", false}, {"100000000000000000000", false}, {"-5", false}, {"inf", false}};
    for (const auto &c : cases) {
        ApprovalBoxes b;
        b.text[4] = QString::fromUtf8(c.text);
        // The list names the boxes that hold amounts; 1 holds the identity number and 5 the date.
        // A check that passes answers box -1.
        const ApprovalBoxCheck check = approvalBoxesCheck(b, {0, 2, 3, 4});
        EXPECT_EQ(check.verdict.ok, c.ok) << c.text;
        EXPECT_EQ(check.box, c.ok ? -1 : 4) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(check.verdict.text.startsWith(QStringLiteral("퇴원시 현금수납액에는"))) << c.text;
        }
    }
    ApprovalDimRecord dim;
    dim.MidHyunKum_S = 30000;
    ApprovalBoxes b;
    b.text[0] = QStringLiteral("42,000");
    b.text[4] = QStringLiteral("1e39");
    // An accepted edit would put the record's 30,000 into the sum; box 0 still showing 42,000
    // proves that the refusal comes before any recalculation.
    approvalDischargeCashEdited(b, dim);
    EXPECT_EQ(b.text[0], QStringLiteral("42,000")) << "a refused box changes nothing";
    EXPECT_EQ(b.text[4], QStringLiteral("1e39"));
}

TEST(ApprovalDialogRules, OutpatientShowsTheAmountWithTheInpatientBoxesDisabled)
{
    ApprovalDimRecord dim;
    // Kind 1 is the outpatient case: boxes 2 to 4 are locked, and the amount is 0 because the
    // record is still empty.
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
    // The cash total is the sum of interim and discharge cash: 30,000 + 12,000.
    EXPECT_EQ(b.text[0], QStringLiteral("42,000"));
    EXPECT_EQ(b.text[2], QStringLiteral("52,000"));
    EXPECT_EQ(b.text[3], QStringLiteral("30,000"));
    EXPECT_EQ(b.text[4], QStringLiteral("12,000"));

    b.text[4] = QStringLiteral("20000");
    approvalDischargeCashEdited(b, dim);
    // The total is worked out anew from the typed box and the interim cash, 20,000 + 30,000, and
    // not added to the 42,000 shown before.
    EXPECT_EQ(b.text[0], QStringLiteral("50,000"));
    b.text[4] = QStringLiteral(" ");
    approvalDischargeCashEdited(b, dim);
    EXPECT_EQ(b.text[4], QStringLiteral("0"));
    EXPECT_EQ(b.text[0], QStringLiteral("30,000"));

    b.text[2] = QString();
    // Each amount box goes back to its field: box 0 to HyunKum_S, 2 to OutSuNap_S, 3 to
    // MidHyunKum_S and 4 to OutHyunKum_S. The emptied box 2 is stored as 0.
    approvalBoxesWriteBack(b, dim);
    EXPECT_EQ(dim.HyunKum_S, 30000.f);
    EXPECT_EQ(dim.OutSuNap_S, 0.f);
    EXPECT_EQ(dim.MidHyunKum_S, 30000.f);
    EXPECT_EQ(dim.OutHyunKum_S, 0.f);
}

// The payment list's cash-receipt buttons: a period of more than one day
// shows nothing; one day hands the visit and the receipt number over and
// shows the dialog; the list buttons show the day list.
TEST(ApprovalDialogRules, ThePaymentListsButtonsHandOverOneDaysVisit)
{
    int dialogs = 0;
    int lists = 0;
    orv::app::PublicDimRecord shownVisit;
    ApprovalDimRecord shownAmounts;
    approvalServices().showApprovalSave = [&] {
        ++dialogs;
        // Copies the shared records at the moment the dialog would open, so the checks see what it
        // was given.
        shownVisit = Public_Dim();
        shownAmounts = Approval_Dim();
        Aprov_Success_Sw = -1;
        return Aprov_Success_Sw;
    };
    approvalServices().showApprovalList = [&] { ++lists; };
    // Leftovers of an earlier visit. They show whether a click clears the records, and the -1
    // whether it resets the success switch.
    Public_Dim().Nm_T = QStringLiteral("이전");
    Approval_Dim().OutSuNap_S = 5;
    Aprov_Success_Sw = -1;
    orv::app::SpreadModel receipt(40, 14);
    receipt.setText(8, 7, QStringLiteral("20050615-00001"));
    const CashReceiptVisit visit{QStringLiteral("100"), QStringLiteral("20050615"), 1, 1,
                                 QStringLiteral("0101011234567"), 15000};

    orv::app::Verdict v = Cmd_H_Hyunkum_Click(0, QDate(2005, 6, 14), QDate(2005, 6, 15), receipt, visit);
    EXPECT_EQ(v, orv::app::Verdict::refused(QStringLiteral("최근진료일자를 확인해 주십시오"), QStringLiteral("확인"),
                                            orv::app::Msg::Information));
    EXPECT_EQ(dialogs, 0);
    // Even a refused click resets the switch, so an earlier success cannot be taken for this one;
    // the records keep their leftovers.
    EXPECT_EQ(Aprov_Success_Sw, 0);
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 5.f);

    v = Cmd_H_Hyunkum_Click(3, QDate(2005, 6, 15), QDate(2005, 6, 15), receipt, visit);
    EXPECT_EQ(v, orv::app::Verdict::done());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Aprov_Success_Sw, -1);
    // The old name and the old 5 are cleared before the visit is filled in, while the receipt
    // number comes from row 8, column 7 of the grid.
    EXPECT_EQ(shownVisit.Nm_T, QString());
    EXPECT_EQ(shownVisit.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(shownVisit.Ymd_T, QStringLiteral("20050615"));
    EXPECT_EQ(shownVisit.Kwa_I, 1);
    EXPECT_EQ(shownVisit.IpWe_I, 1);
    EXPECT_EQ(shownVisit.JuMin_T, QStringLiteral("0101011234567"));
    EXPECT_EQ(shownAmounts.HyunKum_S, 15000.f);
    EXPECT_EQ(shownAmounts.YsNo_T, QStringLiteral("20050615-00001"));
    EXPECT_EQ(shownAmounts.OutSuNap_S, 0.f);

    // The two list buttons are not bound to a single day: the same two-day period that was refused
    // above is accepted.
    for (short index : {1, 2})
        EXPECT_EQ(Cmd_H_Hyunkum_Click(index, QDate(2005, 6, 14), QDate(2005, 6, 15), receipt, visit),
                  orv::app::Verdict::done());
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(dialogs, 1);
}

// Until the windows are registered nothing is approved and no line is written.
TEST(ApprovalDialogRules, TheBuiltInServicesApproveNothing)
{
    EXPECT_EQ(approvalServices().showApprovalSave(), 0);
    orv::app::SpreadModel receipt(40, 14);
    receipt.setText(1, 7, QStringLiteral("x"));
    // The built-in service leaves the grid as it is, so the text set above stays.
    approvalServices().Set_hyunkumYS(receipt, QStringLiteral("G"), QStringLiteral("100"), QStringLiteral("20050615"), 1, 1,
                                     QStringLiteral("Print"));
    EXPECT_EQ(receipt.text(1, 7), QStringLiteral("x"));
}
