/*
 * Checks the receipt ledger window's work on stored receipts: listing them with their card or cash
 * approvals, deleting one, loading one back onto a receipt form, and summing what a patient paid
 * over a period. The fixture inserts heads, cells and approval rows directly, so the tests do not
 * depend on the code that stores receipts. Lists must be set up before they are loaded. A
 * LedgerReceiptKey names the receipt to delete or load, and storedKey matches the one
 * storedReceipt inserts.
 */
#include "payments/lists/listsdb.h"
#include "payments/support/deskdb.h"

#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "payments/receipts/paidsums.h"
#include "payments/receipts/receiptform.h"
#include "payments/receipts/receiptledgerlist.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

class LedgerListDb : public orvtest::ListsDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::ListsDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        orvtest::receptionistAtDesk();
    }
    // Inserts a head without cells. The optional arguments run round, ipwe, department, an order
    // that differs from the column order of the statement, so the bound list rearranges them.
    void receipt(const char *chartNo, const char *ymd, int ysNo, int hecha = 1, int ipwe = 1, int kwa = 1)
    {
        exec(Sql("INSERT INTO ys_head (chartno_t, ymd_t, kwa_i, ipwe_i, ysno_s, hecha_i, print_i, nm_t, price_su_s)"
                 " VALUES (?, ?, ?, ?, ?, ?, 1, ?, 9500)",
                 {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), kwa, ipwe, ysNo, hecha,
                  u("홍길동")}));
    }
    // Department and ipwe are fixed at 1, so these cells belong to heads made with the default
    // values of receipt.
    void cell(const char *chartNo, const char *ymd, int ysNo, int row, int col, double price, const char *text)
    {
        exec(Sql("INSERT INTO ys_list (chartno_t, ymd_t, kwa_i, ipwe_i, ysno_s, row_i, col_i, price_s, text_t)"
                 " VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(chartNo), QString::fromLatin1(ymd), ysNo, row, col, price, u(text)}));
    }
    void approvalOf(const char *chartNo, const char *ymd, const char *ysPrint, const char *kind)
    {
        approval(chartNo, ymd, "T1", kind, 9500);
        // The update hits every approval of that chart and day, so a second call for the same pair
        // would also change the number on the first approval.
        exec(Sql("UPDATE aprvlog SET ysprint_t = ? WHERE chartno_t = ? AND ymd_t = ?",
                 {QString::fromLatin1(ysPrint), QString::fromLatin1(chartNo), QString::fromLatin1(ymd)}));
    }
    int rows(const char *table)
    {
        // The table name goes into the text because it cannot be bound; -1 marks a query without
        // rows.
        const QueryResult r = AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))));
        const int n = r == QueryResult::Rows ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
        AdoEngine().Close_Rs();
        return n;
    }
    // The stored receipt 20050801-00012 of chart 1234 with a few cells.
    void storedReceipt()
    {
        // Round 3 must agree with the key below. Cells (1, 7), (34, 6) and (35, 6) are the cash
        // receipt cells, whose display depends on an approval; the other two are shown either way.
        receipt("1234", "20050801", 12, 3);
        cell("1234", "20050801", 12, 1, 7, 0, "현금(소득공제)");
        cell("1234", "20050801", 12, 6, 2, 0, "1234");
        cell("1234", "20050801", 12, 10, 4, 12000, " ");
        cell("1234", "20050801", 12, 34, 6, 0, "승인번호 A1");
        cell("1234", "20050801", 12, 35, 6, 0, "식별번호 ********");
    }
    LedgerReceiptKey storedKey() const
    {
        LedgerReceiptKey k;
        k.ymd = QStringLiteral("20050801");
        k.ysNo = 12;
        k.chartNo = QStringLiteral("1234");
        k.kwa = 1;
        k.hecha = 3;
        k.printed = true;
        return k;
    }
    SpreadModel list;
};

} // namespace

// 26 days of 20 receipts make 520, so the limit of 500 drops exactly the oldest day and the last
// row is 20050102. Within a day, odd serials belong to chart 200 and even ones to 100, and the
// round is 21 minus the serial. Row 1 is therefore chart 100 with serial 20 and round 1, and row 2
// has serial 18 and round 3.
TEST_P(LedgerListDb, ShowsTheNewest500OutpatientReceiptsSorted)
{
    for (int d = 1; d <= 26; ++d)
        for (int n = 1; n <= 20; ++n) {
            // Kept in a named variable because the pointer passed on is valid only while the byte
            // array lives.
            const QByteArray ymd = QStringLiteral("200501%1").arg(d, 2, 10, QLatin1Char('0')).toLatin1();
            receipt(n % 2 ? "200" : "100", ymd.constData(), n, 21 - n);
        }
    // Its date is the newest of all, so it would take row 1 if inpatient receipts were let in.
    receipt("300", "20051231", 1, 1, 2); // inpatient: never listed
    setUpReceiptLedgerList(list);
    ASSERT_EQ(ReceiptLedgerListLoad(list, false, QString()), Verdict::done());
    ASSERT_EQ(list.MaxRows(), kReceiptLedgerRows);
    EXPECT_EQ(list.text(1, 1), QStringLiteral("20050126"));
    EXPECT_EQ(list.text(500, 1), QStringLiteral("20050102"));
    EXPECT_EQ(list.text(1, 13), QStringLiteral("100")) << "chart number ascending within a day";
    EXPECT_EQ(list.text(1, 4), QStringLiteral("1")) << "then the round ascending";
    EXPECT_EQ(list.text(2, 4), QStringLiteral("3"));
    EXPECT_EQ(list.text(1, 2), QStringLiteral("00020"));
    EXPECT_EQ(list.text(1, 3), u("홍길동"));
    EXPECT_EQ(list.text(1, 12), QStringLiteral("9500"));
    EXPECT_EQ(list.text(0, 15), u("승인/승인취소"));
    // Dates written as yyyymmdd sort as text in calendar order, so comparing neighbours proves the
    // order newest first.
    for (int r = 2; r <= list.MaxRows(); ++r)
        ASSERT_GE(list.text(r - 1, 1), list.text(r, 1)) << r;
}

TEST_P(LedgerListDb, ShowsTheApprovalOfEachReceiptNumberOnly)
{
    receipt("1", "20050801", 1);
    receipt("2", "20050801", 2);
    receipt("3", "20050801", 3);
    approvalOf("1", "20050801", "20050801-00001", "0200");
    approvalOf("2", "20050801", "20050801-00002", "0420");
    // Chart and day fit receipt 3, but the printed number ends in 00009, so the match has to be
    // made on the number.
    approvalOf("3", "20050801", "20050801-00009", "0200");
    setUpReceiptLedgerList(list);
    ASSERT_EQ(ReceiptLedgerListLoad(list, false, QString()), Verdict::done());
    ASSERT_EQ(list.MaxRows(), 3);
    EXPECT_EQ(list.text(1, 15), u("승인완료"));
    EXPECT_EQ(list.text(1, 16), QStringLiteral("AT1"));
    EXPECT_EQ(list.text(1, 17), QStringLiteral("7001011234567"));
    // A granted approval colours the row from the first to the last column; a cancelled one fills
    // in its text but leaves the row uncoloured.
    EXPECT_EQ(list.cell(1, 1).back, QColor(255, 255, 192));
    EXPECT_EQ(list.cell(1, 17).back, QColor(255, 255, 192));
    EXPECT_EQ(list.text(2, 15), u("승인취소"));
    EXPECT_FALSE(list.cell(2, 1).back.isValid());
    EXPECT_EQ(list.text(3, 15), QString()) << "another number's approval";
    EXPECT_EQ(list.text(3, 16), QString());
}

TEST_P(LedgerListDb, PersonalListShowsOnlyThePatientAndNothingForABlankBox)
{
    receipt("1", "20050801", 1);
    receipt("2", "20050801", 2);
    setUpReceiptLedgerList(list);
    // The blanks around the number are trimmed before the search.
    ASSERT_EQ(ReceiptLedgerListLoad(list, true, QStringLiteral(" 2 ")), Verdict::done());
    ASSERT_EQ(list.MaxRows(), 1);
    EXPECT_EQ(list.text(1, 13), QStringLiteral("2"));
    // A blank box must not fall back to the full list: the row from the previous load goes, and
    // the verdict is still success.
    ASSERT_EQ(ReceiptLedgerListLoad(list, true, QStringLiteral("  ")), Verdict::done());
    EXPECT_EQ(list.MaxRows(), 0);
}

// The checks come in order: the right first, then a complete key, then the question, and the
// delete last. A stop at any of them leaves both tables as they were.
TEST_P(LedgerListDb, DeleteNeedsTheRightAndAYes)
{
    storedReceipt();
    approvalOf("1234", "20050801", "20050801-00012", "0200");
    Pass().Pass_Jubsu_I = 1;
    // With right 1 the call is refused before the question is asked; 2 lets it through.
    EXPECT_FALSE(deleteLedgerReceipt(storedKey()).ok);
    EXPECT_EQ(msgs->texts().size(), 0) << "the verdict is the window's to show";
    Pass().Pass_Jubsu_I = 2;
    msgs->answer(Msg::No);
    EXPECT_EQ(deleteLedgerReceipt(storedKey()), Verdict::failed());
    ASSERT_EQ(msgs->texts(), QStringList{u("영수증 발급대장을 삭제합니다?")});
    EXPECT_EQ(msgs->shown().at(0).title, u("삭제"));
    EXPECT_TRUE(msgs->shown().at(0).style & Msg::DefaultButton2);
    EXPECT_EQ(rows("ys_head"), 1);
    EXPECT_EQ(rows("ys_list"), 5);

    // Serial 0 names no receipt. No text appears after the clear, so the key is tested before the
    // user is asked.
    LedgerReceiptKey incomplete = storedKey();
    incomplete.ysNo = 0;
    msgs->clear();
    EXPECT_EQ(deleteLedgerReceipt(incomplete), Verdict::failed());
    EXPECT_TRUE(msgs->texts().isEmpty());

    msgs->answer(Msg::Yes);
    EXPECT_EQ(deleteLedgerReceipt(storedKey()), Verdict::done());
    EXPECT_EQ(rows("ys_head"), 0);
    EXPECT_EQ(rows("ys_list"), 0);
    EXPECT_EQ(rows("aprvlog"), 1) << "the approval log stays";

    // The approval is tied to the number and not to the head row, so a new head under the same
    // number picks it up again.
    receipt("1234", "20050801", 12);
    setUpReceiptLedgerList(list);
    ASSERT_EQ(ReceiptLedgerListLoad(list, false, QString()), Verdict::done());
    EXPECT_EQ(list.text(1, 15), u("승인완료")) << "a receipt stored again under the number shows it";
}

TEST_P(LedgerListDb, AFailedDeleteKeepsHeadAndCells)
{
    storedReceipt();
    // Without the table the delete of the cells fails, and the head must still be there
    // afterwards, whichever of the two is deleted first.
    exec(Sql("DROP TABLE ys_list"));
    msgs->answer(Msg::Yes);
    const Verdict v = deleteLedgerReceipt(storedKey());
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(rows("ys_head"), 1);
}

TEST_P(LedgerListDb, LoadsAStoredReceiptOntoBothCopiesOfSheet5)
{
    storedReceipt();
    approvalOf("1234", "20050801", "20050801-00012", "0200");
    SpreadModel sheet;
    layOutReceiptForm(sheet, true);
    // The stored receipt has no cell at (12, 7), so this leftover can vanish only if the sheet is
    // cleared before the cells are written.
    sheet.setText(12, 7, QStringLiteral("777"));
    ASSERT_TRUE(loadLedgerReceipt(sheet, 5, storedKey()));
    EXPECT_EQ(sheet.text(12, 7), QString()) << "cleared first";
    // The second copy repeats the cells seven columns to the right.
    for (int e : {0, 7}) {
        EXPECT_EQ(sheet.text(6, 2 + e), QStringLiteral("1234"));
        EXPECT_EQ(sheet.text(10, 4 + e), QStringLiteral("12000"));
        EXPECT_EQ(sheet.text(1, 7 + e), u("현금(소득공제)"));
    }
    EXPECT_EQ(sheet.text(34, 6), u("승인번호 A1"));
    // Round and printed mark are not among the stored cells; they come from hecha and printed in
    // the key.
    EXPECT_EQ(sheet.text(0, 0), QStringLiteral("3"));
    EXPECT_EQ(sheet.text(0, 1), u("출력완료"));
}

// The approval is a cancellation, so the three cash receipt cells are blanked although ys_list
// holds texts for them, while the chart number and the other cells are shown.
TEST_P(LedgerListDb, LoadingWithoutAGrantedApprovalEmptiesTheCashReceiptCells)
{
    storedReceipt();
    approvalOf("1234", "20050801", "20050801-00012", "0420");
    SpreadModel sheet;
    layOutReceiptForm(sheet, false);
    LedgerReceiptKey key = storedKey();
    key.printed = false;
    ASSERT_TRUE(loadLedgerReceipt(sheet, 6, key));
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("1234"));
    EXPECT_EQ(sheet.text(1, 7), QString());
    EXPECT_EQ(sheet.text(34, 6), QString());
    EXPECT_EQ(sheet.text(35, 6), QString());
    EXPECT_EQ(sheet.text(6, 9), QString()) << "one copy only";
    EXPECT_EQ(sheet.text(0, 1), QString());

    // A key without a chart number loads nothing and returns false, and the sheet is cleared all
    // the same, so the earlier patient's receipt does not stay on show.
    key.chartNo.clear();
    EXPECT_FALSE(loadLedgerReceipt(sheet, 6, key));
    EXPECT_EQ(sheet.text(6, 2), QString());
}

// Refunds and discounts come off the ledger sum: 10000 - 1000 - 500 gives 8500, and the second
// row's 5000 makes it 13500. The two rows lie on the first and last day, so both ends of the
// period count.
TEST_P(LedgerListDb, PaidSumsOverThePeriod)
{
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, ipwe_i, kwa_i, delete_i, price_s_hunchal_s,"
             " price_s_hanbul_s, price_s_dc_s) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QStringLiteral("20050801"), 1, QStringLiteral("1234"), 1, 1, 0, 10000, 1000, 500}));
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, ipwe_i, kwa_i, delete_i, price_s_hunchal_s,"
             " price_s_hanbul_s, price_s_dc_s) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QStringLiteral("20050810"), 2, QStringLiteral("1234"), 1, 1, 0, 5000, 0, 0}));
    // Struck, inpatient, another department and outside the period: none counts.
    for (auto [row, ymd, ipwe, kwa, del] : {std::tuple{3, "20050805", 1, 1, 1}, {4, "20050805", 2, 1, 0},
                                             {5, "20050805", 1, 2, 0}, {6, "20050811", 1, 1, 0}})
        exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, ipwe_i, kwa_i, delete_i,"
                 " price_s_hunchal_s) VALUES (1, ?, ?, ?, ?, ?, ?, 7000)",
                 {QString::fromLatin1(ymd), row, QStringLiteral("1234"), ipwe, kwa, del}));
    EXPECT_EQ(Class_W_SubFunction::LedgerPaidSum_S(QStringLiteral(" 1234 "), 1, QStringLiteral("20050801"),
                                                   QStringLiteral("20050810")),
              13500);
    // A chart without payments gives 0.
    EXPECT_EQ(Class_W_SubFunction::LedgerPaidSum_S(QStringLiteral("9"), 1, QStringLiteral("20050801"),
                                                   QStringLiteral("20050810")),
              0);

    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_sunaphan_s,"
             " price_s_misu_s, price_s_hanbul_s) VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?)",
             {QStringLiteral("1234"), QStringLiteral("20050803"), 1, 0, 8000, 2000, 1500}));
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_sunaphan_s,"
             " price_s_misu_s, price_s_hanbul_s) VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?)",
             {QStringLiteral("1234"), QStringLiteral("20050803"), 2, 1, 9000, 0, 0}));
    // The passbook sum adds the unpaid part and takes off the refund: 8000 + 2000 - 1500 gives
    // 8500. The struck row's 9000 stays out, and a period of a single day is valid.
    EXPECT_EQ(Class_W_SubFunction::PassbookPaidSum_S(QStringLiteral("1234"), 1, QStringLiteral("20050803"),
                                                     QStringLiteral("20050803")),
              8500);
    EXPECT_EQ(Class_W_SubFunction::PassbookPaidSum_S(QStringLiteral("1234"), 1, QStringLiteral("20050804"),
                                                     QStringLiteral("20050809")),
              0);
}

ORV_DB_TEST_SUITE(LedgerListDb);
