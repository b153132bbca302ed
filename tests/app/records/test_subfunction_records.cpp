/*
 * Checks the record helpers that compute pregnancy weeks, inpatient medication days, patient
 * counts, report lists and the fee table in force on a date. The tests create just the tables a
 * helper reads, insert a few rows and compare the results; some leave a table out or drop it to
 * see what a failed query gives. The fee tests work on the rows behind Zx_Dim(), which Zx_Read
 * clears and refills, so they often load once before the call under test to have old values that
 * must disappear.
 */
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/records/subfunction_counts.h"
#include "app/records/subfunction_patientdays.h"
#include "app/records/subfunction_reports.h"
#include "app/rules/zxdim.h"

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;

// Other desks' tables, with the columns these helpers read.
constexpr auto kObSan =
    "CREATE TABLE ob_san (chartno_t varchar(10) NOT NULL DEFAULT ' ', ymd_edc_t varchar(8) NOT NULL DEFAULT ' ',"
    " ymd_lmp_t varchar(8) NOT NULL DEFAULT ' ', para1_t varchar(10) NOT NULL DEFAULT ' ',"
    " para2_t varchar(10) NOT NULL DEFAULT ' ', para3_t varchar(10) NOT NULL DEFAULT ' ',"
    " para4_t varchar(10) NOT NULL DEFAULT ' ', para5_t varchar(10) NOT NULL DEFAULT ' ',"
    " para6_t varchar(10) NOT NULL DEFAULT ' ')";
constexpr auto kChartSoge =
    "CREATE TABLE chart_soge (chartno_t varchar(10) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
    " ipwe_i smallint NOT NULL DEFAULT 0, row_i smallint NOT NULL DEFAULT 0, he_s double precision NOT NULL DEFAULT 0)";
// The date is part of the key, so one group and row can hold several versions with different start
// dates.
constexpr auto kAutomedi =
    "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ', ganada_i smallint NOT NULL DEFAULT 0,"
    " row_i smallint NOT NULL DEFAULT 0, CodeY_T varchar(10) NOT NULL DEFAULT ' ',"
    " PriceJe_S double precision NOT NULL DEFAULT 0, PriceHeng_S double precision NOT NULL DEFAULT 0,"
    " PriceIL_S double precision NOT NULL DEFAULT 0, PRIMARY KEY (ymd_t, ganada_i, row_i))";
constexpr auto kPerson =
    "CREATE TABLE person (chartno_t varchar(10) NOT NULL DEFAULT ' ', ymdstart_t varchar(8) NOT NULL DEFAULT ' ')";
constexpr auto kXrayReport =
    "CREATE TABLE xray_report (chartno_t varchar(10) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
    " no_i smallint NOT NULL DEFAULT 0, finding_t varchar(2000) NOT NULL DEFAULT ' ')";
} // namespace

using PatientRecords = DbTest;

struct ObCase { const char *name; const char *edc; const char *lmp; const char *today; const char *week; };
// Weeks are counted from a 280-day term. A due date 100 days ahead gives 280 - 100 = 180 days,
// that is 25 weeks and 5 days; ten days past it gives 290, or 41 weeks and 3 days. At 281 days
// ahead the count would be negative and the text is empty. Without a due date the days since the
// last period count: 1 January to 12 March is 70 days, exactly 10 weeks.
const ObCase kObCases[] = {
    {"due_in_100_days", "20050620", " ", "20050312", "25주 5일"},
    {"due_today", "20050312", " ", "20050312", "40주 0일"},
    {"ten_days_past", "20050302", " ", "20050312", "41주 3일"},
    {"due_in_280_days", "20051217", " ", "20050312", "0주 0일"},
    {"due_in_281_days", "20051218", " ", "20050312", ""},
    {"from_last_period", " ", "20050101", "20050312", "10주 0일"},
    {"last_period_not_8_characters", " ", "200501", "20050312", ""},
    {"no_dates", " ", " ", "20050312", ""},
    {"invalid_reference_date", "20050620", " ", "2005031", ""},
};

TEST_P(PatientRecords, PregnancyWeek)
{
    exec(Sql(kObSan));
    for (const ObCase &c : kObCases) {
        SCOPED_TRACE(c.name);
        // Leaves one record for the chart at a time, so the answer cannot come from the dates of
        // the previous case.
        exec(Sql("DELETE FROM ob_san"));
        exec(Sql("INSERT INTO ob_san (chartno_t, ymd_edc_t, ymd_lmp_t) VALUES (?, ?, ?)", {u("C1"), u(c.edc), u(c.lmp)}));
        EXPECT_EQ(OB_Ymd_T(u("C1"), u(c.today)), u(c.week));
    }
    EXPECT_EQ(OB_Ymd_T(u("C2"), u("20050312")), QString()) << "no obstetric record";
}

TEST_P(PatientRecords, InpatientMedicationDays)
{
    exec(Sql(kChartSoge));
    // For the range 1 to 10 March only 1 and 3 March count. The two rows of 1 March make one day,
    // and the rows with row_i 26, he_s 0 or ipwe_i 1 add none. 28 February lies before the range,
    // 10 March is the end date and is left out, and C2 is another chart.
    const struct { const char *chart, *ymd; int ipwe, row; double he; } rows[] = {
        {"C1", "20050301", 2, 19, 100}, {"C1", "20050301", 2, 20, 50}, {"C1", "20050302", 2, 26, 10},
        {"C1", "20050303", 2, 21, 10},  {"C1", "20050304", 2, 22, 0},  {"C1", "20050305", 1, 19, 10},
        {"C1", "20050310", 2, 19, 10},  {"C1", "20050228", 2, 19, 10}, {"C2", "20050306", 2, 19, 10},
    };
    for (const auto &r : rows)
        exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, ipwe_i, row_i, he_s) VALUES (?, ?, ?, ?, ?)",
                 {u(r.chart), u(r.ymd), r.ipwe, r.row, r.he}));

    EXPECT_EQ(Count_Ip_WonNe_I(u("C1"), u("20050301"), u("20050310"), false), 2);
    EXPECT_EQ(Count_Ip_WonNe_I(u("C1"), u("20050301"), u("20050310"), true), 2) << "flag keeps the range";
    // 20051301 is no date, but without the flag it still works as an upper bound in text order, so
    // 10 March now falls inside and makes the third day. With the flag the same end date gives 0.
    EXPECT_EQ(Count_Ip_WonNe_I(u("C1"), u("20050301"), u("20051301"), false), 3);
    EXPECT_EQ(Count_Ip_WonNe_I(u("C1"), u("20050301"), u("20051301"), true), 0) << "invalid end date with flag";
    EXPECT_EQ(Count_Ip_WonNe_I(u("C3"), u("20050301"), u("20050310"), false), 0);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "no days is no failure: nothing reported";
}

TEST_P(PatientRecords, InpatientDaysZeroWhenQueryFails)
{
    // chart_soge is not created in this test, so the query itself fails. The caller gets the same
    // 0 as for a patient without days, and only the entry in DbFailures tells the two apart.
    EXPECT_EQ(Count_Ip_WonNe_I(u("C1"), u("20050301"), u("20050310"), false), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1) << "the failed query, left for the windows to show";
    EXPECT_FALSE(failures.first().text.isEmpty());
    EXPECT_TRUE(failures.first().statement.contains(QStringLiteral("FROM chart_soge")));
}

TEST_P(PatientRecords, PersonCounts)
{
    exec(Sql(kPerson));
    for (const char *r : {"20050312", "20050312", "20041231"})
        exec(Sql("INSERT INTO person (chartno_t, ymdstart_t) VALUES (?, ?)", {u("C"), u(r)}));
    EXPECT_EQ(Count_Person_L(), 3);
    // Counts the rows whose ymdstart_t equals the given day: two on 20050312, none on 20050101
    // although an older row exists.
    EXPECT_EQ(Count_Person_New_L(u("20050312")), 2);
    EXPECT_EQ(Count_Person_New_L(u("20050101")), 0);
}

TEST_P(PatientRecords, PersonCountsZeroWhenQueryFails)
{
    EXPECT_EQ(Count_Person_L(), 0);
    EXPECT_EQ(Count_Person_New_L(u("20050312")), 0);
}

TEST_P(PatientRecords, ReadingReportsNewestFirst)
{
    exec(Sql(kXrayReport));
    // Inserted out of order on purpose. Dates must come back descending, but the two reports of 1
    // March ascending by no_i, so 흉부 precedes 골절 의심.
    const struct { const char *chart, *ymd; int no; const char *finding; } rows[] = {
        {"C1", "20050101", 1, "정상"}, {"C1", "20050301", 2, "골절 의심"}, {"C1", "20050301", 1, "흉부"},
        {"C2", "20050401", 1, "다른 환자"},
    };
    for (const auto &r : rows)
        exec(Sql("INSERT INTO xray_report (chartno_t, ymd_t, no_i, finding_t) VALUES (?, ?, ?, ?)",
                 {u(r.chart), u(r.ymd), r.no, u(r.finding)}));
    // Starts with five rows, more than the patient has reports, so the search has to shrink the
    // sheet to three and later to none.
    SpreadModel sp(5, 3);
    ReportList_Search(sp, u("C1"));
    ASSERT_EQ(sp.MaxRows(), 3);
    EXPECT_EQ(sp.text(1, 1), u("20050301"));
    EXPECT_EQ(sp.text(1, 2), u("1"));
    EXPECT_EQ(sp.text(1, 3), u("흉부"));
    EXPECT_EQ(sp.text(2, 3), u("골절 의심"));
    EXPECT_EQ(sp.text(3, 1), u("20050101"));

    ReportList_Search(sp, u("C9"));
    EXPECT_EQ(sp.MaxRows(), 0) << "a patient without reports leaves no rows";
}

class FeeTable : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(Sql(kAutomedi));
        // Row 43 of group 1 has three versions, so a date between two of them shows which one is
        // taken. Group 2 has the same row with price 99, which must not mix with group 1.
        const struct { const char *ymd; int group, row; const char *code; double je; } rows[] = {
            {"20050101", 1, 43, " ", 60},      {"20050301", 1, 43, " ", 65.6}, {"20050601", 1, 43, " ", 70},
            {"20050201", 1, 1, "AA157 ", 1000}, {"20050701", 1, 2, "AA254", 500}, {"20040101", 1, 164, "ZZ", 1},
            {"20050301", 2, 43, " ", 99},      {"20050101", 1, 165, "OUT", 5},
        };
        for (const auto &r : rows)
            exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, CodeY_T, PriceJe_S, PriceHeng_S, PriceIL_S)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {u(r.ymd), r.group, r.row, u(r.code), r.je, r.je + 1, r.je + 2}));
    }
};

TEST_P(FeeTable, EachRowTakesItsOwnLatestVersion)
{
    // The latest version not after the date is chosen for each row separately. On 15 March 2005
    // row 43 takes 20050301 over 20050101 and 20050601, while row 164 still takes its version of
    // 20040101.
    Zx_Read(u("20050315"), 1);
    EXPECT_FLOAT_EQ(Zx_Dim()[43].PriceJe_S, 65.6f);
    EXPECT_FLOAT_EQ(Zx_Dim()[43].PriceHeng_S, 66.6f);
    EXPECT_FLOAT_EQ(Zx_Dim()[43].PriceIL_S, 67.6f);
    // Stored as "AA157 " with a trailing blank, which is cut on reading.
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, u("AA157"));
    EXPECT_FLOAT_EQ(Zx_Dim()[1].PriceJe_S, 1000);
    EXPECT_EQ(Zx_Dim()[2].CodeY_T, QString()) << "only a later version";
    EXPECT_EQ(Zx_Dim()[164].CodeY_T, u("ZZ"));

    // Department 11 reads group 1 like department 1, since 65.6 is the price of that group; group
    // 2 would give 99.
    Zx_Read(u("20050301"), 11);
    EXPECT_FLOAT_EQ(Zx_Dim()[43].PriceJe_S, 65.6f) << "a version valid from that very date";
}

TEST_P(FeeTable, GroupOfTheDepartment)
{
    Zx_Read(u("20050315"), 1);
    // Department 4 reads group 2, which has a row 43 but no row 1. The code AA157 from the first
    // call must therefore be gone and not linger beside the new prices.
    Zx_Read(u("20050315"), 4);
    EXPECT_FLOAT_EQ(Zx_Dim()[43].PriceJe_S, 99);
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, QString()) << "rows of the other group cleared";
}

TEST_P(FeeTable, DateBeforeEveryVersionLeavesRowsCleared)
{
    // Fills the rows first; otherwise the zeros checked below could simply be rows that were never
    // loaded.
    Zx_Read(u("20050315"), 1);
    Zx_Read(u("20031231"), 1);
    for (int row = 1; row <= kZxRows; ++row) {
        EXPECT_EQ(Zx_Dim()[row].CodeY_T, QString()) << row;
        EXPECT_EQ(Zx_Dim()[row].PriceJe_S, 0) << row;
    }
}

TEST_P(FeeTable, FailedQueryLeavesRowsCleared)
{
    Zx_Read(u("20050315"), 1);
    exec(Sql("DROP TABLE automedi"));
    // The rows are cleared even though the query fails, so prices of an earlier date cannot pass
    // for those of the date asked for.
    Zx_Read(u("20050315"), 1);
    EXPECT_EQ(Zx_Dim()[43].PriceJe_S, 0);
}

ORV_DB_TEST_SUITE(PatientRecords);
ORV_DB_TEST_SUITE(FeeTable);
