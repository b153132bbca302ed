/*
 * Checks how a receipt's cash amounts reach the approval dialog and how its answer comes back to
 * the sheet. approvalRequest takes the amounts from a payment row of the receipt's date, or from
 * the sheet and the deposit grid when there is none. approveReceipt puts such a request into the
 * approval and patient records before it calls the dialog service, and cashReceiptLines then reads
 * both records to write, remove or leave the sheet's lines. The dialog tests replace the services
 * with lambdas that record what they were given.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"

#include "payments/approval/approvalservices.h"
#include "ward/receipts/deposits.h"
#include "ward/window/receiptapproval.h"

using namespace orv::app;
using orvtest::u;

namespace {

struct AmountCase {
    const char *name;
    // Picks the table that counts: with it off the visit row is used even beside a passbook row,
    // and with it on a missing passbook row leads to the sheet, not to the visit row.
    bool passbook;    // the department slot keeps a passbook
    bool passbookRow; // a passbook row of the receipt's date
    bool visitRow;    // an inpatient visit row of the receipt's date
    bool fromRow;
    // mid is the advance less its card part, out the received sum less its card part, and received
    // keeps the card part: 50,000 - 10,000 = 40,000, 30,000 - 5,000 = 25,000 and 30,000 for the
    // passbook row. From the sheet, out and received are both 123,450.
    float mid, out, received;
};

// Passbook row: 50,000 advance (10,000 by card), 30,000 received (5,000 by
// card). Visit row: 20,000 advance, 15,000 received (5,000 by card). Sheet:
// 123,450 received; deposits in cash 10,000 and 20,000 above an empty cell
// and a 5,000 below it.
const AmountCase kAmountCases[] = {
    {"passbook_row", true, true, true, true, 40000, 25000, 30000},
    {"visit_row", false, true, true, true, 20000, 10000, 15000},
    {"passbook_setting_without_its_row_takes_the_sheet", true, false, true, false, 30000, 123450, 123450},
    {"no_row_takes_the_sheet_and_deposits", false, false, false, false, 30000, 123450, 123450},
};

class ApprovalAmounts : public orvtest::WardDb<DbCaseTest<AmountCase>>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<AmountCase>>::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the inserts would still run.
        if (IsSkipped())
            return;
        if (row().passbookRow)
            exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunsu_s, price_s_sunsu_cd_s,"
                     " price_s_sunaphan_s, price_s_sunaphan_cd_s) VALUES ('100', '20240310', 13, 2, 1, 50000, 10000,"
                     " 30000, 5000)"));
        if (row().visitRow)
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_sunsu_s, price_s_sunsu_cd_s,"
                     " price_s_sunapedii_s, price_s_sunapii_s) VALUES ('100', '20240310', 13, 3, 20000, 0, 15000, 5000)"));
        AdoEngine().Close_Db();
    }
};

} // namespace

TEST_P(ApprovalAmounts, FromPaymentRowOrSheetAndDeposits)
{
    const AmountCase &c = row();
    SetupRecord setup;
    setup.User.UserKwaTabIndex = 1;
    // The setting sits on slot 1, the one UserKwaTabIndex names; the 13 passed below is the
    // department code stored in the rows, not the slot.
    setup.Kwa(1).Jin.Bank_List_Use_B = c.passbook;
    SpreadModel sheet(40, 14), deposits(5, 4);
    orv::ward::setUpDepositGrid(deposits, orv::ward::DepositHost::WardWindow);
    sheet.setText(orv::ward::kReceiptNoRow, orv::ward::kReceiptNoCol, QStringLiteral("20240310-00012"));
    sheet.setText(orv::ward::kReceivedRow, orv::ward::kReceivedCol, QStringLiteral("123,450"));
    sheet.setValue(orv::ward::kReceivedRow, orv::ward::kReceivedCol, 123450);
    deposits.setValue(1, 2, 10000);
    deposits.setValue(2, 2, 20000);
    // Row 3 stays empty and ends the sum, so this amount is left out: 10,000 + 20,000 = 30,000.
    deposits.setValue(4, 2, 5000);
    const orv::ward::ApprovalRequest r =
        orv::ward::approvalRequest(sheet, deposits, QStringLiteral("100"), 13, setup);
    EXPECT_EQ(r.receiptNo, QStringLiteral("20240310-00012"));
    EXPECT_EQ(r.fromPaymentRow, c.fromRow);
    // Exact comparison works because these are whole numbers below 2^24, which a float holds
    // without rounding.
    EXPECT_EQ(r.midCash, c.mid);
    EXPECT_EQ(r.outCash, c.out);
    EXPECT_EQ(r.received, c.received);
}

ORV_DB_CASE_TEST_SUITE(ApprovalAmounts, kAmountCases);

// Without a payment row the sheet's and the deposits' typed amounts are read
// by the rule of typed numbers: separators and full-width digits as seen,
// what it refuses as 0, never its leading digits.
TEST(ApprovalSheetAmounts, TypedAmountsReadAsSeenOrNothing)
{
    SetupRecord setup;
    SpreadModel sheet(40, 14), deposits(5, 4);
    orv::ward::setUpDepositGrid(deposits, orv::ward::DepositHost::WardWindow);
    sheet.setText(orv::ward::kReceiptNoRow, orv::ward::kReceiptNoCol, QStringLiteral("20240310-00012"));
    sheet.setText(orv::ward::kReceivedRow, orv::ward::kReceivedCol, QStringLiteral("123,450"));
    deposits.setText(1, 2, u("１０,０００"));
    deposits.setText(2, 2, QStringLiteral("2e4"));
    deposits.setText(3, 2, QStringLiteral("5000원"));
    // A connection that was never opened yields no payment row, so the sheet and the deposits have
    // to be read.
    orv::app::AdoConnection none;
    const orv::ward::ApprovalRequest r = orv::ward::approvalRequest(sheet, deposits, QStringLiteral("100"), 13, setup, none);
    EXPECT_FALSE(r.fromPaymentRow);
    EXPECT_EQ(r.received, 123450.0f);
    // The full-width 10,000 counts, the other two cells count 0. Reading leading digits would add
    // 2 and 5,000 and give 15,002.
    EXPECT_EQ(r.midCash, 10000.0f);
    sheet.setText(orv::ward::kReceivedRow, orv::ward::kReceivedCol, QStringLiteral("1e5"));
    EXPECT_EQ(orv::ward::approvalRequest(sheet, deposits, QStringLiteral("100"), 13, setup, none).received, 0.0f);
}

namespace {

struct ApprovalCase {
    const char *name;
    short answer;      // what the dialog answers
    // The dialog stub writes it into Gubun_T. 0200 leads to Print, 0420 to Clear, and an empty
    // kind to no call even after a successful answer.
    const char *kind;  // the request it last sent
    // The arguments of Set_hyunkumYS joined by blanks; empty where the call must not happen.
    const char *lines; // what happened to the sheet's cash-receipt lines
};

const ApprovalCase kApprovalCases[] = {
    {"approved_writes_the_lines", -1, "0200", "G 100 20240310 13 2 Print"},
    {"cancelled_removes_them", -1, "0420", "G 100 20240310 13 2 Clear"},
    {"failed_leaves_the_sheet", 0, "0200", ""},
    {"other_kind_leaves_the_sheet", -1, "", ""},
};

class ReceiptApproval : public ::testing::TestWithParam<ApprovalCase> {};

} // namespace

TEST_P(ReceiptApproval, HandOverDialogAndLines)
{
    const ApprovalCase &c = GetParam();
    // Copies taken while the dialog runs, because the stub itself overwrites Gubun_T right after.
    orv::payments::ApprovalDimRecord seen;
    PublicDimRecord dimSeen;
    PublicDimRecord dim;
    dim.ChartNo_T = QStringLiteral("100");
    dim.Kwa_I = 13;
    dim.JuMin_T = QStringLiteral("800101-1234567");
    // Differs from the 2 expected later, which shows that approveReceipt sets it.
    dim.IpWe_I = 1;
    orv::payments::ApprovalDimRecord approval;
    // Old values that must be gone when the dialog opens. Clearing has to come before the call,
    // because cashReceiptLines still needs the kind the dialog writes.
    approval.Gubun_T = QStringLiteral("stale");
    approval.HyunKum_S = 9;
    // The service takes no parameters and works on the captured records, so approveReceipt must
    // fill these very objects, not copies.
    orv::payments::approvalServices().showApprovalSave = [&] {
        seen = approval;
        dimSeen = dim;
        approval.Gubun_T = QString::fromLatin1(c.kind);
        return c.answer;
    };
    QString lines;
    orv::payments::approvalServices().Set_hyunkumYS = [&lines](SpreadModel &, const QString &layout, const QString &chartNo,
                                                               const QString &ymd, short kwa, short ipwe,
                                                               const QString &action) {
        lines = QStringList{layout, chartNo, ymd, QString::number(kwa), QString::number(ipwe), action}.join(QLatin1Char(' '));
    };
    const orv::ward::ApprovalRequest request{QStringLiteral("20240310-00012"), true, 40000, 25000, 30000};
    const bool ok = orv::ward::approveReceipt(request, dim, approval);
    EXPECT_EQ(ok, c.answer != 0);
    EXPECT_EQ(seen.YsNo_T, QStringLiteral("20240310-00012"));
    EXPECT_EQ(seen.Gubun_T, QString()) << "cleared before";
    EXPECT_EQ(seen.HyunKum_S, 0.0f);
    EXPECT_EQ(seen.MidHyunKum_S, 40000.0f);
    EXPECT_EQ(seen.OutHyunKum_S, 25000.0f);
    EXPECT_EQ(seen.OutSuNap_S, 30000.0f);
    EXPECT_EQ(dimSeen.IpWe_I, 2);
    // Comes from the receipt number, the eight digits before its hyphen.
    EXPECT_EQ(dimSeen.Ymd_T, QStringLiteral("20240310"));
    EXPECT_EQ(dimSeen.JuMin_T, QStringLiteral("8001011234567"));
    SpreadModel sheet(40, 14);
    // Must follow approveReceipt: ok and the kind choose the action, and dim supplies the date and
    // the 2 in the expected line.
    orv::ward::cashReceiptLines(sheet, ok, approval, dim);
    EXPECT_EQ(lines, QString::fromLatin1(c.lines));
}

INSTANTIATE_TEST_SUITE_P(Approval, ReceiptApproval, ::testing::ValuesIn(kApprovalCases), orvtest::caseName);
