/*
 * Tests the cash ledger: line() inserts rows into `jangbu`, LedgerLoad() lists them in the grid
 * and returns how many it listed. Data lines run from row 4 with the latest payment time first,
 * and the totals stand above them in rows 2 and 3. The filter stays at level 1, which covers the
 * start date only, so the lines are all dated 2005-06-15.
 */
#include "payments/lists/listsdb.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

class LedgerList : public orvtest::ListsDb<DbTest>
{
protected:
    // A ledger line; a blank time leaves it reserved and unwritten.
    void line(int kind, int rowNo, const char *time, double income, double expense, double card,
              const char *collector = "kim", int deleted = 0)
    {
        // The chart number follows from the row number, so row 1 is "C1". Both a name and a
        // content text are stored whatever the kind, which lets a test see which of the two column
        // 4 picks.
        exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, nm_t, hangmok_t, kwa_i, sil_i,"
                 " timesunap_t, nm_sunap_t, delete_i, price_ipkum_s, price_chulkum_s, price_s_sunapii_s)"
                 " VALUES (?, '20050615', ?, ?, ?, ?, 1, 2, ?, ?, ?, ?, ?, ?)",
                 {kind, rowNo, QStringLiteral("C%1").arg(rowNo), u("환자"), u("소모품 구입"),
                  QString::fromLatin1(time), u(collector), deleted, income, expense, card}));
    }
};

} // namespace

TEST_P(LedgerList, ColumnsAndTotals)
{
    line(0, 1, "09:00:00", 50000, 0, 20000);
    line(1, 1, "10:00:00", 0, 10000, 0);
    // This line must stay out of the count of 2 and out of the income total of 50000.
    line(0, 2, " ", 7000, 0, 0);
    setUpLedgerGrid(grid);
    EXPECT_EQ(LedgerLoad(grid, filter), 2);
    EXPECT_EQ(listed(grid, 23), (QStringList{"10:00:00", "09:00:00"})) << "payment time descending";
    EXPECT_EQ(grid.text(4, 4), u("소모품 구입")) << "a manual line shows its content";
    EXPECT_EQ(grid.text(5, 4), u("환자"));
    // Columns 10 and 11 split the 50000 into 20000 by card and the remaining 30000.
    const QStringList visitLine{"0", "20050615", "C1", u("환자"), "1", "2", "50000", "0", "50000", "20000", "30000"};
    for (int c = 1; c <= visitLine.size(); ++c)
        EXPECT_EQ(grid.text(5, c), visitLine.at(c - 1)) << "column " << c;
    EXPECT_EQ(grid.text(5, 24), QStringLiteral("kim"));
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("20000")) << "50000 - 10000 - card 20000";
    // 50000 - 10000 with the card part left in; the figure above it in row 2 is lower by the
    // card's 20000.
    EXPECT_EQ(grid.text(3, 3), QStringLiteral("40000"));
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("2"));
    EXPECT_EQ(grid.text(3, 7), QStringLiteral("50000"));
    EXPECT_EQ(grid.text(3, 8), QStringLiteral("10000"));
    // 50000 - 20000 from the visit line; the manual line's expense of 10000 is not taken off here.
    EXPECT_EQ(grid.text(3, 11), QStringLiteral("30000"));
    EXPECT_EQ(grid.text(2, 9), u("기간 : 2005-06-15 ~ 2005-06-15"));
}

TEST_P(LedgerList, DeletedFlagCollectorAndEmptyResult)
{
    line(0, 1, "09:00:00", 1000, 0, 0, "kim");
    line(0, 2, "09:10:00", 2000, 0, 0, "lee", 1);
    line(0, 3, "09:20:00", 4000, 0, 0, "lee");
    setUpLedgerGrid(grid);
    EXPECT_EQ(LedgerLoad(grid, filter), 2) << "삭제 무";
    // Index 1 lists deleted lines only, and index 0 further down lists deleted and kept lines
    // together.
    filter.deletedIndex = 1;
    LedgerLoad(grid, filter);
    EXPECT_EQ(listed(grid, 3), QStringList{"C2"});
    filter.deletedIndex = 0;
    filter.collector = QStringLiteral("lee");
    LedgerLoad(grid, filter);
    EXPECT_EQ(listed(grid, 3), (QStringList{"C3", "C2"}));
    EXPECT_EQ(grid.text(2, 9), u("기간 : 2005-06-15 ~ 2005-06-15 수납자(lee)"));
    // A collector without lines: the grid shrinks to its three heading rows and the totals go to
    // 0, so nothing of the previous load is left.
    filter.collector = QStringLiteral("park");
    EXPECT_EQ(LedgerLoad(grid, filter), 0);
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("0"));
    EXPECT_EQ(grid.text(3, 3), QStringLiteral("0"));
}

ORV_DB_TEST_SUITE(LedgerList);
