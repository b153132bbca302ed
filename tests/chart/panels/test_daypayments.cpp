/*
 * Checks the payment list of a day: which patients it shows, in what order and with which totals.
 * The fixture fills the payment table and the visit table with rows that disagree on purpose, so
 * the amounts tell which table a load has read. The table-driven test compares whole lists as
 * joined text, the filter tests count the rows left, and the last test sorts a hand-filled grid
 * and reads its lines without a database.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/settings/setup_rec.h"
#include "chart/panels/daypayments.h"

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chart::PaymentListFilter;
using orvtest::u;

namespace {

// In lines, a bar separates the patients and a blank the fields. In totals, a bar separates the
// cells, so an empty count shows as two bars in a row.
struct DayPaymentCase {
    const char *name;
    ChartVariant variant;
    bool paymentRows; // Bank_List_Use_B
    bool inpatients;  // Check_W_SuNap
    // When true, the doctor variant drops inpatient 200, who has paid nothing, and keeps 300 with
    // 1000 collected. The administration variant lists 200 all the same.
    bool receiptsAfterPayment; // IpYs_After_Sunap_B
    const char *lines; // line 2 on: chart number, "외"/"입", collected, total cost
    const char *totals; // line 1: name, count, collected, total cost ("" none)
};

// Payment rows of 2005-06-10: 100 twice (3000/10000 at 09:10, 2000/0 at
// 09:30), 200 inpatient 0/5000 at 10:00, 300 deleted; 100 on another day.
// Visit rows: 100 new, 3000/10000 at 09:10; 200 inpatient 0/5000 at 10:00;
// 300 receipt 1000/1000 at 11:00; 500 with only a card payment at 08:00;
// 600 without an amount.
const DayPaymentCase kDayPaymentCases[] = {
    {"payments_of_one_patient_summed", ChartVariant::Doctor, true, false, false, "100 외 5000 10000",
     " -합  계-|1건|5000|10000"},
    {"payments_with_inpatients_newest_first", ChartVariant::Doctor, true, true, false,
     "200 입 0 5000|100 외 5000 10000", " -합  계-|2건|5000|15000"},
    {"visits_of_outpatients", ChartVariant::Doctor, false, false, false, "100 외 3000 10000|500 외 0 0",
     " -합  계-|2건|3000|10000"},
    {"visits_with_receipts_after_payment", ChartVariant::Doctor, false, true, true,
     "300 입 1000 1000|100 외 3000 10000|500 외 0 0", " -합  계-|3건|4000|11000"},
    {"visits_with_every_inpatient", ChartVariant::Doctor, false, true, false,
     "300 입 1000 1000|200 입 0 5000|100 외 3000 10000|500 외 0 0", " -합  계-|4건|4000|16000"},
    {"administration_ignores_payment_rows", ChartVariant::Administration, true, false, true, "100 외 3000 10000",
     " -합  계-||3000|10000"},
    {"administration_with_every_inpatient", ChartVariant::Administration, false, true, true,
     "300 입 1000 1000|200 입 0 5000|100 외 3000 10000", " -합  계-||4000|16000"},
};

// The base is a parameter so that the table-driven and the plain tests work on the same rows.
// Members of a dependent base are found only through this-> or a qualified name.
template <typename Base>
class DayPaymentData : public orvtest::ChartDb<Base>
{
protected:
    void SetUp() override
    {
        orvtest::ChartDb<Base>::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts would still run.
        if (::testing::Test::IsSkipped())
            return;
        // The two rows of 100 add up to 5000 collected and 10000 in total. The deleted row of 300
        // would add 7000 if it were read, and 700 has no amounts, for the test of the totals line.
        this->exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, sil_i, nm_t, price_s_sunaphan_s,"
                 " price_s_tot_s, timejinrou_t, delete_i) VALUES"
                 " ('100', '20050610', 1, 1, 1, 2, ?, 3000, 10000, '09:10:00', 0),"
                 " ('100', '20050610', 1, 1, 2, 2, ?, 2000, 0, '09:30:00', 0),"
                 " ('200', '20050610', 1, 2, 1, 2, 'b', 0, 5000, '10:00:00', 0),"
                 " ('300', '20050610', 1, 1, 1, 2, 'c', 7000, 7000, '10:30:00', 1),"
                 " ('100', '20050611', 1, 1, 1, 2, 'd', 9000, 9000, '09:00:00', 0),"
                 " ('700', '20050612', 1, 1, 1, 2, 'g', 0, 0, '09:00:00', 0)",
                 {u("홍길동"), u("홍길동")}));
        // 500 has an amount only in price_s_sunapedii_s: the doctor variant lists it with 0 0, the
        // administration variant leaves it out. 600 has none in the three amount columns and
        // appears in neither.
        this->exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, new_i, nm_t, sil_i, price_s_sunap_s, price_s_tot_s,"
                 " price_s_sunapedii_s, timejinrou_t) VALUES"
                 " ('100', '20050610', 1, 1, 1, ?, 2, 3000, 10000, 3000, '09:10:00'),"
                 " ('200', '20050610', 1, 2, 0, 'b', 2, 0, 5000, 0, '10:00:00'),"
                 " ('300', '20050610', 1, 3, 0, 'c', 2, 1000, 1000, 0, '11:00:00'),"
                 " ('500', '20050610', 1, 1, 0, 'e', 2, 0, 0, 700, '08:00:00'),"
                 " ('600', '20050610', 1, 1, 0, 'f', 2, 0, 0, 0, '08:30:00')",
                 {u("홍길동")}));
        AdoEngine().Close_Db();
    }
};

class DayPayments : public DayPaymentData<DbCaseTest<DayPaymentCase>>
{
};

using DayPaymentFilters = DayPaymentData<DbTest>;

// Puts the chart number (column 8) first, then the kind, the collected amount and the total cost,
// in the order the expected lines use.
QString paymentLineText(const SpreadModel &g, int r)
{
    return QStringList{g.text(r, 8), g.text(r, 2), g.text(r, 5), g.text(r, 6)}.join(QLatin1Char(' '));
}

} // namespace

TEST_P(DayPayments, LinesAndTotals)
{
    const DayPaymentCase &c = row();
    SetupRecord setup;
    setup.User.UserKwaTabIndex = 1;
    setup.Kwa(1).Jin.Bank_List_Use_B = c.paymentRows;
    setup.Kwa(1).Jin.IpYs_After_Sunap_B = c.receiptsAfterPayment;
    SpreadModel grid;
    PaymentListFilter f;
    f.ymd = QStringLiteral("20050610");
    f.inpatients = c.inpatients;
    orv::chart::LoadPaymentList(grid, f, c.variant, setup);
    QStringList lines;
    // Row 1 is the totals line and is compared separately below.
    for (int r = 2; r <= grid.MaxRows(); ++r)
        lines << paymentLineText(grid, r);
    EXPECT_EQ(lines.join(QLatin1Char('|')), QString::fromUtf8(c.lines));
    EXPECT_EQ(QStringList({grid.text(1, 1), grid.text(1, 2), grid.text(1, 5), grid.text(1, 6)}).join(QLatin1Char('|')),
              QString::fromUtf8(c.totals));
    // The doctor variant numbers its lines from 1 below the totals; the administration variant
    // leaves the heading cell blank.
    const bool doctor = c.variant == ChartVariant::Doctor;
    EXPECT_EQ(grid.text(2, 0), doctor ? QStringLiteral("1") : QString());
}

TEST_P(DayPaymentFilters, FilteredByDepartmentAndRoom)
{
    SpreadModel grid;
    PaymentListFilter f;
    f.ymd = QStringLiteral("20050610");
    f.inpatients = true;
    // The visits all belong to department 1, so this choice leaves no line, and then no totals
    // line either.
    f.kwaIndex = 2;
    f.kwaItem = u("13.이비인후과");
    orv::chart::LoadPaymentList(grid, f, ChartVariant::Administration);
    EXPECT_EQ(grid.MaxRows(), 0);
    f.kwaIndex = 1;
    f.kwaItem = u("01.내과");
    f.roomIndex = 3;
    orv::chart::LoadPaymentList(grid, f, ChartVariant::Administration);
    EXPECT_EQ(grid.MaxRows(), 0);
    // The rows have sil_i 2. With that room chosen, 300, 200 and 100 remain, which makes 4 rows
    // with the totals.
    f.roomIndex = 2;
    orv::chart::LoadPaymentList(grid, f, ChartVariant::Administration);
    EXPECT_EQ(grid.MaxRows(), 4);
}

TEST_P(DayPaymentFilters, TotalsLineOnlyWithAnAmount)
{
    SetupRecord setup;
    setup.User.UserKwaTabIndex = 1;
    setup.Kwa(1).Jin.Bank_List_Use_B = true;
    SpreadModel grid;
    PaymentListFilter f;
    f.ymd = QStringLiteral("20050612");
    orv::chart::LoadPaymentList(grid, f, ChartVariant::Doctor, setup);
    // Patient 700 is listed, but with nothing to add up the first row stays blank. The check is an
    // assertion because the next lines read both rows.
    ASSERT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.text(1, 1), QString());
    EXPECT_EQ(grid.text(2, 8), QStringLiteral("700"));
    f.ymd = QStringLiteral("20050613");
    orv::chart::LoadPaymentList(grid, f, ChartVariant::Doctor, setup);
    EXPECT_EQ(grid.MaxRows(), 0);
}

ORV_DB_CASE_TEST_SUITE(DayPayments, kDayPaymentCases);
ORV_DB_TEST_SUITE(DayPaymentFilters);

// The totals text starts with a blank, so a plain descending sort would move it to the end;
// finding it in row 1 shows that it is held there.
TEST(DayPaymentLines, TotalsLineStaysFirstAndOpensNothing)
{
    SpreadModel g(4, 9);
    const char *lines[][4] = {{" -합  계-", "", "", ""},
                              {"b", "입", "200", "2005-06-10"},
                              {"a", "외", "100", "2005-06-1"},
                              {"c", "외", " ", "2005-06-10"}};
    for (int r = 1; r <= 4; ++r) {
        g.setText(r, 1, u(lines[r - 1][0]));
        g.setText(r, 2, u(lines[r - 1][1]));
        g.setText(r, 8, u(lines[r - 1][2]));
        g.setText(r, 9, u(lines[r - 1][3]));
    }
    // These amounts belong to line b, and the tip finds them in row 3 after the sorts, so a line
    // moves with all its cells.
    g.setText(2, 5, QStringLiteral("3000"));
    g.setText(2, 6, QStringLiteral("12000"));
    orv::chart::sortPaymentLines(g, 1, Qt::DescendingOrder);
    EXPECT_EQ(g.text(1, 1), u(" -합  계-"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("c"));
    orv::chart::sortPaymentLines(g, 1, Qt::AscendingOrder);
    EXPECT_EQ(g.text(2, 1), QStringLiteral("a"));
    // After the ascending sort the rows are totals, a, b, c. Only b has both a chart number and a
    // full ten-character date.
    EXPECT_FALSE(orv::chart::paymentLineChart(g, 1).valid);
    EXPECT_FALSE(orv::chart::paymentLineChart(g, 2).valid); // "2005-06-1"
    EXPECT_FALSE(orv::chart::paymentLineChart(g, 4).valid); // no chart number
    const orv::chart::PaymentLineChart open = orv::chart::paymentLineChart(g, 3);
    EXPECT_TRUE(open.valid);
    EXPECT_TRUE(open.inpatient);
    EXPECT_EQ(open.chartNo, QStringLiteral("200"));
    EXPECT_EQ(open.ymd, QStringLiteral("20050610"));
    EXPECT_EQ(orv::chart::paymentTip(g, 3), u("[b] 수납금액: 3000 총진료비: 12000"));
    EXPECT_EQ(orv::chart::paymentTip(g, 0), QString());
}
