/*
 * Checks how review errors are read from ask_err into a grid, how the listed visits are saved
 * again, how one grid row leads to its visit, and how the claim list is kept in a file. The
 * database tests fill the tables, let ReadClaimErrors build the list, and hand it to
 * ResaveErrorCharts with a run context that records the progress it is given. Results are checked
 * in the returned count, the messages shown and the stored rows. The tests further down need no
 * database: they work on small grids, a SetupRecord and a temporary folder.
 */
#include "chart/support/openingdb.h"
#include "support/cases.h"
#include "support/files.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/save/claimerrors.h"
#include "chart/services/claimservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv::app;
using orvtest::u;

namespace {

// Captions pile up over the life of the object, so a test that passes one object to two runs sees
// the captions of both. failure() fails the test, because a re-save has to hand its failures back
// in its result.
class RecordingRun : public orv::chart::ClaimRunContext
{
public:
    QStringList captions;
    // Starts at -1 so that a run which never reports progress can be told from one that reports 0.
    int percent = -1;
    void setPercent(int p) override { percent = p; }
    void setCaption(const QString &c) override { captions << c; }
    void yield() override {}
    void message(const QString &) override {}
    void failure(const Verdict &) override { ADD_FAILURE() << "the re-save reports through its result"; }
};

// The re-save as the claims panel runs it: a failure's messages shown.
int resaveShowingFailure(SpreadModel &list, orv::chart::ClaimRunContext &run, short passChart, SetupRecord &setup)
{
    // ResaveErrorCharts returns its messages without showing them. Passing them to showAll is what
    // lets the tests find them in msgs->shown().
    const orv::chart::ResaveResult r = orv::chart::ResaveErrorCharts(list, run, passChart, setup);
    orvtest::showAll(r.messages);
    return r.written;
}

const char *const kCreateAskErr =
    "CREATE TABLE ask_err (chartno_t VARCHAR(15), ymd_t VARCHAR(8), kwa_i SMALLINT, ipwe_i SMALLINT, err_i INTEGER, "
    "err_t VARCHAR(200), simsaymd_t VARCHAR(8), bunbohum_i SMALLINT)";

struct FilterCase {
    const char *name;
    const char *item;
    const char *classes; // the error rows listed, by insurance class
};

// The combined items are unions: 11 lists class 12, 12 lists 13 and 26, and 13 lists 12, 13 and
// 26. "00.All" still leaves out classes 0 and 6, while an item that is not known sets no condition
// and so lists those two as well.
const FilterCase kFilters[] = {
    {"all_but_general_and_class_6", "00.All", "1,2,7,8,12,13,14,16,18,26,27,28,29"},
    {"nhis_outpatient", "01.공단외래", "1"},
    {"nhis_inpatient", "02.공단입원", "7"},
    {"nhis_both", "03.공단모두", "1,7"},
    {"aid_outpatient", "04.보호외래", "2"},
    {"aid_inpatient", "05.보호입원", "8"},
    {"aid_both", "06.보호모두", "2,8"},
    {"insured_outpatient", "07.보험외래", "1,2"},
    {"insured_inpatient", "08.보험입원", "7,8"},
    {"insured_both", "09.보험모두", "1,2,7,8"},
    {"car_outpatient", "11.자보외래", "12"},
    {"car_inpatient", "12.자보입원", "13,26"},
    {"car_both", "13.자보모두", "12,13,26"},
    {"work_outpatient", "14.산재외래", "14"},
    {"work_inpatient", "15.산재입원", "27"},
    {"work_both", "16.산재모두", "14,27"},
    {"official_outpatient", "17.공상외래", "16"},
    {"official_inpatient", "18.공상입원", "28"},
    {"official_both", "19.공상모두", "16,28"},
    {"joint_outpatient", "20.협진외래", "18"},
    {"joint_inpatient", "21.협진입원", "29"},
    {"joint_both", "22.협진모두", "18,29"},
    {"unknown_item_no_condition", "99.기타", "0,1,2,6,7,8,12,13,14,16,18,26,27,28,29"},
};

// The review errors (the claims subsystem's table, as far as the reader
// needs it).
Schema::Table askErrTable() { return {QStringLiteral("ask_err"), QString::fromLatin1(kCreateAskErr), {}}; }

class ClaimErrorFilters : public orvtest::ChartDb<DbCaseTest<FilterCase>>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return ChartDb::initialTables() << QList<Schema::Table>{askErrTable()};
    }
};

class ClaimErrors : public orvtest::OpeningDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // The automatic fees, empty (billing's table).
        const Schema::Table autoFees{QStringLiteral("automedi"),
                                     QStringLiteral("CREATE TABLE automedi (ymd_t VARCHAR(8), ganada_i SMALLINT, row_i "
                                                    "SMALLINT, codey_t VARCHAR(10), priceje_s FLOAT, priceheng_s FLOAT, "
                                                    "priceil_s FLOAT)"),
                                     {}};
        return OpeningDb::initialTables() << QList<Schema::Table>{askErrTable(), autoFees};
    }
    void SetUp() override
    {
        orvtest::OpeningDb<DbTest>::SetUp();
        // A skip in the base SetUp returns from that function only. Without this check the inserts
        // below would still run on a fixture that was not set up.
        if (IsSkipped())
            return;
        // Chart 100 can be saved again, 999 is the missing one. Both have an error row in the
        // period, so the list the tests start from has two rows, in this order.
        for (const char *chartNo : {"100", "999"})
            exec(Sql("INSERT INTO ask_err (chartno_t, ymd_t, kwa_i, ipwe_i, err_i, err_t, simsaymd_t, bunbohum_i) "
                     "VALUES (?, '20050610', 1, 1, 3, 'E', '20050701', 1)",
                     {QString::fromLatin1(chartNo)}));
        AdoEngine().Close_Db();
        setup.User.UserKwaTabIndex = 1;
        setup.User.AskKwaSu_I = 1;
        RecordingRun run;
        orv::chart::ReadClaimErrors(list, QStringLiteral("20050601"), QStringLiteral("20050630"), u("00.All"),
                                    u("00.All"), run);
    }
    QStringList rows(const char *sql) { return orvtest::rows(Sql(sql)); }

    SetupRecord setup;
    SpreadModel list;
};

} // namespace

TEST_P(ClaimErrorFilters, RowsOfTheFilter)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('100', ?)", {u("홍길동")}));
    // Each class number goes into both err_i and bunbohum_i, so the number found in column 8
    // identifies the inserted row.
    const int classes[] = {0, 1, 2, 6, 7, 8, 12, 13, 14, 16, 18, 26, 27, 28, 29};
    for (int c : classes)
        exec(Sql("INSERT INTO ask_err (chartno_t, ymd_t, kwa_i, ipwe_i, err_i, err_t, simsaymd_t, bunbohum_i) "
                 "VALUES (?, '20050610', 1, 1, ?, 'E', '20050701', ?)",
                 {QStringLiteral("100"), c, c}));
    // Dated one day after the period's last day, 20050630. Its class is 1, so the filters that
    // take class 1 would list one entry too many if the end of the period were ignored.
    exec(Sql("INSERT INTO ask_err (chartno_t, ymd_t, kwa_i, ipwe_i, err_i, err_t, simsaymd_t, bunbohum_i) "
             "VALUES ('100', '20050701', 1, 1, 99, 'late', '20050701', 1)"));
    AdoEngine().Close_Db();
    SpreadModel list;
    RecordingRun run;
    orv::chart::ReadClaimErrors(list, QStringLiteral("20050601"), QStringLiteral("20050630"), u("00.All"),
                                u(row().item), run);
    QStringList listed;
    for (int r = 1; r <= list.MaxRows(); ++r)
        listed << list.text(r, 8);
    // Comparing the joined text checks the order of the rows as well as which ones are listed.
    EXPECT_EQ(listed.join(QLatin1Char(',')), QString::fromLatin1(row().classes));
    // Each filter expects at least one row, so an empty list has already failed above. The guard
    // only spares the checks on row 1.
    if (list.MaxRows() > 0) {
        EXPECT_EQ(list.text(1, 1), QStringLiteral("100"));
        EXPECT_EQ(list.text(1, 2), u("홍길동"));
        EXPECT_EQ(run.percent, 100);
    }
}

ORV_DB_CASE_TEST_SUITE(ClaimErrorFilters, kFilters);

// The same list is saved twice, first with right 1, which is refused, then with right 2. The
// refusal must leave the database and the captions untouched, or the later counts would not come
// out.
TEST_P(ClaimErrors, ResaveWritesTheChartsSkipsAMissingOneAndNeedsTheRight)
{
    ASSERT_EQ(list.MaxRows(), 2);
    EXPECT_EQ(list.text(1, 2), u("홍길동"));
    EXPECT_EQ(list.text(2, 2), QString());
    RecordingRun run;
    EXPECT_EQ(resaveShowingFailure(list, run, 1, setup), 0);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the refusal";
    const Verdict refusal = orv::chart::resaveRight(1);
    EXPECT_FALSE(refusal.ok);
    EXPECT_EQ(refusal.title, u("사용자 권한 제한"));
    EXPECT_TRUE(orv::chart::resaveRight(2).ok);
    EXPECT_EQ(rows("SELECT price_s_tot_s FROM list"), QStringList{QStringLiteral("15000.0000")});

    msgs->clear();
    EXPECT_EQ(resaveShowingFailure(list, run, 2, setup), 1);
    EXPECT_TRUE(msgs->shown().isEmpty());
    // The total going from 15000 to 0 is the sign that the row was written again. The refused run
    // above left it at 15000.
    EXPECT_EQ(rows("SELECT price_s_tot_s FROM list"), QStringList{QStringLiteral("0.0000")});
    // mid counts from 0, so position 9 is the tenth character, the place of 10 June.
    EXPECT_EQ(rows("SELECT month6_t FROM chart_month").value(0).mid(9, 1), QStringLiteral("1"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chart_dis"), QStringList{QStringLiteral("4")}) << "diagnoses not written";
    // One caption for each listed chart, the missing 999 included, although only one chart was
    // written. The refused run used the same object and added none.
    ASSERT_EQ(run.captions.size(), 2);
    EXPECT_EQ(run.captions.at(0), u("재저장 작업 Total : 2 Calc : 1 남은시간 []  건당 처리: 0초   챠트번호 : 100 "
                                    "환자성명 : 홍길동 진료일자 : 20050610"));
}

TEST_P(ClaimErrors, ResaveStopsAtTheFirstFailureAndKeepsThatChart)
{
    // These statements change the month table so that the month write fails, after the chart's
    // save has begun.
    for (const Sql &q : orvtest::kMonthWithoutMonths)
        exec(q);
    AdoEngine().Close_Db();
    RecordingRun run;
    EXPECT_EQ(resaveShowingFailure(list, run, 2, setup), 0);
    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->shown().last().text, u("챠트(Month)를 저장하지 못하였습니다."));
    EXPECT_EQ(msgs->shown().last().title, u("챠트저장 에러"));
    // A save that succeeds would set this total to 0, as the test above shows. Finding 15000 means
    // the failed chart's other writes did not stay behind.
    EXPECT_EQ(rows("SELECT price_s_tot_s FROM list"), QStringList{QStringLiteral("15000.0000")});
    // One caption for two listed charts: the run ended at chart 100 and did not go on to 999.
    EXPECT_EQ(run.captions.size(), 1);
}

ORV_DB_TEST_SUITE(ClaimErrors);

TEST(ResaveCaption, EstimateEveryTenthChart)
{
    orv::chart::ResaveClock clock;
    clock.startSecond = 100;
    // 9 is not a multiple of ten, so no estimate is made however much time has passed.
    clock.tick(9, 25, 200);
    EXPECT_EQ(clock.remaining, QString());
    // 20 seconds for 10 charts is 2 seconds each, and the 15 charts left make 30 seconds.
    clock.tick(10, 25, 120);
    EXPECT_EQ(clock.remaining, u("30초"));
    // Chart 11 still shows the estimate made at chart 10, since the clock keeps it until the next
    // tenth chart.
    EXPECT_EQ(orv::chart::resaveCaption(25, 11, clock, u("7"), u("김"), u("20050610")),
              u("재저장 작업 Total : 25 Calc : 11 남은시간 [30초]  건당 처리: 2초   챠트번호 : 7 환자성명 : 김 "
                "진료일자 : 20050610"));
    // 33 seconds for 20 charts is 1.65 each. The 80 left need 132 seconds, which is shown in whole
    // minutes as 2.
    clock.tick(20, 100, 133);
    EXPECT_EQ(clock.remaining, u("2분"));
    EXPECT_EQ(orv::chart::resaveCaption(100, 20, clock, {}, {}, {}).section(u("건당 처리: "), 1).left(5),
              u("1.65초"));
}

namespace {

struct ErrorRowCase {
    const char *name;
    const char *chartNo, *ymd, *ipWe, *kwa;
    bool opens;
    const char *openedChartNo, *openedYmd;
    bool inpatient;
    short kwaCode;
};

// Blanks around the chart number and the date are dropped before they are judged. The date must
// then be eight digits and a real day, so 20260230 opens nothing. Visit type 2 means inpatient,
// and department 0 is accepted.
const ErrorRowCase kErrorRows[] = {
    {"inpatient_row", " 100 ", "20260115", "2", "3", true, "100", "20260115", true, 3},
    {"outpatient_row", "100", "20260115", "1", "0", true, "100", "20260115", false, 0},
    {"date_in_blanks", "100", " 20260115 ", "1", "1", true, "100", "20260115", false, 1},
    {"empty_chart_number", "  ", "20260115", "1", "1", false, "", "", false, 0},
    {"seven_character_date", "100", "2026011", "1", "1", false, "", "", false, 0},
    {"no_such_day", "100", "20260230", "1", "1", false, "", "", false, 0},
    {"dashed_date", "100", "2026-01-15", "1", "1", false, "", "", false, 0},
};

class ErrorRowOpening : public ::testing::TestWithParam<ErrorRowCase>
{};

} // namespace

TEST_P(ErrorRowOpening, VisitOfTheRow)
{
    const ErrorRowCase &c = GetParam();
    SpreadModel list(1, 9);
    list.setText(1, 1, u(c.chartNo));
    list.setText(1, 5, u(c.ymd));
    list.setText(1, 6, u(c.ipWe));
    list.setText(1, 7, u(c.kwa));
    const std::optional<orv::chart::ErrorRowVisit> v = orv::chart::errorRowVisit(list, 1);
    // The expected values of a row that opens nothing are fillers, so the test ends here for those
    // cases.
    ASSERT_EQ(v.has_value(), c.opens);
    if (!v)
        return;
    EXPECT_EQ(v->chartNo, u(c.openedChartNo));
    EXPECT_EQ(v->ymd, u(c.openedYmd));
    EXPECT_EQ(v->inpatient, c.inpatient);
    EXPECT_EQ(v->kwa, c.kwaCode);
}

INSTANTIATE_TEST_SUITE_P(Rows, ErrorRowOpening, ::testing::ValuesIn(kErrorRows), orvtest::caseName);

TEST(ErrorRowOpeningOutside, RowsOutsideTheListOpenNothing)
{
    SpreadModel list(1, 9);
    list.setText(1, 1, u("100"));
    list.setText(1, 5, u("20260115"));
    // Columns 6 and 7 are blank here and the row still opens, so the two refusals below come from
    // the row number alone.
    EXPECT_TRUE(orv::chart::errorRowVisit(list, 1).has_value());
    EXPECT_FALSE(orv::chart::errorRowVisit(list, 0).has_value());
    EXPECT_FALSE(orv::chart::errorRowVisit(list, 2).has_value());
}

TEST(ClaimList, InpatientStatementTypes)
{
    QList<int> inpatient;
    // Scanning 0 to 99 also catches a type that opens the inpatient chart by mistake, not just one
    // that is missing.
    for (int t = 0; t <= 99; ++t)
        if (orv::chart::claimTypeOpensInpatient(t))
            inpatient << t;
    EXPECT_EQ(inpatient, (QList<int>{11, 12, 31, 32, 51, 61}));
}

TEST(ClaimList, FileRoundTripAndNoFileForAnEmptyList)
{
    QTemporaryDir dir;
    SetupRecord setup;
    setup.User.AskKwaSu_I = 2;
    // Department 2 belongs to claim group 5, so asking for group 5 must lead to this department's
    // EDI_T folder.
    setup.Kwa(2).Ask.AskGroup_I = 5;
    setup.Kwa(2).Path.EDI_T = dir.path();
    const QString file = orv::chart::claimListFile(setup, 5, QStringLiteral("200506"));
    EXPECT_EQ(file, QDir::toNativeSeparators(dir.filePath(u("청구200506.ss3"))));

    SpreadModel empty(0, 15);
    // An empty list counts as a success but must not leave a file behind.
    EXPECT_TRUE(orv::chart::writeClaimList(empty, file).ok);
    EXPECT_FALSE(QFile::exists(file));

    SpreadModel grid(2, 15);
    grid.setText(1, 1, QStringLiteral("100"));
    grid.setText(2, 4, u("12보험입원"));
    EXPECT_TRUE(orv::chart::writeClaimList(grid, file).ok);
    EXPECT_EQ(orvtest::fileMode(file), 0600) << "the month's patients: their owner's only";
    // Writing over a file that others can read must bring it back to 0600, so the mode cannot be
    // left to file creation alone.
    ASSERT_TRUE(orvtest::makeReadableByAll(file));
    EXPECT_TRUE(orv::chart::writeClaimList(grid, file).ok);
    EXPECT_EQ(orvtest::fileMode(file), 0600);
    SpreadModel back;
    orv::chart::readClaimList(back, file);
    EXPECT_EQ(back.MaxRows(), 2);
    EXPECT_EQ(back.text(2, 4), u("12보험입원"));

    QFile::remove(file);
    // The grid still holds the two rows read before. A missing file must clear them, or an old
    // month's list would stay on the screen.
    orv::chart::readClaimList(back, file);
    EXPECT_EQ(back.MaxRows(), 0);
}
