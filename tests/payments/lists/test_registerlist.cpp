/*
 * Checks what the register grid shows: the cells of a line, the totals in rows 2 and 3, and what
 * is left after a reload. Rows are inserted through the fixture and given amounts by UPDATE, then
 * PaymentTransactionListLoad() fills a grid that setUpRegisterGrid() has prepared. Its return
 * value counts payment rows, which can be fewer than the lines in the grid.
 */
#include "payments/lists/listsdb.h"

#include <QColor>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {
using RegisterList = orvtest::ListsDb<DbTest>;

} // namespace

// Every column of a payment row, its colour and check boxes; a visit with
// an approval and a cancellation lists the row twice but sums and counts it once.
TEST_P(RegisterList, ColumnsAndTotalsWithApprovalRows)
{
    payment("7", "20050615", "09:10:00", 1, 1, 1, 2, 1);
    // There is no WHERE clause, so this has to run before chart 8 is inserted, or that row would
    // take the same amounts. The parts add up to their totals: 5000 + 3000 = 8000, 400 + 300 =
    // 700, 200 + 400 = 600.
    exec(Sql("UPDATE list_append SET nm_t = ?, price_s_sunaphal_s = 9000, price_s_dc_s = 1000,"
             " price_s_sunaphan_s = 8000, price_s_sunaphan_ch_s = 5000, price_s_sunaphan_cd_s = 3000,"
             " price_s_misu_s = 1000, price_s_dc_sunap_s = 100, price_s_misuip_s = 700, price_s_misuip_ch_s = 400,"
             " price_s_misuip_cd_s = 300, price_s_hanbul_s = 600, price_s_hanbul_ch_s = 200,"
             " price_s_hanbul_cd_s = 400, price_s_bi_s = 2000, price_b_tot_s = 15000, price_b_cho_s = 10000,"
             " price_b_bu_s = 5000, price_b_jang_s = 30, nm_dr_t = ?, timejinrou_t = '09:05:00', memo_t = ?",
             {u("홍길동"), u("김의사"), u("메모")}));
    exec(Sql("UPDATE list SET timejubsu_t = '09:00:00'"));
    // Both approvals match the payment's chart number, date, kwa_i and ipwe_i, which is what
    // doubles its line. "0200" is shown as approved and "0420" as cancelled.
    approval("7", "20050615", "T1", "0200", 5000);
    approval("7", "20050615", "T2", "0420", 5000);
    payment("8", "20050615", "10:00:00", 2, 1, 1, 1, 0, 0, "kim", 2);
    exec(Sql("UPDATE list_append SET price_s_sunaphan_ch_s = 1000, price_s_sunaphal_s = 1000 WHERE chartno_t = '8'"));

    setUpRegisterGrid(grid);
    // Two payment rows, though three lines follow in rows 4 to 6.
    EXPECT_EQ(PaymentTransactionListLoad(grid, filter), 2);
    ASSERT_EQ(grid.MaxRows(), 6);
    EXPECT_EQ(listed(grid, 4), (QStringList{"7", "7", "8"}));
    EXPECT_EQ(listed(grid, 36), (QStringList{u("승인완료"), u("승인취소"), QString()}));
    EXPECT_EQ(listed(grid, 35), (QStringList{"AT1", "AT2", ""}));
    EXPECT_EQ(listed(grid, 37), (QStringList{"7001011234567", "7001011234567", ""}));
    EXPECT_EQ(listed(grid, 38), (QStringList{"5000", "5000", ""}));
    EXPECT_EQ(listed(grid, 33), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(grid.text(4, 0), QStringLiteral("1"));
    // Column 0 numbers the lines, not the payment rows, so chart 8 gets 3.
    EXPECT_EQ(grid.text(6, 0), QStringLiteral("3"));

    // Column 9 is a sum, 9000 + 1000 = 10000, of which column 10 shows the 1000 and column 11 the
    // 9000.
    const QStringList first{"0", "1", "20050615", "7", u("홍길동"), "1", "2", "1", "10000", "1000", "9000",
                            "8000", "5000", "3000", "1000", "100", "700", "400", "300", "600", "200", "400",
                            "2000", "15000", "10000", "5000", "30", "09:10:00", "kim", u("김의사"), "09:05:00",
                            u("메모"), "1", "09:00:00"};
    for (int c = 1; c <= first.size(); ++c)
        EXPECT_EQ(grid.text(4, c), first.at(c - 1)) << "column " << c;
    EXPECT_EQ(grid.cell(4, 1).type, SpreadModel::CellType::Check);
    EXPECT_EQ(grid.cell(4, 38).back, QColor(255, 192, 192)) << "paid row";
    EXPECT_FALSE(grid.cell(6, 38).back.isValid()) << "unpaid row";

    // Sums once per payment row: row 7 once, row 8 once.
    EXPECT_EQ(grid.text(3, 9), QStringLiteral("11000"));
    // 5000 + 1000. Counting chart 7 once per approval would give 11000.
    EXPECT_EQ(grid.text(3, 13), QStringLiteral("6000"));
    EXPECT_EQ(grid.text(3, 22), QStringLiteral("400"));
    EXPECT_EQ(grid.text(2, 4), QStringLiteral("6200")) << "cash 6000 + 400 - 200";
    EXPECT_EQ(grid.text(2, 11), QStringLiteral("2900")) << "card 3000 + 300 - 400";
    // Cash and card together, 6200 + 2900.
    EXPECT_EQ(grid.text(3, 4), QStringLiteral("9100"));
    EXPECT_EQ(grid.text(2, 17), u("총인원 : 2"));
    EXPECT_EQ(grid.text(2, 14), u("기간 : 2005-06-15 ~ 2005-06-15"));
    EXPECT_EQ(grid.text(3, 8), u("합계 :"));
}

// A reload empties the old rows but keeps the hide flags of row 1.
TEST_P(RegisterList, EmptyResultKeepsHideFlagsAndShowsZeros)
{
    payment("7", "20050615", "09:10:00", 1);
    setUpRegisterGrid(grid);
    // Set after the grid's set-up and before the first load, so the flag has to survive two loads.
    grid.setText(1, 5, QStringLiteral("1"));
    EXPECT_EQ(PaymentTransactionListLoad(grid, filter), 1);
    // At level 1 only the start date counts, so moving it by a day leaves the payment of the 15th
    // out.
    filter.d0 = QStringLiteral("20050616");
    EXPECT_EQ(PaymentTransactionListLoad(grid, filter), 0);
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("1"));
    EXPECT_EQ(grid.text(2, 17), u("총인원 : 0"));
    EXPECT_EQ(grid.text(2, 4), QStringLiteral("0"));
    EXPECT_EQ(grid.text(3, 4), QStringLiteral("0"));
    EXPECT_EQ(grid.text(2, 14), u("기간 : 2005-06-16 ~ 2005-06-16"));
}

// Amounts beyond single precision keep their last won.
TEST_P(RegisterList, LargeSumsStayExact)
{
    payment("7", "20050615", "09:00:00", 1);
    payment("8", "20050615", "09:01:00", 1);
    // Both rows get 2^24 + 1, which a float would round to 16777216; the sum would then be
    // 33554432 instead of 33554434.
    exec(Sql("UPDATE list_append SET price_s_sunaphan_ch_s = 16777217"));
    setUpRegisterGrid(grid);
    PaymentTransactionListLoad(grid, filter);
    EXPECT_EQ(grid.text(3, 13), QStringLiteral("33554434"));
    // No other amount is set, so the cash total must equal the sum of column 13.
    EXPECT_EQ(grid.text(2, 4), QStringLiteral("33554434"));
}

ORV_DB_TEST_SUITE(RegisterList);
