/*
 * Runs IpTe_List_Load against a test database and checks the rows and the count text it gives
 * back. The table-driven test seeds four stays and loads the list for March 2024 with a varying
 * discharged flag and department; the other test drops a table first to reach the failure path.
 * Both start the count as "old", so a load that left it alone would show.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "ward/board/wardboard.h"

using namespace orv::app;
using orvtest::u;

namespace {

struct ListCase {
    const char *name;
    bool discharged;
    int kwaIndex;
    const char *kwaItem;
    const char *charts; // chart/stay of the rows, in order
    const char *count;
};

// Stays: 100/2 in 01 from 0301 to 0320 (discharged), 200/2 in 13 from 0305,
// 100/3 in 01 from 0402 to 0405, 900/2 (no patient row) from 0303.
const ListCase kListCases[] = {
    {"admitted_in_march", false, 0, "00.모든과", "100/2 200/2", "총 2 명"},
    {"admitted_in_march_of_department_13", false, 2, "13.정형외과", "200/2", "총 1 명"},
    {"discharged_in_march", true, 0, "00.모든과", "100/2", "총 1 명"},
    {"discharged_in_march_of_department_13", true, 2, "13.정형외과", "", "총 0 명"},
};

class WardList : public orvtest::WardDb<DbCaseTest<ListCase>>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<ListCase>>::SetUp();
        // A skip in the base SetUp returns only from the base, so without this check the inserts
        // below would still run.
        if (IsSkipped())
            return;
        insertEach("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES (?, ?, ?, ?)",
                   "100/홍길동/8001011234567/44;200/성춘향/8502022345678/39");
        // Stay 900/2 is in 01 and starts in March, yet no case expects it: without a person row it
        // is neither listed nor counted.
        insertEach("INSERT INTO ip_inf (chartno_t, col_i, kwa_i, startymd_t, endymd_t, tewon_yn_i, room_t, bed_t)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   "100/#2/#1/20240301/20240320/#1/101/1;200/#2/#13/20240305/ /#0/102/1;"
                   "100/#3/#1/20240402/20240405/#0/101/2;900/#2/#1/20240303/ /#0/103/1");
        AdoEngine().Close_Db();
    }
};

} // namespace

TEST_P(WardList, PeriodDepartmentAndCount)
{
    const ListCase &c = row();
    SpreadModel grid;
    QString count = QStringLiteral("old");
    const orv::ward::WardListFilter f{c.discharged, QDate(2024, 3, 1), QDate(2024, 3, 31), c.kwaIndex, u(c.kwaItem)};
    EXPECT_EQ(orv::ward::IpTe_List_Load(grid, f, &count), Verdict::done());
    QStringList charts;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        charts << grid.text(r, 11) + QLatin1Char('/') + grid.text(r, 17);
        EXPECT_EQ(grid.text(r, 0) + grid.text(r, 1) + grid.text(r, 2), QString()) << "no header, room or class";
    }
    EXPECT_EQ(charts.join(QLatin1Char(' ')), u(c.charts));
    EXPECT_EQ(count, u(c.count));
    // The department 13 cases start with chart 200 or have no row, so they pass over these checks.
    if (grid.MaxRows() > 0 && grid.text(1, 11) == QStringLiteral("100")) {
        EXPECT_EQ(grid.text(1, 3) + QLatin1Char('|') + grid.text(1, 4) + QLatin1Char('|') + grid.text(1, 5),
                  u("101|1|홍길동"));
        // The person row was inserted without a sex; 남 agrees with the seventh digit of the
        // number, 1.
        EXPECT_EQ(grid.text(1, 18), u("8001011234567/남/44"));
    }
}

ORV_DB_CASE_TEST_SUITE(WardList, kListCases);

namespace {

using WardListFailure = orvtest::WardDb<DbTest>;

} // namespace

TEST_P(WardListFailure, FailedQueryIsTheVerdictAndLeavesTheGridEmpty)
{
    exec(Sql("DROP TABLE person"));
    AdoEngine().Close_Db();
    // Starts with three rows, so a MaxRows() of 0 below shows that the failed load emptied the
    // grid.
    SpreadModel grid(3, 18);
    QString count = QStringLiteral("old");
    const Verdict v = orv::ward::IpTe_List_Load(grid, {false, QDate(2024, 3, 1), QDate(2024, 3, 31), 0, {}}, &count);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(count, QString());
}

ORV_DB_TEST_SUITE(WardListFailure);
