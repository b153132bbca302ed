/*
 * Covers the ledger window's two halves. The bill is a grid whose cells recompute each other: an
 * edit, a clicked panel or a refund handed back changes some cells and the amount to collect, cash
 * and card follow, with no database involved. The ledger lines live in the jangbu table, where a
 * line number is first reserved by inserting a bare row and the line is then written under it.
 * Kind, date and number together identify a line, and striking or restoring one stamps the user,
 * time and day.
 */
#include "payments/support/deskdb.h"
#include "payments/support/receiptsheet.h"

#include "app/grid/spreadmodel.h"
#include "payments/desk/ledgerentry.h"
#include "support/verdict.h"

#include <thread>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

using orvtest::CellText;

// The typed cells are put into the grid first, then the edit of the last one is reported, as if
// the others had been there before.
struct BillCase {
    const char *name;
    std::vector<CellText> typed; // the changed cell last
    // Names just the cells of interest; the rest of the grid is not compared.
    std::vector<CellText> expected;
};

// Cell 7,3 is worked out as 3,3 + 3,4 + 3,5 less 5,3, 5,4, 5,5, 5,6 and 5,7. The first case gives
// 15000 + 2000 - 1000 = 16000, and card 10000 leaves cash 6000. A refund of 20000 turns that into
// -4000, with cash and card at 0. Typing cash or card moves the remainder to the other: 16000 less
// cash 4000 is card 12000.
const BillCase kBills[] = {
    {"share_plus_received_less_discount_card_stays",
     {{3, 3, "15000"}, {5, 3, "1000"}, {7, 5, "10000"}, {3, 4, "2000"}},
     {{7, 3, "16000"}, {7, 4, "6000"}, {7, 5, "10000"}}},
    {"refund_above_makes_cash_and_card_zero",
     {{3, 3, "15000"}, {5, 3, "1000"}, {7, 5, "10000"}, {5, 7, "20000"}, {3, 4, "2000"}},
     {{7, 3, "-4000"}, {7, 4, "0"}, {7, 5, "0"}}},
    {"typed_cash_moves_the_rest_to_card", {{3, 3, "15000"}, {3, 4, "1000"}, {7, 3, "16000"}, {7, 4, "4000"}},
     {{7, 3, "16000"}, {7, 4, "4000"}, {7, 5, "12000"}}},
    {"typed_card_moves_the_rest_to_cash", {{3, 3, "16000"}, {7, 3, "16000"}, {7, 5, "1000"}},
     {{7, 4, "15000"}, {7, 5, "1000"}}},
    {"typed_amount_to_collect_does_not_stay", {{3, 3, "16000"}, {7, 3, "99999"}},
     {{7, 3, "16000"}, {7, 4, "16000"}}},
    {"every_deduction", {{3, 3, "50000"}, {3, 5, "1000"}, {5, 4, "100"}, {5, 5, "200"}, {5, 6, "300"}, {3, 4, "0"}},
     {{7, 3, "50400"}}},
    {"share_typed_over_is_put_back", {{3, 3, "123"}}, {{3, 3, "15000"}, {7, 3, ""}}},
    {"cost_typed_over_is_put_back", {{3, 6, "1"}}, {{3, 6, "30000"}}},
    {"claim_typed_over_is_put_back", {{3, 7, "1"}}, {{3, 7, "21000"}}},
    {"other_cell_does_nothing", {{3, 3, "15000"}, {5, 3, "1"}}, {{7, 3, ""}}},
};

class LedgerBillEdits : public ::testing::TestWithParam<BillCase> {};

} // namespace

TEST_P(LedgerBillEdits, Arithmetic)
{
    SpreadModel bill;
    setUpLedgerBill(bill);
    orvtest::typeCells(bill, GetParam().typed);
    const CellText &changed = GetParam().typed.back();
    // The three amounts are what cells 3,3, 3,6 and 3,7 go back to when typed over. They do not
    // enter the sum: the every_deduction case has 50000 in 3,3 and reaches 50400 from it.
    ledgerBillEdited(bill, changed.row, changed.col, {15000, 30000, 21000});
    orvtest::expectCells(bill, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ledger, LedgerBillEdits, ::testing::ValuesIn(kBills), orvtest::caseName);

TEST(LedgerBill, PanelsAndRefundHandBack)
{
    SpreadModel bill;
    setUpLedgerBill(bill);
    bill.setText(3, 3, QStringLiteral("15000"));
    takeLedgerPanel(bill, 3, u("현미수금"));
    EXPECT_EQ(bill.text(3, 4), QString()) << "a caption that is no number";
    // Panel 3 fills cell 3,4, and the amount to collect follows at once: 15000 + 35000 = 50000.
    takeLedgerPanel(bill, 3, QStringLiteral("35000"));
    EXPECT_EQ(bill.text(3, 4), QStringLiteral("35000"));
    EXPECT_EQ(bill.text(7, 3), QStringLiteral("50000"));
    // Panel 4 fills cell 5,5, a deduction, without the separator: 50000 - 5000 = 45000.
    takeLedgerPanel(bill, 4, QStringLiteral("5,000"));
    EXPECT_EQ(bill.text(5, 5), QStringLiteral("5000"));
    EXPECT_EQ(bill.text(7, 3), QStringLiteral("45000"));
    // This caption would read as a number, so the panel's index has to decide that it is not taken
    // as an amount.
    takeLedgerPanel(bill, 2, QStringLiteral("20050615"));
    EXPECT_EQ(bill.text(7, 3), QStringLiteral("45000"));

    // The three texts go to cells 5,4, 3,4 and 5,7 in that order. Here just the last one counts:
    // 45000 - 3000 = 42000.
    takeRefundIntoBill(bill, QStringLiteral("0"), QString(), QStringLiteral("3000"));
    EXPECT_EQ(bill.text(5, 4), QString()) << "0 is nothing to carry over";
    EXPECT_EQ(bill.text(5, 7), QStringLiteral("3000"));
    EXPECT_EQ(bill.text(7, 3), QStringLiteral("42000"));
    takeRefundIntoBill(bill, QStringLiteral("2000"), QStringLiteral("1000"), QString());
    EXPECT_EQ(bill.text(5, 4), QStringLiteral("2000"));
    // A handed-back amount replaces the 35000 in the cell and is not added to it.
    EXPECT_EQ(bill.text(3, 4), QStringLiteral("1000"));
}

TEST(LedgerBill, ClearingTheBill)
{
    SpreadModel bill;
    setUpLedgerBill(bill);
    // Fills row 3 over its whole width so that clearing has something to remove up to column 13.
    for (int col = 1; col <= 13; ++col)
        bill.setText(3, col, QStringLiteral("1"));
    orvtest::typeCells(bill, {{5, 7, "1"}, {7, 5, "1"}, {6, 6, "1"}, {7, 6, "1"}});
    clearLedgerBill(bill);
    // Typed amounts become empty, but cells 6,6 and 7,6 go back to 0, and the captions in rows 2
    // and 4 must survive the clearing.
    orvtest::expectCells(bill, {{3, 13, ""}, {5, 7, ""}, {7, 5, ""}, {6, 6, "0"}, {7, 6, "0"},
                                {2, 3, "총 본인부담"}, {4, 2, "--"}});
}

TEST(LedgerPanel, ChartNumberWithoutItsDash)
{
    EXPECT_EQ(ledgerChartNo(QStringLiteral("123456-78")), QStringLiteral("12345678"));
    EXPECT_EQ(ledgerChartNo(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(ledgerChartNo(QString()), QString());
    // The reverse of ledgerChartNo for eight digits; a number of six digits has nothing to put
    // after a dash and stays as it is.
    EXPECT_EQ(ledgerPanelCaption(QStringLiteral("12345678")), QStringLiteral("123456-78"));
    EXPECT_EQ(ledgerPanelCaption(QStringLiteral("123456")), QStringLiteral("123456"));
}

namespace {
using LedgerLines = orvtest::DeskDb<DbTest>;

// Also the day on which writeFreeLedgerLine files its lines in these tests.
const QString kLedgerDay = QStringLiteral("20050615");
} // namespace

TEST_P(LedgerLines, NumbersPerKindAndDate)
{
    // Asking for a number already reserves it by inserting a row, so each call here leaves one
    // behind.
    EXPECT_EQ(Next_Ledger_Row(1, kLedgerDay), 1);
    EXPECT_EQ(Next_Ledger_Row(0, kLedgerDay), 1) << "visit lines are numbered apart";
    EXPECT_EQ(Next_Ledger_Row(1, QStringLiteral("20050616")), 1);
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, timesunap_t) VALUES (1, '20050615', 12, '10:00:00')"));
    // Counts on from the highest number, 12, and does not fill the gap after the reserved 1.
    EXPECT_EQ(Next_Ledger_Row(1, kLedgerDay), 13);
    EXPECT_EQ(Next_Ledger_Row(1, kLedgerDay), 14) << "past the hidden reservation 13";
    EXPECT_EQ(one(Sql("SELECT timesunap_t FROM jangbu WHERE sw_list_i = 1 AND row_i = 13"), "timesunap_t"), QString())
        << "a reservation holds only its key";
}

// Two workstations reserve lines of one kind and date at once: none gets a
// number twice; a lost race answers 0.
TEST_P(LedgerLines, TwoConnectionsNeverGetOneNumber)
{
    constexpr int kRounds = 40;
    const ConnectionSettings settings = db;
    auto desk = [&settings](QList<int> *numbers, QStringList *failures) {
        // Each thread opens and closes a connection of its own, so the two compete in the database
        // as two workstations would.
        AdoConnection conn;
        if (!conn.Open(settings, 15)) {
            *failures << conn.Errors.value(0);
            return;
        }
        for (int i = 0; i < kRounds; ++i)
            *numbers << Next_Ledger_Row(1, kLedgerDay, conn);
        conn.Disconnect();
    };
    // Each thread fills its own list of numbers, and these are read after both joins.
    QList<int> a, b;
    QStringList failures;
    std::thread first(desk, &a, &failures);
    std::thread second(desk, &b, &failures);
    first.join();
    second.join();
    EXPECT_EQ(failures, QStringList());
    QList<int> handed;
    // A 0 means the race was lost and no number was given, so zeros are left out before looking
    // for duplicates.
    for (int n : a + b)
        if (n != 0)
            handed << n;
    // A set drops repeats, so equal sizes mean that no number came up twice.
    EXPECT_EQ(QSet<int>(handed.cbegin(), handed.cend()).size(), handed.size()) << "a number handed out twice";
    // One row for each number handed out; a lost race must leave no row behind.
    EXPECT_EQ(column(Sql("SELECT row_i FROM jangbu"), "row_i").size(), handed.size());
}

TEST_P(LedgerLines, FreeLineWritesTodayNowAndItsBoxes)
{
    // The item is stored trimmed, the department number 2 comes from the front of its caption, and
    // false in the last field is stored as ipwe_i 2.
    FreeLedgerLine line{u("  우체국 택배비  "), QStringLiteral("0"), QStringLiteral("5,000"), u("02.외과"), 3, false};
    EXPECT_EQ(writeFreeLedgerLine(line), Verdict::done());
    const Sql stored("SELECT * FROM jangbu WHERE sw_list_i = 1 AND ymd_t = '20050615' AND row_i = 1");
    EXPECT_EQ(one(stored, "hangmok_t"), u("우체국 택배비"));
    EXPECT_EQ(one(stored, "price_chulkum_s").toDouble(), 5000.0);
    EXPECT_EQ(one(stored, "price_ipkum_s").toDouble(), 0.0);
    EXPECT_EQ(one(stored, "nm_sunap_t"), u("김수납"));
    EXPECT_EQ(one(stored, "timesunap_t"), QStringLiteral("09:30:00"));
    EXPECT_EQ(one(stored, "kwa_i"), QStringLiteral("2"));
    EXPECT_EQ(one(stored, "sil_i"), QStringLiteral("3"));
    EXPECT_EQ(one(stored, "ipwe_i"), QStringLiteral("2"));
    EXPECT_EQ(one(stored, "chartno_t"), QString()) << "a free line has no patient";

    line.item = QString(u("가")).repeated(60); // 120 bytes
    line.income = QStringLiteral("100");
    EXPECT_EQ(writeFreeLedgerLine(line), Verdict::done());
    // The text is cut to 50 characters, 100 bytes at two bytes each. The second line also got
    // number 2, following the first.
    EXPECT_EQ(one(Sql("SELECT hangmok_t FROM jangbu WHERE row_i = 2"), "hangmok_t"), QString(u("가")).repeated(50));
}

TEST_P(LedgerLines, FreeLineRefusals)
{
    FreeLedgerLine blank{QStringLiteral("   "), QStringLiteral("100"), QString(), u("01.내과"), 0, true};
    EXPECT_EQ(writeFreeLedgerLine(blank), Verdict::failed());
    // An amount of 0 counts like an empty box, so a line needs an item and at least one amount
    // other than 0.
    FreeLedgerLine noAmount{u("잡비"), QStringLiteral("0"), QString(), u("01.내과"), 0, true};
    EXPECT_EQ(writeFreeLedgerLine(noAmount), Verdict::failed());
    FreeLedgerLine line{u("잡비"), QStringLiteral("100"), QString(), u("01.내과"), 0, true};
    Pass().Pass_Jubsu_I = 1;
    EXPECT_EQ(writeFreeLedgerLine(line), orvtest::deskRefusal());
    // The checks must come before Next_Ledger_Row; otherwise each refused line would leave a
    // reserved row and use up a number.
    EXPECT_EQ(column(Sql("SELECT row_i FROM jangbu"), "row_i"), QStringList()) << "nothing reserved";
    EXPECT_TRUE(msgs->shown().isEmpty());

    // Amounts the rule of typed numbers refuses name their box; nothing is
    // reserved or written.
    Pass().Pass_Jubsu_I = 2;
    // The third case has a valid expense beside the unreadable income: one good amount does not
    // make up for a refused one, and the message names the income box.
    for (const auto &[income, expense, named] :
         {std::tuple{"1e999", "", "수입"}, std::tuple{"", "-5,000", "지출"}, std::tuple{"nan", "100", "수입"}}) {
        FreeLedgerLine typed{u("잡비"), QString::fromLatin1(income), QString::fromLatin1(expense), u("01.내과"), 0, true};
        const Verdict v = writeFreeLedgerLine(typed);
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u(named) + u("에는"))) << v.text.toStdString();
    }
    EXPECT_EQ(column(Sql("SELECT row_i FROM jangbu"), "row_i"), QStringList());
}

TEST_P(LedgerLines, StrikeAndRestoreStamps)
{
    // Two lines with the same date and number but different kinds, so striking one must leave the
    // other's delete_i at 0.
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, timesunap_t) VALUES (0, '20050614', 4, '10:00:00'),"
             " (1, '20050614', 4, '10:00:00')"));
    EXPECT_EQ(strikeLedgerLine(0, QStringLiteral("20050614"), 4, true), Verdict::done());
    const Sql line("SELECT * FROM jangbu WHERE sw_list_i = 0");
    EXPECT_EQ(one(line, "delete_i"), QStringLiteral("1"));
    EXPECT_EQ(one(line, "nmdelete_t"), u("김수납"));
    EXPECT_EQ(one(line, "timedelete_t"), QStringLiteral("09:30:00"));
    EXPECT_EQ(one(line, "daydelete_t"), QStringLiteral("20050615"));
    EXPECT_EQ(one(Sql("SELECT delete_i FROM jangbu WHERE sw_list_i = 1"), "delete_i"), QStringLiteral("0"));
    // Moves the clock to the next morning so that the restore's stamps can be told from those of
    // the strike.
    Clock::setFixed(QDateTime(QDate(2005, 6, 16), QTime(8, 0, 0)));
    EXPECT_EQ(strikeLedgerLine(0, QStringLiteral("20050614"), 4, false), Verdict::done());
    EXPECT_EQ(one(line, "delete_i"), QStringLiteral("0"));
    // Restoring does not empty the stamps: they now tell when the line was restored.
    EXPECT_EQ(one(line, "timedelete_t"), QStringLiteral("08:00:00"));
    EXPECT_EQ(one(line, "daydelete_t"), QStringLiteral("20050616"));
    Pass().Pass_Jubsu_I = 1;
    EXPECT_EQ(strikeLedgerLine(0, QStringLiteral("20050614"), 4, true), orvtest::deskRefusal());
    // The refused strike leaves the line as restored.
    EXPECT_EQ(one(line, "delete_i"), QStringLiteral("0"));
}

ORV_DB_TEST_SUITE(LedgerLines);
