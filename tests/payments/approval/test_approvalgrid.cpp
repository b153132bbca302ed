/*
 * Writes two approval rows into a spread grid with fillApprovalGrid, checks the cells, reads them
 * back with approvalBatchRows, and then refills with an empty list. Data starts at grid row 3, so
 * two rows leave the 5-row grid with 4.
 */
#include "payments/approval/approvalgrid.h"

#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

using namespace orv::payments;

TEST(ApprovalGrid, RowsFillTheColumnsAndReadBackForABatch)
{
    ApprovalListRow a;
    a.chartNo = QStringLiteral("100");
    a.name = QStringLiteral("홍길동");
    a.jumin = QStringLiteral("7001011234567");
    a.card = 5000;
    a.cash = 15000;
    a.kwa = 12;
    a.sil = 2;
    a.ipwe = 2;
    a.ysprint = QStringLiteral("20050615-00001");
    a.sentenceKind = QStringLiteral("0200");
    a.approvalNo = QStringLiteral("11112222");
    a.tradeKind = QStringLiteral("900");
    a.quota = QStringLiteral("01");
    a.tradePrice = 15000;
    ApprovalListRow b;
    b.chartNo = QStringLiteral("101");
    b.ipwe = 1;

    orv::app::SpreadModel grid(5, 24);
    fillApprovalGrid(grid, {a, b});
    ASSERT_EQ(grid.MaxRows(), 4);
    // Starts at column 2, hence first[c - 2]: column 14 compares with first[12], the state text
    // that sentence kind 0200 gives.
    const QStringList first = {"1", "0", "100", "홍길동", "7001011234567", "5000", "15000", "12", "2", "입원", "",
                               "20050615-00001", "승인완료", "11112222", "", "", "현금", "01", "15000", "0", "0", "", ""};
    for (int c = 2; c <= 24; ++c)
        EXPECT_EQ(grid.text(3, c), first[c - 2]) << c;
    EXPECT_EQ(grid.text(4, 2), QStringLiteral("2"));
    EXPECT_EQ(grid.text(4, 11), QStringLiteral("외래"));
    EXPECT_EQ(grid.text(4, 14), QString());

    // Column 3 is the tick that approvalBatchRows reads. Row 4 stays unticked but is still
    // returned.
    grid.setChecked(3, 3, true);
    const QList<ApprovalBatchRow> rows = approvalBatchRows(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_EQ(rows[0].chartNo, QStringLiteral("100"));
    EXPECT_EQ(rows[0].kwa, 12);
    EXPECT_EQ(rows[0].ipwe, 2);
    EXPECT_EQ(rows[0].amount, 15000.f);
    EXPECT_EQ(rows[0].jumin, QStringLiteral("7001011234567"));
    EXPECT_EQ(rows[0].ysNo, QStringLiteral("20050615-00001"));
    EXPECT_EQ(rows[0].state, QStringLiteral("승인완료"));
    EXPECT_FALSE(rows[1].ticked);
    EXPECT_EQ(rows[1].ipwe, 1);

    // An empty list must also wipe old cells: row 3 loses its chart number and the grid returns to
    // 5 rows.
    fillApprovalGrid(grid, {});
    EXPECT_EQ(grid.MaxRows(), 5);
    EXPECT_EQ(grid.text(3, 4), QString());
}
