/*
 * Runs the receipt commands of the payment list from a table of cases and checks what they leave
 * behind. A command passes the right check, the cash receipt offer, the approval, the marking and
 * storing, and then the output; a refusal on the way ends it with nothing stored. Printer, text
 * receipt, ledger load and approval are replaced by lambdas that record into the test's locals or
 * set the outcome of the case. A separate test covers the formal receipt on sheet 1.
 */
#include "payments/ui/sunaplistfixture.h"

#include "app/grid/spreadmodel.h"
#include "billing/print/printerlink.h"
#include "payments/approval/approvaldialogrules.h"
#include "payments/approval/approvalrecord.h"
#include "payments/approval/approvalservices.h"
#include "payments/support/receiptsheet.h"

#include <QComboBox>
#include <QDateEdit>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// Must differ from the Msg answers in the table, because the test queues an answer to the offer
// just when the value is not this one.
constexpr int kNoQuestion = 0;

// The table fills these fields by position, so a new or moved field has to be followed in each
// row.
struct ReceiptCommandCase {
    const char *name;
    int command;                // 7 landscape, 9 portrait
    // The cash is 12,000 throughout: 0 switches the offer off, 20000 lies above the cash and asks
    // nothing, 5000 lies below it and asks, provided the user has the reception right.
    float offerFrom;            // AprEtc_ApprovalPrice
    int offerAnswer;            // answer to the approval offer; kNoQuestion when none is expected
    const char *approvalKind;   // the approval stand-in's outcome: "" not granted
    bool datesDiffer;
    // 0 stores without output, 1 to 8 give a text receipt, 9 to 12 a page on a system printer, and
    // 13 goes through the printer link.
    int choice;                 // printer combo
    int supplierAnswer;         // command 9's question
    short receptionLevel;
    // What happens.
    bool stored;
    int pdfPages;
    int srpPages;
    const char *cashLine;       // (1, 7) afterwards
    QStringList messages;
    // -1 is set before the command runs, so it means untouched; cases that end with the done
    // message expect 9.
    short programI;
};

const QString kOffer = u("현금영수증 [인증/취소]작업을 하시겠습니까?");
const QString kSupplier = u("공급자용도 출력할까요?");
const QString kDone = u("영수증 출력완료");

// Every case: a stored receipt of 12,000 won cash on the command's sheet.
const ReceiptCommandCase kReceiptCommands[] = {
    {"offer_off_with_setting_0", 7, 0, kNoQuestion, "", false, 9, 0, 2, true, 1, 0, "", {kDone}, 9},
    {"cash_below_offer_asks_nothing", 7, 20000, kNoQuestion, "", false, 9, 0, 2, true, 1, 0, "", {kDone}, 9},
    {"offer_answered_no_prints", 7, 5000, Msg::No, "", false, 9, 0, 2, true, 1, 0, "", {kOffer, kDone}, 9},
    {"approval_not_granted_ends", 7, 5000, Msg::Yes, "", false, 9, 0, 2, false, 0, 0, "", {kOffer}, -1},
    {"approval_dates_differ_ends", 7, 5000, Msg::Yes, "0200", true, 9, 0, 2, false, 0, 0, "",
     {kOffer, u("최근진료일자를 확인해 주십시오")}, -1},
    {"approved_writes_cash_lines", 7, 5000, Msg::Yes, "0200", false, 9, 0, 2, true, 1, 0, "현금(소득공제)",
     {kOffer, kDone}, 9},
    {"cancelled_clears_cash_lines", 7, 5000, Msg::Yes, "0420", false, 9, 0, 2, true, 1, 0, "", {kOffer, kDone}, 9},
    {"choice_0_marks_and_stores_silently", 7, 0, kNoQuestion, "", false, 0, 0, 2, true, 0, 0, "", {}, -1},
    {"choice_3_text_receipt", 7, 0, kNoQuestion, "", false, 3, 0, 2, true, 0, 0, "", {kDone}, 9},
    {"choice_11_named_printer", 7, 0, kNoQuestion, "", false, 11, 0, 2, true, 1, 0, "", {kDone}, 9},
    {"portrait_choice_13_one_page", 9, 0, kNoQuestion, "", false, 13, Msg::No, 2, true, 0, 1, "", {kSupplier, kDone}, 9},
    {"portrait_choice_13_supplier_page", 9, 0, kNoQuestion, "", false, 13, Msg::Yes, 2, true, 0, 2, "",
     {kSupplier, kDone}, 9},
    {"portrait_choice_10_two_copies", 9, 0, kNoQuestion, "", false, 10, Msg::Yes, 2, true, 2, 0, "",
     {kSupplier, kDone}, 9},
    {"portrait_choice_9_one_copy", 9, 0, kNoQuestion, "", false, 9, Msg::No, 2, true, 1, 0, "", {kSupplier, kDone}, 9},
    {"without_reception_right_nothing", 7, 5000, kNoQuestion, "", false, 9, 0, 1, false, 0, 0, "",
     {u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요")}, -1},
};

class ReceiptCommands : public orvtest::SuNapListDb<DbCaseTest<ReceiptCommandCase>>
{
protected:
    void TearDown() override
    {
        // The link installed by the test refers to its local list of pages, so it must not stay in
        // place once the test is over.
        orv::billing::resetPrinterLink();
        orvtest::SuNapListDb<DbCaseTest<ReceiptCommandCase>>::TearDown();
    }
};

} // namespace

TEST_P(ReceiptCommands, OfferApprovalMarkStoreAndOutput)
{
    const ReceiptCommandCase &c = row();
    Setup_Rec().User.AprEtc_ApprovalPrice = c.offerFrom;
    Setup_Rec().User.Printer_User2_T = QStringLiteral("Office2");
    Setup_Rec().User.Printer_User1_T = QStringLiteral("Office1");
    std::vector<QByteArray> srp;
    orv::billing::printerLink() = {[](const QString &) { return QStringLiteral("SRP-770"); },
                                   [&srp](const QString &, const QByteArray &page) {
                                       srp.push_back(page);
                                       return 0;
                                   }};
    QList<std::pair<int, int>> textReceipts;
    // Returning true reports the text receipt as printed, so the done message follows.
    suNapListHooks().ReceiptTextPrint = [&textReceipts](frm_W_SuNapList &, int combo, int grid) {
        textReceipts << std::pair{combo, grid};
        return true;
    };
    int ledgerReloads = 0;
    suNapListHooks().ReceiptLedgerLoad = [&ledgerReloads](frm_W_SuNapList &) { ++ledgerReloads; };
    // Replaces the approval window: a filled kind counts as granted and returns -1, an empty one
    // returns 0 and ends the command.
    approvalServices().showApprovalSave = [&c] {
        Approval_Dim().Gubun_T = QString::fromLatin1(c.approvalKind);
        Aprov_Success_Sw = *c.approvalKind ? -1 : 0;
        return Aprov_Success_Sw;
    };
    // Writes the cash line in the mode "Print" and empties it in any other, so cell (1, 7) shows
    // which way the command went.
    approvalServices().Set_hyunkumYS = [](SpreadModel &grid, const QString &layout, const QString &, const QString &,
                                          short, short, const QString &mode) {
        EXPECT_EQ(layout, QStringLiteral("G"));
        grid.setText(1, 7, mode == QLatin1String("Print") ? u("현금(소득공제)") : QString());
    };

    frm_W_SuNapList &w = open();
    // Opening can load the ledger too, so counting starts here and covers the command alone.
    ledgerReloads = 0;
    const bool portrait = c.command == 9;
    SpreadModel &sheet = w.YoungSu[portrait ? 6 : 5];
    orvtest::fillOutpatientSheet(sheet);
    // Emptied so that a mark or cash line found later was written by the command and not by the
    // filling of the sheet.
    sheet.setText(0, 1, QString());
    sheet.setText(1, 7, QString());
    w.YsChartNo_T = QStringLiteral("1234");
    w.YsYmd_T = QStringLiteral("20050801");
    w.YsKwa_I = 1;
    w.YsIpWe_I = 1;
    w.YsHyunkum_S = 12000;
    // The period is a pair of neighbouring date boxes, 6 and 7 for portrait, 4 and 5 for
    // landscape. With datesDiffer it runs from 1 to 2 August, which ends the command after the
    // approval.
    const int firstDate = portrait ? 6 : 4;
    w.DateCombo_W_Slip[firstDate]->setDate(QDate(2005, 8, 1));
    w.DateCombo_W_Slip[firstDate + 1]->setDate(QDate(2005, 8, c.datesDiffer ? 2 : 1));
    w.Cbo_M_YSPrint[portrait ? 3 : 1]->setCurrentIndex(c.choice);
    Pass().Pass_Jubsu_I = c.receptionLevel;
    Public_Dim().Program_I = -1;
    msgs->clear();
    // Answers are queued before the command, as it asks while it runs. Queuing one for an offer
    // that never comes would leave it for a later question.
    if (c.offerAnswer != kNoQuestion)
        msgs->answer(c.offerAnswer);
    if (portrait)
        msgs->answer(c.supplierAnswer);

    w.runCommand(c.command);

    EXPECT_EQ(msgs->texts(), c.messages);
    EXPECT_EQ(Public_Dim().Program_I, c.programI);
    EXPECT_EQ(sheet.text(0, 1), c.stored ? u("출력완료") : QString());
    EXPECT_EQ(sheet.text(1, 7), u(c.cashLine));
    EXPECT_EQ(ledgerReloads, c.stored ? 1 : 0);
    const QString stored = one(Sql("SELECT chartno_t FROM ys_head WHERE ymd_t = '20050801' AND ysno_s = 12"));
    EXPECT_EQ(stored, c.stored ? QStringLiteral("1234") : QString());
    if (c.stored) {
        // The stored print flag is 1 even for choice 0, which sends nothing to a printer.
        EXPECT_EQ(one(Sql("SELECT print_i FROM ys_head WHERE ysno_s = 12")).toInt(), 1);
    }
    EXPECT_EQ(printedPages(), c.pdfPages);
    EXPECT_EQ(int(srp.size()), c.srpPages);
    if (c.srpPages == 2) {
        EXPECT_NE(srp[0], srp[1]) << "the second page carries the supplier's title";
    }
    QStringList expectedPrinters;
    // Copies are separate jobs: choice 10 with two pages expects Office1 twice, choice 11 takes
    // Office2, and the others the empty name of the default printer.
    for (int page = 0; page < c.pdfPages; ++page)
        expectedPrinters << (c.choice == 10 ? QStringLiteral("Office1")
                             : c.choice == 11 ? QStringLiteral("Office2")
                                              : QString());
    EXPECT_EQ(printerNames, expectedPrinters);
    // The hook gets the combo and the sheet: choice 3 in landscape expects the pair 1 and 5.
    const QList<std::pair<int, int>> expectedText =
        c.choice >= 1 && c.choice <= 8 ? QList<std::pair<int, int>>{{portrait ? 3 : 1, portrait ? 6 : 5}}
                                       : QList<std::pair<int, int>>{};
    EXPECT_EQ(textReceipts, expectedText);
    // The title of the last copy stays on the sheet, so the answer to the supplier question can be
    // read from it afterwards.
    if (portrait && c.choice >= 9 && c.choice <= 12) {
        EXPECT_EQ(sheet.text(3, 4), c.supplierAnswer == Msg::Yes ? u("외래 진료비 계산서ㆍ영수증(공급자용)")
                                                                 : u("외래 진료비 계산서ㆍ영수증(공급받는자용)"));
    }
}

ORV_DB_CASE_TEST_SUITE(ReceiptCommands, kReceiptCommands);

namespace {
using FormalReceipt = orvtest::SuNapListDb<DbTest>;
} // namespace

// "Print-정식" prints sheet 1 in landscape on the default printer and says so.
TEST_P(FormalReceipt, PrintsSheetOneAndMarksTheHandOver)
{
    frm_W_SuNapList &w = open();
    // The sheet gets a size and a text first, so that there is something to print.
    w.YoungSu[1].setMaxRows(40);
    w.YoungSu[1].setMaxCols(20);
    w.YoungSu[1].setText(3, 4, u("영수증"));
    msgs->clear();
    w.runCommand(4);
    EXPECT_EQ(msgs->texts(), QStringList{u("영수증 출력완료")});
    EXPECT_EQ(msgs->titles(), QStringList{u("확인")});
    EXPECT_EQ(printerNames, QStringList{QString()});
    EXPECT_EQ(printedPages(), 1);
    EXPECT_EQ(Public_Dim().Program_I, 9);
}

ORV_DB_TEST_SUITE(FormalReceipt);
