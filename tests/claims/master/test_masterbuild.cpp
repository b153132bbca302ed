/*
 * Runs the monthly and weekly claim builds against a real test database and reads back what they
 * leave in the statement, line, memo and build-mark tables. A test seeds visits, order lines,
 * cards and fees, adds matching rows to the build-list grid, and starts the build with a recorder
 * that keeps its questions, notices and captions. Fees have to be stored before the build starts,
 * since it refuses to run without them. Two smaller fixtures follow: one drops a table to make a
 * read fail, the other calls the share calculation of an additional claim directly.
 */
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/zxdim.h"
#include "billing/billingschema.h"
#include "billing/rules/class_w_zxconst.h"
#include "app/db/dbfailures.h"
#include "claims/master/askrec.h"
#include "claims/master/asktables.h"
#include "claims/master/buildmarks.h"
#include "claims/master/masterbuild.h"
#include "claims/targets/claimtarget.h"
#include "claims/targets/targetselection.h"
#include "masterdata/masterdataschema.h"

#include <stdexcept>

using namespace orv::claims;
using namespace orv::claims::master;
using orv::app::Sql;
using claimstest::u;

namespace {

// The claims desk's side of a build, recorded; `stopAt` sets the stop flag
// at that row's yield (the first yield is the run's start).
struct MasterRecorder : MasterRunContext {
    // The reply given to each question; false stands for the user declining, after which the build
    // must leave the tables as they were.
    bool answer = true;
    QStringList questions;
    QStringList notices;
    QStringList captions;
    int yields = 0;
    int stopAt = 0;
    int killAt = 0; // the run dies at that row's yield, as a killed program would

    void setPercent(int) override {}
    void setCaption(const QString &c) override { captions << c; }
    // The first yield belongs to the start of the run, so row n is reached at yield n + 1. With
    // stopAt = 3 the flag goes up at the fourth yield and row 3 is still written; with killAt = 2
    // the exception leaves at the third yield, during row 2. Zero turns either off.
    void yield() override
    {
        ++yields;
        if (stopAt && yields == stopAt + 1)
            AskStop_B = true;
        if (killAt && yields == killAt + 1)
            throw std::runtime_error("killed");
    }
    // Recorded without a title, unlike failure() and notice(), so an expected text without "|"
    // also tells which call the build used.
    void message(const QString &text) override { notices << text; }
    void failure(const orv::app::Verdict &v) override { notices << v.text + QLatin1Char('|') + v.title; }
    bool question(const QString &text, const QString &title) override
    {
        questions << text + QLatin1Char('|') + title;
        return answer;
    }
    void notice(const QString &text, const QString &title) override { notices << text + QLatin1Char('|') + title; }
};

// A visit of the build, on 2026-01-03 under card J1/C1, with the visit-row
// figures the statements take.
struct MasterVisit : claimstest::VisitRows {
    // The chart number is not set here; tests that leave it alone list chart "100" in the grid.
    MasterVisit()
    {
        ymd = QStringLiteral("20260103");
        defDay = QStringLiteral("2026-01-03 10:00:00");
        johapNo = QStringLiteral("J1");
        jungNo = QStringLiteral("C1");
    }
    // Stored in tooyaknebok_i. The days run from the visit date, so 3 from the 3rd covers the 3rd
    // to the 5th.
    short oralDays = 0;
    // Stored in price_b_bu_s, the amount that the fixed-amount scheme adds up over the visits of a
    // statement.
    double share = 0;
    double discount = 0;
    double nonCovered = 0;
    short injectionDays = 0;
};

// An order line of the build: a drug line of 100 won, dosage column left
// at 0.
struct SlipLine : claimstest::LineRows {
    SlipLine()
    {
        hang = QStringLiteral("03");
        mok = QStringLiteral("01");
        codeY = QStringLiteral("A0001");
        code = QStringLiteral("DRUG1");
        dos = 0;
        danGa = 100;
        bunChongGu = 3;
        i_ii = 1;
        sw = 1;
        nm = QStringLiteral("drug");
    }
};

class MasterBuild : public ClaimsDbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> moreTables() const override
    {
        return {orv::masterdata::tables(), orv::billing::tables()};
    }
    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        if (IsSkipped())
            return;
        // Leaves the engine closed again after the base set-up, before the test starts its own
        // work.
        AdoEngine().Close_Db();
        grid.setMaxCols(TargetCol::Count);
        grid.setMaxRows(0);
        // Needed by every build in this fixture; the test that wants it missing deletes it again.
        fee(Class_W_ZxConst::B_BH_We_Yul_Y, 30);
    }

    // Adds an automatic fee of group 3, valid since 2020. For the rate rows the price is a
    // percentage: 30 on a total of 10,100 gives a share of 3,030.
    void fee(short row, double price)
    {
        exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                         {QStringLiteral("20200101"), 3, row, price}));
    }
    void card(const QString &chartNo, const QString &from, const QString &piName)
    {
        exec(Sql::insert(QStringLiteral("personjohap"), {"chartno_t", "ymdjohap_t", "johapno_t", "jungno_t", "piname_t"},
                         {chartNo, from, QStringLiteral("J1"), QStringLiteral("C1"), piName}));
    }
    // Writes the visit and its chart head but no order lines, so a visit without line() gives a
    // statement with a total of 0. The group is fixed at 1, the value target() puts into the grid.
    void visit(const MasterVisit &v)
    {
        exec(Sql::insert(QStringLiteral("list"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunjinrou_i", "bunchojejin_i",
                          "johapno_t", "jungno_t", "sw_etc4_i", "tooyaknebok_i", "tooyakjoosa_i", "price_b_bu_s",
                          "price_s_dc_s", "price_s_bi_s"},
                         {v.chartNo, v.ymd, v.kwa, v.ipwe, v.bunBoHum, v.jinRou, v.kind, v.johapNo, v.jungNo, 1,
                          v.oralDays, v.injectionDays, v.share, v.discount, v.nonCovered}));
        exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t"},
                         {v.chartNo, v.ymd, v.kwa, v.ipwe, v.defDay}));
    }
    void line(const MasterVisit &v, short row, const SlipLine &l) { addLine(v, row, l); }
    // A visit of chart `chartNo` on the 3rd, of insurance class `bunBoHum`
    // (an inpatient one for 7): a statement takes only rows with a visit.
    void visitOf(const QString &chartNo, short bunBoHum = 1)
    {
        MasterVisit v;
        v.chartNo = chartNo;
        v.bunBoHum = bunBoHum;
        v.ipwe = bunBoHum == 7 ? 2 : 1;
        visit(v);
    }
    // A build-list row: chart number, category ("23보험외래"), day list.
    void target(const QString &chartNo, const QString &category, const QString &days = QStringLiteral(" 3"),
                const QString &claimStart = {}, const QString &claimEnd = {})
    {
        // Rows are appended and never replaced; a test that builds from a second list has to set
        // the row count back to 0 first.
        const int r = grid.MaxRows() + 1;
        grid.setMaxRows(r);
        grid.setText(r, TargetCol::ChartNo, chartNo);
        grid.setText(r, TargetCol::Name, u("환자") + chartNo);
        grid.setText(r, TargetCol::Group, QStringLiteral("1"));
        grid.setText(r, TargetCol::Category, category);
        grid.setText(r, TargetCol::Scheme, QStringLiteral("3"));
        grid.setText(r, TargetCol::Part, QStringLiteral("0"));
        grid.setText(r, TargetCol::JohapNo, QStringLiteral("J1"));
        grid.setText(r, TargetCol::JungNo, QStringLiteral("C1"));
        grid.setText(r, TargetCol::Days, days);
        grid.setText(r, TargetCol::ClaimStart, claimStart);
        grid.setText(r, TargetCol::ClaimEnd, claimEnd);
    }
    // An inOut of 0 builds the whole list, 1 outpatients only and 2 inpatients only; the last two
    // make the build ask first.
    void build(short inOut = 0)
    {
        MasterChoice c;
        c.ym = QStringLiteral("202601");
        c.inOut = inOut;
        Ask_MakeMaster(grid, run, c);
    }
    void buildWeek(const QString &weekItem)
    {
        MasterChoice c;
        c.ym = QStringLiteral("202601");
        Ask_MakeMasterWeek(grid, run, c, weekItem);
    }
    // Diagnoses are kept by month, not by visit date, so the date is cut to its first six digits:
    // 20260108 becomes 202601.
    void diagnosis(const MasterVisit &v, short row, short disKwa, const QString &special = {})
    {
        exec(Sql::insert(QStringLiteral("chart_dis"),
                         {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "diskwa_i", "tukjung_t"},
                         {v.chartNo, v.ymd.left(6), v.kwa, v.ipwe, row, disKwa,
                          special.isEmpty() ? QStringLiteral(" ") : special}));
    }
    // Rows come sorted by type, then serial, then week. An old statement with serial 90 therefore
    // follows a new one with serial 1 of the same type, whatever their weeks.
    QStringList heads(const char *columns)
    {
        return rows(Sql(QStringLiteral("SELECT %1 FROM ask_head ORDER BY asksw_i, myuno_l, askweek_i").arg(QLatin1String(columns))));
    }
    QStringList slips(const char *columns)
    {
        return rows(Sql(QStringLiteral("SELECT %1 FROM ask_slip ORDER BY asksw_i, myuno_l, row_i")
                            .arg(QLatin1String(columns))));
    }
    // An old statement of the month: category 10, type and week.
    void oldStatement(short askSw, short week, int myuNo = 90)
    {
        exec(Sql::insert(QStringLiteral("ask_head"), {"ym_t", "askweek_i", "masterbun_i", "asksw_i", "myuno_l"},
                         {QStringLiteral("202601"), week, 10, askSw, myuNo}));
    }

    orv::app::SpreadModel grid;
    MasterRecorder run;
};

TEST_P(MasterBuild, NumbersPerPayerClassAndReadsTheCardAtTheClaimEnd)
{
    card(QStringLiteral("1"), QStringLiteral("20250101"), u("옛카드"));
    // This card starts after the claim end of 10 January, so the statement must still carry the
    // name from the older one.
    card(QStringLiteral("1"), QStringLiteral("20260201"), u("새카드"));
    visitOf(QStringLiteral("1"), 7);
    visitOf(QStringLiteral("2"));
    visitOf(QStringLiteral("3"));
    visitOf(QStringLiteral("4"), 2);
    target(QStringLiteral("1"), u("12보험입원"), {}, QStringLiteral("20260101"), QStringLiteral("20260110"));
    target(QStringLiteral("2"), u("23보험외래"));
    target(QStringLiteral("3"), u("23보험외래"));
    target(QStringLiteral("4"), u("42보호1외래"));
    build();
    // Serials start again for each type: 12 gets 1, 23 gets 1 and 2, 42 gets 1. The 10 at the end
    // of the first row is the claim period from the 1st to the 10th. Charts 2 to 4 have no card
    // row and show a blank name, hence the run of spaces.
    EXPECT_EQ(heads("asksw_i, myuno_l, chartno_t, piname_t, ipwe_i, jong_i, totnewon_i"),
              (QStringList{u("12 1 1 옛카드 2 0 10"), "23 1 2   1 0 1", "23 2 3   1 0 1", "42 1 4   1 1 1"}));
    EXPECT_EQ(run.notices, QStringList{u("청구마스터파일 작성 완료|확인")});
    // The flag is up after a normal end too, so it does not tell a stopped run from a finished
    // one.
    EXPECT_TRUE(run.AskStop_B);
    EXPECT_EQ(run.captions.last(), u("OrvSql 청구관리"));
    EXPECT_TRUE(run.captions.first().endsWith(u("챠트번호 : 1 환자성명 : 환자1")));
    // Captions between come at most every 40 ms; the last row's is shown.
    ASSERT_GE(run.captions.size(), 3);
    EXPECT_TRUE(run.captions[run.captions.size() - 2].contains(u("Total : 4 Calc : 4")));
    EXPECT_TRUE(run.captions[run.captions.size() - 2].endsWith(u("챠트번호 : 4 환자성명 : 환자4")));
}

TEST_P(MasterBuild, OutpatientStatementFromItsVisitsAndLines)
{
    MasterVisit v3;
    v3.kind = 1;
    v3.oralDays = 3;
    v3.share = 1500;
    // A second department on the same date: it adds to the visits by kind but not to the number of
    // visit dates.
    MasterVisit v3b = v3;
    v3b.kwa = 2;
    v3b.kind = 4;
    v3b.oralDays = 0;
    v3b.share = 0;
    MasterVisit v5 = v3;
    v5.ymd = QStringLiteral("20260105");
    v5.kind = 4;
    v5.oralDays = 5;
    v5.share = 0;
    MasterVisit other = v3;
    other.ymd = QStringLiteral("20260107"); // not in the day list
    for (const MasterVisit &v : {v3, v3b, v5, other})
        visit(v);
    SlipLine pill;
    pill.day = 3;
    line(v3, 1, pill);
    SlipLine half = pill;
    half.dosAsk = 0.5;
    half.day = 2;
    line(v3, 2, half);
    pill.day = 5;
    line(v5, 1, pill);
    SlipLine fee;
    fee.hang = QStringLiteral("01");
    fee.codeY = QStringLiteral("AA154");
    fee.bunChongGu = 1;
    fee.i_ii = 2;
    fee.danGa = 12345;
    line(v3, 3, fee);
    // Each copy breaks one condition for being claimed: an item group of XX, sw_i 2, or ps_i 1. If
    // any got through, the total below would rise by 12,345.
    SlipLine notClaimed[3] = {fee, fee, fee};
    notClaimed[0].hang = QStringLiteral("XX");
    notClaimed[1].sw = 2;
    notClaimed[2].ps = 1;
    for (short i = 0; i < 3; ++i)
        line(v5, short(10 + i), notClaimed[i]);
    line(other, 1, fee);
    target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 3, 5"));
    build();

    // Two dates, one visit of kind 1 and two of kind 4. The oral days are 7 and not 8, because 3
    // days from the 3rd and 5 days from the 5th share the 5th. A 9 marks a day with a visit.
    EXPECT_EQ(heads("totnewon_i, youyang_i, chojin_i, jejin_i, tooyaknebok_i, newon3_i, newon5_i, newon7_i"),
              QStringList{"2 2 1 2 7 9 9 0"});
    // Dose 0.5 for 2 days apart on the 3rd; dose 1 for 3 + 5 days. The
    // fixed-amount scheme at institution class 0 takes the visit shares.
    EXPECT_EQ(slips("row_i, hang_t, dosask_s, day_s, price_s, sliprows_t, slipdays_t"),
              (QStringList{"1 01 1 1 12345 3 20260103", "2 03 0.5 2 100 2 20260103", "3 03 1 8 800 1 20260103"}));
    // Drugs 900 and fees 12,345 make 13,245, which is cut down to 13,240. The single visit share
    // of 1,500 leaves 11,740 to claim.
    EXPECT_EQ(heads("price_so_1_s, price_so_2_s, price_tot_s, price_budam_s, price_chong_s"),
              QStringList{"900 12345 13240 1500 11740"});
}

TEST_P(MasterBuild, InpatientDaysAndThePreviousIllness)
{
    MasterVisit a;
    a.ipwe = 2;
    a.bunBoHum = 7;
    a.ymd = QStringLiteral("20260105");
    MasterVisit b = a;
    b.ymd = QStringLiteral("20260120");
    visit(a);
    visit(b);
    // A second claim period of its own: the same one again would repeat
    // the first row's statement.
    target(QStringLiteral("100"), u("12보험입원"), {}, QStringLiteral("20260101"), QStringLiteral("20260131"));
    target(QStringLiteral("100"), u("12보험입원"), {}, QStringLiteral("20260102"), QStringLiteral("20260131"));
    // The second of these two cells comes back as sepa_ask_i.
    grid.setText(2, TargetCol::FirstStay + 7, QStringLiteral("1"));
    grid.setText(2, TargetCol::FirstStay + 8, QStringLiteral("1"));
    build();
    // The first statement counts its whole claim period, 31 days, though it has two visits. The
    // flagged one counts no days but still marks both visit dates.
    EXPECT_EQ(heads("myuno_l, totnewon_i, newon5_i, newon20_i, sepa_ask_i"),
              (QStringList{"1 31 9 9 0", "2 0 9 9 1"}));
    // Only the last visit's memo stays.
    EXPECT_EQ(rows(Sql("SELECT ymd_t, row_i, memocode_t, memo1_t FROM ask_memo")),
              QStringList{"20260120 101 MT001 D"});
}

TEST_P(MasterBuild, OutpatientOnlyDeletesAndWritesOutpatientsOfEveryWeek)
{
    // Type 23 is stored for two weeks to show that a monthly build clears both. Types 33 and 11
    // belong to the inpatient side of this split and have to survive.
    oldStatement(23, 0);
    oldStatement(23, 2);
    oldStatement(33, 0);
    oldStatement(11, 0);
    visitOf(QStringLiteral("1"), 7);
    visitOf(QStringLiteral("2"));
    target(QStringLiteral("1"), u("12보험입원"), {}, QStringLiteral("20260101"), QStringLiteral("20260131"));
    target(QStringLiteral("2"), u("23보험외래"));
    build(1);
    EXPECT_EQ(run.questions, QStringList{u("외래만 마스터화일을 작성합니다. 주의하세요.|외래만 작성")});
    // The inpatient row of the list is passed over: no type 12 statement appears beside the new
    // type 23 one.
    EXPECT_EQ(heads("asksw_i, askweek_i, myuno_l"), (QStringList{"11 0 90", "23 0 1", "33 0 90"}));
}

TEST_P(MasterBuild, InpatientOnlyAndTheNoAnswer)
{
    oldStatement(23, 0);
    oldStatement(33, 0);
    target(QStringLiteral("2"), u("23보험외래"));
    run.answer = false;
    build(2);
    EXPECT_EQ(run.questions, QStringList{u("입원만 마스터화일을 작성합니다. 주의하세요.|입원만 작성")});
    // Declining ends the run quietly, with no closing message, the stop flag up and both old
    // statements in place.
    EXPECT_TRUE(run.notices.isEmpty());
    EXPECT_TRUE(run.AskStop_B);
    EXPECT_EQ(heads("asksw_i, myuno_l"), (QStringList{"23 90", "33 90"}));

    run.answer = true;
    build(2);
    // Now type 33 is deleted and type 23 stays, the reverse of the outpatient build. The listed
    // row is an outpatient one and gives nothing.
    EXPECT_EQ(heads("asksw_i, myuno_l"), QStringList{"23 90"});
}

TEST_P(MasterBuild, AStopKeepsTheStatementsWritten)
{
    for (int i = 1; i <= 5; ++i) {
        visitOf(QString::number(i));
        target(QString::number(i), u("23보험외래"));
    }
    run.stopAt = 3;
    build();
    // Row 3 is in the result, so the flag raised at its yield takes effect only after that row has
    // been written. The closing message is the same as for a full run.
    EXPECT_EQ(heads("myuno_l"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(run.notices, QStringList{u("청구마스터파일 작성 완료|확인")});
}

TEST_P(MasterBuild, StatementsThatCannotBeWrittenAreListedAndTheRestStays)
{
    MasterVisit v;
    v.chartNo = QStringLiteral("9");
    visit(v);
    for (short i = 1; i <= 401; ++i) {
        SlipLine l;
        // A different price on each line keeps them from being merged, so the statement really has
        // 401 lines.
        l.danGa = i;
        line(v, i, l);
    }
    visitOf(QStringLiteral("1"));
    visitOf(QStringLiteral("2"), 2);
    visitOf(QStringLiteral("3"));
    target(QStringLiteral("1"), u("23보험외래"));
    target(QStringLiteral("2"), u("42보호1외래"));
    // The serial starts again when the type differs from the row before, so 23, 42, 23 gives 1, 1,
    // 1. The list therefore has to be sorted by type, or the third row collides with the first.
    target(QStringLiteral("3"), u("23보험외래")); // serial 1 again: the key exists
    target(QStringLiteral("9"), u("22보험외래투석"));
    grid.setText(4, TargetCol::Category, u("23보험외래"));
    build();
    EXPECT_EQ(heads("asksw_i, myuno_l, chartno_t"), (QStringList{"23 1 1", "42 1 2"}));
    // The statement of chart 9 must leave no lines behind either, as its head was refused.
    EXPECT_TRUE(slips("row_i").isEmpty());
    ASSERT_EQ(run.notices.size(), 1);
    const QStringList text = run.notices[0].split(QLatin1Char('\n'));
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0], u("청구마스터파일 작성 완료"));
    EXPECT_TRUE(text[1].startsWith(QStringLiteral("3 23 : "))) << text[1].toStdString();
    EXPECT_TRUE(text[2].startsWith(QStringLiteral("9 23 : "))) << text[2].toStdString();
    // The database's text, never the statement, and nothing left for a second box.
    EXPECT_FALSE(run.notices[0].contains(QStringLiteral("INSERT"), Qt::CaseInsensitive));
    EXPECT_FALSE(orv::app::DbFailures::pending());
    // Rows left out do not keep the build open: it has reached its end and closes its mark.
    EXPECT_TRUE(unfinishedBuilds(orv::app::programDb(), QStringLiteral("202601")).isEmpty());
}

TEST_P(MasterBuild, GeneratedMemosNumberFrom101AndUserMemosAreLinked)
{
    MasterVisit v;
    // A visit of kind 7 at 21:40 is what brings out the JS010 memos, with the time written as
    // 2140.
    v.kind = 7;
    v.defDay = QStringLiteral("2026-01-03 21:40:00");
    visit(v);
    addDiagnosis(v.chartNo, QStringLiteral("202601"), v.kwa, v.ipwe, 1);
    // The second diagnosis belongs to department 3, which gives the JT002 memo its two parts, 01
    // and 03.
    exec(Sql::insert(QStringLiteral("chart_dis"), {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "diskwa_i"},
                     {v.chartNo, QStringLiteral("202601"), v.kwa, v.ipwe, 2, 3}));
    SlipLine consult;
    consult.hang = QStringLiteral("01");
    consult.mok = QStringLiteral("01");
    consult.codeY = QStringLiteral("AA15401");
    consult.bunChongGu = 1;
    line(v, 1, consult);
    SlipLine second = consult;
    second.codeY = QStringLiteral("AA25401");
    line(v, 2, second);
    SlipLine inj = consult;
    inj.hang = QStringLiteral("05");
    inj.mok = QStringLiteral("01");
    inj.codeY = QStringLiteral("L1211");
    line(v, 3, inj);
    exec(Sql::insert(QStringLiteral("ask_memo"),
                     {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sliprow_i", "memocode_t"},
                     {v.chartNo, v.ymd, v.kwa, v.ipwe, 1, 0, QStringLiteral("JS001")}));
    exec(Sql::insert(QStringLiteral("ask_memo"),
                     {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sliprow_i", "memocode_t"},
                     {v.chartNo, v.ymd, v.kwa, v.ipwe, 2, 7, QStringLiteral("XX001")}));
    target(QStringLiteral("100"), u("23보험외래"));
    build();
    // Generated memos start at row 101, clear of the user's own. Both consultation lines get
    // JS010, but JT002 is written for the first of them only.
    const QStringList expected{"1 3 JS001  ", "2 7 XX001  ", "101 1 JS010 2140/20260103",
                               "102 1 JT002 01/20260103/03/20260103", "103 2 JS010 2140/20260103"};
    const Sql memos("SELECT row_i, sliprow_i, memocode_t, memo1_t FROM ask_memo ORDER BY row_i");
    EXPECT_EQ(rows(memos), expected);
    // A repeated build must give the same list: generated memos are replaced and not added a
    // second time, and the links of the user's memos hold.
    build();
    EXPECT_EQ(rows(memos), expected);
}

TEST_P(MasterBuild, ANewPriceInsideTheClaimPeriodCarriesItsFirstDate)
{
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t"}, {QStringLiteral("DRUG1"), QStringLiteral("20250101")}));
    // This version starts inside the claim period that begins on 1 January; the one above is older
    // than the period and so leaves no change date.
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t"}, {QStringLiteral("DRUG1"), QStringLiteral("20260105")}));
    MasterVisit a;
    MasterVisit b = a;
    b.ymd = QStringLiteral("20260105");
    MasterVisit c = a;
    c.ymd = QStringLiteral("20260107");
    SlipLine old;
    SlipLine raised;
    raised.danGa = 120;
    for (const MasterVisit &v : {a, b, c})
        visit(v);
    line(a, 1, old);
    line(b, 1, raised);
    line(c, 1, raised);
    target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 3, 5, 7"), QStringLiteral("20260101"));
    build();
    // The visits on the 5th and 7th share the new price and merge into 2 days dated from the first
    // of them. The line at the old price stays separate, with a blank change date.
    EXPECT_EQ(slips("danga_s, day_s, changeymd_t, slipdays_t"),
              (QStringList{"100 1   20260103", "120 2 20260105 20260105"}));
}

TEST_P(MasterBuild, AWeekReplacesOnlyItsOwnStatements)
{
    oldStatement(23, 0);
    oldStatement(23, 1);
    oldStatement(23, 2);
    oldStatement(23, 9);
    // In force from the day before the week starts, so the weekly build must pick it up; it comes
    // back as price_gasanyul_s 10.
    exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                     {QStringLiteral("20260104"), 3, Class_W_ZxConst::G_BH_Heng_Y, 10}));
    MasterVisit v;
    v.ymd = QStringLiteral("20260108");
    v.oralDays = 3;
    v.defDay = QStringLiteral("2026-01-08 21:40:00");
    visit(v);
    MasterVisit again = v;
    again.kwa = 2;
    visit(again);
    SlipLine consult;
    consult.hang = QStringLiteral("01");
    consult.codeY = QStringLiteral("AA15401");
    consult.bunChongGu = 1;
    line(v, 1, consult);
    // A monthly build puts the amount in this line's name into price_dae_s. The weekly one leaves
    // that column 0 but still writes the line.
    SlipLine substitute;
    substitute.hang = QStringLiteral("DB");
    substitute.nm = QStringLiteral("500");
    line(v, 2, substitute);
    target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 8"), QStringLiteral("20260108"));
    MasterChoice c;
    c.ym = QStringLiteral("202601");
    Ask_MakeMasterWeek(grid, run, c, u("2주 : 05~11"));
    // The old statement of week 2 is gone, those of weeks 0, 1 and 9 remain. The claim end is the
    // week's last day because the row gave none, and the 3 oral days prescribed by two departments
    // on one date count once.
    EXPECT_EQ(heads("askweek_i, myuno_l, askendymd_t, price_gasanyul_s, tooyaknebok_i, price_dae_s"),
              (QStringList{"2 1 20260111 10 3 0", "0 90   0 0 0", "1 90   0 0 0", "9 90   0 0 0"}));
    EXPECT_EQ(rows(Sql("SELECT askweek_i, row_i, hang_t FROM ask_slip ORDER BY row_i")),
              (QStringList{"2 1 01", "2 2 DB"}));
    // In a weekly statement the memo holds the time alone, where the monthly one adds the date
    // after a slash.
    EXPECT_EQ(rows(Sql("SELECT row_i, memocode_t, memo1_t FROM ask_memo")), QStringList{"101 JS010 2140"});
    EXPECT_EQ(run.notices, QStringList{u("청구마스터파일 작성 완료|확인")});
}

TEST_P(MasterBuild, DialysisShareFollowsTheFirstDiagnosisSpecialCode)
{
    fee(Class_W_ZxConst::B_BH_TuSerk_Y, 10);
    SlipLine care;
    care.danGa = 10000;
    for (const char *chartNo : {"1", "2"}) {
        MasterVisit v;
        v.chartNo = QString::fromLatin1(chartNo);
        v.jinRou = 5;
        visit(v);
        line(v, 1, care);
        target(v.chartNo, u("22보험외래투석"));
    }
    MasterVisit first;
    first.chartNo = QStringLiteral("1");
    diagnosis(first, 1, 1, QStringLiteral("V081"));
    diagnosis(first, 2, 1, QStringLiteral("V999"));
    // Both charts have the same two codes in opposite order, so the result shows that the first
    // diagnosis row decides and the second is not looked at.
    MasterVisit other = first;
    other.chartNo = QStringLiteral("2");
    diagnosis(other, 1, 1, QStringLiteral("V999"));
    diagnosis(other, 2, 1, QStringLiteral("V081"));
    build();
    // Special code V081: 30 % of the total; another code: the dialysis rate.
    EXPECT_EQ(heads("chartno_t, price_tot_s, price_budam_s, price_chong_s"),
              (QStringList{"1 10000 3000 7000", "2 10000 1000 9000"}));
}

TEST_P(MasterBuild, CareKindNineAndTheCertificationMode)
{
    SlipLine fee900;
    fee900.danGa = 9000;
    struct Patient {
        const char *chartNo;
        short careKind;
        double discount;
        double nonCovered;
    };
    // Visit shares 1,500 each (fixed-amount scheme, institution class 0).
    const Patient patients[] = {{"1", 9, 0, 0}, {"2", 0, 1200, 200}, {"3", 0, 200, 1200}};
    for (const Patient &p : patients) {
        MasterVisit v;
        v.chartNo = QString::fromLatin1(p.chartNo);
        v.share = 1500;
        v.discount = p.discount;
        v.nonCovered = p.nonCovered;
        visit(v);
        line(v, 1, fee900);
        target(v.chartNo, u("23보험외래"));
        grid.setText(grid.MaxRows(), TargetCol::CareKind, QString::number(p.careKind));
    }
    // The user's tab index and the record changed below both point to department 1, so the mode
    // applies to this build.
    orv::app::SetupRecord setup;
    setup.User.UserKwaTabIndex = 1;
    setup.Kwa(1).Hos.AskSwVer_I = -1;
    MasterChoice c;
    c.ym = QStringLiteral("202601");
    Ask_MakeMaster(grid, run, c, setup);
    // Care kind 9: no share. Certification: a discount above the non-covered
    // amount lowers the share by the difference, the claim amount stays.
    EXPECT_EQ(heads("chartno_t, price_tot_s, price_budam_s, price_chong_s"),
              (QStringList{"1 9000 0 9000", "2 9000 500 7500", "3 9000 1500 7500"}));
}

TEST_P(MasterBuild, AnAdditionalClaimTakesThePickedCodesVisitsAndShare)
{
    MasterVisit a;
    MasterVisit b = a;
    b.ymd = QStringLiteral("20260105");
    visit(a);
    visit(b);
    SlipLine picked;
    picked.code = QStringLiteral("PICK");
    picked.danGa = 10000;
    SlipLine other;
    other.code = QStringLiteral("OTHER");
    other.codeY = QStringLiteral("A0002");
    SlipLine resubmitted;
    // An ME line is carried along although its code was not picked. Its name, 17, becomes the old
    // serial, and its price of 100 is part of the total.
    resubmitted.hang = QStringLiteral("ME");
    resubmitted.mok = QStringLiteral("04");
    resubmitted.nm = QStringLiteral("17");
    line(a, 1, picked);
    line(a, 2, other);
    line(b, 1, other);
    line(b, 2, resubmitted);
    target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 3, 5"));
    grid.setText(1, TargetCol::Scheme, QStringLiteral("1"));
    MasterChoice c;
    c.ym = QStringLiteral("202601");
    c.kind = 2;
    c.codes = QStringList{QStringLiteral("PICK")};
    Ask_MakeMaster(grid, run, c);
    // Only the visit with a picked code counts; the day counts are cleared
    // and, without an ordinary statement, the share is the outpatient rate.
    EXPECT_EQ(heads("masterbun_i, newon3_i, newon5_i, totnewon_i, oldmyuno_l, price_tot_s, price_budam_s"),
              QStringList{"12 9 0 0 17 10100 3030"});
    EXPECT_EQ(slips("hang_t, code_t"), (QStringList{"03 PICK", "ME DRUG1"}));
}

TEST_P(MasterBuild, OutsourcedLinesKeepTheirNumberForMergingAndAreWrittenBlank)
{
    MasterVisit a;
    MasterVisit b = a;
    b.ymd = QStringLiteral("20260105");
    visit(a);
    visit(b);
    SlipLine outsourced;
    outsourced.hang = QStringLiteral("MO");
    outsourced.mok = QStringLiteral("01");
    outsourced.nm = QStringLiteral("11112222");
    line(a, 1, outsourced);
    line(b, 1, outsourced);
    // Same code and price as before with another number: the two lines must not merge, or one of
    // the numbers would be lost.
    outsourced.nm = QStringLiteral("33334444");
    line(b, 2, outsourced);
    target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 3, 5"));
    build();
    EXPECT_EQ(slips("hang_t, nm_t, sutakhosno_t, day_s"),
              (QStringList{"MO 11112222   2", "MO 33334444   1"}));
}

TEST_P(MasterBuild, SubtotalsFillTheSumColumnsAndTheAidShareLeavesColumn17Out)
{
    fee(Class_W_ZxConst::B_Bo_Ip2_Y, 10);
    MasterVisit v;
    v.ipwe = 2;
    v.bunBoHum = 9;
    visit(v);
    struct Item {
        const char *hang;
        const char *mok;
        short i_ii;
        double danGa;
        const char *nm;
    };
    // The i_ii value picks the side: 1 goes to the Je columns and 2 to the Su columns. The pair
    // 02/09 falls in column 17, 03/01 in column 19 and 01/01 in column 2.
    const Item items[] = {{"02", "09", 1, 1000, ""}, {"03", "01", 1, 500, ""}, {"01", "01", 2, 2000, ""},
                          {"02", "09", 2, 300, ""}, {"DB", "01", 1, 0, "100"}};
    short row = 0;
    for (const Item &i : items) {
        SlipLine l;
        l.hang = QString::fromLatin1(i.hang);
        l.mok = QString::fromLatin1(i.mok);
        l.i_ii = i.i_ii;
        l.danGa = i.danGa;
        l.nm = QString::fromLatin1(i.nm);
        line(v, ++row, l);
    }
    target(QStringLiteral("100"), u("32보호2입원"), {}, QStringLiteral("20260101"), QStringLiteral("20260131"));
    build();
    // The shared record still holds the last statement built, which is how the subtotals can be
    // read here; another build would overwrite them.
    const Class_W_Rec_Ask_Head &h = AskRec().Head;
    EXPECT_EQ(h.SoGe_Je_S(17), 1000);
    EXPECT_EQ(h.SoGe_Su_S(17), 300);
    EXPECT_EQ(h.SoGe_Je_S(19), 500);
    // Only the 1,000 on the Je side of column 17 is left out of the share; the 300 on its Su side
    // still counts towards the 2,800.
    EXPECT_EQ(h.SoGe_Su_S(2), 2000);
    // (3,800 - 1,000) x 10 % less the substitute payment of 100.
    EXPECT_EQ(heads("price_so_1_s, price_so_2_s, price_tot_s, price_dae_s, price_budam_s, price_chong_s"),
              QStringList{"1500 2300 3800 100 180 3620"});
}

TEST_P(MasterBuild, AWeekCountsPrescribedDaysAsPlainSums)
{
    MasterVisit a;
    a.ipwe = 2;
    a.bunBoHum = 7;
    a.ymd = QStringLiteral("20260105");
    a.oralDays = 5;
    a.injectionDays = 2;
    MasterVisit b = a;
    b.ymd = QStringLiteral("20260108");
    visit(a);
    visit(b);
    target(QStringLiteral("100"), u("12보험입원"), {}, QStringLiteral("20260105"), QStringLiteral("20260111"));
    buildWeek(u("2주 : 05~11"));
    // Days 5-9 and 8-12 overlap; the week adds them up. Its inpatient
    // statement counts the visit dates, not the claim period.
    EXPECT_EQ(heads("askweek_i, tooyaknebok_i, tooyakjoosa_i, totnewon_i"), QStringList{"2 10 4 2"});
    // The same row is listed afresh for the monthly build. The oral days now count each calendar
    // day once, the 5th to the 12th, which is 8, and the visit days become the 7 days of the claim
    // period.
    grid.setMaxRows(0);
    target(QStringLiteral("100"), u("12보험입원"), {}, QStringLiteral("20260105"), QStringLiteral("20260111"));
    build();
    // No row of week 2 is left: a monthly build removes the weekly statements of the month as
    // well.
    EXPECT_EQ(heads("askweek_i, tooyaknebok_i, tooyakjoosa_i, totnewon_i"), QStringList{"0 8 4 7"});
}

TEST_P(MasterBuild, AWeekWritesTheTwoDepartmentMemoForEveryLine)
{
    MasterVisit v;
    v.kind = 7;
    v.ymd = QStringLiteral("20260108");
    visit(v);
    diagnosis(v, 1, 1);
    diagnosis(v, 2, 3);
    SlipLine consult;
    consult.hang = QStringLiteral("01");
    consult.mok = QStringLiteral("01");
    consult.codeY = QStringLiteral("AA154");
    consult.bunChongGu = 1;
    line(v, 1, consult);
    consult.mok = QStringLiteral("02");
    line(v, 2, consult);
    target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 8"), QStringLiteral("20260108"));
    const Sql memos("SELECT row_i, sliprow_i, memocode_t, memo1_t FROM ask_memo ORDER BY row_i");
    buildWeek(u("2주 : 05~11"));
    EXPECT_EQ(rows(memos), (QStringList{"101 1 JT002 01/20260108/03/20260108", "102 2 JT002 01/20260108/03/20260108"}));
    // Cleared so that the single memo expected next can only come from the monthly build, which
    // writes it for the first line alone.
    exec(Sql("DELETE FROM ask_memo"));
    build();
    EXPECT_EQ(rows(memos), QStringList{"101 1 JT002 01/20260108/03/20260108"});
}

// A statement written through the build comes back column by column, read
// by the name each column has in the table.
TEST_P(MasterBuild, EveryColumnOfAWrittenStatementReadsBackByName)
{
    fee(Class_W_ZxConst::G_BH_Heng_Y, 15);
    card(QStringLiteral("100"), QStringLiteral("20250101"), u("피보험자"));
    exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"},
                     {QStringLiteral("100"), u("환자"), QStringLiteral("8001011234567")}));
    MasterVisit v;
    v.oralDays = 3;
    v.injectionDays = 2;
    v.share = 1500;
    visit(v);
    // No WHERE is needed here or in the next update, as the test has stored a single visit. Each
    // field gets a different value, so two swapped columns would show.
    exec(Sql("UPDATE chart_head SET xraydrname_t = ?, xraydrmunher_t = ?, xraydrjunmoonye_t = ?, xraydrjuminno_t = ?,"
             " machidrname_t = ?, machidrmunher_t = ?, machidrjunmoonye_t = ?, machidrjuminno_t = ?",
             {u("영상의"), QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"), u("치과의"),
              QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}));
    exec(Sql("UPDATE list SET youyangilsu_i = ?, number_ps_i = ?, count_ps_i = ?", {2, 1, 1}));
    SlipLine drug;
    drug.day = 3;
    line(v, 1, drug);
    SlipLine fee;
    fee.hang = QStringLiteral("01");
    fee.codeY = QStringLiteral("AA154");
    fee.code = QStringLiteral("FEE1");
    fee.nm = u("진찰료");
    fee.bunChongGu = 1;
    fee.i_ii = 2;
    fee.danGa = 10000;
    line(v, 2, fee);
    struct Carried {
        const char *hang, *mok, *nm;
    };
    short row = 2;
    // What these lines carry is in their name: DB gives the substitute payment, ME 03 the old
    // receipt number, ME 04 the old serial and ME 05 the reason code. Their price is 0 so that the
    // totals come from the drug and the fee alone.
    for (const Carried &c : {Carried{"DB", "01", "500"}, Carried{"ME", "03", "J123"}, Carried{"ME", "04", "17"},
                             Carried{"ME", "05", "S1"}}) {
        SlipLine l;
        l.hang = QString::fromLatin1(c.hang);
        l.mok = QString::fromLatin1(c.mok);
        l.nm = QString::fromLatin1(c.nm);
        l.danGa = 0;
        line(v, ++row, l);
    }
    target(QStringLiteral("100"), u("23보험외래"));
    grid.setText(1, TargetCol::Elderly, QStringLiteral("1"));
    // The four dates differ from each other, so the start and end of the stay cannot be mistaken
    // for those of the claim.
    grid.setText(1, TargetCol::Start, QStringLiteral("20260101"));
    grid.setText(1, TargetCol::End, QStringLiteral("20260131"));
    grid.setText(1, TargetCol::ClaimStart, QStringLiteral("20260102"));
    grid.setText(1, TargetCol::ClaimEnd, QStringLiteral("20260130"));
    grid.setText(1, TargetCol::FirstStay + 8, QStringLiteral("2"));
    build();
    ASSERT_EQ(run.notices, QStringList{u("청구마스터파일 작성 완료|확인")});

    // Every column not named here holds 0 or a blank.
    const QMap<QString, QString> head{
        {"ym_t", "202601"}, {"masterbun_i", "10"}, {"asksw_i", "23"}, {"myuno_l", "1"}, {"chartno_t", "100"},
        {"ipwe_i", "1"}, {"johapno_t", "J1"}, {"jungno_t", "C1"}, {"piname_t", u("피보험자")},
        {"nm_t", u("환자100")}, {"jumin_t", "8001011234567"}, {"xraydrname_t", u("영상의")},
        {"xraydrmunher_t", "X1"}, {"xraydrjunmoonye_t", "X2"}, {"xraydrjuminno_t", "X3"},
        {"machidrname_t", u("치과의")}, {"machidrmunher_t", "M1"}, {"machidrjunmoonye_t", "M2"},
        {"machidrjuminno_t", "M3"}, {"totnewon_i", "1"}, {"youyang_i", "2"}, {"newon3_i", "9"},
        {"yulyek1_i", "3"}, {"yulyek3_i", "1"}, {"price_so_1_s", "300"}, {"price_so_2_s", "10000"},
        {"price_gasanyul_s", "15"}, {"price_gasankum_s", "1500"}, {"price_tot_s", "11800"},
        {"price_budam_s", "1500"}, {"price_chong_s", "10300"}, {"price_dae_s", "500"}, {"chojin_i", "1"},
        {"ps_count_i", "1"}, {"sayoucode_t", "S1"}, {"oldmyuno_l", "17"}, {"oldjubsuno_t", "J123"},
        {"startymd_t", "20260101"}, {"endymd_t", "20260131"}, {"askstartymd_t", "20260102"},
        {"askendymd_t", "20260130"}, {"tooyaknebok_i", "3"}, {"tooyakjoosa_i", "2"}, {"sepa_ask_i", "2"},
    };
    const QMap<QString, QString> feeLine{
        {"ym_t", "202601"}, {"masterbun_i", "10"}, {"asksw_i", "23"}, {"myuno_l", "1"}, {"row_i", "1"},
        {"hang_t", "01"}, {"mok_t", "01"}, {"bunchonggu_i", "1"}, {"codey_t", "AA154"}, {"i_ii_i", "2"},
        {"nm_t", u("진찰료")}, {"code_t", "FEE1"}, {"sw_i", "1"}, {"danga_s", "10000"}, {"dosask_s", "1"},
        {"day_s", "1"}, {"price_s", "10000"}, {"sliprows_t", "2"}, {"slipdays_t", "20260103"},
    };
    // Walks the column names of the table definition, so a column missing from the expected map is
    // still checked, against a blank or 0. The fatal assertion inside leaves only this lambda, and
    // the test goes on after it.
    const auto readBack = [this](const QStringList &names, const Sql &q, const QMap<QString, QString> &expected) {
        Class_AdoEngine &e = AdoEngine();
        ASSERT_EQ(e.Open_Rs_I(q), orv::app::QueryResult::Rows);
        for (const QString &name : names) {
            const QString column = name.toLower();
            const QVariant stored = e.Rs.Fields(column);
            const QString blank = column.endsWith(QLatin1String("_t")) ? QStringLiteral(" ") : QStringLiteral("0");
            const QString want = expected.value(column, blank);
            // Numbers are compared as doubles, so the way the database prints them does not
            // matter; the suffix _t marks the text columns.
            if (column.endsWith(QLatin1String("_t")))
                EXPECT_EQ(stored.toString(), want) << column.toStdString();
            else
                EXPECT_EQ(stored.toDouble(), want.toDouble()) << column.toStdString();
        }
        e.Close_Rs();
    };
    readBack(askHeadTable().names(), Sql("SELECT * FROM ask_head"), head);
    readBack(askSlipTable().names(), Sql("SELECT * FROM ask_slip WHERE row_i = 1"), feeLine);
    // Adding or removing a column fails here first, as a reminder to give it an expected value
    // above.
    EXPECT_EQ(askHeadTable().size(), 87);
    EXPECT_EQ(askSlipTable().size(), 29);
}

// A claim run reads the automatic fees of fee group 3 (department index
// 0): without a row of that group valid on the run's first day the claim
// targets and the build refuse, and nothing is deleted or written.
TEST_P(MasterBuild, WithoutTheClaimGroupsFeesOnTheFirstDayNothingIsBuilt)
{
    struct FeeCase {
        const char *name;
        short ganada;
        const char *ymd;
        const char *week; // a weekly build of this week item; nullptr: monthly
        const char *refusal;
    };
    // The start date is inclusive: a fee valid from the first day is enough and one valid a day
    // later is not. For the week of the 5th to the 11th the day that counts is the 5th, not the
    // 1st of the month.
    const FeeCase cases[] = {
        {"only_the_clinics_own_group", 1, "20200101", nullptr, "2026-01-01"},
        {"group_3_from_the_second_day", 3, "20260102", nullptr, "2026-01-01"},
        {"group_3_from_the_first_day", 3, "20260101", nullptr, nullptr},
        {"week_before_its_first_day", 3, "20260106", "2주 : 05~11", "2026-01-05"},
        {"week_from_its_first_day", 3, "20260105", "2주 : 05~11", nullptr},
    };
    MasterVisit v;
    v.ymd = QStringLiteral("20260108");
    visit(v);
    exec(Sql("UPDATE list SET price_b_tot_s = ?", {1000}));
    line(v, 1, SlipLine{});
    for (const FeeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the fees, statements and marks of the case before have
        // to go first.
        exec(Sql("DELETE FROM automedi"));
        exec(Sql("DELETE FROM ask_head"));
        exec(Sql("DELETE FROM ask_build"));
        // Stored in the week that is about to be built, where a successful build would delete it.
        // Its serial 90 is still there only if the refusal came before the deletion.
        oldStatement(23, c.week ? 2 : 0);
        exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                         {QString::fromLatin1(c.ymd), c.ganada, Class_W_ZxConst::B_BH_We_Yul_Y, 30}));
        run = MasterRecorder();
        grid.setMaxRows(0);
        target(QStringLiteral("100"), u("23보험외래"), QStringLiteral(" 8"));
        if (c.week)
            buildWeek(u(c.week));
        else
            build();
        claimstest::RunRecorder targetRun;
        orv::app::SpreadModel targets;
        // Selecting the claim targets makes the same check for the month and must give the same
        // text, so the refusal is seen before a list is even made.
        if (!c.week)
            M_DefModule::SelectClaimTargets(targets, QStringLiteral("202601"), 1, targetRun, QStringLiteral("00"), 0, {});
        if (c.refusal) {
            const QString text = u("자동수가 3군(다군) 자료가 없습니다 (기준일 %1). 자동수가 등록에서 입력하십시오.")
                                     .arg(QLatin1String(c.refusal));
            EXPECT_EQ(run.notices, QStringList{text});
            EXPECT_EQ(heads("myuno_l"), QStringList{"90"});
            // Not even a start mark is left, so a refused build is not reported later as
            // unfinished.
            EXPECT_TRUE(rows(Sql("SELECT ym_t FROM ask_build")).isEmpty());
            if (!c.week) {
                EXPECT_EQ(targetRun.messages, QStringList{text});
                EXPECT_EQ(targets.MaxRows(), 0);
            }
        } else {
            EXPECT_EQ(run.notices, QStringList{u("청구마스터파일 작성 완료|확인")});
            EXPECT_EQ(heads("myuno_l"), QStringList{"1"});
            if (!c.week) {
                EXPECT_TRUE(targetRun.messages.isEmpty());
                EXPECT_EQ(targets.MaxRows(), 1);
            }
        }
        EXPECT_TRUE(run.AskStop_B);
    }
}

// A build marks its start before it deletes and its finish in its last
// commit: one killed midway leaves its mark open, which the desk's text
// names; the next build starts over and closes it.
TEST_P(MasterBuild, ABuildKilledMidwayStaysMarkedUnfinishedUntilTheNextOne)
{
    for (int i = 1; i <= 3; ++i) {
        visitOf(QString::number(i));
        target(QString::number(i), u("23보험외래"));
    }
    run.killAt = 2;
    // The exception passes through the build to the caller, so nothing in between can close the
    // mark.
    EXPECT_THROW(build(), std::runtime_error);
    const QList<BuildMark> open = unfinishedBuilds(orv::app::programDb(), QStringLiteral("202601"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].masterBun, 10);
    EXPECT_EQ(open[0].week, 0);
    EXPECT_EQ(unfinishedBuildText(open),
              u("2026년 01월 청구마스터 작성이 끝나지 않았습니다 (구분 10, 시작 2026-02-10 09:00). 다시 작성하십시오."));
    // Row 1 had been handled before the run died in row 2, but its statement was not committed
    // yet. The mark was committed on its own and survives.
    EXPECT_TRUE(heads("myuno_l").isEmpty()) << "the open batch was rolled back";

    // A fresh recorder also resets the yield count and killAt, so the second build runs to its
    // end.
    run = MasterRecorder();
    build();
    EXPECT_EQ(heads("myuno_l"), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(unfinishedBuilds(orv::app::programDb(), QStringLiteral("202601")).isEmpty());
    // There is one row and not two: the new build takes over the mark of the dead one and closes
    // it.
    EXPECT_EQ(rows(Sql("SELECT started_t, finished_t FROM ask_build")),
              QStringList{"20260210090000 20260210090000"});
}

// A deletion that fails stops the build before it writes: one message with
// the database's text, the build left marked unfinished.
TEST_P(MasterBuild, AFailedDeletionStopsTheBuildWithOneMessage)
{
    target(QStringLiteral("1"), u("23보험외래"));
    // One of the tables that the build empties before it writes; without it the deletion fails on
    // the first step that names it.
    exec(Sql("DROP TABLE ask_soge"));
    AdoEngine().Close_Db();
    build();
    ASSERT_EQ(run.notices.size(), 1);
    const QStringList text = run.notices[0].split(QLatin1Char('\n'));
    ASSERT_EQ(text.size(), 2) << run.notices[0].toStdString();
    // The headline differs from the usual one and carries no list of charts, as no row of the list
    // was reached.
    EXPECT_EQ(text[0], u("청구마스터파일을 작성하지 못하였습니다."));
    EXPECT_TRUE(text[1].contains(QStringLiteral("ask_soge"))) << text[1].toStdString();
    EXPECT_FALSE(text[1].contains(QStringLiteral("DELETE"), Qt::CaseInsensitive));
    EXPECT_TRUE(heads("myuno_l").isEmpty());
    EXPECT_EQ(unfinishedBuilds(orv::app::programDb(), QStringLiteral("202601")).size(), 1);
    EXPECT_FALSE(orv::app::DbFailures::pending());
}

ORV_DB_TEST_SUITE(MasterBuild);

// --- a read that fails ------------------------------------------------------

struct FailedReadCase {
    const char *name;
    const char *table; // dropped before the build
    // True when the failing read concerns a statement's lines, so chart 200, which has none, still
    // gets through; false when both statements need the table.
    bool otherWritten; // the statement without lines still written
};
const FailedReadCase kFailedReads[] = {
    {"price_versions", "medi", true},
    {"diagnoses", "chart_dis", true},
    {"memos", "ask_memo", false},
    {"cards", "personjohap", false},
    {"order_lines", "chart_slip", false},
};

class MasterFailedRead : public ClaimsCaseTest<FailedReadCase>
{
};

TEST_P(MasterFailedRead, LeavesTheStatementOutAndNamesIt)
{
    const FailedReadCase &c = row();
    QString err;
    // This fixture adds no tables of its own to the base set-up, so the test creates the ones it
    // inserts into.
    ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::masterdata::tables(), &err)) << err.toStdString();
    ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::billing::tables(), &err)) << err.toStdString();
    exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                     {QStringLiteral("20200101"), 3, Class_W_ZxConst::B_BH_We_Yul_Y, 30}));
    exec(Sql::insert(QStringLiteral("list"),
                     {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "sw_etc4_i"},
                     {QStringLiteral("100"), QStringLiteral("20260103"), 1, 1, 1, QStringLiteral("J1"),
                      QStringLiteral("C1"), 1}));
    exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                     {QStringLiteral("100"), QStringLiteral("20260103"), 1, 1}));
    // 200: a visit without order lines.
    exec(Sql::insert(QStringLiteral("list"),
                     {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "sw_etc4_i"},
                     {QStringLiteral("200"), QStringLiteral("20260103"), 1, 1, 1, QStringLiteral("J1"),
                      QStringLiteral("C1"), 1}));
    exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                     {QStringLiteral("200"), QStringLiteral("20260103"), 1, 1}));
    exec(Sql::insert(QStringLiteral("chart_slip"),
                     {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "dosask_s", "day_s", "hang_t",
                      "mok_t", "codey_t", "danga_s"},
                     {QStringLiteral("100"), QStringLiteral("20260103"), 1, 1, 1, 1, QStringLiteral("DRUG1"), 1, 1,
                      QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("A0001"), 100}));
    // Dropped after the inserts, which may need the table themselves, and before the build opens
    // its own reads.
    exec(Sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.table))));
    AdoEngine().Close_Db();
    orv::app::SpreadModel grid;
    grid.setMaxCols(TargetCol::Count);
    grid.setMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
        // Gives charts 100 and 200, the two visits stored above.
        grid.setText(r, TargetCol::ChartNo, QString::number(r * 100));
        grid.setText(r, TargetCol::Group, QStringLiteral("1"));
        grid.setText(r, TargetCol::Category, u("23보험외래"));
        grid.setText(r, TargetCol::JohapNo, QStringLiteral("J1"));
        grid.setText(r, TargetCol::JungNo, QStringLiteral("C1"));
        grid.setText(r, TargetCol::Days, QStringLiteral(" 3"));
    }
    MasterRecorder recorder;
    MasterChoice choice;
    choice.ym = QStringLiteral("202601");
    Ask_MakeMaster(grid, recorder, choice);

    EXPECT_EQ(rows(Sql("SELECT chartno_t FROM ask_head")), c.otherWritten ? QStringList{"200"} : QStringList{});
    EXPECT_TRUE(rows(Sql("SELECT row_i FROM ask_slip")).isEmpty());
    ASSERT_EQ(recorder.notices.size(), 1);
    const QStringList text = recorder.notices[0].split(QLatin1Char('\n'));
    // The headline and one line for each statement left out: two lines when chart 200 was written,
    // three when both failed.
    ASSERT_EQ(text.size(), c.otherWritten ? 2 : 3) << recorder.notices[0].toStdString();
    EXPECT_EQ(text[0], u("청구마스터파일 작성 완료"));
    EXPECT_TRUE(text[1].startsWith(QStringLiteral("100 23 : "))) << text[1].toStdString();
    // Something must follow the prefix, so that the user sees a reason and not just a chart
    // number.
    EXPECT_GT(text[1].size(), QStringLiteral("100 23 : ").size());
}
ORV_DB_CASE_TEST_SUITE(MasterFailedRead, kFailedReads);

// --- the share of an additional claim --------------------------------------

struct AppendCase {
    const char *name;
    short askSw;
    int shareCode;
    // Two digits stored in two columns: 22 goes in as yulyek1_i 2 and yulyek2_i 2, and 30 as 3 and
    // 0.
    short ordinaryScheme; // 0: no ordinary statement
    short elderly;
    // Without a usable ordinary statement it is a rate on the 10,000, such as 30 % = 3,000. With
    // scheme 22 it is 30 % of 25,555, cut to 7,660, less two visits at 1,500, which gives 4,660.
    // The elderly case takes off two at 1,000 and gives 5,660.
    int share;
};
// Total cost 25,555 of the listed days 3, 5 and 7; the statement's total
// 10,000; the ordinary statement has visits on the 3rd and 5th.
const AppendCase kAppendCases[] = {
    {"t12_inpatient_rate", 12, 10, 0, 0, 2000},
    {"t32_aid_rate", 32, 10, 0, 0, 1500},
    {"t23_without_ordinary", 23, 10, 0, 0, 3000},
    {"t23_ordinary_22", 23, 10, 22, 0, 4660},
    {"t22_ordinary_30_elderly", 22, 21, 30, 1, 5660},
    {"t23_ordinary_other_scheme", 23, 10, 11, 0, 3000},
    {"t23_other_share_code", 23, 22, 22, 0, 0},
    {"t42_none", 42, 10, 0, 0, 0},
};

class AppendShares : public ClaimsCaseTest<AppendCase>
{
};

TEST_P(AppendShares, FollowTheOrdinaryStatement)
{
    const AppendCase &c = row();
    QString err;
    ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::billing::tables(), &err)) << err.toStdString();
    const auto fee = [this](short feeRow, double price) {
        exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                         {QStringLiteral("20200101"), 3, feeRow, price}));
    };
    // The percentages used by the cases come first, then the two fixed amounts per visit, the
    // lower one for the elderly.
    fee(Class_W_ZxConst::B_BH_We_Yul_Y, 30);
    fee(Class_W_ZxConst::B_BH_Ip_Y, 20);
    fee(Class_W_ZxConst::B_Bo_Ip2_Y, 15);
    fee(Class_W_ZxConst::B_BH_We_Yek_P, 1500);
    fee(Class_W_ZxConst::B_BH_We_Yek_65Age_P, 1000);
    if (c.ordinaryScheme)
        exec(Sql::insert(QStringLiteral("ask_head"),
                         {"ym_t", "askweek_i", "masterbun_i", "asksw_i", "myuno_l", "chartno_t", "yulyek1_i",
                          "yulyek2_i", "yulyek3_i", "newon3_i", "newon5_i"},
                         {QStringLiteral("202601"), 0, 10, c.askSw, 1, QStringLiteral("100"), c.ordinaryScheme / 10,
                          c.ordinaryScheme % 10, c.elderly, 9, 9}));
    AdoEngine().Close_Db();
    // The build has loaded the month's automatic fees.
    Class_W_SubFunction::Zx_Read(QStringLiteral("20260101"), 0);
    // Called directly, without a grid or a build, so the fees loaded by the line above are the
    // ones it calculates with.
    EXPECT_EQ(Ask_AppendBuDam_L(QStringLiteral("100"), QStringLiteral("202601"), 0, 1, c.askSw, c.shareCode,
                                QStringLiteral(" 3, 5, 7"), 25555, 10000),
              c.share);
}
ORV_DB_CASE_TEST_SUITE(AppendShares, kAppendCases);

} // namespace
