/*
 * Checks how review findings are stored in and removed from the ask_err table, and which insurance
 * classes belong to a review group. The database cases call Insert_B and Delete_B on rows they add
 * themselves and read the table back with plain SQL, so the stored columns are judged as well as
 * the returned Verdict. The group and class cases need no database: they pin the class sets as
 * exact lists.
 */
#include "claims/claimstest.h"

#include "app/db/class_adoengine.h"
#include "claims/review/class_w_ask_err.h"
#include "claims/review/reviewgroups.h"

using namespace orv::app;
using namespace orv::claims;
using namespace claimstest;

namespace {

using AskErrRows = ClaimsDbTest;

// Chart, date, department and in/out kind are fixed, so two findings built here land on the same
// row when err is the same.
Class_W_Ask_Err finding(int err, const QString &text)
{
    Class_W_Ask_Err r;
    r.ChartNo_T = QStringLiteral("100");
    r.Ymd_t = QStringLiteral("20260115");
    r.Kwa_I = 1;
    r.IpWe_I = 1;
    r.Err_I = err;
    r.Err_T = text;
    r.SimSaYmd_T = QStringLiteral("20260210");
    r.BunBoHum_I = 1;
    return r;
}

TEST_P(AskErrRows, InsertWritesAndOverwritesTheRowOfItsKey)
{
    EXPECT_EQ(finding(1301, u("총진료비가 0 입니다.")).Insert_B(), Verdict::done());
    // Same key with the other three columns changed: one row 1301 must remain, with the new text,
    // 20260211 and class 7.
    Class_W_Ask_Err again = finding(1301, u("새 내용"));
    again.SimSaYmd_T = QStringLiteral("20260211");
    again.BunBoHum_I = 7;
    EXPECT_EQ(again.Insert_B(), Verdict::done());
    EXPECT_EQ(finding(25001, u("재계산")).Insert_B(), Verdict::done()) << "recalculation numbers pass 16 bits";
    EXPECT_EQ(rows(Sql("SELECT err_i, err_t, simsaymd_t, bunbohum_i FROM ask_err ORDER BY err_i")),
              (QStringList{u("1301 새 내용 20260211 7"), u("25001 재계산 20260210 1")}));
}

TEST_P(AskErrRows, InsertRefusesARecordWithoutKey)
{
    // Each record lacks one key part: a chart number of blanks, an empty date, an in/out kind of
    // 0.
    Class_W_Ask_Err noChart = finding(1, u("x"));
    noChart.ChartNo_T = QStringLiteral("  ");
    Class_W_Ask_Err noDate = finding(1, u("x"));
    noDate.Ymd_t.clear();
    Class_W_Ask_Err noInOut = finding(1, u("x"));
    noInOut.IpWe_I = 0;
    for (const auto &r : {noChart, noDate, noInOut})
        EXPECT_EQ(r.Insert_B(), Verdict::failed());
    EXPECT_TRUE(rows(Sql("SELECT err_i FROM ask_err")).isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(AskErrRows, TextsAreCutAtACharacterBoundaryAndBlankStoredAsASpace)
{
    // Of 51 syllables 50 are kept whole, and a null text becomes one space.
    EXPECT_EQ(finding(1, u("가").repeated(51)).Insert_B(), Verdict::done());
    EXPECT_EQ(finding(2, QString()).Insert_B(), Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT err_t FROM ask_err ORDER BY err_i")), (QStringList{u("가").repeated(50), u(" ")}));
}

TEST_P(AskErrRows, InsideATransactionAFailedRowLeavesTheOthers)
{
    // Two findings with one text are refused by this index.
    exec(Sql("CREATE UNIQUE INDEX ask_err_text ON ask_err (err_t)"));
    Class_AdoEngine &e = AdoEngine();
    ASSERT_TRUE(e.Open_Db_B());
    {
        // The block ends this scope before Close_Db, because the transaction needs its connection
        // until then.
        TransactionScope tx(e.Db);
        EXPECT_EQ(finding(1, u("a")).Insert_B(), Verdict::done());
        // Repeats the text of number 1 and breaks the unique index. The transaction must stay
        // usable afterwards: number 3 is accepted and the commit keeps 1 and 3.
        const Verdict failed = finding(2, u("a")).Insert_B();
        EXPECT_FALSE(failed.ok);
        EXPECT_FALSE(failed.text.isEmpty());
        EXPECT_EQ(finding(3, u("c")).Insert_B(), Verdict::done());
        EXPECT_TRUE(tx.commit());
    }
    e.Close_Db();
    EXPECT_EQ(rows(Sql("SELECT err_i FROM ask_err ORDER BY err_i")), (QStringList{"1", "3"}));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the verdict";
}

TEST_P(AskErrRows, DeleteTakesTheRangeTheDepartmentAndTheGroupsClasses)
{
    // Department and class follow the date. Charts 1 and 5 lie just outside the range, chart 3 on
    // its last day, which still counts as inside.
    addError(QStringLiteral("1"), QStringLiteral("20251231"), 1, 1, 1);
    addError(QStringLiteral("2"), QStringLiteral("20260101"), 1, 1, 1);
    addError(QStringLiteral("3"), QStringLiteral("20260131"), 2, 1, 1);
    addError(QStringLiteral("4"), QStringLiteral("20260115"), 1, 7, 1);
    addError(QStringLiteral("5"), QStringLiteral("20260201"), 1, 1, 1);
    EXPECT_EQ(Ask_Err().Delete_B(QStringLiteral("20260101"), QStringLiteral("20260131"), 1, 1), Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT chartno_t FROM ask_err ORDER BY chartno_t")), (QStringList{"1", "3", "4", "5"}));
    // Department 0 and group 23 set no limit, so charts 3 and 4 go too and only the dates protect
    // 1 and 5.
    EXPECT_EQ(Ask_Err().Delete_B(QStringLiteral("20260101"), QStringLiteral("20260131"), 0, 23), Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT chartno_t FROM ask_err ORDER BY chartno_t")), (QStringList{"1", "5"}));
}

ORV_DB_TEST_SUITE(AskErrRows);

// reviewed is looked up by the whole text, deleted by the leading number alone, so one item can
// have a set in one and nullopt in the other.
struct GroupCase {
    const char *name;
    const char *text;
    std::optional<ClassSet> reviewed;
    std::optional<ClassSet> deleted;
};

// Both ends are included: range(2, 5) gives 2, 3, 4, 5. With a above b the set is empty.
ClassSet range(short a, short b)
{
    ClassSet s;
    for (short c = a; c <= b; ++c)
        s << c;
    return s;
}

// "07.Other" shows the two lookups apart: its text matches no entry, while its number 7 still
// selects classes 1 to 5 for deletion.
const GroupCase kGroups[] = {
    {"all", "00.All", range(1, 5) + range(7, 29), std::nullopt},
    {"all_korean", "00.모두", std::nullopt, std::nullopt},
    {"insured_outpatients", "01.공단외래", ClassSet{1}, ClassSet{1}},
    {"insured_both", "03.공단모두", ClassSet{1, 7}, ClassSet{1, 7}},
    {"aid_both", "06.보호모두", range(2, 5) + range(8, 11), range(2, 5) + range(8, 11)},
    {"insurance_both", "09.보험모두", range(1, 5) + range(7, 11), range(1, 5) + range(7, 11)},
    {"car_inpatients", "12.자보입원", ClassSet{13, 26}, ClassSet{13, 26}},
    {"accident_both", "16.산재모두", ClassSet{14, 15, 27}, ClassSet{14, 15, 27}},
    {"cooperation_both", "22.협진모두", ClassSet{18, 19, 29}, ClassSet{18, 19, 29}},
    {"general_all", "23.일반모두", std::nullopt, std::nullopt},
    {"text_outside_the_table", "07.Other", std::nullopt, range(1, 5)},
    {"number_10", "10.xx", std::nullopt, std::nullopt},
};

class ReviewGroupTable : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(ReviewGroupTable, ReviewedAndDeletedClasses)
{
    const GroupCase &c = GetParam();
    EXPECT_EQ(reviewedClasses(u(c.text)), c.reviewed);
    EXPECT_EQ(deletedClasses(itemNumber(u(c.text))), c.deleted);
}

INSTANTIATE_TEST_SUITE_P(Review, ReviewGroupTable, ::testing::ValuesIn(kGroups), orvtest::caseName);

TEST(ReviewClasses, TheTwoSets)
{
    // Walking 0 to 29 also proves what is left out: 0, 6 and 18 are in neither set, 12 is only in
    // the first and 16 only in the second.
    QList<short> admission, full;
    for (short c = 0; c <= 29; ++c) {
        if (isAdmissionRuleClass(c))
            admission << c;
        if (isFullyReviewedClass(c))
            full << c;
    }
    EXPECT_EQ(admission, (QList<short>{7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(full, (QList<short>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 16, 17, 21, 22, 23, 24, 25, 28}));
}

} // namespace
