/*
 * Checks the claim number and the progress display of a form-060 run, each apart from the run
 * itself. The number is followed from the typed answer, through the proposal of the next free one,
 * to its row in ediaskno. The progress tests feed a start time and later times in seconds of the
 * day and compare percent, remaining time and caption. Only the ediaskno tests need a database.
 */
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/edi060/askno.h"
#include "claimfiles/edi060/edi060progress.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/directquery.h"

using namespace orv::claimfiles::edi060;
using orvtest::u;

namespace edi060askno {

// A number of 0 means the answer is refused; since valid numbers start at 1, it cannot be mistaken
// for one.
struct AnswerCase {
    const char *name;
    std::optional<QString> answer;
    short number;
};

// The answer must consist of digits once outer blanks are gone: "1e3" is refused although it could
// be read as 1000, while full-width digits count as digits.
TEST(ClaimNumberAnswer, OnlyWholeNumbersFromOneTo9999)
{
    const AnswerCase cases[] = {
        {"one", QStringLiteral("1"), 1},
        {"highest", QStringLiteral("9999"), 9999},
        {"blanks around", QStringLiteral(" 12 "), 12},
        {"full-width digits", QStringLiteral("１２"), 12},
        {"exponent", QStringLiteral("1e3"), 0},
        {"zero", QStringLiteral("0"), 0},
        {"above", QStringLiteral("10000"), 0},
        {"negative", QStringLiteral("-3"), 0},
        {"decimals", QStringLiteral("5.5"), 0},
        {"text", QStringLiteral("5a"), 0},
        {"empty", QString(), 0},
        {"cancel", std::nullopt, 0},
    };
    for (const AnswerCase &c : cases)
        EXPECT_EQ(askNoFromAnswer(c.answer), c.number) << c.name;
}

struct ProgressCase {
    const char *name;
    int rows;
    int r;
    // Added to the start time of 3600 before it is passed on, as after() takes a time of day and
    // not a duration.
    int elapsed; // seconds since the start at statement r
    int percent;
    const char *remaining;
    double perStatement;
};

// The estimate of statement 10 or 20; before the 10th none.
TEST(Edi060Progress, PercentRemainingTimeAndTimePerStatement)
{
    // Percent is cut, not rounded: 10 of 13 is 76.9 and gives 76. The remaining time is the
    // statements left times the time per statement, with halves going to the even number: 3 left
    // at 2.5 s are 7.5 s, shown as 8, but 1 left is 2.5 s, shown as 2. From 60 s on, minutes are
    // shown by the same rule, so 210 s or 3.5 minutes become 4.
    const ProgressCase cases[] = {
        {"before the 10th", 30, 9, 9, 30, "", 0},
        {"whole percent", 3, 1, 0, 33, "", 0},
        {"seconds", 40, 10, 10, 25, "30초", 1},
        {"half second to even down", 11, 10, 25, 90, "2초", 2.5},
        {"half second to even up", 13, 10, 25, 76, "8초", 2.5},
        {"just under a minute", 69, 10, 10, 14, "59초", 1},
        {"minutes", 130, 10, 10, 7, "2분", 1},
        {"half minute to even down", 70, 10, 25, 14, "2분", 2.5}, // 150 s
        {"half minute to even up", 160, 20, 30, 12, "4분", 1.5},  // 210 s
        {"last statement", 20, 20, 40, 100, "0초", 2},
    };
    for (const ProgressCase &c : cases) {
        Edi060Progress p(c.rows, 3600);
        p.after(c.r, 3600 + c.elapsed);
        EXPECT_EQ(p.percent(c.r), c.percent) << c.name;
        EXPECT_EQ(p.remaining(), u(c.remaining)) << c.name;
        EXPECT_DOUBLE_EQ(p.perStatement(), c.perStatement) << c.name;
    }
}

TEST(Edi060Progress, EstimateStaysBetweenEveryTenthStatementAndCrossesMidnight)
{
    // The start is 10 s before midnight and the tenth statement 10 s after it: 20 s for 10
    // statements, 2 s each, with 30 left making 60 s.
    Edi060Progress p(40, 86390);
    p.after(10, 10); // 20 s, past midnight
    EXPECT_DOUBLE_EQ(p.perStatement(), 2);
    EXPECT_EQ(p.remaining(), u("1분")); // 60 s is a minute
    // Statements 11 and 19 are not multiples of ten, so their much later times must leave the
    // estimate alone.
    p.after(11, 500);
    p.after(19, 900);
    EXPECT_DOUBLE_EQ(p.perStatement(), 2);
    EXPECT_EQ(p.remaining(), u("1분"));
}

TEST(Edi060Progress, CaptionNamesTotalsTimesAndPatient)
{
    // In the third case 5 s over 40 statements is 0.125 s, shown as 0.13, so this figure does not
    // round halves to even as the remaining time does. Before the tenth statement the brackets
    // stay empty and the time per statement is 0.
    const struct {
        int rows, r, elapsed;
        const char *caption;
    } cases[] = {
        {40, 9, 9, "OrvSql 청구관리 Total : 40 Calc : 9 남은시간 []  건당 처리: 0초   챠트번호 : C7 환자성명 : 홍길동"},
        {40, 30, 10, "OrvSql 청구관리 Total : 40 Calc : 30 남은시간 [3초]  건당 처리: 0.33초   챠트번호 : C7 환자성명 : 홍길동"},
        {80, 40, 5, "OrvSql 청구관리 Total : 80 Calc : 40 남은시간 [5초]  건당 처리: 0.13초   챠트번호 : C7 환자성명 : 홍길동"},
    };
    for (const auto &c : cases) {
        Edi060Progress p(c.rows, 0);
        p.after(c.r, c.elapsed);
        EXPECT_EQ(p.caption(c.r, QStringLiteral("C7"), u("홍길동")), u(c.caption));
    }
}

using AskNumbers = DbTest;

TEST_P(AskNumbers, NextNumberFollowsTheMonthsHighestAndRecordingReplacesItsRow)
{
    if (IsSkipped())
        return;
    // The suite is DbTest itself and names no tables, so this test creates ediaskno, and the next
    // one relies on it being absent.
    ASSERT_TRUE(createTables({orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})}));
    auto &conn = orv::app::programDb();
    const QString aug = QStringLiteral("200508");
    EXPECT_EQ(nextAskNo(aug, conn), 1);
    ASSERT_TRUE(recordAskNo(aug, 5, conn));
    ASSERT_TRUE(recordAskNo(aug, 6, conn));
    // A higher number in another month must not affect August, whose next number stays 7.
    ASSERT_TRUE(recordAskNo(QStringLiteral("200509"), 40, conn));
    EXPECT_EQ(nextAskNo(aug, conn), 7);
    ASSERT_TRUE(recordAskNo(aug, 5, conn)); // the same number again
    orv::app::DirectQuery q(conn);
    ASSERT_EQ(q.Open("SELECT ym_t, no_i FROM ediaskno ORDER BY ym_t, no_i"), orv::app::QueryResult::Rows);
    QStringList rows;
    for (; !q.Eof(); q.MoveNext())
        rows << q.Text(0) + QLatin1Char(' ') + QString::number(q.Int(1));
    EXPECT_EQ(rows, QStringList({QStringLiteral("200508 5"), QStringLiteral("200508 6"), QStringLiteral("200509 40")}));
    EXPECT_EQ(nextAskNo(QStringLiteral("200510"), conn), 1);
}

TEST_P(AskNumbers, AMissingTableGivesNoNumberAndNoRow)
{
    if (IsSkipped())
        return;
    auto &conn = orv::app::programDb();
    // 0 reports a failed query, unlike the 1 given for a month that has no rows yet.
    EXPECT_EQ(nextAskNo(QStringLiteral("200508"), conn), 0);
    EXPECT_FALSE(conn.Errors.isEmpty()) << "the database's text, for the caller to show";
    // Emptied so that the last check proves recordAskNo leaves an error text of its own.
    conn.Errors.clear();
    EXPECT_FALSE(recordAskNo(QStringLiteral("200508"), 1, conn));
    EXPECT_FALSE(conn.Errors.isEmpty());
}

ORV_DB_TEST_SUITE(AskNumbers);

} // namespace edi060askno
