/*
 * Runs the review of a date range over visits added by each test and checks the findings left in
 * ask_err, along with what the run tells its window through RunRecorder: messages, captions,
 * percentages and failures. A run first removes old findings of the range and group, then reads
 * the visits and writes new ones. AskModule() gives the same object at each call, so the stop flag
 * set during a yield reaches the run and can still be read afterwards.
 */
#include "claims/claimstest.h"

#include "claims/review/class_w_askmodule.h"

using namespace orv::app;
using namespace claimstest;

namespace {

// Both ends of the reviewed month; the tests place findings inside and beyond it to see which are
// deleted.
const QString kFirst = QStringLiteral("20260101");
const QString kLast = QStringLiteral("20260131");

using AskReview = ClaimsDbTest;

// A visit of the chart number on the date whose only line lacks `what`.
VisitRows faulty(const char *chartNo, const char *ymd, void (*what)(LineRows &), int lines = 1)
{
    VisitRows v;
    v.chartNo = QString::fromLatin1(chartNo);
    v.ymd = QString::fromLatin1(ymd);
    // Starts with equal default lines and lets `what` spoil each one, so a visit of two lines
    // gives the same finding twice.
    v.lines = QList<LineRows>(lines, LineRows{});
    for (LineRows &l : v.lines)
        what(l);
    return v;
}

// The last three digits of the number in front count the patient's findings and the digits before
// them name the rule: 17003 is rule 17 in third place, though it comes from the second visit.
// Patient 200 begins again at 001.
TEST_P(AskReview, OrderLineNumbersRunOverThePatientsVisitsAndRestartForTheNext)
{
    addVisit(faulty("100", "20260105", [](LineRows &l) { l.danGa = 0; }, 2));
    VisitRows second = faulty("100", "20260112", [](LineRows &l) { l.day = 0; });
    second.diagnosis = false; // the month's diagnosis is there
    addVisit(second, false);
    addVisit(faulty("200", "20260105", [](LineRows &l) { l.danGa = 0; }));
    RunRecorder run;
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    EXPECT_EQ(findings(QStringLiteral("100")),
              (QStringList{u("18001 (AA100)단가가 0 입니다."), u("18002 (AA100)단가가 0 입니다."),
                           u("17003 (AA100)DAY가 0 입니다.")}));
    EXPECT_EQ(findings(QStringLiteral("200")), QStringList{u("18001 (AA100)단가가 0 입니다.")});
}

TEST_P(AskReview, OutpatientAndInpatientRowsOfOneDayAndDepartmentAreADuplicate)
{
    VisitRows out;
    addVisit(out);
    VisitRows in = out;
    // Only ipwe separates this visit from the first in the duplicate check; day and department
    // stay equal. The third visit differs in department and must not be reported.
    in.ipwe = 2;
    in.bunBoHum = 7;
    in.admission = true;
    addPatient({.chartNo = in.chartNo, .card = false, .person = false, .admission = true});
    addVisit(in, false);
    VisitRows otherKwa = out;
    otherKwa.kwa = 2;
    otherKwa.jinRouKwa = 2;
    otherKwa.disKwa = 2;
    addVisit(otherKwa, false);
    RunRecorder run;
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.모두"));
    EXPECT_EQ(rows(Sql("SELECT ipwe_i, kwa_i, err_i, err_t FROM ask_err")), QStringList{u("2 1 1701 진료내역 중복입력")});
}

// With both totals at 0 the visit is not selected, so there is nothing to review. The old finding
// of January is deleted all the same, and the one of February stays.
TEST_P(AskReview, EmptyRangeDeletesTheOldFindingsAndSaysOpen)
{
    addError(QStringLiteral("100"), QStringLiteral("20260110"), 1, 1, 1301);
    addError(QStringLiteral("100"), QStringLiteral("20260210"), 1, 1, 1301);
    VisitRows unpaid;
    unpaid.patientTotal = 0;
    unpaid.priceTotal = 0;
    addVisit(unpaid);
    RunRecorder run;
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    EXPECT_EQ(run.messages, QStringList{QStringLiteral("Open 완료")});
    EXPECT_TRUE(run.captions.isEmpty());
    EXPECT_EQ(rows(Sql("SELECT ymd_t FROM ask_err")), QStringList{QStringLiteral("20260210")});
    EXPECT_TRUE(AskModule().StopAction_B);
}

// Visits of the classes 0, 1, 6 and 7, each breaking rule 1301; old
// findings of classes 0, 1, 6, 7 and 12.
class ReviewGroups : public AskReview
{
protected:
    void SetUp() override
    {
        AskReview::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // rows are added.
        if (IsSkipped())
            return;
        const short classes[] = {0, 1, 6, 7};
        for (short c : classes) {
            VisitRows v;
            // The chart number shows the class: 101 is a new finding of class 1, and 901 would be
            // an old one of the same class.
            v.chartNo = QString::number(100 + c);
            v.bunBoHum = c;
            v.admission = true;
            v.priceTotal = 0;
            addVisit(v);
        }
        for (short c : {0, 1, 6, 7, 12})
            addError(QString::number(900 + c), QStringLiteral("20260120"), 1, c, 1);
    }
    // The chart numbers of the findings after a review of the group; `read`
    // the number of visits the review read.
    QStringList after(const char *group)
    {
        RunRecorder run;
        AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u(group));
        // Cuts the total out of the last caption: in "Total : 25 Calc : 9" the part between the
        // first two separators is "25 Calc", and its first word is 25. No caption means no visit
        // was read.
        read = run.captions.isEmpty() ? 0 : run.captions.last().section(QStringLiteral(" : "), 1, 1).section(' ', 0, 0).toInt();
        return rows(Sql("SELECT chartno_t FROM ask_err ORDER BY chartno_t"));
    }
    int read = 0;
};

// Reading and deleting cover different classes here: only 1 and 7 are reviewed, yet the old
// findings of 0, 6 and 12 disappear as well.
TEST_P(ReviewGroups, AllReviewsNeitherClass0Nor6ButDeletesEveryClass)
{
    EXPECT_EQ(after("00.All"), (QStringList{"101", "107"}));
    EXPECT_EQ(read, 2);
}

TEST_P(ReviewGroups, EveryVisitAndEveryOldFindingForTheGroupsOutsideTheTable)
{
    EXPECT_EQ(after("00.모두"), (QStringList{"101", "107"})) << "classes 0 and 6 are read but get no finding";
    EXPECT_EQ(read, 4);
    // The second review starts with the findings of the first in the table. An unchanged list
    // shows that they were replaced, not added to.
    EXPECT_EQ(after("23.일반모두"), (QStringList{"101", "107"}));
    EXPECT_EQ(read, 4);
}

// The order of the two reviews matters: 101 in the second result is left over from the first,
// because a review of class 7 does not touch class 1.
TEST_P(ReviewGroups, AGroupReviewsAndDeletesItsOwnClasses)
{
    EXPECT_EQ(after("03.공단모두"), (QStringList{"101", "107", "900", "906", "912"}));
    EXPECT_EQ(read, 2);
    // Class 7 alone: the finding of the class-1 visit stays.
    EXPECT_EQ(after("02.공단입원"), (QStringList{"101", "107", "900", "906", "912"}));
    EXPECT_EQ(read, 1);
}

TEST_P(ReviewGroups, ATextOutsideTheTableReadsEveryClassAndDeletesByItsNumber)
{
    // The number 01 selects class 1 for deletion, so 901 goes and 907 stays, although visits of
    // all four classes are read.
    EXPECT_EQ(after("01.Outpatients"), (QStringList{"101", "107", "900", "906", "907", "912"}));
    EXPECT_EQ(read, 4);
}

TEST_P(AskReview, AStopKeepsTheFindingsSoFarAndLeavesTheFlagSet)
{
    for (int i = 1; i <= 5; ++i) {
        VisitRows v;
        v.chartNo = QString::number(100 + i);
        // A claim price of 0 gives each visit one finding, so the findings show how far the run
        // came.
        v.priceClaim = 0;
        addVisit(v);
    }
    RunRecorder run;
    // The first yield starts the run; yield i + 1 comes with visit i.
    run.onYield = [](int n) {
        // Yield 4 belongs to visit 3, which is still completed: three findings and 3 / 5 = 60
        // percent.
        if (n == 4)
            AskModule().StopAction_B = true;
    };
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    EXPECT_EQ(rows(Sql("SELECT chartno_t FROM ask_err ORDER BY chartno_t")), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(run.messages, QStringList{QStringLiteral("Open 완료")});
    EXPECT_TRUE(AskModule().StopAction_B);
    EXPECT_EQ(run.percents, (QList<int>{0, 20, 40, 60}));
}

TEST_P(AskReview, CaptionShowsTheEstimateFromTheTenthVisitOn)
{
    for (int i = 1; i <= 25; ++i) {
        VisitRows v;
        v.chartNo = QString::number(100 + i);
        addVisit(v);
    }
    RunRecorder run;
    run.onYield = [](int n) {
        // The first yield comes before the first visit and must not cost time, or the average a
        // visit would exceed three seconds.
        if (n > 1)
            Clock::advance(3000); // three seconds per visit
    };
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    ASSERT_EQ(run.captions.size(), 25);
    EXPECT_EQ(run.captions[8], u("OrvSql 청구관리 Total : 25 Calc : 9 남은시간 []  건당 처리: 0초"));
    // At visit 10 the rest is (25 - 10) * 3 = 45 seconds. Visit 11 still shows 45 and not 42, so
    // the estimate is not renewed at each visit; at visit 20 it is 5 * 3 = 15.
    EXPECT_EQ(run.captions[9], u("OrvSql 청구관리 Total : 25 Calc : 10 남은시간 [45초]  건당 처리: 3초"));
    EXPECT_EQ(run.captions[10], u("OrvSql 청구관리 Total : 25 Calc : 11 남은시간 [45초]  건당 처리: 3초"));
    EXPECT_EQ(run.captions[19], u("OrvSql 청구관리 Total : 25 Calc : 20 남은시간 [15초]  건당 처리: 3초"));
    EXPECT_EQ(run.messages, QStringList{u("심사 완료")});
    EXPECT_FALSE(run.percents.isEmpty());
    EXPECT_EQ(run.percents.last(), 100);
}

TEST_P(AskReview, RunningTwiceGivesTheSameRowsWithTheSecondDate)
{
    VisitRows v;
    v.priceClaim = 0;
    v.lines[0].danGa = 0;
    addVisit(v);
    RunRecorder run;
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    const QStringList first = findings();
    // The later clock gives the second run another review date. Had the first findings stayed, the
    // query for distinct dates would return two.
    Clock::setFixed(QDateTime(QDate(2026, 2, 11), QTime(9, 0)));
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    EXPECT_EQ(findings(), first);
    EXPECT_EQ(rows(Sql("SELECT DISTINCT simsaymd_t FROM ask_err")), QStringList{QStringLiteral("20260211")});
    EXPECT_EQ(first.size(), 2);
}

// Without the table both the deletion and the writing fail, but the run goes on to its normal end
// and reports one combined failure.
TEST_P(AskReview, FindingsThatCannotBeWrittenGoToTheWindowAndTheRunEnds)
{
    addVisit(faulty("200", "20260105", [](LineRows &l) { l.danGa = 0; }));
    exec(Sql("DROP TABLE ask_err"));
    RunRecorder run;
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    // The deletion and every finding fail alike: one summary, each text once.
    ASSERT_EQ(run.failures.size(), 1);
    for (const Verdict &v : run.failures) {
        EXPECT_FALSE(v.ok);
        EXPECT_EQ(v.text.count(QStringLiteral("ask_err")), 1) << v.text.toStdString();
    }
    EXPECT_EQ(run.messages, QStringList{u("심사 완료")});
    for (const QString &shown : msgs->texts())
        for (const Verdict &v : run.failures)
            EXPECT_NE(shown, v.text) << "the run's window shows the write failures, not the rule";
}

// Unlike a failed write, a failed selection ends the run as if no visit had been found. The
// failure names the table but must not show the statement, and none may be left over in
// DbFailures.
TEST_P(AskReview, AFailedSelectionSaysOpen)
{
    exec(Sql("DROP TABLE chart_head"));
    RunRecorder run;
    AskModule().Ask_Simsa(run, kFirst, kLast, u("00.All"), u("00.All"));
    EXPECT_EQ(run.messages, QStringList{QStringLiteral("Open 완료")});
    EXPECT_TRUE(msgs->texts().isEmpty());
    ASSERT_EQ(run.failures.size(), 1) << "the failed selection, told to the run's window once";
    EXPECT_TRUE(run.failures[0].text.contains(QStringLiteral("chart_head"))) << run.failures[0].text.toStdString();
    EXPECT_FALSE(run.failures[0].text.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive));
    EXPECT_TRUE(DbFailures::take().isEmpty());
    EXPECT_TRUE(AskModule().StopAction_B);
}

ORV_DB_TEST_SUITE(AskReview);
ORV_DB_TEST_SUITE(ReviewGroups);

struct RemainingCase {
    const char *name;
    double seconds;
    const char *text;
};
// Times are rounded with halves going up: 44.5 gives 45 seconds, and 150 / 60 = 2.5 gives 3
// minutes. From 60 on the text changes to minutes.
const RemainingCase kRemaining[] = {
    {"seconds", 44.5, "45초"},
    {"just_below_a_minute", 59.4, "59초"},
    {"one_minute", 60, "1분"},
    {"minutes_rounded_half_up", 150, "3분"},
};
class RemainingTime : public ::testing::TestWithParam<RemainingCase>
{
};
TEST_P(RemainingTime, Text)
{
    EXPECT_EQ(Class_W_AskModule::RemainingTime_T(GetParam().seconds), u(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(Review, RemainingTime, ::testing::ValuesIn(kRemaining), orvtest::caseName);

} // namespace
