#include "claims/targets/targetstest.h"

#include "app/rules/zxdim.h"
#include "claims/targets/targetselection.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace targetstest;

namespace {

// February 2026 begins on a Sunday: weeks 01~01, 02~08, 09~15, 16~22, 23~28.
const QString kFeb = QStringLiteral("202602");

class WeeklyTargets : public TargetsFixture<DbTest>
{
protected:
    SpreadModel grid;
    claimstest::RunRecorder run;

    void select(const char *week, const char *type = "00", short inOut = 0, const char *kwaText = "1 01.내과")
    {
        M_DefModule::SelectClaimTargetsWeekly(grid, kFeb, u(week), u(kwaText), run, QString::fromLatin1(type), inOut);
    }
};

// An admission whose claim period starts before the week and ends inside it
// lists the visits from the week's first day to the period's end.
TEST_P(WeeklyTargets, AdmissionClippedToTheWeek)
{
    add(Stay{"A1", 1, "20260201", "20260205", 1, 1, "202602"});
    add(Stay{"A2", 1, "20260204", "20260220", 1, 1, "202602"});
    add(Stay{"A3", 1, "20260201", "20260228", 2, 1, "202602"}); // another department
    for (const char *ymd : {"20260201", "20260203", "20260205", "20260207"}) {
        add(Visit{"A1", ymd, 7, 1001, 0, 2});
        add(Visit{"A2", ymd, 7, 2002, 0, 2});
        add(Visit{"A3", ymd, 7, 3003, 0, 2, 2});
    }
    select("2주 : 02~08");
    EXPECT_EQ(rows(grid), (QStringList{u("A1|12보험입원|  ||20260202-20260205|2000/2000/0/0/0"),
                                       u("A2|12보험입원|  ||20260204-20260208|4000/4000/0/0/0")}));
    EXPECT_EQ(grid.text(1, 11), QStringLiteral("20251228"));
    EXPECT_EQ(grid.text(1, 22), u("부위"));
    EXPECT_EQ(grid.text(1, 23), QString());
    EXPECT_EQ(grid.text(1, 24), QString());
    EXPECT_EQ(grid.text(1, 25), QStringLiteral("0"));
    EXPECT_EQ(Zx_Dim()[53].PriceJe_S, 15000.0f);
}

// One row per dialysis visit, sorted by its day; columns 5 to 7 stay empty.
TEST_P(WeeklyTargets, OneRowPerDialysisVisit)
{
    for (const char *ymd : {"20260205", "20260203", "20260204", "20260210"})
        add(Visit{"D1", ymd, 1, 90000, 9000, 1, 1, 5});
    select("2주 : 02~08", "22", 1);
    EXPECT_EQ(rows(grid), (QStringList{u("D1|22보험외래투석|  | 3|20260203-20260203|90000/81000/9000/0/0"),
                                       u("D1|22보험외래투석|  | 4|20260204-20260204|90000/81000/9000/0/0"),
                                       u("D1|22보험외래투석|  | 5|20260205-20260205|90000/81000/9000/0/0")}));
    EXPECT_EQ(run.percents, (QList<int>{33, 66, 100}));
}

// "9" lists every outpatient visit of the month (class 16 not among them)
// and one row per admission for its whole claim period.
TEST_P(WeeklyTargets, WholeMonthItem)
{
    add(Stay{"A1", 1, "20260201", "20260228", 1, 1, "202602"});
    add(Visit{"A1", "20260203", 7, 1000, 0, 2});
    add(Visit{"A1", "20260217", 7, 1000, 0, 2});
    add(Visit{"O1", "20260201", 1, 9000, 2700});
    add(Visit{"O1", "20260201", 1, 9000, 2700, 1, 2});
    add(Visit{"O1", "20260228", 1, 20000, 6000});
    add(Visit{"P1", "20260210", 16, 20000, 0});
    add(Visit{"O2", "20260301", 1, 20000, 6000});
    select("9 : 주단위월통합");
    EXPECT_EQ(rows(grid), (QStringList{u("A1|12보험입원|  ||20260201-20260228|2000/2000/0/0/0"),
                                       u("O1|23보험외래|  | 1|20260201-20260201|9000/6300/2700/0/0"),
                                       u("O1|23보험외래|  | 1|20260201-20260201|9000/6300/2700/0/0"),
                                       u("O1|23보험외래|  |28|20260228-20260228|20000/14000/6000/0/0")}));
}

TEST_P(WeeklyTargets, UnreadableItemLeavesTheGridEmpty)
{
    add(Visit{"O1", "20260203"});
    select("");
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.text(0, 26), u("총진료비"));
}

ORV_DB_TEST_SUITE(WeeklyTargets);

} // namespace
