/*
 * Runs the visit payment list against a test database and reads the result back from grid cells.
 * The tests insert rows with visit() and approval(), adjust amounts and order numbers by SQL, set
 * the shared filter, lay the grid out and only then load it. Rows 2 and 3 of the loaded grid carry
 * the totals and the period, and the list itself starts at row 4. A repeated load on the same grid
 * has to replace what the previous one left.
 */
#include "payments/lists/listsdb.h"

#include <QColor>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The expected string holds the chart numbers in list order, parted by blanks; the chart numbers
// are the letters themselves. classIndex 30 takes outpatients and inpatients together, 31
// screening, 32 outpatients and 33 inpatients.
struct VisitKindCase {
    const char *name;
    int classIndex;
    bool receiptsAfterPayment;
    const char *expected;
};

// Visits of the 15th: O outpatient, W inpatient admission (2), R inpatient
// receipt (3), S screening (25).
const VisitKindCase kVisitKinds[] = {
    {"both_plain_lists_every_kind", 30, false, "O W R S"},
    {"both_with_receipts_leaves_admissions_out", 30, true, "O R S"},
    {"inpatient_plain_lists_admissions", 33, false, "W"},
    {"inpatient_with_receipts_lists_receipt_rows", 33, true, "R"},
    {"outpatient_lists_screening_too", 32, true, "O S"},
    {"screening_only", 31, false, "S"},
};

class VisitKinds : public orvtest::ListsDb<DbCaseTest<VisitKindCase>> {};

} // namespace

TEST_P(VisitKinds, InpatientReceiptVariant)
{
    visit("O", "20050615", "09:00:00", 1, 1);
    visit("W", "20050615", "08:00:00", 1, 2);
    visit("R", "20050615", "07:00:00", 1, 3);
    visit("S", "20050615", "06:00:00", 1, 25);
    // The list sorts by descending order number, so 4, 3, 2, 1 fix the sequence O W R S that the
    // expected strings rely on.
    exec(Sql("UPDATE list SET number_order_i = 4 WHERE chartno_t = 'O'"));
    exec(Sql("UPDATE list SET number_order_i = 3 WHERE chartno_t = 'W'"));
    exec(Sql("UPDATE list SET number_order_i = 2 WHERE chartno_t = 'R'"));
    exec(Sql("UPDATE list SET number_order_i = 1 WHERE chartno_t = 'S'"));
    filter.classIndex = row().classIndex;
    filter.ipYsAfterSunap = row().receiptsAfterPayment;
    setUpVisitListGrid(grid);
    VisitPaymentListLoad(grid, filter);
    EXPECT_EQ(listed(grid, 2), QString::fromLatin1(row().expected).split(QLatin1Char(' ')));
}

ORV_DB_CASE_TEST_SUITE(VisitKinds, kVisitKinds);

namespace {
using VisitList = orvtest::ListsDb<DbTest>;
} // namespace

// Columns of an insured visit with approval and cancellation, a screening
// visit and a visit without money; the approved visit counts once.
TEST_P(VisitList, ColumnsTotalsAndApprovalRows)
{
    visit("7", "20050615", "09:30:00", 1, 1, 2, 3, "kim", 1);
    // With the non-covered switch off, column 7 is 30000 - 10000 = 20000, and column 9 takes off
    // the 5000 as well, giving 15000. The odd units in 12345 and 3705 show that columns 17 and 19
    // drop the last digit, to 12340 and 3700.
    exec(Sql("UPDATE list SET nm_t = ?, price_s_sunapedii_s = 30000, price_s_sunapii_s = 5000, price_s_bi_s = 10000,"
             " price_s_dc_s = 100, price_s_misu_s = 200, price_s_misuip_s = 300, price_s_misuipcd_s = 400,"
             " price_s_hanbul_s = 500, price_s_bojung_s = 600, price_b_tot_s = 12345, price_b_bu_s = 3705,"
             " price_b_jang_s = 70, number_order_i = 7, number_ps_i = 12 WHERE chartno_t = '7'",
             {u("홍길동")}));
    approval("7", "20050615", "T1", "0200", 15000, 2);
    // The second approval row makes visit 7 fill grid rows 4 and 5, so the load returns 2 visits
    // while three rows are listed.
    approval("7", "20050615", "T2", "0420", 15000, 2);
    visit("9", "20050615", "10:00:00", 2, 25, 3, 4);
    exec(Sql("UPDATE list SET number_order_i = 3 WHERE chartno_t = '9'"));
    visit("0", "20050615", "11:00:00", 1);
    exec(Sql("UPDATE list SET price_s_sunapedii_s = 0 WHERE chartno_t = '0'"));

    setUpVisitListGrid(grid);
    EXPECT_EQ(VisitPaymentListLoad(grid, filter), 2);
    EXPECT_EQ(listed(grid, 2), (QStringList{"7", "7", "9"})) << "order number descending; no money, not listed";
    const QStringList first{"20050615", "7",     u("홍길동"), "2",    "3",     "1",     "20000", "5000",
                            "15000",    "0",     "100",      "200",  "300",   "400",   "500",   "600",
                            "12340",    "8640",  "3700",     "70",   "09:30:00", "00007", "00012", "kim",
                            "AT1",      u("승인완료"), "7001011234567", "15000"};
    for (int c = 1; c <= first.size(); ++c)
        EXPECT_EQ(grid.text(4, c), first.at(c - 1)) << "column " << c;
    EXPECT_EQ(grid.text(5, 26), u("승인취소"));
    EXPECT_EQ(grid.cell(4, 28).back, QColor(255, 192, 192));
    // Kind 25 puts these two marks where visit 7 shows its 2 and 3; the 3 and 4 inserted for visit
    // 9 do not appear.
    EXPECT_EQ(grid.text(6, 4), u("종"));
    EXPECT_EQ(grid.text(6, 5), u("검"));
    EXPECT_EQ(grid.text(6, 22), QStringLiteral("00003"));
    EXPECT_EQ(grid.text(6, 25), QString()) << "no approval row";
    EXPECT_EQ(grid.text(6, 28), QString());
    EXPECT_FALSE(grid.cell(6, 28).back.isValid());

    // Visit 7 once and visit 9 (1,000 cash) once.
    EXPECT_EQ(grid.text(3, 7), QStringLiteral("21000"));
    EXPECT_EQ(grid.text(3, 9), QStringLiteral("16000"));
    EXPECT_EQ(grid.text(3, 17), QStringLiteral("12340"));
    EXPECT_EQ(grid.text(3, 20), QStringLiteral("70"));
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("2"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("15000")) << "cash 16000 + 300 - 200 - 500 - 600";
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("20400")) << "total 21000 + 300 - 200 - 500 - 600 + 400";
    EXPECT_EQ(grid.text(2, 9), u("기간 : 2005-06-15 ~ 2005-06-15"));
}

// With "비급여" on, the non-covered part shows and the outstanding amount
// no longer lowers the cash income.
TEST_P(VisitList, NonCoveredSwitchTotals)
{
    visit("7", "20050615", "09:30:00", 1);
    exec(Sql("UPDATE list SET price_s_sunaped_s = 3000, price_s_sunapedii_s = 30000, price_s_sunapii_s = 5000,"
             " price_s_misu_s = 1000, price_s_bi_s = 10000"));
    filter.nonCovered = true;
    setUpVisitListGrid(grid);
    VisitPaymentListLoad(grid, filter);
    // Here 3000 + 30000 = 33000, and column 9 is 33000 - 5000 - 1000 = 27000. The outstanding 1000
    // is already out of column 9, so the cash income takes over the 27000 unchanged.
    EXPECT_EQ(grid.text(4, 7), QStringLiteral("33000"));
    EXPECT_EQ(grid.text(4, 9), QStringLiteral("27000"));
    EXPECT_EQ(grid.text(4, 10), QStringLiteral("10000"));
    EXPECT_EQ(grid.text(3, 10), QStringLiteral("10000"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("27000"));
    filter.nonCovered = false;
    // Same row with the switch off: 30000 - 10000 - 5000 = 15000, so the 3000 no longer counts,
    // and the 1000 is taken off in the cash income instead.
    VisitPaymentListLoad(grid, filter);
    EXPECT_EQ(grid.text(3, 10), QStringLiteral("0"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("14000")) << "cash 15000 - outstanding 1000";
}

// The time window of the visit list runs on the treatment time.
TEST_P(VisitList, WindowOnTreatmentTimeAndEmptyResult)
{
    visit("7", "20050615", "19:00:00", 1);
    visit("8", "20050616", "07:00:00", 1);
    visit("9", "20050616", "09:00:00", 1);
    filter.timeWindow = true;
    setUpVisitListGrid(grid);
    // The window runs from 18:00:00 to 07:59:59 of the next day, so 19:00 on the 15th and 07:00 on
    // the 16th fall inside and 09:00 on the 16th does not.
    EXPECT_EQ(VisitPaymentListLoad(grid, filter), 2);
    EXPECT_EQ(listed(grid, 2), (QStringList{"7", "8"}));
    // Only the first day changes, yet the period line ends on 06-02: with the window on, the end
    // follows from d0. The empty load must also shrink the grid to its three head rows and set the
    // sums to 0, or the two visits of the load before would remain.
    filter.d0 = QStringLiteral("20050601");
    EXPECT_EQ(VisitPaymentListLoad(grid, filter), 0);
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("0"));
    EXPECT_EQ(grid.text(3, 7), QStringLiteral("0"));
    EXPECT_EQ(grid.text(2, 9), u("기간 : 2005-06-01 18:00:00 ~ 2005-06-02 07:59:59"));
}

ORV_DB_TEST_SUITE(VisitList);
