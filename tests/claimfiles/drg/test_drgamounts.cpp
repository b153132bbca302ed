/*
 * Tests the amounts of a hospital stay and the two database reads that feed them. Drg_Calc turns a
 * set of values and the stay's figures into total, patient share and claim. Drg_Find supplies the
 * values from a year's drginit row, and readMriFigures fills the MRI sums and fee percentages of
 * the stay from order lines and fee rows. The calculation cases need no database, while the other
 * two suites create just the tables they read. Points, shares, days and the price per point are
 * whole hundredths, while the amounts are plain won.
 */
#include "claimfiles/drg/drgamounts.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/rules/subfunction_codes.h"
#include "billing/billingschema.h"
#include "chart/chartschema.h"
#include "claimfiles/claimfilesschema.h"

using namespace orv::claimfiles::drg;
using orv::app::Sql;
using orvtest::u;

namespace drgamounts {

// P 1000.00, F 0.50, J 50.00, A 5, L 2, U 10.
DrgValues reference()
{
    // Values are in hundredths, so 100000 points are 1000.00 and 5000 is 50 won a point.
    DrgValues v;
    v.points = 100000;
    v.fixedShare = 50;
    v.wonPerPoint = 5000;
    v.averageDays = 500;
    v.lowerDays = 200;
    v.upperDays = 1000;
    return v;
}

// One stay with its expected amounts in the order total, patient, claim. In each case the total is
// the sum of the other two.
struct AmountCase {
    const char *name;
    DrgStayFigures stay;
    DrgAmounts amounts;
    // Alters the reference values before the calculation; null leaves them as they are.
    void (*change)(DrgValues &) = nullptr;
};
// normalStay: 1000.00 × 0.50 = 500.00 fixed and 500.00 × 4 ÷ 5 = 400.00 by days, so the patient
// pays 900.00 × 50 × 0.2 = 9000; the claim is 1000.00 × 50 × 0.8 = 40000. The fee-for-service pair
// fits a limit of 1000000 above the 49000 total: 1049000 adds nothing, while 1100000 is 51000 past
// it, and 90 % of that, 45900, splits into 9180 and 36720.
const AmountCase kAmounts[] = {
    {"normalStay", {4}, {49000, 9000, 40000}},
    {"belowTheLowerLimit", {1}, {36000, 6000, 30000}},
    {"aboveTheUpperLimit", {12}, {64200, 17000, 47200}},
    {"highFeeForServiceCost", {4, 1100000}, {94900, 18180, 76720}},
    {"feeForServiceJustAtTheLimit", {4, 1049000}, {49000, 9000, 40000}},
    {"q3017", {4, 0, true}, {187000, 36600, 150400}},
    {"atTheLowerLimit", {2}, {47000, 7000, 40000}},
    {"atTheUpperLimit", {10}, {55000, 15000, 40000}},
    // a3 = 500 × 1 = 500, a4 = 100, a5 = 90, C = R(1090 × 0.8) = 872;
    // b4 = R(5500 ÷ 5) = 1100, S = 320.
    {"oneDayAboveTheUpperLimit", {11}, {59600, 16000, 43600}},
    // m = T10(2000 + 1000 + 1000 × 20 ÷ 100) = 3200; patient + 3200 × 50 %.
    {"mriLinesOfBothRates", {4, 0, false, 1000, 2000, 20, 50}, {52200, 10600, 41600}},
    {"mriCutToTens", {4, 0, false, 1004.5, 0, 0, 10}, {50000, 9100, 40900}},
    {"noDays", {0, 5000000, true}, {0, 0, 0}},
    {"noPoints", {4, 0, true}, {0, 0, 0}, [](DrgValues &v) { v.points = 0; }},
    {"noAverageStay", {4}, {0, 0, 0}, [](DrgValues &v) { v.averageDays = 0; }},
    // Exact decimals: b1 = R(333.33 × 0.35) = R(116.6655) = 116.67 (a binary
    // product gives 116.66549... and 116.66), b4 = 173.33, so the patient
    // share is T10(R(290.00 × 50) × 0.2) = 2900 (2890 from binary products).
    {"halfUpOnTheExactProduct", {4}, {16230, 2900, 13330},
     [](DrgValues &v) {
         // Hundredths again: 333.33 points with a fixed share of 0.35. The day limits and the
         // price per point stay those of the reference.
         v.points = 33333;
         v.fixedShare = 35;
     }},
};
class DrgCalc : public ::testing::TestWithParam<AmountCase>
{
};
TEST_P(DrgCalc, AmountsOfTheStay)
{
    // A fresh copy for each case, so a change made by one case cannot reach the next.
    DrgValues v = reference();
    if (GetParam().change)
        GetParam().change(v);
    const DrgAmounts a = Drg_Calc(v, GetParam().stay);
    // Compared one by one, so a failure tells which of the three amounts is off.
    EXPECT_EQ(a.total, GetParam().amounts.total);
    EXPECT_EQ(a.patient, GetParam().amounts.patient);
    EXPECT_EQ(a.claim, GetParam().amounts.claim);
}
INSTANTIATE_TEST_SUITE_P(Cases, DrgCalc, ::testing::ValuesIn(kAmounts), orvtest::caseName);

class DrgLookUp : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claimfiles::tables(), {"drginit"})};
    }
    // Writes one year's row under the key "year^key", for example "2008^G07100". The four point
    // columns hold different numbers, so the result shows which one was read, and the code is
    // stored with blanks around it to prove that it comes back trimmed.
    void row(const char *year, const char *key, const QString &name, double fix)
    {
        exec(Sql("INSERT INTO drginit (key_t, ymd_t, code_t, nm_t, point1_s, point2_s, point3_s, point4_s, fixrate_s,"
                 " avgdays_s, mindays_s, maxdays_s, jumdang_s) VALUES (?, ?, ?, ?, 1111.11, 2222.22, 3333.33, 4444.44,"
                 " ?, 5.25, 2, 10, 55.5)",
                 {QString::fromLatin1(year) + QLatin1Char('^') + QLatin1String(key), year, " G0710 ", name, fix}));
    }
};

TEST_P(DrgLookUp, TheYearsRowWithThePointsOfTheInstitutionClass)
{
    row("2008", "G07100", u("충수절제술"), 0.35);
    // The same key in another year with another share: a lookup that ignored the year would mix
    // 0.35 and 0.4.
    row("2009", "G07100", u("다음 해"), 0.4);
    struct Case {
        const char *name;
        const char *year;
        short institution;
        Hundredths points;
        Hundredths fixedShare;
    };
    // The classes run against the column order: 0 and 1 take point4_s, 2 and 3 point3_s, 4
    // point2_s and 5 point1_s.
    const Case cases[] = {
        {"clinic0", "2008", 0, 444444, 35}, {"clinic1", "2008", 1, 444444, 35}, {"hospital2", "2008", 2, 333333, 35},
        {"hospital3", "2008", 3, 333333, 35}, {"general", "2008", 4, 222222, 35}, {"tertiary", "2008", 5, 111111, 35},
        {"otherYear", "2009", 0, 444444, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DrgValues v = Drg_Find(QLatin1String(c.year), QStringLiteral("G07100"), c.institution);
        EXPECT_EQ(v.number, QStringLiteral("G0710"));
        EXPECT_EQ(v.points, c.points);
        EXPECT_EQ(v.fixedShare, c.fixedShare);
        // Stored decimals come back as hundredths: 5.25 days as 525, and 55.5 won a point as 5550.
        EXPECT_EQ(v.averageDays, 525);
        EXPECT_EQ(v.lowerDays, 200);
        EXPECT_EQ(v.upperDays, 1000);
        EXPECT_EQ(v.wonPerPoint, 5550);
    }
    EXPECT_EQ(Drg_Find(QStringLiteral("2008"), QStringLiteral("G07100"), 0).name, u("충수절제술"));
    // No row exists for 2010. The lookup answers with empty values instead of failing, and zero
    // points make every amount zero even for a stay of four days.
    const DrgValues missing = Drg_Find(QStringLiteral("2010"), QStringLiteral("G07100"), 0);
    EXPECT_EQ(missing.number, QString());
    EXPECT_EQ(missing.points, 0);
    EXPECT_EQ(Drg_Calc(missing, {4}), DrgAmounts{});
}

ORV_DB_TEST_SUITE(DrgLookUp);

// The stay's MRI lines and fee rows 54 and 46: a stay of chart "C1" in
// department 1 from 5 February 2008, four days.
class DrgMriLines : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::chart::tables(), {"chart_slip"}),
                orvtest::tablesNamed(orv::billing::tables(), {"automedi_stamp", "automedi"})};
    }
    // Stores the percentage in priceje_s, under the class that Kwa_To_GaNaDa_I gives for
    // department 1; the test reads with the same department, so both sides must agree on it.
    void fee(const char *ymd, int row, double percent)
    {
        exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, codey_t, priceje_s, priceheng_s, priceil_s)"
                 " VALUES (?, ?, ?, ' ', ?, 0, 0)",
                 {QLatin1String(ymd), Class_W_SubFunction::Kwa_To_GaNaDa_I(1), row, percent}));
    }
    // One order line. An ipwe of 2 marks an inpatient line and 1 an outpatient one; bunchonggu is
    // the class that decides which of the two sums the price joins.
    struct Slip {
        const char *chart;
        const char *ymd;
        int kwa;
        int ipwe;
        const char *hang;
        int bunchonggu;
        const char *codey;
        double dosask;
        double day;
        double price;
    };
    void slips(std::initializer_list<Slip> lines)
    {
        // Numbered from 1 within one call, which keeps lines of the same chart and day apart.
        int row = 0;
        for (const Slip &l : lines)
            exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, hang_t, bunchonggu_i, codey_t,"
                     " dosask_s, day_s, price_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {QLatin1String(l.chart), QLatin1String(l.ymd), l.kwa, l.ipwe, ++row, QLatin1String(l.hang),
                      l.bunchonggu, QLatin1String(l.codey), l.dosask, l.day, l.price}));
    }
};

TEST_P(DrgMriLines, LinesFromTheFirstDayThroughDDaysAfterByClassWithTheMonthsFeeRows)
{
    fee("20080101", 54, 20);
    fee("20080101", 46, 10);
    fee("20080215", 54, 99); // after the claim month's first day
    // The lines to be left out cost 1000000, 2000000, 4000000 and so on, each double the one
    // before, so a wrong sum shows exactly which lines slipped in.
    slips({
        {"C1", "20080205", 1, 2, "M.", 1, "HE101", 1, 1, 10000.5},
        {"C1", "20080209", 1, 2, "M.", 2, "HE102", 1, 1, 5000},     // D days after the first day
        {"C1", "20080207", 1, 2, "M.", 3, "HE103", 0.5, 2, 250.25},
        {"C1", "20080210", 1, 2, "M.", 1, "HE101", 1, 1, 1000000},  // the day after
        {"C1", "20080204", 1, 2, "M.", 1, "HE101", 1, 1, 2000000},  // before the stay
        {"C1", "20080206", 1, 2, "L.", 1, "HE101", 1, 1, 4000000},  // another item
        {"C1", "20080206", 1, 2, "M.", 0, "HE101", 1, 1, 8000000},  // class 0
        {"C1", "20080206", 1, 2, "M.", 1, "   ", 1, 1, 16000000},   // no insurance code
        {"C1", "20080206", 1, 2, "M.", 1, "HE101", 0, 1, 32000000}, // no dose
        {"C1", "20080206", 1, 2, "M.", 1, "HE101", 1, 0, 64000000}, // no days
        {"C1", "20080206", 2, 2, "M.", 1, "HE101", 1, 1, 128000000}, // another department
        {"C1", "20080206", 1, 1, "M.", 1, "HE101", 1, 1, 256000000}, // an outpatient line
        {"C2", "20080206", 1, 2, "M.", 1, "HE101", 1, 1, 512000000}, // another chart
    });
    // The expected sums have fractions of .5 and .25, which binary floating point holds exactly,
    // so they can be compared for equality.
    struct Case {
        const char *name;
        const char *firstDay;
        int days;
        float class1;
        float others;
    };
    // Four days from 5 February reach through the 9th: 5000 + 250.25 = 5250.25. With three days
    // the line of the 9th drops out and 250.25 remains. Without a first day both sums are 0,
    // though the fee percentages are still read.
    const Case cases[] = {
        {"stay", "20080205", 4, 10000.5f, 5250.25f},
        {"paddedChartAndDay", "20080205", 4, 10000.5f, 5250.25f},
        {"oneDayShorter", "20080205", 3, 10000.5f, 250.25f},
        {"noFirstDay", "", 4, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DrgStayFigures stay;
        // Set before the read, because the last day of the range is worked out from it.
        stay.days = c.days;
        // The padded case passes blanks around chart and day in place of the table's values and
        // must find the same lines.
        const bool padded = QByteArray(c.name).startsWith("padded");
        readMriFigures(stay, QStringLiteral("200802"), padded ? QStringLiteral("C1   ") : QStringLiteral("C1"), 1,
                       padded ? QStringLiteral(" 20080205 ") : QLatin1String(c.firstDay));
        EXPECT_EQ(stay.mriClass1, double(c.class1));
        EXPECT_EQ(stay.mriOthers, double(c.others));
        EXPECT_EQ(stay.heng54, 20);
        EXPECT_EQ(stay.we46, 10);
    }
}

ORV_DB_TEST_SUITE(DrgMriLines);

} // namespace drgamounts
