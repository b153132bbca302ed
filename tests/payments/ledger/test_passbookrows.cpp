/*
 * Checks how the payment rows of one patient's day are laid out under three totals rows. The
 * fixture prepares a sheet and a helper that stores payments in list_append; the tests then call
 * Load_Passbook_Rows and check its returned row count and the cells. Row 1 holds the overall
 * totals, row 2 those without cancelled rows and row 3 the cancelled ones, with payments from row
 * 4 on. Amounts are added per payment, but visit sums count once per visit.
 */
#include "payments/support/deskdb.h"

#include "app/grid/spreadmodel.h"
#include "payments/ledger/passbookrows.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

class PassbookDayRows : public orvtest::DeskDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::DeskDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        // The tests read up to column 30, so the sheet gets its width before a load.
        rows.setMaxCols(30);
    }
    // A payment row: visit, number, cancelled, to collect, received (cash,
    // card, card name), outstanding, visit total and insured total.
    void payment(short kwa, short ipwe, short no, short cancelled, double toCollect, double cash, double card,
                 const char *cardName, double misu, double tot, double bTot)
    {
        // The received total is stored as cash + card, so a row always agrees with its parts. The
        // adjustment of 10 and the discount of 50 are the same in each row, which makes their
        // totals easy to foretell.
        exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, sw_sunap_i,"
                 " price_s_sunaphal_s, price_s_sunaphan_s, price_s_sunaphan_ch_s, price_s_sunaphan_cd_s,"
                 " cardnm_sunaphan_cd_t, price_s_misu_s, price_s_tot_s, price_b_tot_s, price_s_bojung_s, memo_t,"
                 " nm_t, price_s_dc_s) VALUES ('100', '20050615', ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 10, ?,"
                 " '홍길동', 50)",
                 {kwa, ipwe, no, cancelled, toCollect, cash + card, cash, card, u(cardName), misu, tot, bTot,
                  u("메모")}));
    }
    SpreadModel rows;
};

} // namespace

TEST_P(PassbookDayRows, NoRowsGiveThreeEmptyTotalsRows)
{
    // Row 2 lies in the part that remains and row 8 in the part cut off. Shrinking the sheet alone
    // would leave the old text in row 2.
    rows.setMaxRows(9);
    rows.setText(2, 7, QStringLiteral("old"));
    rows.setText(8, 7, QStringLiteral("old"));
    EXPECT_EQ(Load_Passbook_Rows(rows, QStringLiteral("100"), QStringLiteral("20050615")), 3);
    EXPECT_EQ(rows.MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 30; ++c)
            EXPECT_EQ(rows.text(r, c), QString()) << r << "," << c;
}

// Two visits of the day: rows by department, in/out and newest first; each
// visit's sums once, from its newest row not cancelled; rows 2 and 3 add up
// to row 1.
TEST_P(PassbookDayRows, TwoVisitsTotalsAndVisitSums)
{
    payment(1, 1, 1, 0, 20000, 5000, 0, "", 0, 30000, 25000);
    payment(1, 1, 2, 0, 15000, 5000, 5000, "K", 5000, 31000, 26000);
    payment(1, 1, 3, 1, 5000, 0, 5000, "B", 0, 99000, 99000); // newest, cancelled
    payment(2, 1, 1, 0, 8000, 8000, 0, "", 0, 12000, 9000);
    // One row has another day and one another chart number; neither may appear or count.
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20050614', 1, 1, 9),"
             " ('200', '20050615', 1, 1, 9)"));
    // Three totals rows and four payments.
    EXPECT_EQ(Load_Passbook_Rows(rows, QStringLiteral("100"), QStringLiteral("20050615")), 7);
    QStringList order;
    for (int r = 4; r <= rows.MaxRows(); ++r)
        order << rows.text(r, 4) + QLatin1Char('/') + rows.text(r, 5);
    EXPECT_EQ(order, QStringList({"1/3", "1/2", "1/1", "2/1"}));
    // One payment row, column by column.
    EXPECT_EQ(rows.text(5, 1), QStringLiteral("1"));
    EXPECT_EQ(rows.text(5, 2), QStringLiteral("0"));
    EXPECT_EQ(rows.text(5, 3), QStringLiteral("1"));
    EXPECT_EQ(rows.text(5, 7), QStringLiteral("15000"));
    // The text reads total(cash/card)-card name, here 5000 + 5000. Without a card name it ends at
    // the dash, as in column 10.
    EXPECT_EQ(rows.text(5, 8), QStringLiteral("10000(5000/5000)-K"));
    EXPECT_EQ(rows.text(5, 9), QStringLiteral("5000"));
    EXPECT_EQ(rows.text(5, 10), QStringLiteral("0(0/0)-"));
    EXPECT_EQ(rows.text(5, 21), u("메모"));
    EXPECT_EQ(rows.text(5, 22), QStringLiteral("20050615"));
    EXPECT_EQ(rows.text(5, 23), QStringLiteral("100"));
    EXPECT_EQ(rows.text(5, 24), u("홍길동"));
    EXPECT_EQ(rows.text(5, 27), QStringLiteral("K"));
    EXPECT_EQ(rows.text(5, 30), QStringLiteral("50"));
    EXPECT_EQ(rows.text(4, 2), QStringLiteral("1"));
    // Totals.
    EXPECT_EQ(rows.text(1, 7), QStringLiteral("48000"));
    // Cash is 5000 + 5000 + 0 + 8000 and card 0 + 5000 + 5000 + 0.
    EXPECT_EQ(rows.text(1, 8), u("28000(18000/10000)-총합"));
    EXPECT_EQ(rows.text(2, 8), u("23000(18000/5000)-삭제제외"));
    EXPECT_EQ(rows.text(3, 8), u("5000(0/5000)-삭제만"));
    EXPECT_EQ(rows.text(1, 12), u("0(0/0)-총합"));
    for (int c : {7, 9, 13, 14})
        EXPECT_EQ(rows.value(2, c) + rows.value(3, c), rows.value(1, c)) << c;
    // Four payments with an adjustment of 10.
    EXPECT_EQ(rows.value(1, 13), 40.0);
    // Visit sums: 31000 (number 2, the newest not cancelled) + 12000.
    EXPECT_EQ(rows.text(1, 6), QStringLiteral("43000"));
    // 26000 + 9000, from the same two rows as the sum in column 6. The 99000 of the cancelled
    // payment must not show up.
    EXPECT_EQ(rows.text(1, 16), QStringLiteral("35000"));
    EXPECT_EQ(rows.text(2, 6), QString());
    EXPECT_EQ(rows.text(3, 16), QString());
}

// A visit whose rows are all cancelled adds nothing to the visit sums.
TEST_P(PassbookDayRows, AllCancelledVisitAddsNoVisitSums)
{
    // This visit has one row, and it is cancelled, so there is no row left to take its 30000 from.
    payment(1, 1, 1, 1, 20000, 5000, 0, "", 0, 30000, 25000);
    payment(1, 2, 1, 0, 1000, 1000, 0, "", 0, 7000, 6000);
    EXPECT_EQ(Load_Passbook_Rows(rows, QStringLiteral("100"), QStringLiteral("20050615")), 5);
    EXPECT_EQ(rows.text(1, 6), QStringLiteral("7000"));
    EXPECT_EQ(rows.text(5, 3), QStringLiteral("0")) << "in/out 2 is not outpatient";
    // The cancelled payment still counts in the payment totals, though its visit adds no sum.
    EXPECT_EQ(rows.text(3, 7), QStringLiteral("20000"));
}

ORV_DB_TEST_SUITE(PassbookDayRows);
