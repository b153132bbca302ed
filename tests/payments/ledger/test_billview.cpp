/*
 * Checks how a stored visit is turned into the ledger's bill sheet and order slip. Table-driven
 * tests cover the helpers for chart number, name and dose per time without a database. The
 * BillView tests insert rows into list, chart_slip and chart_head, run the fill functions on two
 * in-memory sheets and read the cells back by fixed row and column. The fixture lays out both
 * sheets before a fill, and kOutpatient picks the rows, so stored rows with another in/out value
 * must stay out of the result.
 */
#include "payments/support/deskdb.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "payments/ledger/billview.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The first pair is tested in both directions, so a caption must lead back to exactly the stored
// chart number. The second pair goes one way, because the remark cut from a name cannot be
// restored.
struct PanelCase {
    const char *name;
    const char *chartNo, *caption;
    const char *patient, *shown;
};
// A dash follows the sixth character only when more characters come after it: 1234567 becomes
// 123456-7, while 123456 and 7 stay as they are. A name ends before its opening bracket and is not
// trimmed, so "김 영희 (2)" keeps its trailing space and "(미상)" leaves an empty name.
const PanelCase kPanels[] = {
    {"six_characters_unchanged", "123456", "123456", "홍길동", "홍길동"},
    {"seven_characters_dashed", "1234567", "123456-7", "홍길동(보호자)", "홍길동"},
    {"thirteen_characters_dashed", "8001011234567", "800101-1234567", "(미상)", ""},
    {"short_number", "7", "7", "김 영희 (2)", "김 영희 "},
};
class BillPanels : public ::testing::TestWithParam<PanelCase> {};

// The helper gives two results: the quotient, compared as text in perTime, and the divisor it
// used, handed back through a pointer and compared with times.
struct DoseCase {
    const char *name;
    float dose;
    const char *usage;
    const char *perTime;
    int times;
};
const DoseCase kDoses[] = {
    {"three_times_a_day", 1.0f, "3TID", "0.33", 3},
    {"two_times_a_day", 1.5f, " 2BID", "0.75", 2},
    {"leading_zero_divides_by_one", 1.0f, "0QD", "1", 1},
    {"letter_divides_by_one", 2.0f, "PRN", "2", 1},
    {"blank_divides_by_one", 0.5f, "", "0.5", 1},
    {"two_decimals_half_up", 0.5f, "8", "0.06", 8},
};
class SlipDoses : public ::testing::TestWithParam<DoseCase> {};

} // namespace

// Panel 0 and back, panel 1 without the remark.
TEST_P(BillPanels, ChartNumberAndName)
{
    const PanelCase &c = GetParam();
    EXPECT_EQ(ledgerPanelCaption(QString::fromLatin1(c.chartNo)), QString::fromLatin1(c.caption));
    // The way back starts from the expected caption and not from the result above, so a fault in
    // one direction does not hide or cause one in the other.
    EXPECT_EQ(ledgerChartNo(QString::fromLatin1(c.caption)), QString::fromLatin1(c.chartNo));
    EXPECT_EQ(ledgerPanelName(u(c.patient)), u(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Ledger, BillPanels, ::testing::ValuesIn(kPanels), orvtest::caseName);

TEST_P(SlipDoses, DosePerTime)
{
    const DoseCase &c = GetParam();
    int times = 0;
    // Six significant digits hide the binary tail of a value such as 0.33, and the 'g' format
    // drops trailing zeros, so a whole dose compares as "1".
    EXPECT_EQ(QString::number(slipDosePerTime(c.dose, QString::fromLatin1(c.usage), &times), 'g', 6),
              QString::fromLatin1(c.perTime));
    EXPECT_EQ(times, c.times);
}

INSTANTIATE_TEST_SUITE_P(Ledger, SlipDoses, ::testing::ValuesIn(kDoses), orvtest::caseName);

namespace {

class BillView : public orvtest::DeskDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::DeskDb<DbTest>::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be asked for
        // here before going on.
        if (IsSkipped())
            return;
        setUpLedgerBill(bill);
        setUpLedgerSlip(slip);
    }
    SpreadModel bill, slip;
};

// Tests for another in/out value copy this key and change ipwe, which leaves the other parts
// equal.
const VisitBillKey kOutpatient{QStringLiteral("100"), QStringLiteral("20050615"), 1, 1};

} // namespace

// The sheet from the visit row: rows 3 and 5 as stored, the amount received,
// its card part with the advance paid by card, the rest in cash, the boxes.
TEST_P(BillView, SheetFromTheVisitRow)
{
    // The amounts are all different, so a cell filled from the wrong column fails. The .6 on the
    // first one tells a plain copy from the derived amount received.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_hunchal_s, price_s_misuip_s, price_s_sunsu_s,"
             " price_b_tot_s, price_b_cho_s, price_b_bu_s, price_b_jang_s, price_b_de_s, price_s_tot_s, price_s_bi_s,"
             " price_s_dc_s, price_s_misu_s, price_s_sunsubojung_s, price_s_sunaped_s, price_s_hanbul_s,"
             " price_s_sunapii_s, price_s_sunsu_cd_s, ysprint_i, jangbu_i, bunchojejin_i, bunbohum_i) VALUES"
             " ('100', '20050615', 1, 1, 15000.6, 3000, 10000, 40000, 25000, 15000, 100, 200, 45000, 5000,"
             " 500, 1000, 700, 2000, 300, 4000, 6000, 1, 0, 1, 1)"));
    const std::optional<LoadedBill> loaded = fillBillFromVisit(bill, slip, kOutpatient);
    ASSERT_TRUE(loaded.has_value());
    // The returned total keeps its fraction; it is the stored share and not the reduced sum shown
    // in row 7.
    EXPECT_EQ(loaded->total, 15000.6);
    EXPECT_EQ(loaded->cost, 40000.0);
    EXPECT_EQ(loaded->claim, 25000.0);
    // Row 7 is worked out, not stored. 15000.6 + 3000 + 10000 make up the 28000, and 500 + 1000 +
    // 700 + 2000 + 300 the 4500 taken off. The card part is 4000 + 6000 = 10000, which leaves
    // 23500 - 10000 = 13500 in cash. Cells (6,6) and (7,6) take the boxes from ysprint_i and
    // jangbu_i.
    const std::pair<std::pair<int, int>, const char *> cells[] = {
        {{3, 3}, "15000.6"}, {{3, 4}, "3000"}, {{3, 5}, "10000"}, {{3, 6}, "40000"}, {{3, 7}, "25000"},
        {{3, 9}, "15000"},   {{3, 10}, "100"}, {{3, 11}, "200"},  {{3, 12}, "45000"}, {{3, 13}, "5000"},
        {{5, 3}, "500"},     {{5, 4}, "1000"}, {{5, 5}, "700"},   {{5, 6}, "2000"},  {{5, 7}, "300"},
        // 28000 (the fraction dropped) less 4500
        {{7, 3}, "23500"},   {{7, 5}, "10000"}, {{7, 4}, "13500"}, {{6, 6}, "1"},     {{7, 6}, "0"},
    };
    for (const auto &[at, text] : cells)
        EXPECT_EQ(bill.text(at.first, at.second), QString::fromLatin1(text)) << at.first << "," << at.second;
    EXPECT_EQ(slip.text(1, 3), Class_W_Const::Item_ChoJeJinBun_T(1));
    EXPECT_EQ(slip.text(1, 5), Class_W_Const::Item_PersonBoHumBun_T(1));
}

// A negative amount received stays negative; the cash part follows.
TEST_P(BillView, NegativeAmountReceived)
{
    // 5000 less 8000 gives -3000. No card amount is stored, so the whole negative sum falls to
    // cash.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_hunchal_s, price_s_hanbul_s, jangbu_i)"
             " VALUES ('100', '20050615', 1, 1, 5000, 8000, 1)"));
    ASSERT_TRUE(fillBillFromVisit(bill, slip, kOutpatient).has_value());
    EXPECT_EQ(bill.text(7, 3), QStringLiteral("-3000"));
    EXPECT_EQ(bill.text(7, 4), QStringLiteral("-3000"));
    EXPECT_EQ(bill.text(7, 5), QStringLiteral("0"));
    EXPECT_EQ(bill.text(7, 6), QStringLiteral("1"));
}

// Without a visit row the sheet stays as cleared; in/out 3 reads its own row.
TEST_P(BillView, NoVisitRowAndInOutThree)
{
    // Neither row has in/out 1, so the first fill must not fall back on a row that shares just the
    // chart, day and department.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_hunchal_s) VALUES"
             " ('100', '20050615', 1, 2, 2000), ('100', '20050615', 1, 3, 3000)"));
    EXPECT_FALSE(fillBillFromVisit(bill, slip, kOutpatient).has_value());
    for (int col = 1; col <= 13; ++col)
        EXPECT_EQ(bill.text(3, col), QString()) << col;
    EXPECT_EQ(bill.text(7, 3), QString());
    EXPECT_EQ(slip.text(1, 5), QString());
    VisitBillKey inpatient = kOutpatient;
    inpatient.ipwe = 3;
    ASSERT_TRUE(fillBillFromVisit(bill, slip, inpatient).has_value());
    EXPECT_EQ(bill.text(3, 3), QStringLiteral("3000"));
}

// Prescription and medication lines by item and sub-item, with their doses
// and colours; the chart head in row 1.
TEST_P(BillView, OrderLinesAndHead)
{
    // Eight rows are stored and six are expected: the one with sw_i 1 and the one with in/out 2
    // drop out. The blanks around 'M1 ' and ' 약하나' must be trimmed away.
    exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, ps_i, hang_t,"
             " mok_t, dos_s, day_s, yb_t) VALUES"
             " ('100', '20050615', 1, 1, 1, 3, 'M1 ', ' 약하나', 1, '02', '01', 1, 3, '3TID'),"
             " ('100', '20050615', 1, 1, 2, 3, 'M2', '약둘', 0, '03', '01', 1.5, 5, '2BID'),"
             " ('100', '20050615', 1, 1, 3, 3, 'J1', '주사', 0, '04', '02', 2, 1, '0QD'),"
             " ('100', '20050615', 1, 1, 4, 2, 'AA100', '진찰료', 0, '01', '01', 1, 1, ' '),"
             " ('100', '20050615', 1, 1, 5, 1, 'AUTO', '자동', 0, '01', '01', 1, 1, ' '),"
             " ('100', '20050615', 1, 1, 6, 3, 'X1', '특수', 0, 'XX', '01', 1, 1, 'PRN'),"
             " ('100', '20050615', 1, 1, 7, 3, ' ', '메모', 0, '08', '01', 1, 1, ' '),"
             " ('100', '20050615', 1, 2, 1, 3, 'IN', '입원약', 0, '02', '01', 1, 1, '3')"));
    exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, jinroukwa_i, defday_t) VALUES"
             " ('100', '20050615', 1, 1, 11, '3일 후 재진')"));
    // The head goes in after the lines here and before them in NoChartHeadLeavesRowOne; neither
    // fill may disturb the other's rows.
    fillSlipLines(slip, kOutpatient);
    fillSlipHead(slip, kOutpatient);
    ASSERT_EQ(slip.MaxRows(), 7);
    EXPECT_EQ(slip.text(1, 1), u("11.소아과"));
    EXPECT_EQ(slip.text(1, 2), u("3일 후 재진"));
    QStringList codes;
    for (int r = 2; r <= slip.MaxRows(); ++r)
        codes << slip.text(r, 1);
    // The item decides the order, not row_i: the line without a code has item 08 and row 7, yet
    // stands before item XX with row 6.
    EXPECT_EQ(codes, QStringList({"AA100", "M1", "M2", "J1", "", "X1"}));
    // Outside prescription: 1 / 3 per time, three times.
    EXPECT_EQ(slip.text(3, 2), u("약하나"));
    EXPECT_EQ(slip.text(3, 3), QStringLiteral("0.33"));
    EXPECT_EQ(slip.text(3, 4), QStringLiteral("3"));
    EXPECT_EQ(slip.text(3, 5), QStringLiteral("3"));
    EXPECT_EQ(slip.text(3, 6), QStringLiteral("3TID"));
    EXPECT_EQ(slip.text(3, 7), QStringLiteral("1"));
    // Item 03: 1.5 / 2.
    EXPECT_EQ(slip.text(4, 3), QStringLiteral("0.75"));
    EXPECT_EQ(slip.text(4, 4), QStringLiteral("2"));
    // Another medication line: the dose as times, days.
    EXPECT_EQ(slip.text(5, 3), QString());
    // Item 04 is not divided by its usage, so the dose 2 arrives whole in column 4 and column 3
    // stays empty.
    EXPECT_EQ(slip.text(5, 4), QStringLiteral("2"));
    EXPECT_EQ(slip.text(5, 5), QStringLiteral("1"));
    // A prescription line leaves the dose columns empty.
    EXPECT_EQ(slip.text(2, 3), QString());
    EXPECT_EQ(slip.text(2, 4), QString());
    EXPECT_EQ(slip.text(2, 5), QString());
    // Colours by item; a line without a code keeps the default.
    const auto fore = [this](int r, int c) { return slip.cell(r, c).fore; };
    EXPECT_EQ(fore(3, 1), WinColor_To_QColor(Class_W_Const::Color_Blue));
    EXPECT_EQ(fore(3, 7), WinColor_To_QColor(Class_W_Const::Color_Blue));
    // Item 03 shares the divided dose with item 02 but not its blue.
    EXPECT_EQ(fore(4, 2), QColor(Qt::black));
    EXPECT_EQ(fore(5, 2), WinColor_To_QColor(Class_W_Const::Color_BlackYellow));
    EXPECT_EQ(fore(2, 2), QColor(Qt::black)) << "any other item";
    EXPECT_EQ(fore(7, 2), WinColor_To_QColor(Class_W_Const::Color_Red));
    // An invalid colour means that none was set on the cell, which differs from the black set for
    // other items.
    EXPECT_FALSE(fore(6, 2).isValid()) << "no code: no colour";
}

TEST_P(BillView, NoChartHeadLeavesRowOne)
{
    // The mark shows that row 1 is left alone, not cleared, when no chart_head row exists.
    slip.setText(1, 3, QStringLiteral("x"));
    fillSlipHead(slip, kOutpatient);
    fillSlipLines(slip, kOutpatient);
    EXPECT_EQ(slip.text(1, 1), QString());
    EXPECT_EQ(slip.text(1, 3), QStringLiteral("x"));
    EXPECT_EQ(slip.MaxRows(), 1);
}

ORV_DB_TEST_SUITE(BillView);
