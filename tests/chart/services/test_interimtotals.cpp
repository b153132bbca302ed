/*
 * Checks three ChartModule calls that fill an inpatient calculation record: Ip_Mid_Calc sums the
 * charts of a period, IpWon_St_EdYmd_Find looks up the stay covering a date, and
 * IpCalc_Record_Clear zeroes the amounts of the shared record. The database tests insert their
 * rows first, call the service once the engine's connection is closed, then compare the record's
 * fields with totals worked out by hand. Both lookups write into a record owned by the caller, so
 * several tests put marker values in it beforehand to tell a cleared field from an untouched one.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "chart/records/chartrec.h"
#include "chart/services/class_w_chartmodule.h"

#include <array>

using namespace orv::app;
using orvtest::kChartNo;

namespace {

constexpr short kIn = 2;

// The three tables of one chart: head amounts, visit row amounts and class,
// and the subtotal rows (row, su, je, he).
struct Chart {
    // Keeps the pointer, not a copy, so the date must outlive the chart; the tests pass string
    // literals.
    explicit Chart(const char *date) : ymd(date) {}
    const char *ymd;
    short kwa = 1;
    // Lies inside the class range 6 to 11 that calc() asks for by default, so a chart counts
    // unless a test changes its class.
    short bunBoHum = 7;
    // Setting head or visit to false leaves that table's row out, which gives a chart with
    // subtotal rows but no head, or no visit to take a class from.
    bool head = true;
    bool visit = true;
    double so1 = 0, so2 = 0, ct1 = 0, ct2 = 0, rate = 0, surcharge = 0;
    double bu = 0, jang = 0, de = 0, tot = 0, bi = 0, collected = 0, card = 0;
    QList<std::array<double, 4>> subtotals;
};

} // namespace

class InterimTotals : public orvtest::ChartDb<DbTest>
{
protected:
    void add(const Chart &c)
    {
        // The four key columns come first, in this order, in all three inserts below, so that key
        // + amounts lines up with the placeholders. Changing the order here means changing each
        // column list too.
        const QVariantList key = {kChartNo, QString::fromLatin1(c.ymd), int(c.kwa), int(kIn)};
        if (c.head)
            exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, price_so_1_s, price_so_2_s, price_ct_1_s,"
                     " price_ct_2_s, price_gasanyul_s, price_gasankum_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     key + QVariantList{c.so1, c.so2, c.ct1, c.ct2, c.rate, c.surcharge}));
        if (c.visit)
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_b_bu_s, price_b_jang_s,"
                     " price_b_de_s, price_s_tot_s, price_s_bi_s, price_s_sunapedii_s, price_s_sunapii_s)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     key + QVariantList{int(c.bunBoHum), c.bu, c.jang, c.de, c.tot, c.bi, c.collected, c.card}));
        for (const auto &s : c.subtotals)
            exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     key + QVariantList{int(s[0]), s[1], s[2], s[3]}));
        AdoEngine().Close_Db();
    }

    // The second class range comes first among the parameters so that a test can set it and leave
    // the first range at 6 to 11. Department 1 and January 2026 are fixed, so a chart has to match
    // both to be counted.
    static IpCalcRecord calc(short st2 = 0, short ed2 = 0, short st = 6, short ed = 11)
    {
        IpCalcRecord rec;
        ChartModule().Ip_Mid_Calc(kChartNo, kIn, 1, st, ed, QStringLiteral("20260101"), QStringLiteral("20260131"),
                                  st2, ed2, rec);
        return rec;
    }
};

TEST_P(InterimTotals, ChartsAddOnceAndSubtotalRowsPerRow)
{
    Chart first{"20260105"};
    first.so1 = 1000, first.so2 = 5000, first.ct1 = 11, first.ct2 = 12, first.rate = 0.1, first.surcharge = 5;
    first.bu = 999, first.jang = 1, first.de = 2, first.tot = 50, first.bi = 3, first.collected = 1001, first.card = 7;
    // Two subtotal rows on one chart: if head and rows were summed over a plain join, so1 would
    // count twice and give 2234 instead of 1234.
    first.subtotals = {{1, 100, 10, 1}, {5, 200, 20, 2}};
    Chart second{"20260110"};
    second.so1 = 234, second.so2 = 678, second.rate = 0.2, second.surcharge = 4;
    second.bu = 1000, second.collected = 1004;
    second.subtotals = {{1, 50, 5, 0}};
    add(first);
    add(second);

    const IpCalcRecord rec = calc();

    EXPECT_DOUBLE_EQ(rec.SoGe_Su_S[1], 150);
    EXPECT_DOUBLE_EQ(rec.SoGe_Je_S[1], 15);
    EXPECT_DOUBLE_EQ(rec.SoGe_He_S[1], 1);
    EXPECT_DOUBLE_EQ(rec.SoGe_Su_S[5], 200);
    EXPECT_DOUBLE_EQ(rec.Price_So_1_S, 1234) << "the head of the chart with two rows counts once";
    EXPECT_DOUBLE_EQ(rec.Price_So_2_S, 5678);
    EXPECT_DOUBLE_EQ(rec.Price_CT_1_S, 11);
    EXPECT_DOUBLE_EQ(rec.Price_CT_2_S, 12);
    EXPECT_DOUBLE_EQ(rec.Price_GaSanKum_S, 9);
    EXPECT_DOUBLE_EQ(rec.Price_GaSanYul_S, 0.2) << "the last date's rate, not a sum";
    // The total is 1234 + 5678 + 9 of surcharge = 6921. The CT amounts, 11 and 12, are not part of
    // it.
    EXPECT_DOUBLE_EQ(rec.Price_B_Tot_S, 6920) << "6,921 cut to 10 won";
    EXPECT_DOUBLE_EQ(rec.Price_B_Bu_S, 1990) << "1,999 cut to 10 won";
    // Taken from the two amounts already cut: 6920 - 1990 = 4930. Subtracting first and cutting
    // afterwards would give 6921 - 1999 = 4922, then 4920.
    EXPECT_DOUBLE_EQ(rec.Price_B_Cho_S, 4930);
    EXPECT_DOUBLE_EQ(rec.SuNap_S, 2000) << "2,005 cut to 10 won";
    EXPECT_DOUBLE_EQ(rec.Price_B_Jang_S, 1);
    EXPECT_DOUBLE_EQ(rec.Price_B_De_S, 2);
    EXPECT_DOUBLE_EQ(rec.Price_S_Tot_S, 50);
    EXPECT_DOUBLE_EQ(rec.Price_S_Bi_S, 3);
    EXPECT_DOUBLE_EQ(rec.Card_SuNap_S, 7);
}

TEST_P(InterimTotals, OnlyChartsOfThePeriodDepartmentAndClassesCount)
{
    // Dated on the last day of the period, which shows that the end date is included; the next
    // chart, one day later, falls outside.
    Chart counted{"20260131"};
    counted.so1 = 100;
    counted.subtotals = {{2, 10, 0, 0}};
    Chart later{"20260201"};
    Chart otherDept{"20260110"};
    otherDept.kwa = 2;
    Chart outpatientClass{"20260111"};
    outpatientClass.bunBoHum = 1;
    // Has a head and a subtotal row, yet counts for nothing, because the class that admits a chart
    // is stored in the visit row.
    Chart noVisit{"20260112"};
    noVisit.visit = false;
    // Goes through pointers so that the charts themselves change. The loop below copies them into
    // its list, so the amounts must be set before it starts.
    for (Chart *c : {&later, &otherDept, &outpatientClass, &noVisit}) {
        c->so1 = 1000;
        c->subtotals = {{2, 1000, 0, 0}};
    }
    for (const Chart &c : {counted, later, otherDept, outpatientClass, noVisit})
        add(c);

    const IpCalcRecord rec = calc();

    EXPECT_DOUBLE_EQ(rec.Price_So_1_S, 100);
    EXPECT_DOUBLE_EQ(rec.SoGe_Su_S[2], 10);
}

TEST_P(InterimTotals, TheSecondClassRangeCountsOnlyWhenItsStartIsNotZero)
{
    Chart inpatient{"20260105"};
    inpatient.so1 = 100;
    inpatient.subtotals = {{1, 1, 0, 0}};
    Chart carAccident{"20260106"};
    carAccident.bunBoHum = 13;
    carAccident.so1 = 20;
    carAccident.subtotals = {{1, 1, 0, 0}};
    Chart general{"20260107"};
    // Class 0 would slip in if a start of 0 were taken as a real range: 0 to 13 would add this
    // chart's 3000 to the total.
    general.bunBoHum = 0;
    general.so1 = 3000;
    general.subtotals = {{1, 1, 0, 0}};
    for (const Chart &c : {inpatient, carAccident, general})
        add(c);

    EXPECT_DOUBLE_EQ(calc(0, 13).Price_So_1_S, 100) << "start 0: the first range only, whatever the end";
    EXPECT_DOUBLE_EQ(calc(13, 13).Price_So_1_S, 120);
}

TEST_P(InterimTotals, AChartWithoutAHeadAddsItsVisitAndRows)
{
    Chart noHead{"20260105"};
    noHead.head = false;
    noHead.bu = 55;
    noHead.subtotals = {{3, 30, 0, 0}};
    // Dated before the chart without a head but inserted after it. In date order the headless
    // chart comes last, and it must not reset the 0.15 to zero.
    Chart last{"20260104"};
    last.rate = 0.15;
    last.subtotals = {{3, 1, 0, 0}};
    add(noHead);
    add(last);

    const IpCalcRecord rec = calc();

    EXPECT_DOUBLE_EQ(rec.SoGe_Su_S[3], 31);
    EXPECT_DOUBLE_EQ(rec.Price_B_Bu_S, 50);
    EXPECT_DOUBLE_EQ(rec.Price_GaSanYul_S, 0.15) << "a chart without a head leaves the rate as it was";
}

TEST_P(InterimTotals, LargeAmountsStayExact)
{
    Chart big{"20260105"};
    big.so1 = 20000005;
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; a float anywhere on
    // the way would turn it into 16777216.
    big.so2 = 16777217;
    big.bu = 12345679;
    big.subtotals = {{1, 16777217, 0, 0}};
    add(big);

    const IpCalcRecord rec = calc();

    // 20000005 + 16777217 = 36777222, cut to 36777220; less the cut 12345670 this leaves 24431550.
    EXPECT_DOUBLE_EQ(rec.Price_B_Tot_S, 36777220);
    EXPECT_DOUBLE_EQ(rec.Price_B_Bu_S, 12345670);
    EXPECT_DOUBLE_EQ(rec.Price_B_Cho_S, 24431550);
    EXPECT_DOUBLE_EQ(rec.SoGe_Su_S[1], 16777217);
}

TEST_P(InterimTotals, AnEmptyPeriodClearsEveryAmountAndKeepsTheStayFields)
{
    IpCalcRecord rec;
    rec.ChartNo_T = kChartNo;
    rec.StartYmd_T = QStringLiteral("20260101");
    rec.Col_I = 3;
    rec.SoGe_Su_S[0] = 7;
    // Row 90 is the last one cleared, so marking it and row 0 tests both ends of the range.
    rec.SoGe_Su_S[90] = 7;
    rec.SoGe_He_S[1] = 7;
    rec.Price_B_Tot_S = 7;
    rec.Jangbu_SuNap_S = 7;
    rec.Jangbu_DC_S = 7;
    rec.Card_SuNap_S = 7;

    ChartModule().Ip_Mid_Calc(kChartNo, kIn, 1, 6, 11, QStringLiteral("20260101"), QStringLiteral("20260131"), 0, 0,
                              rec);

    for (int row = 1; row <= 90; ++row)
        ASSERT_EQ(rec.SoGe_Su_S[std::size_t(row)] + rec.SoGe_Je_S[std::size_t(row)] + rec.SoGe_He_S[std::size_t(row)],
                  0)
            << row;
    EXPECT_DOUBLE_EQ(rec.SoGe_Su_S[0], 7) << "row 0 is never touched";
    EXPECT_DOUBLE_EQ(rec.Price_B_Tot_S + rec.Jangbu_SuNap_S + rec.Jangbu_DC_S + rec.Card_SuNap_S, 0);
    EXPECT_EQ(rec.StartYmd_T, QStringLiteral("20260101"));
    EXPECT_EQ(rec.Col_I, 3);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(InterimTotals);

namespace {

// Stays of the patient: stay number, start, end, confirmed discharge,
// previous illness, separate claim.
struct Stay {
    int col;
    const char *start;
    const char *end;
    int discharged;
    int prevIllness = 0;
    int separate = 0;
};

struct StayCase {
    const char *name;
    QList<Stay> stays;
    const char *date;
    const char *start; // found stay's start; "" when none
    const char *end;
    short prevIllness;
    short separate;
    short days; // IpWon_Count_I afterwards; 77 is the value before the call
};

// The days are the date minus the stay's start, so the start date itself gives 0 and January 1 to
// January 5 gives 4. An end date closes a stay only when the discharge is confirmed. The
// seven-character start sorts before the date as text, so a plain comparison alone would accept
// it. In the last case stay 1 covers the date too, but the later stay 2 is taken, and stay 3 has
// not begun.
const StayCase kStays[] = {
    {"open_stay_covers_years_later", {{1, "20200101", " ", 0}}, "20260115", "20200101", " ", 0, 0, 2206},
    {"within_a_discharged_stay", {{1, "20260101", "20260110", 1, 1, 1}}, "20260105", "20260101", "20260110", 1, 1, 4},
    {"on_the_start_date", {{1, "20260105", " ", 0}}, "20260105", "20260105", " ", 0, 0, 0},
    {"after_a_confirmed_discharge", {{1, "20260101", "20260110", 1}}, "20260111", "", "", 0, 0, 77},
    {"past_the_planned_end_not_confirmed", {{1, "20260101", "20260110", 0}}, "20260120", "20260101", "20260110", 0, 0,
     19},
    {"before_the_start", {{1, "20260110", " ", 0}}, "20260105", "", "", 0, 0, 77},
    {"start_not_eight_characters", {{1, "2026011", " ", 0}}, "20260115", "", "", 0, 0, 77},
    {"newest_covering_stay", {{1, "20250101", " ", 0, 1, 0}, {2, "20260101", " ", 0, 0, 1}, {3, "20270101", " ", 0}},
     "20260103", "20260101", " ", 0, 1, 2},
};

} // namespace

class StayCovering : public orvtest::ChartDb<DbCaseTest<StayCase>>
{
};

TEST_P(StayCovering, Find)
{
    for (const Stay &s : row().stays)
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, endymd_t, tewon_yn_i, prev_illness_i, sepa_ask_i)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {kChartNo, s.col, QString::fromLatin1(s.start), QString::fromLatin1(s.end), s.discharged,
                  s.prevIllness, s.separate}));
    // An open stay of another patient that covers the date in every case; a search that ignored
    // the chart number would return it where no stay is expected.
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, endymd_t) VALUES ('101', 1, '20000101', ' ')"));
    AdoEngine().Close_Db();
    IpCalcRecord rec;
    // Markers that no case expects: when no stay is found, the dates must come back empty and both
    // flags 0, while the day count keeps its 77.
    rec.StartYmd_T = QStringLiteral("x");
    rec.EndYmd_T = QStringLiteral("x");
    rec.Prev_Illness_I = 9;
    rec.Sepa_Ask_I = 9;
    Class_W_Rec_Chart_Head head;
    head.IpWon_Count_I = 77;

    ChartModule().IpWon_St_EdYmd_Find(kChartNo, QString::fromLatin1(row().date), 1, rec, head);

    EXPECT_EQ(rec.StartYmd_T, QString::fromLatin1(row().start));
    EXPECT_EQ(rec.EndYmd_T, QString::fromLatin1(row().end));
    EXPECT_EQ(rec.Prev_Illness_I, row().prevIllness);
    EXPECT_EQ(rec.Sepa_Ask_I, row().separate);
    EXPECT_EQ(head.IpWon_Count_I, row().days);
}

ORV_DB_CASE_TEST_SUITE(StayCovering, kStays);

TEST(IpCalcRecordClear, EmptiesTheAmountsOfTheSharedRecord)
{
    // A reference to the one shared record, so the clear is seen through IpCalc_Record() without
    // passing anything in. The chart number has to survive, since only amounts are emptied.
    IpCalcRecord &rec = IpCalc_Record();
    rec.Price_B_Tot_S = 1;
    rec.SoGe_Su_S[1] = 1;
    rec.ChartNo_T = kChartNo;

    ChartModule().IpCalc_Record_Clear();

    EXPECT_DOUBLE_EQ(IpCalc_Record().Price_B_Tot_S, 0);
    EXPECT_DOUBLE_EQ(IpCalc_Record().SoGe_Su_S[1], 0);
    EXPECT_EQ(IpCalc_Record().ChartNo_T, kChartNo);
}
