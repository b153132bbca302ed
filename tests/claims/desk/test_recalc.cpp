#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "billing/billingschema.h"
#include "masterdata/masterdataschema.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"
#include "claims/desk/chartchainsaver.h"
#include "claims/desk/recalc.h"
#include "claims/desk/recalcchartsaver.h"
#include "claims/desk/worklists.h"
#include "claims/master/masterbuild.h"
#include "masterdata/dur/durdim.h"

#include <gtest/gtest.h>

#include <map>

using namespace orv::app;
using namespace orv::claims::desk;

namespace recalctest {
using orvtest::u;

// The desk's side of a run: what it was told, in order.
struct DeskRun : orv::claims::master::MasterRunContext {
    QStringList captions;
    QStringList notices;
    QList<int> percents;
    int yields = 0;
    // Runs inside yield(), so a test can look at the grid in the middle of a run.
    std::function<void()> onYield;

    void setPercent(int p) override { percents << p; }
    void setCaption(const QString &c) override { captions << c; }
    void yield() override
    {
        ++yields;
        if (onYield)
            onYield();
    }
    void message(const QString &text) override { notices << text; }
    // failure() and notice() both record title and text joined by a bar, while message() records
    // the bare text. An expected entry with a bar therefore came from one of the first two.
    void failure(const orv::app::Verdict &v) override { notices << v.title + QLatin1Char('|') + v.text; }
    // Every question is answered yes and leaves no trace in `notices`.
    bool question(const QString &, const QString &) override { return true; }
    void notice(const QString &text, const QString &title) override { notices << title + QLatin1Char('|') + text; }
};

// What one save received.
struct SavedChart {
    // Values are copied out during the save, because the shared chart record is filled again for
    // the next visit.
    QString chartNo, ymd, yyyy, monthText, xrayDr, firstCode, stayStart;
    short month = 0;
    double suNap = 0;
    short manSung = 0;
};

// Records the saves; fails at `failStep` for chart `failChart`.
struct RecordingSaver : RecalcChartSaver {
    QList<SavedChart> saved;
    // While this is unset it matches no numbered chart, so each save succeeds.
    QString failChart;
    Step failStep = Step::None;
    std::function<void()> afterSave;

    Step Save(ChartRecord &rec, const QString &yyyy, short month) override
    {
        // A failing chart is neither recorded nor followed by afterSave, so `saved` holds just the
        // charts that went through.
        if (rec.Head.ChartNo_T == failChart)
            return failStep;
        // The values follow the member order of SavedChart. The stay start is read from
        // IpCalc_Record(), not from the chart passed in, so it shows what the run left there at
        // the time of the save.
        saved << SavedChart{rec.Head.ChartNo_T,    rec.Head.Ymd_t,           yyyy,
                            rec.Month.Month_T(month), rec.Head.XrayDrName_T,  rec.Slip(1).Code_T,
                            IpCalc_Record().StartYmd_T, month, rec.List.Price_S_SuNap_S, rec.List.SW_Etc5_I};
        // Called after the chart is recorded, so a callback that counts `saved` already sees this
        // one.
        if (afterSave)
            afterSave();
        return Step::None;
    }
};

// Prices every chart alike: amount to collect 999, x-ray subtotal from the
// first line's dose, chronic-disease use 1.
struct StandInFees : orv::chart::FeeEngine {
    void SumPrice() override
    {
        ChartRecord &rec = ChartRec();
        // Differs from the 5000 a StoredChart starts with, so a test can tell whether the stored
        // or the newly derived amount reached the saver.
        rec.List.Price_S_SuNap_S = 999;
        rec.Head.setSoGe_Su_S(40, rec.Slip(1).Dos_S);
    }
    short ManSung_Use_I() const override { return 1; }
};

// A stored chart the loader double hands out.
struct StoredChart {
    // These defaults are what a test gets from `charts[...] = {}`: department 1, 5000 to collect,
    // no x-ray, code AA100 and no month text.
    short jinRouKwa = 1;
    double suNap = 5000;
    double xray = 0;
    QString code = QStringLiteral("AA100");
    QString monthText;
};

// The amount to collect is no parameter and stays at 5000.
StoredChart stored(short jinRouKwa = 1, double xray = 0, const QString &code = QStringLiteral("AA100"),
                   const QString &monthText = {})
{
    StoredChart c;
    c.jinRouKwa = jinRouKwa;
    c.xray = xray;
    c.code = code;
    c.monthText = monthText;
    return c;
}

// Has no test base class of its own, so that plain, parameterised and database fixtures can each
// combine it with theirs. They must call prepare() and restore() themselves.
class RecalcBase
{
protected:
    SpreadModel list1;
    SpreadModel errGrid;
    DeskRun run;
    RecordingSaver saver;
    SetupRecord setup;
    std::map<QString, StoredChart> charts;
    // One entry for each fee read, as date/department.
    QStringList feeReads;

    void prepare()
    {
        // Replaces the engine for the whole program, not just for this fixture; without restore()
        // later tests would also be priced at 999.
        orv::chart::installFeeEngine(std::make_unique<StandInFees>());
        setup.User.UserKwaTabIndex = 1;
        // The name expected back on charts that have an x-ray subtotal.
        setup.Kwa(1).Hos.XrayDrName_T = u("방사선의");
        list1.setMaxCols(VisitCol::Count);
    }
    // Installs a new default engine instead of bringing back the one that was there before.
    void restore() { orv::chart::installFeeEngine(std::make_unique<orv::chart::FeeEngine>()); }

    void listVisit(const QString &chartNo, const QString &ymd = QStringLiteral("20260115"), short kwa = 1,
                   short ipwe = 1)
    {
        // Grid rows count from 1, so the new row's number equals the new row count.
        const int r = list1.MaxRows() + 1;
        list1.setMaxRows(r);
        // The name and, below, the chart number carry stray blanks. The tests expect the caption
        // and the saved number without them, and the loader double finds a chart only by the bare
        // number.
        list1.setText(r, VisitCol::Name, u(" 환자 "));
        list1.setText(r, VisitCol::Kwa, QString::number(kwa));
        list1.setText(r, VisitCol::IpWe, QString::number(ipwe));
        list1.setText(r, VisitCol::KeyChartNo, chartNo + QLatin1Char(' '));
        list1.setText(r, VisitCol::KeyYmd, ymd);
    }

    // The functions capture `this`, so they must not outlive the fixture.
    RecalcReaders readers()
    {
        RecalcReaders r;
        // Looks at the chart number only; date, department and visit kind are ignored.
        r.findChart = [this](const QString &c, const QString &, short, short) {
            const auto it = charts.find(c);
            // Returns before the shared record is touched; the run is expected to skip such a
            // visit.
            if (it == charts.end())
                return false;
            ChartRecord &rec = ChartRec();
            rec.Head.JinRouKwa_I = it->second.jinRouKwa;
            rec.Head.JuMin_T = QStringLiteral("8001011234567");
            rec.List.Price_S_SuNap_S = it->second.suNap;
            rec.Slip(1).Sw_I = 3;
            rec.Slip(1).Code_T = it->second.code;
            rec.Slip(1).Dos_S = it->second.xray;
            // Without a text the month is left alone, so a mark from the previous chart would show
            // through if the run did not clear the record first. Chart 200 in the month mark test
            // depends on that.
            if (!it->second.monthText.isEmpty())
                rec.Month.setMonth_T(1, it->second.monthText);
            return true;
        };
        r.readFees = [this](const QString &ymd, short kwa) { feeReads << ymd + QLatin1Char('/') + QString::number(kwa); };
        return r;
    }

    // Calls with the doubles; the RecalcLoad tests leave out the last argument and so get the
    // built-in readers.
    void recalc(bool reDerive = false) { Ask_ReCalc(list1, errGrid, run, reDerive, saver, setup, readers()); }
};

class Recalc : public RecalcBase, public ::testing::Test
{
protected:
    void SetUp() override { prepare(); }
    void TearDown() override { restore(); }
};

TEST_F(Recalc, KeepsTheAmountToCollectUnlessReDerived)
{
    charts[QStringLiteral("100")] = {};
    listVisit(QStringLiteral("100"));
    recalc();
    ASSERT_EQ(saver.saved.size(), 1);
    EXPECT_EQ(saver.saved.at(0).suNap, 5000);
    EXPECT_EQ(saver.saved.at(0).manSung, 1);
    // The second run works on the same row and appends to `saved`, so its result is entry 1. This
    // time the engine's 999 stands and the stored 5000 is gone.
    recalc(true);
    EXPECT_EQ(saver.saved.at(1).suNap, 999);
}

TEST_F(Recalc, KeysMonthMarkXrayDoctorAndCaption)
{
    // A month text has 31 characters, one for each day. Day 1 is marked already; the visit on the
    // 3rd sets the third character, which gives 101 and 28 zeros.
    charts[QStringLiteral("100")] = stored(1, 0, QStringLiteral("AA100"), QStringLiteral("1") + QString(30, '0'));
    charts[QStringLiteral("200")] = stored(1, 3);
    listVisit(QStringLiteral("100"), QStringLiteral("20260103"));
    listVisit(QStringLiteral("200"), QStringLiteral("20260131"));
    recalc();
    ASSERT_EQ(saver.saved.size(), 2);
    const SavedChart &a = saver.saved.at(0);
    EXPECT_EQ(a.chartNo, QStringLiteral("100"));
    EXPECT_EQ(a.ymd, QStringLiteral("20260103"));
    EXPECT_EQ(a.yyyy, QStringLiteral("2026"));
    EXPECT_EQ(a.month, 1);
    EXPECT_EQ(a.monthText, QStringLiteral("101") + QString(28, '0')); // the stored days kept
    EXPECT_EQ(a.xrayDr, QStringLiteral(" "));                        // no x-ray subtotal
    const SavedChart &b = saver.saved.at(1);
    // Chart 200 has no stored month text, so it starts from zeros and only the 31st is marked.
    EXPECT_EQ(b.monthText, QString(30, '0') + QStringLiteral("1"));
    EXPECT_EQ(b.xrayDr, u("방사선의"));
    // Entry 1 belongs to the second chart, as each chart sets the caption once. The closing
    // caption follows after the last chart.
    EXPECT_EQ(run.captions.at(1), u("OrvSql 청구관리 Total : 2 Calc : 2 남은시간 []  건당 처리: 0초   챠트번호 : 200 "
                                   "환자성명 : 환자 진료일자 : 20260131"));
    EXPECT_EQ(run.captions.last(), u("OrvSql 청구관리"));
    // Two rows make steps of 50, starting from 0.
    EXPECT_EQ(run.percents, (QList<int>{0, 50, 100}));
    // The stop flag is also up after a run that finished by itself, so it does not tell a stopped
    // run from a complete one.
    EXPECT_TRUE(run.AskStop_B);
    EXPECT_TRUE(run.notices.isEmpty());
}

TEST_F(Recalc, FeesReadOncePerExaminingDepartmentAndMissingChartsSkipped)
{
    charts[QStringLiteral("1")] = stored(1);
    charts[QStringLiteral("2")] = stored(1);
    charts[QStringLiteral("3")] = stored(2);
    charts[QStringLiteral("5")] = stored(1);
    for (const char *c : {"1", "2", "4", "3", "5"})
        listVisit(QString::fromLatin1(c), QStringLiteral("2026011") + QString::fromLatin1(c), 1);
    recalc();
    // Chart 1 causes the first read and chart 2 shares its examining department. Chart 4 is not
    // found and causes none. Chart 3 changes the department from 1 to 2 and chart 5 changes it
    // back, so both read again. The number after the slash is the visit's own department, which is
    // 1 for all rows, not the examining one.
    EXPECT_EQ(feeReads, (QStringList{"20260111/1", "20260113/1", "20260115/1"}));
    EXPECT_EQ(saver.saved.size(), 4);
}

TEST_F(Recalc, EachRowsNameCellBecomesActiveWhileItIsWorkedOn)
{
    for (const char *c : {"1", "2", "3"}) {
        charts[QString::fromLatin1(c)] = stored(1);
        listVisit(QString::fromLatin1(c));
    }
    QList<int> activeRows;
    // The active cell is noted during the run, since afterwards only its last position could be
    // seen. Yields with another column active are passed over.
    run.onYield = [&] {
        if (list1.activeCol() == VisitCol::Name)
            activeRows << list1.activeRow();
    };
    recalc();
    EXPECT_EQ(activeRows, (QList<int>{1, 2, 3}));
}

TEST_F(Recalc, EmptyListOnlyEmptiesTheErrorGrid)
{
    // Stands for findings left by an earlier run.
    errGrid.setMaxRows(3);
    recalc();
    EXPECT_EQ(errGrid.MaxRows(), 0);
    EXPECT_TRUE(run.captions.isEmpty());
    EXPECT_TRUE(feeReads.isEmpty());
    // Even a run with nothing to do leaves the stop flag up.
    EXPECT_TRUE(run.AskStop_B);
}

TEST_F(Recalc, StopAfterTheSecondChart)
{
    for (const char *c : {"1", "2", "3", "4"}) {
        charts[QString::fromLatin1(c)] = {};
        listVisit(QString::fromLatin1(c));
    }
    // The flag goes up while the second save is still returning. Two saved charts out of four show
    // that the run looks at it again before it saves the third.
    saver.afterSave = [this] {
        if (saver.saved.size() == 2)
            run.AskStop_B = true;
    };
    recalc();
    EXPECT_EQ(saver.saved.size(), 2);
    EXPECT_EQ(run.captions.last(), u("OrvSql 청구관리"));
    // A stop is not reported as an error; the caption is still put back.
    EXPECT_TRUE(run.notices.isEmpty());
    EXPECT_TRUE(run.AskStop_B);
}

struct SaveFailure {
    const char *name;
    RecalcChartSaver::Step step;
    const char *message;
};

// Each step a save can stop at has its own text. Unavailable, which the built-in saver returns,
// gets the general text that names no part of the chart.
const SaveFailure kSaveFailures[] = {
    {"Head", RecalcChartSaver::Step::Head, "챠트(Head)를 저장하지 못하였습니다."},
    {"Subtotals", RecalcChartSaver::Step::Subtotals, "챠트(소계)를 저장하지 못하였습니다."},
    {"Lines", RecalcChartSaver::Step::Lines, "챠트(Slip)를 저장하지 못하였습니다."},
    {"Visit", RecalcChartSaver::Step::Visit, "챠트(List)를 저장하지 못하였습니다."},
    {"Month", RecalcChartSaver::Step::Month, "챠트(Month)를 저장하지 못하였습니다."},
    {"NoSaver", RecalcChartSaver::Step::Unavailable, "챠트를 저장하지 못하였습니다."},
};

class RecalcSaveFailure : public RecalcBase, public ::testing::TestWithParam<SaveFailure>
{
protected:
    void SetUp() override { prepare(); }
    void TearDown() override { restore(); }
};

TEST_P(RecalcSaveFailure, ToldAndTheRunEnds)
{
    for (const char *c : {"1", "2", "3"}) {
        charts[QString::fromLatin1(c)] = {};
        listVisit(QString::fromLatin1(c));
    }
    // Switches the age check on, yet the save error must stay the only notice.
    setup.User.Etc_Dur_HakInAge_I = 2;
    charts[QStringLiteral("1")].code = QStringLiteral("AA100");
    // Chart 1 is saved before the failure and chart 3 would be saved after it, so the place where
    // the run ended can be read from `saved`.
    saver.failChart = QStringLiteral("2");
    saver.failStep = GetParam().step;
    recalc();
    // One save means chart 3 was not tried: only chart 2 is set to fail, so a run that went on
    // would have recorded two.
    ASSERT_EQ(saver.saved.size(), 1);
    EXPECT_EQ(run.notices, QStringList{u("챠트저장 에러|") + u(GetParam().message)});
    EXPECT_EQ(run.captions.last(), u("OrvSql 청구관리"));
    EXPECT_TRUE(run.AskStop_B);
}

INSTANTIATE_TEST_SUITE_P(Steps, RecalcSaveFailure, ::testing::ValuesIn(kSaveFailures), orvtest::caseName);

TEST(RecalcSaver, BuiltInSavesNothing)
{
    ChartRecord rec;
    EXPECT_EQ(Recalc_Chart_Saver().Save(rec, QStringLiteral("2026"), 1), RecalcChartSaver::Step::Unavailable);
}

// ---- Contraindications

struct DrugLine {
    // The cases expect findings for lines of kind 3 and 5; the line of kind 2 is passed over even
    // with an age limit set.
    short sw = 3;
    const char *name = "약";
    short age = 0;
    // Unit of the age limit: 1 weeks, 2 months, 3 years. So 3 with unit 1 reads as under three
    // weeks.
    short ageUnit = 0;
    // Only lines with Y take part in the pair check.
    const char *dur = "";
    const char *ingredient = "";
};

struct DurCase {
    const char *name;
    // The pair check reports at 2 and stays silent at 1.
    short pairCheck;
    // The age check reports at 2 and 3; at 1 it belongs to chart entry and gives nothing here.
    short ageCheck;
    // Resident number: birth date as yymmdd, then a digit that also gives the century, 3 for the
    // 2000s. 2501153 is a child born on 2025-01-15, exactly one year old at the visit and so no
    // longer under a one-year limit; 2501163 is one day short of it.
    const char *jumin; // the visit is on 2026-01-15
    QList<DrugLine> lines;
    // Findings are numbered from 25001 in the order they are found, not by line.
    QStringList findings;
};

// In WeeksAndMonths the child is 14 days old: under three weeks and under one month, but not under
// two weeks, so 라약 gives nothing. In the pair case A is reported once with B and once with C, each
// time from the earlier line; D shares C's ingredient 3333 but carries N and is left out.
const QList<DurCase> kDurCases = {
    {"AgeEqualToTheLimitGivesNothing", 0, 2, "2501153000000", {{3, "가약", 1, 3}}, {}},
    {"AgeOneDayUnderTheLimit", 0, 3, "2501163000000", {{3, "가약", 1, 3}}, {"25001 가약의 나이 금기가 1년미만입니다."}},
    {"WeeksAndMonths",
     0,
     2,
     "2601013000000",
     {{5, "나약", 3, 1}, {3, "다약", 1, 2}, {3, "라약", 2, 1}, {2, "검사", 9, 1}},
     {"25001 나약의 나이 금기가 3주미만입니다.", "25002 다약의 나이 금기가 1개월미만입니다."}},
    {"AgeCheckAtEntryOnly", 0, 1, "2601013000000", {{3, "가약", 1, 3}}, {}},
    {"PairReportedOnceAndTwiceForTwoPartners",
     2,
     0,
     "8001011234567",
     {{3, "A약", 0, 0, "Y", "1111X"}, {3, "B약", 0, 0, "Y", "2222Y"}, {5, "C약", 0, 0, "Y", "3333"},
      {3, "D약", 0, 0, "N", "3333"}},
     {"25001 A약의 성분(1111X)은B약의 성분(2222Y)과 병용금기의약품 입니다.",
      "25002 A약의 성분(1111X)은C약의 성분(3333)과 병용금기의약품 입니다."}},
    {"PairsOffWithoutTheSetting", 1, 0, "8001011234567",
     {{3, "A약", 0, 0, "Y", "1111"}, {3, "B약", 0, 0, "Y", "2222"}}, {}},
};

class DurCheck : public ::testing::TestWithParam<DurCase>
{
protected:
    void SetUp() override
    {
        // The table is shared by the program, so it is emptied before and after each case.
        Dur_Dim().fill(QString());
        // An entry joins the four-character codes of two ingredients. 1111X and 2222Y match this
        // one although A comes before B on the chart, so only the first four characters count.
        Dur_Dim()[1] = QStringLiteral("22221111"); // either order counts
        Dur_Dim()[2] = QStringLiteral("11113333");
        // If this entry were read, B and C would be reported as a third pair.
        Dur_Dim()[201] = QStringLiteral("22223333"); // past the entries the check reads
    }
    void TearDown() override { Dur_Dim().fill(QString()); }
};

TEST_P(DurCheck, Findings)
{
    const DurCase &c = GetParam();
    SetupRecord setup;
    setup.User.Etc_Dur_HakIn_I = c.pairCheck;
    setup.User.Etc_Dur_HakInAge_I = c.ageCheck;
    ChartRecord rec;
    // These key fields are copied into each finding's row, which the end of the test compares.
    rec.Head.ChartNo_T = QStringLiteral("100");
    rec.Head.Ymd_t = QStringLiteral("20260115");
    rec.Head.Kwa_I = 2;
    rec.Head.IpWe_I = 1;
    rec.Head.JuMin_T = QString::fromLatin1(c.jumin);
    rec.List.BunBoHum_I = 7;
    int n = 0;
    for (const DrugLine &l : c.lines) {
        // Order lines count from 1, hence the increment before use.
        Class_W_Rec_Chart_Slip &s = rec.Slip(++n);
        s.Sw_I = l.sw;
        s.Nm_T = u(l.name);
        s.DurAge_I = l.age;
        s.DurAgeSw_I = l.ageUnit;
        s.DurSw_T = QString::fromLatin1(l.dur);
        s.BunSungBun_T = QString::fromLatin1(l.ingredient);
    }
    SpreadModel grid;
    Ask_DurCheck(rec, grid, setup);
    QStringList found;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        found << grid.text(r, ErrCol::Number) + QLatin1Char(' ') + grid.text(r, ErrCol::Text);
    EXPECT_EQ(found, c.findings);
    // Cases without findings have no first row to compare.
    if (grid.MaxRows() > 0) {
        QStringList row;
        for (int col : {ErrCol::ChartNo, ErrCol::Ymd, ErrCol::IpWe, ErrCol::Kwa, ErrCol::CheckYmd, ErrCol::BoHum})
            row << grid.text(1, col);
        // Visit kind 1 stands before department 2 in this order. The check date is today, not the
        // date of the visit.
        EXPECT_EQ(row, (QStringList{"100", "20260115", "1", "2", orv::app::Clock::todayYmd(), "7"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DurCheck, ::testing::ValuesIn(kDurCases), orvtest::caseName);

TEST(RecalcCode, ComparedExactlyWithTheStoredHash)
{
    // The input is compared as typed: one leading blank is enough to refuse it, and so is no input
    // at all.
    EXPECT_TRUE(recalcCodeMatches(QStringLiteral("96374")));
    EXPECT_FALSE(recalcCodeMatches(QStringLiteral(" 96374")));
    EXPECT_FALSE(recalcCodeMatches(QString()));
    EXPECT_TRUE(recalcCodePrompt().startsWith(u("주의! 주의! 주의!\r\n\r\n다시계산을 하면\r\n\r\n")));
    EXPECT_TRUE(recalcCodePrompt().endsWith(u("알려드립니다.\r\n\r\n위 내용에 동의 하시면 패스워드를 입력하세요.")));
}

// ---- On both databases: suffixes, the admission, the error save

class RecalcData : public ClaimsDbTest, public RecalcBase
{
protected:
    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        // A skip in the base SetUp() only leaves that function, so it has to be asked for again
        // here.
        if (IsSkipped())
            return;
        prepare();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp(). It also runs for a skipped test, where it merely
        // installs a default engine again.
        restore();
        ClaimsDbTest::TearDown();
    }
};

TEST_P(RecalcData, FrequencySuffixOnceAndTheAdmission)
{
    // A visit of chart 100 five days before the one recalculated; its order line is what earns the
    // suffix.
    claimstest::VisitRows earlier;
    earlier.ymd = QStringLiteral("20260110");
    earlier.head = false;
    earlier.diagnosis = false;
    addVisit(earlier, false);
    exec(Sql::insert(QStringLiteral("ip_inf"), {"chartno_t", "col_i", "startymd_t", "endymd_t"},
                     {QStringLiteral("200"), 1, QStringLiteral("20260101"), QStringLiteral(" ")}));
    // The default of 0 also fills the admission row inserted just before.
    exec("ALTER TABLE ip_inf ADD COLUMN tewon_yn_i smallint NOT NULL DEFAULT 0");
    // At 2 the run adds the suffix; the second run below sets 1 and gets the plain code.
    setup.Kwa(1).Ask.SugaYouhouSigi_I = 2;
    setup.Kwa(1).Ask.SugaYouhou_I = 3; // "/"
    charts[QStringLiteral("100")] = {};
    // Already carries a suffix, which must stay as it is and not be followed by a second one.
    charts[QStringLiteral("101")] = stored(1, 0, QStringLiteral("AA100+"));
    charts[QStringLiteral("200")] = {};
    listVisit(QStringLiteral("100"));
    listVisit(QStringLiteral("101"));
    listVisit(QStringLiteral("200"), QStringLiteral("20260115"), 1, 2);
    auto base = readers().findChart;
    RecalcReaders r = readers();
    r.findChart = [&](const QString &c, const QString &y, short k, short ip) {
        const bool found = base(c, y, k, ip);
        // Set after the base loader has filled the shared record. 30 days is the span in which an
        // earlier line counts, and the 10th lies within it.
        ChartRec().Slip(1).AskGiGan_S = 30;
        return found;
    };
    Ask_ReCalc(list1, errGrid, run, false, saver, setup, r);
    ASSERT_EQ(saver.saved.size(), 3);
    EXPECT_EQ(saver.saved.at(0).firstCode, QStringLiteral("AA100/")); // the earlier line is within 30 days
    EXPECT_EQ(saver.saved.at(1).firstCode, QStringLiteral("AA100+"));
    // Chart 100 is listed with visit kind 1, so no admission is looked up for it; chart 200 has
    // kind 2 and gets the start of its stay.
    EXPECT_EQ(saver.saved.at(0).stayStart, QString());
    EXPECT_EQ(saver.saved.at(2).stayStart, QStringLiteral("20260101"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QLatin1Char('\n')).toStdString();

    setup.Kwa(1).Ask.SugaYouhouSigi_I = 1;
    // Emptied so that entry 0 is chart 100 again.
    saver.saved.clear();
    Ask_ReCalc(list1, errGrid, run, false, saver, setup, r);
    EXPECT_EQ(saver.saved.at(0).firstCode, QStringLiteral("AA100"));
}

TEST_P(RecalcData, ErrorRowsSaved)
{
    errGrid.setMaxCols(ErrCol::Count);
    errGrid.setMaxRows(3);
    // Columns 3 and 4 hold visit kind and department, while the query below reads department
    // first, so 1, 2 comes back as 2 1. The row with a blank chart number is dropped, the blanks
    // around 100 go, and 25003.7 is stored as 25003.
    const QList<QStringList> cells = {
        {" 100 ", "20260115", "1", "2", "25001", u("가약의 나이 금기가 1년미만입니다."), "20260210", "7"},
        {" ", "20260115", "1", "2", "25002", "x", "20260210", "7"},
        {"200", "20260116", "2", "1", "25003.7", "y", "20260210", "1"},
    };
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells.at(r).size(); ++c)
            errGrid.setText(r + 1, c + 1, cells.at(r).at(c));
    EXPECT_EQ(Ask_SaveErr(errGrid), Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT chartno_t, ymd_t, kwa_i, ipwe_i, err_i, err_t, simsaymd_t, bunbohum_i FROM ask_err"
                       " ORDER BY chartno_t")),
              (QStringList{u("100 20260115 2 1 25001 가약의 나이 금기가 1년미만입니다. 20260210 7"),
                           u("200 20260116 1 2 25003 y 20260210 1")}));
}

// Rows that cannot be written: every row tried, one verdict with the
// database's text once, no statement.
TEST_P(RecalcData, ErrorRowsThatCannotBeSavedGiveOneVerdict)
{
    errGrid.setMaxCols(ErrCol::Count);
    errGrid.setMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
        errGrid.setText(r, ErrCol::ChartNo, QString::number(r * 100));
        errGrid.setText(r, ErrCol::Ymd, QStringLiteral("20260115"));
        errGrid.setText(r, ErrCol::IpWe, QStringLiteral("1"));
    }
    // Makes the insert fail for both rows.
    exec(Sql("DROP TABLE ask_err"));
    const Verdict v = Ask_SaveErr(errGrid);
    EXPECT_FALSE(v.ok);
    // Two rows fail with the same text; reporting each one would name the table twice.
    EXPECT_EQ(v.text.count(QStringLiteral("ask_err")), 1) << v.text.toStdString();
    EXPECT_FALSE(v.text.contains(QStringLiteral("INSERT"), Qt::CaseInsensitive));
}

// The real chart load and automatic fees: the chart as stored, priced by the
// stand-in engine and handed to the saver.
class RecalcLoad : public RecalcData
{
protected:
    QList<QList<Schema::Table>> moreTables() const override
    {
        // The built-in readers go beyond the claims tables, so these are created as well.
        return {orv::masterdata::tables(), orv::billing::tables()};
    }
};

TEST_P(RecalcLoad, StoredChartsPricedAgain)
{
    claimstest::VisitRows v;
    v.lines.front().code = QStringLiteral("BB200");
    addVisit(v);
    // 4321 is neither the engine's 999 nor the double's 5000, so it can only come from the table.
    exec(Sql("UPDATE list SET price_s_sunap_s = 4321 WHERE chartno_t = '100'"));
    listVisit(QStringLiteral("100"));
    listVisit(QStringLiteral("999")); // no chart head: skipped
    // Without a readers argument the built-in chart load and fee reads are used.
    Ask_ReCalc(list1, errGrid, run, false, saver, setup);
    ASSERT_EQ(saver.saved.size(), 1);
    EXPECT_EQ(saver.saved.at(0).firstCode, QStringLiteral("BB200"));
    EXPECT_EQ(saver.saved.at(0).suNap, 4321);
    // The visit is on the 15th: 14 zeros, the mark, 16 zeros, 31 days in all.
    EXPECT_EQ(saver.saved.at(0).monthText, QString(14, '0') + QStringLiteral("1") + QString(16, '0'));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QLatin1Char('\n')).toStdString();
}

// The program's saver writes the re-priced chart through the chart save's
// writers in one transaction; a writer that fails leaves the chart as stored.
TEST_P(RecalcLoad, ChartChainSaverWritesTheChartOrNothing)
{
    claimstest::VisitRows v;
    v.lines.front().code = QStringLiteral("BB200");
    addVisit(v);
    exec(Sql("UPDATE list SET price_s_sunap_s = 4321 WHERE chartno_t = '100'"));
    listVisit(QStringLiteral("100"));
    ChartChainSaver chain;
    // The saver writes to the database, so the checks below read the tables and not `saver`.
    Ask_ReCalc(list1, errGrid, run, false, chain, setup);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(Sql("SELECT code_t FROM chart_slip WHERE chartno_t = '100'")), QStringList{QStringLiteral("BB200")});
    EXPECT_EQ(rows(Sql("SELECT price_s_sunap_s FROM list WHERE chartno_t = '100'")), QStringList{QStringLiteral("4321")});
    EXPECT_EQ(rows(Sql("SELECT month1_t FROM chart_month WHERE chartno_t = '100' AND yyyy_t = '2026'")),
              QStringList{QString(14, '0') + QStringLiteral("1") + QString(16, '0')});

    // Order lines that cannot be written: the step is told, nothing is kept.
    exec(Sql("DELETE FROM chart_month"));
    ChartRecord &rec = ChartRec();
    // The shared record still holds the chart of the run; it is emptied and loaded afresh so that
    // the save gets the chart as stored.
    ChartModule().Clear(rec);
    ASSERT_TRUE(ChartModule().Find_B(QStringLiteral("100"), QStringLiteral("20260115"), 1, 1, true, true));
    const QStringList headBefore = rows(Sql("SELECT jinroukwa_i FROM chart_head WHERE chartno_t = '100'"));
    // This and the next two values differ from what is stored, so any part of the save that
    // remained would show.
    rec.Head.JinRouKwa_I = 7;
    rec.List.Price_S_SuNap_S = 1;
    rec.Month.setMonth_T(1, QStringLiteral("1"));
    // Dropped only after the load, which reads the order lines from this table.
    exec(Sql("DROP TABLE chart_slip"));
    EXPECT_EQ(chain.Save(rec, QStringLiteral("2026"), 1), RecalcChartSaver::Step::Lines);
    EXPECT_EQ(rows(Sql("SELECT jinroukwa_i FROM chart_head WHERE chartno_t = '100'")), headBefore)
        << "the head written before the lines is taken back";
    EXPECT_EQ(rows(Sql("SELECT price_s_sunap_s FROM list WHERE chartno_t = '100'")), QStringList{QStringLiteral("4321")});
    // The month rows were deleted beforehand, so an empty table proves that none was left behind.
    EXPECT_TRUE(rows(Sql("SELECT month1_t FROM chart_month")).isEmpty()) << "rolled back with the chart";
    // A failed save must also end its transaction, or later statements would still run inside it.
    EXPECT_FALSE(AdoEngine().Db.InTransaction());
}

ORV_DB_TEST_SUITE(RecalcData);
ORV_DB_TEST_SUITE(RecalcLoad);

} // namespace recalctest
