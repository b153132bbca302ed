/*
 * Checks the desk's list of waiting entries and its index of stored screenings against a test
 * database. Rows are written directly with SQL, the code under test fills a SpreadModel, and the
 * grid is compared as flat strings, so order and displayed dates are tested along with the
 * content. The waiting entries from SetUp are shared by the tests of the waiting list, while
 * screenings are added by the tests that need them. Grids are set up before they are filled. The
 * clock text test at the end needs no database.
 */
#include "screening/screeningtest.h"
#include "support/verdict.h"

#include "screening/desk/desklists.h"

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace {

// Waiting entries over three days: reception's waiting entry, a screened
// one, one removed at the desk (0) and one removed at reception (3).
class DeskLists : public screeningtest::ScreeningDbTest
{
protected:
    void SetUp() override
    {
        ScreeningDbTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        waiting("101", "20060109", "김대기", "09:30:00", 1);
        waiting("102", "20060110", "이완료", "11:00:00", 9);
        waiting("103", "20060110", "박대기", "08:15:00", 1);
        waiting("104", "20060110", "최삭제", "10:00:00", 0);
        waiting("105", "20060110", "정접수취소", "09:00:00", 3);
        waiting("106", "20060111", "다음날", "08:00:00", 1);
    }
    // Age, price and the blank end time are the same for each entry; the parameters carry what the
    // tests tell apart. `state` goes to sw_degi_i: 1 is shown as 대기, while 0, 3 and 9 are shown as
    // 완료.
    void waiting(const char *chartNo, const char *ymd, const char *name, const char *time, int state)
    {
        exec(Sql::insert(QStringLiteral("totlab_degi"),
                         {"chartno_t", "ymd_t", "nm_t", "age_s", "time_jub_t", "time_end_t", "price_s", "sw_degi_i", "sw_sunap_i"},
                         {chartNo, ymd, u(name), 40, time, "", 150000, state, 0}));
    }
    // The fixed next date 20070101 is what the test of the full index later expects in its
    // kSerNext column.
    void screening(const char *chartNo, const char *ymd, const char *name)
    {
        exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "name_t", "nextymd_t"},
                         {chartNo, ymd, u(name), "20070101"}));
    }
    // Each line as "chart number|state|date as shown".
    static QStringList lines(const SpreadModel &g)
    {
        QStringList out;
        // text() counts rows and columns from 1, with the headings in row 0, while index() counts
        // from 0, hence the minus ones. The date goes through the display role so that the form
        // the user sees is compared.
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, kDegiChartNo) + u'|' + g.text(r, kDegiState) + u'|'
                       + g.data(g.index(r - 1, kDegiYmd - 1), Qt::DisplayRole).toString();
        return out;
    }
    static QStringList indexLines(const SpreadModel &g)
    {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, kSerChartNo) + u'|' + g.text(r, kSerName) + u'|'
                       + g.data(g.index(r - 1, kSerYmd - 1), Qt::DisplayRole).toString();
        return out;
    }
};

// Newer dates come first, and within a day the earlier time: 103 at 08:15, 105 at 09:00, 104 at
// 10:00, 102 at 11:00. The done filter gives state 9 alone, so the removed entries 104 and 105
// show up as 완료 under kDegiAll but not under kDegiDone. Both ends of the date range are included.
// The unknown filter -1 gives an empty list and still counts as success.
TEST_P(DeskLists, WaitingListPerFilterAndDateRange)
{
    const QDate day(2006, 1, 10);
    const struct {
        int filter;
        QDate from, to;
        QStringList expected;
    } cases[] = {
        {kDegiWaiting, day, day, {QStringLiteral("103|") + u("대기|2006-01-10")}},
        {kDegiDone, day, day, {QStringLiteral("102|") + u("완료|2006-01-10")}},
        {kDegiAll,
         day,
         day,
         {QStringLiteral("103|") + u("대기|2006-01-10"), QStringLiteral("105|") + u("완료|2006-01-10"),
          QStringLiteral("104|") + u("완료|2006-01-10"), QStringLiteral("102|") + u("완료|2006-01-10")}},
        {kDegiWaiting,
         day.addDays(-1),
         day.addDays(1),
         {QStringLiteral("106|") + u("대기|2006-01-11"), QStringLiteral("103|") + u("대기|2006-01-10"),
          QStringLiteral("101|") + u("대기|2006-01-09")}},
        {-1, day, day, {}},
        {kDegiWaiting, day.addDays(2), day.addDays(3), {}},
    };
    for (const auto &c : cases) {
        SpreadModel g;
        setupWaitingGrid(g);
        // Leftover rows must vanish on a load. The cases that expect no entries would end with
        // three rows if the load did not clear the grid first.
        g.setMaxRows(3);
        g.setText(1, kDegiChartNo, QStringLiteral("stale"));
        EXPECT_EQ(TotLab_LoadWaitingList(g, c.filter, c.from, c.to), Verdict::done());
        EXPECT_EQ(lines(g), c.expected) << "filter " << c.filter << " from " << c.from.toString().toStdString();
    }
    SpreadModel g;
    setupWaitingGrid(g);
    TotLab_LoadWaitingList(g, kDegiWaiting, day, day);
    EXPECT_EQ(g.text(1, kDegiName), u("박대기"));
    EXPECT_EQ(g.text(1, kDegiTime), QStringLiteral("08:15:00"));
    EXPECT_EQ(g.value(1, kDegiPrice), 150000);
    EXPECT_EQ(g.text(0, kDegiYmd), u("검진일자"));
}

TEST_P(DeskLists, FailedWaitingReadLeavesTheListEmpty)
{
    exec(Sql("DROP TABLE totlab_degi"));
    SpreadModel g;
    setupWaitingGrid(g);
    // Two rows beforehand make the final count of 0 meaningful: a failed read must not leave old
    // entries standing as if they were current.
    g.setMaxRows(2);
    const Verdict v = TotLab_LoadWaitingList(g, kDegiAll, QDate(2006, 1, 10), QDate(2006, 1, 10));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(g.MaxRows(), 0);
}

// The entry leaves the waiting filter and shows as done under "전체"; the
// screening stays.
TEST_P(DeskLists, RemovedWaitingEntryKeepsTheScreening)
{
    screening("103", "20060110", "박대기");
    ASSERT_TRUE(removeWaitingEntry(QStringLiteral("103"), QStringLiteral("20060110")));
    // Entry 104 was in state 0 from SetUp, so 103 is the one that changed. The entry is marked
    // with state 0 and its row stays in the table.
    EXPECT_EQ(screeningtest::rowsOf(Sql("SELECT chartno_t, ymd_t, sw_degi_i FROM totlab_degi WHERE sw_degi_i = 0 ORDER BY chartno_t")),
              QStringList({QStringLiteral("103|20060110|0"), QStringLiteral("104|20060110|0")}));
    EXPECT_EQ(screeningtest::rowsOf(Sql("SELECT chartno_t FROM totlab_head")), QStringList{QStringLiteral("103")});
    SpreadModel g;
    setupWaitingGrid(g);
    TotLab_LoadWaitingList(g, kDegiWaiting, QDate(2006, 1, 10), QDate(2006, 1, 10));
    EXPECT_EQ(g.MaxRows(), 0);
}

// Typed text is trimmed and matched as a literal prefix. In SQL LIKE, % and _ are wildcards, so an
// unescaped "10%" would also find 1001 and 10_2, and the backslash needs the same care. The prefix
// rule is why 김 does not find 이김. Hits are ordered by chart number, and within one chart the
// newest date comes first, as with 2006 before 2005 for 1001.
TEST_P(DeskLists, IndexSearchesMatchWhatIsTyped)
{
    screening("10%1", "20050101", "김%수");
    screening("1001", "20050101", "김영희");
    screening("10_2", "20050101", "김_희");
    screening("1001", "20060101", "김영희");
    screening("2001", "20050301", "이김");
    screening("1\\3", "20050301", "박\\");
    const struct {
        int box;
        const char *typed;
        QStringList expected;
    } cases[] = {
        {0, "10%", {QStringLiteral("10%1|") + u("김%수|2005-01-01")}},
        {0, " 10_ ", {QStringLiteral("10_2|") + u("김_희|2005-01-01")}},
        {0, "1\\", {QStringLiteral("1\\3|") + u("박\\|2005-03-01")}},
        {0,
         "100",
         {QStringLiteral("1001|") + u("김영희|2006-01-01"), QStringLiteral("1001|") + u("김영희|2005-01-01")}},
        {1,
         "김",
         {QStringLiteral("10%1|") + u("김%수|2005-01-01"), QStringLiteral("1001|") + u("김영희|2006-01-01"),
          QStringLiteral("1001|") + u("김영희|2005-01-01"), QStringLiteral("10_2|") + u("김_희|2005-01-01")}},
        {1, "김%", {QStringLiteral("10%1|") + u("김%수|2005-01-01")}},
        {1, "김_", {QStringLiteral("10_2|") + u("김_희|2005-01-01")}},
    };
    for (const auto &c : cases) {
        const std::optional<Sql> q = indexSearchSql(c.box, u(c.typed));
        // Dereferencing an empty optional is undefined behaviour, so a missing query has to end
        // the test here.
        ASSERT_TRUE(q) << c.typed;
        SpreadModel g;
        setupIndexGrid(g);
        EXPECT_EQ(fillIndex(g, *q), Verdict::done());
        EXPECT_EQ(indexLines(g), c.expected) << "box " << c.box << " typed " << c.typed;
    }
    // Blank typing, or a box with no search behind it such as 2, yields no query at all, which a
    // caller can tell apart from a search without hits.
    EXPECT_FALSE(indexSearchSql(0, QStringLiteral("  ")));
    EXPECT_FALSE(indexSearchSql(2, QStringLiteral("1")));
    SpreadModel all;
    setupIndexGrid(all);
    EXPECT_EQ(fillIndex(all, indexAllSql()), Verdict::done());
    EXPECT_EQ(all.MaxRows(), 6);
    EXPECT_EQ(all.text(2, kSerChartNo), QStringLiteral("1001"));
    // The cell holds the eight digits as stored; the dashes seen through indexLines come from the
    // display role alone.
    EXPECT_EQ(all.text(2, kSerYmd), QStringLiteral("20060101"));
    EXPECT_EQ(all.text(2, kSerNext), QStringLiteral("20070101"));
    EXPECT_EQ(all.text(6, kSerChartNo), QStringLiteral("2001"));
}

// Midnight and noon are the edge cases of the 12-hour clock: hour 0 becomes 오전 12 and hour 12
// stays 12 but turns to 오후. The hour has no leading zero, the minutes have two digits, so 15:05
// reads 오후 3:05.
TEST(DeskClock, MorningAndAfternoon)
{
    const struct {
        QTime at;
        const char *shown;
    } cases[] = {{QTime(15, 5), "오후 3:05"}, {QTime(0, 7), "오전 12:07"}, {QTime(12, 0), "오후 12:00"}, {QTime(9, 30), "오전 9:30"}};
    for (const auto &c : cases)
        EXPECT_EQ(deskClockText(c.at), u(c.shown));
}

} // namespace

ORV_DB_TEST_SUITE(DeskLists);
