/*
 * Seeds a database with stays and visits, runs M_DefModule::SelectClaimTargets for January 2026
 * and reads the claim rows back from the grid it fills. The ClaimTargets tests take one rule at a
 * time: they call add() for their own data, then select(), then compare cells, or whole rows
 * through rows() and targets(). ClaimTargetFilters instead keeps one seeded month and varies the
 * statement type and the in/out selector. Row order is part of most expectations, so a change in
 * sorting shows up here too.
 */
#include "claims/targets/targetstest.h"

#include "app/rules/zxdim.h"
#include "claims/targets/targetselection.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace targetstest;

namespace {

const QString kJan = QStringLiteral("202601");

// GoogleTest builds a new fixture object for a test, so the grid and the recorded progress start
// empty. Within one test they are shared: a second select() must replace the rows of the first.
class ClaimTargets : public TargetsFixture<DbTest>
{
protected:
    SpreadModel grid;
    claimstest::RunRecorder run;

    // The argument order differs from the module's, putting what the tests vary first. Selector 0
    // runs admissions and outpatients, 1 outpatients, 2 admissions, as far as the type allows. An
    // empty code list means no filtering by code.
    void select(const char *type, short inOut, const QStringList &codes = {}, short group = 1,
                const SetupRecord &setup = SetupRecord())
    {
        M_DefModule::SelectClaimTargets(grid, kJan, group, run, QString::fromLatin1(type), inOut, codes, setup);
    }
};

TEST_P(ClaimTargets, EmptyMonthGivesTheAmountHeadersOnly)
{
    // Three leftover rows make the later count of 0 prove that the selection empties the grid, not
    // just that it added nothing.
    grid.setMaxRows(3);
    select("00", 0);
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.MaxCols(), 30);
    QStringList heads;
    // Row 0 of the grid is its header; data rows and columns count from 1.
    for (int c = 26; c <= 30; ++c)
        heads << grid.text(0, c);
    EXPECT_EQ(heads, (QStringList{u("총진료비"), u("청구액"), u("본인부담"), u("장애인"), u("대불")}));
    // The price entry has to hold 15000 after a selection even when nothing was listed.
    EXPECT_EQ(Zx_Dim()[53].PriceJe_S, 15000.0f);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

// One row per admission from its visits in the claim period, summed in whole
// won: 32-bit float sums would lose the nine single won above 16,777,216.
TEST_P(ClaimTargets, AdmissionRowFromItsVisits)
{
    add(Stay{"A1", 1, "20260105", "20260120"});
    add(Stay{"A2", 1});
    // By position: chart, date, class, total, share, in/out (2 is an admission's visit),
    // department, a mark (5 for dialysis, 8 for DRG), elderly, prescription, code, claim group,
    // disabled fund and advance.
    add(Visit{"A1", "20260105", 7, 16777216, 1005, 2, 1, 0, 0, 0, "AA100", 1, 7, 5});
    // Nine days of 1 won under class 19, which counts towards the same admission as class 7. The
    // pointer from qPrintable() lives until the end of the full expression, so add() must be done
    // with it by then.
    for (int d = 6; d <= 14; ++d)
        add(Visit{"A1", qPrintable(QStringLiteral("202601%1").arg(d, 2, 10, QLatin1Char('0'))), 19, 1, 1, 2});
    add(Visit{"A1", "20260104", 7, 500, 0, 2});            // before the claim period
    add(Visit{"A1", "20260121", 7, 500, 0, 2});            // after it
    add(Visit{"A1", "20260115", 7, 500, 0, 1});            // an outpatient visit
    add(Visit{"A1", "20260116", 7, 500, 0, 2, 1, 0, 0, 0, "AA100", 2}); // another claim group
    add(Visit{"A1", "20260117", 8, 500, 0, 2});            // another class
    add(Visit{"A2", "20260110", 8, 500, 0, 2});            // no visit of its kind
    select("12", 0);
    ASSERT_EQ(grid.MaxRows(), 1);
    QStringList cols;
    for (int c = 1; c <= 30; ++c)
        cols << grid.text(1, c);
    // The exact total is 16777216 + 9 = 16777225, listed as 16777220 because the last digit is
    // dropped; the share 1005 + 9 = 1014 likewise becomes 1010, and the claim is the difference,
    // 16776210. Float addition would stick at 16777216 and give 16777210. The disabled fund 7 and
    // the advance 5 are not cut to tens.
    EXPECT_EQ(cols, (QStringList{"A1",       u("환자A1"), "1",        u("12보험입원"), "1",        "0",
                                 "0",        "12345678", "J1",       "",             "20251228", "20260205",
                                 "20260105", "20260120", "",         "1",            "2",        "20251227",
                                 "20251229", "20251226", u("회사"),  u("부위"),      "3",        "4",
                                 "0",        "16777220", "16776210", "1010",         "7",        "5"}));
    // Progress advances per admission examined, not per row listed: A2 yields no row but still
    // accounts for half of the way.
    EXPECT_EQ(run.percents, (QList<int>{50, 100}));
}

// Statements of the month's outpatients; two departments' visits of one day
// make one day row, above the threshold together.
TEST_P(ClaimTargets, OutpatientStatementsAndTheirOrder)
{
    add(Visit{"10", "20260105", 1, 9000, 2700});
    add(Visit{"10", "20260105", 1, 9000, 2700, 1, 2});
    add(Visit{"10", "20260112", 1, 12000, 3600});
    add(Visit{"9", "20260107", 1, 8000, 2400, 1, 1, 0, 1});
    add(Visit{"9", "20260103", 2, 5000, 0});
    add(Visit{"8", "20260109", 1, 50000, 15000, 1, 1, 5});
    add(Visit{"7", "20260111", 7, 9000, 900, 2});
    add(Stay{"7", 1});
    select("00", 0);
    // Chart 10's two visits on the 5th add up to 18000, above 15000, which pushes its 12000 day
    // into the "2 2" row. Chart 8 has 50000 but is dialysis, so it stays one "1 0" row. Chart
    // numbers sort as text, putting "10" before "9", and chart 9's two classes give separate
    // statements.
    EXPECT_EQ(rows(grid), (QStringList{
                              u("7|12보험입원|1 0 0||20260101-20260131|9000/8100/900/0/0"),
                              u("8|22보험외래투석|1 0 0| 9|20260109-20260109|50000/35000/15000/0/0"),
                              u("10|23보험외래|2 1 0| 5|20260105-20260105|18000/12600/5400/0/0"),
                              u("10|23보험외래|2 2 0|12|20260112-20260112|12000/8400/3600/0/0"),
                              u("9|23보험외래|3 0 1| 7|20260107-20260107|8000/5600/2400/0/0"),
                              u("9|42보호1외래|3 0 0| 3|20260103-20260103|5000/5000/0/0/0"),
                          }));
}

// The category of each insurance class in each section: an admission by
// the class of its first visit, outpatients by dialysis or not.
TEST_P(ClaimTargets, CategoriesOfEveryClass)
{
    struct Admission {
        short bunBoHum;
        short kind;
        const char *category;
    };
    const Admission admissions[] = {
        {7, 1, "12보험입원"},  {19, 1, "12보험입원"}, {21, 1, "12보험입원"}, {29, 1, "12보험입원"},
        {12, 2, "52자보통원"}, {13, 3, "51자보입원"}, {26, 3, "51자보입원"}, {14, 4, "62산재통원"},
        {15, 5, "61산재입원"}, {27, 5, "61산재입원"}, {16, 6, "21공상통원"}, {17, 7, "11공상입원"},
        {28, 7, "11공상입원"}, {8, 8, "31보호1입원"},  {22, 8, "31보호1입원"}, {9, 9, "32보호2입원"},
        {23, 9, "32보호2입원"}, {10, 9, "33보호2입원"}, {11, 9, "33보호2입원"}, {24, 9, "33보호2입원"},
        {25, 9, "33보호2입원"},
    };
    // Keyed by chart, so this compares categories and the set of charts; row order and a second
    // row for the same chart would go unnoticed.
    QMap<QString, QString> expected;
    for (const Admission &a : admissions) {
        const QByteArray chart = "C" + QByteArray::number(a.bunBoHum);
        add(Stay{chart.constData(), a.kind});
        // Kinds 2, 4 and 6 are the periods of outpatient treatment, so their visits need in/out
        // mark 1; the other kinds take 2.
        const short ipwe = a.kind == 2 || a.kind == 4 || a.kind == 6 ? 1 : 2;
        add(Visit{chart.constData(), "20260105", a.bunBoHum, 1000, 0, ipwe});
        expected[QString::fromLatin1(chart)] = u(a.category);
    }
    // Indexed by class minus 1. Classes 3 to 5 share one dialysis category, but without dialysis
    // class 3 is 44 and classes 4 and 5 are 46.
    const char *const dialysis[] = {"22보험외래투석", "41보호1외래투석", "43보호2외래투석", "43보호2외래투석",
                                    "43보호2외래투석"};
    const char *const others[] = {"23보험외래", "42보호1외래", "44보호2외래", "46보호2외래장애", "46보호2외래장애"};
    for (short c = 1; c <= 5; ++c) {
        const QByteArray d = "D" + QByteArray::number(c), o = "O" + QByteArray::number(c);
        add(Visit{d.constData(), "20260105", c, 1000, 0, 1, 1, 5});
        add(Visit{o.constData(), "20260105", c, 1000, 0});
        expected[QString::fromLatin1(d)] = u(dialysis[c - 1]);
        expected[QString::fromLatin1(o)] = u(others[c - 1]);
    }
    select("00", 0);
    QMap<QString, QString> got;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        got[grid.text(r, 1)] = grid.text(r, 4);
    EXPECT_EQ(got, expected);
}

// A visit without a total counts only with a prescription.
TEST_P(ClaimTargets, ZeroTotalListedOnlyWithAPrescription)
{
    add(Visit{"1", "20260105", 1, 0, 0, 1, 1, 0, 0, 1});
    add(Visit{"2", "20260105", 1, 0, 0, 1, 1, 0, 0, 0});
    // The dialysis mark does not rescue a zero total: without a prescription this chart is dropped
    // just like chart 2.
    add(Visit{"3", "20260105", 1, 0, 0, 1, 1, 5, 0, 0});
    select("00", 1);
    EXPECT_EQ(targets(grid), (QStringList{u("1:23보험외래")}));
}

// The class-16 visits of a kind-6 treatment period are claimed once: by the
// admission row, and by a statement only outside the period or when the
// admission section does not run.
TEST_P(ClaimTargets, Class16VisitInsideKind6PeriodOnce)
{
    add(Stay{"K6", 6, "20260110", "20260120"});
    add(Visit{"K6", "20260112", 16, 7000, 0});
    add(Visit{"K6", "20260125", 16, 4000, 0});
    select("00", 0);
    // The visit of the 12th lies inside 10 to 20 and goes to the admission row with 7000; the 25th
    // lies outside and becomes a statement of 4000.
    EXPECT_EQ(rows(grid), (QStringList{u("K6|21공상통원|1 0 0||20260110-20260120|7000/7000/0/0/0"),
                                       u("K6|21공상통원|3 0 0|25|20260125-20260125|4000/4000/0/0/0")}));
    // With the admission section off, both visits fall to the statement, 7000 + 4000 = 11000, so
    // the 12th is not lost.
    select("00", 1);
    EXPECT_EQ(rows(grid), (QStringList{u("K6|21공상통원|3 0 0|12,25|20260112-20260125|11000/11000/0/0/0")}));
}

// An additional claim takes only the visits with one of its codes, in both
// sections; codes compare without regard to case.
TEST_P(ClaimTargets, AdditionalCodesSelectTheirVisits)
{
    add(Stay{"A1", 1});
    add(Visit{"A1", "20260105", 7, 3000, 0, 2, 1, 0, 0, 0, "XY100"});
    add(Visit{"A1", "20260106", 7, 5000, 0, 2, 1, 0, 0, 0, "AA100"});
    add(Visit{"O1", "20260105", 1, 9000, 0, 1, 1, 0, 0, 0, "XY100"});
    add(Visit{"O1", "20260107", 1, 9000, 0, 1, 1, 0, 0, 0, "ZZ200"});
    add(Visit{"O2", "20260105", 1, 9000, 0, 1, 1, 0, 0, 0, "AA100"});
    select("00", 0, {QStringLiteral("xy100"), QStringLiteral("ZZ200")});
    // A1 keeps 3000 of its 8000 because the AA100 visit is left out, and O2 has no matching visit
    // at all. O1 matches once by each code; its two days of 9000 stay below the threshold and
    // share one row.
    EXPECT_EQ(rows(grid), (QStringList{u("A1|12보험입원|1 0 0||20260101-20260131|3000/3000/0/0/0"),
                                       u("O1|23보험외래|3 0 0| 5, 7|20260105-20260107|18000/18000/0/0/0")}));
}

// With more than one claim department, admissions of the claim group's
// departments only; a group without a department selects none.
TEST_P(ClaimTargets, AdmissionsOfTheGroupsDepartments)
{
    SetupRecord setup;
    // Three departments are in use: 1 and 7 belong to claim group 1, and 5 to group 2.
    setup.User.AskKwaSu_I = 3;
    setup.Kwa(1).Hos.Kwa_I = 1;
    setup.Kwa(1).Ask.AskGroup_I = 1;
    setup.Kwa(2).Hos.Kwa_I = 5;
    setup.Kwa(2).Ask.AskGroup_I = 2;
    setup.Kwa(3).Hos.Kwa_I = 7;
    setup.Kwa(3).Ask.AskGroup_I = 1;
    for (short kwa : {1, 5, 7}) {
        const QByteArray chart = "K" + QByteArray::number(kwa);
        add(Stay{chart.constData(), 1, "20260101", "20260131", kwa});
        add(Visit{chart.constData(), "20260105", 7, 1000, 0, 2, kwa});
    }
    select("00", 2, {}, 1, setup);
    EXPECT_EQ(targets(grid), (QStringList{u("K1:12보험입원"), u("K7:12보험입원")}));
    // Group 4 owns no department. The grid still holds two rows from the previous call, so 0 also
    // shows that they were cleared and that the selection did not fall back to all departments.
    select("00", 2, {}, 4, setup);
    EXPECT_EQ(grid.MaxRows(), 0);
}

// A failed admission query is left for the windows to show; the
// outpatients are still listed.
TEST_P(ClaimTargets, FailedAdmissionQueryGoesOn)
{
    exec(Sql("DROP TABLE ip_inf"));
    AdoEngine().Close_Db();
    add(Visit{"O1", "20260105"});
    select("00", 0);
    EXPECT_EQ(targets(grid), (QStringList{u("O1:23보험외래")}));
    EXPECT_TRUE(msgs->texts().isEmpty());
    // take() hands over the recorded failures. A size of one means that the outpatient queries ran
    // without adding any, and the statement text ties the failure to the dropped table.
    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().statement.startsWith(QStringLiteral("SELECT * FROM ip_inf")));
}

ORV_DB_TEST_SUITE(ClaimTargets);

// Which sections each statement type and in/out selector runs, over one
// month of admissions and outpatients.
struct FilterCase {
    const char *name;
    const char *type;
    short inOut;
    std::vector<const char *> targets;
};

// The selector does not switch off an inpatient type: "12" with 1 still lists A1. G1 appears under
// "88" alone, although its category is the ordinary 12. K6 appears once wherever it is listed,
// from its admission or, with selector 1, from its statement. "99" differs from "00" by leaving
// out J3, and an unknown type lists nothing.
const FilterCase kFilters[] = {
    {"all_all", "00", 0,
     {"A1:12보험입원", "K6:21공상통원", "D1:22보험외래투석", "O1:23보험외래", "O2:42보호1외래", "D4:43보호2외래투석",
      "O3:44보호2외래", "J3:51자보입원"}},
    {"all_outpatients", "00", 1,
     {"K6:21공상통원", "D1:22보험외래투석", "O1:23보험외래", "O2:42보호1외래", "D4:43보호2외래투석", "O3:44보호2외래"}},
    {"all_inpatients", "00", 2, {"A1:12보험입원", "K6:21공상통원", "J3:51자보입원"}},
    {"inpatient_type_with_outpatient_selector", "12", 1, {"A1:12보험입원"}},
    {"car_accident_inpatients", "51", 0, {"J3:51자보입원"}},
    {"drg_keeps_drg_visits", "88", 0, {"G1:12보험입원"}},
    {"insured_outpatients_no_admissions", "23", 0, {"O1:23보험외래"}},
    {"insured_dialysis_only", "22", 0, {"D1:22보험외래투석"}},
    {"aid2_dialysis_classes_3_to_5", "43", 1, {"D4:43보호2외래투석"}},
    {"aid2_outpatients", "44", 1, {"O3:44보호2외래"}},
    {"class16_period", "21", 0, {"K6:21공상통원"}},
    {"insured_and_aid_inpatients", "91", 2, {"A1:12보험입원"}},
    {"all_insured", "99", 0,
     {"A1:12보험입원", "K6:21공상통원", "D1:22보험외래투석", "O1:23보험외래", "O2:42보호1외래", "D4:43보호2외래투석",
      "O3:44보호2외래"}},
    {"insured_and_aid_outpatients", "92", 1, {"K6:21공상통원", "O1:23보험외래", "O2:42보호1외래", "O3:44보호2외래"}},
    {"aid1_outpatients", "42", 1, {"O2:42보호1외래"}},
    {"unknown_type", "77", 0, {}},
};

class ClaimTargetFilters : public TargetsFixture<DbCaseTest<FilterCase>> {};

TEST_P(ClaimTargetFilters, SectionsRun)
{
    // One candidate per rule: a new stay or visit here changes the expected lists of several cases
    // at once, the broad types first. G1 needs both kind 10 and mark 8, and D1 and D4 differ from
    // O1 and O3 by mark 5.
    add(Stay{"A1", 1});
    add(Visit{"A1", "20260105", 7, 1000, 0, 2});
    add(Stay{"G1", 10});
    add(Visit{"G1", "20260105", 7, 1000, 0, 2, 1, 8});
    add(Stay{"K6", 6, "20260110", "20260120"});
    add(Visit{"K6", "20260112", 16, 1000, 0});
    add(Visit{"D1", "20260105", 1, 50000, 0, 1, 1, 5});
    add(Visit{"O1", "20260105", 1});
    add(Visit{"O2", "20260105", 2});
    add(Stay{"J3", 3});
    add(Visit{"J3", "20260105", 13, 1000, 0, 2});
    add(Visit{"D4", "20260105", 4, 50000, 0, 1, 1, 5});
    add(Visit{"O3", "20260105", 3});
    SpreadModel grid;
    claimstest::RunRecorder run;
    M_DefModule::SelectClaimTargets(grid, kJan, 1, run, QString::fromLatin1(row().type), row().inOut, {},
                                    SetupRecord());
    QStringList expected;
    for (const char *t : row().targets)
        expected << u(t);
    EXPECT_EQ(targets(grid), expected);
}

ORV_DB_CASE_TEST_SUITE(ClaimTargetFilters, kFilters);

} // namespace
