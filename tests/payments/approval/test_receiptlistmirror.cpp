/*
 * Mirrors a 3-row, 17-column grid into a 9-row one and checks row count, cell texts and the
 * approved row's pale yellow back colour, then mirrors an empty grid.
 */
#include "payments/approval/receiptlistmirror.h"

#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

using orv::app::SpreadModel;

TEST(ReceiptListMirror, CopiesEveryCellAndPaintsApprovedRows)
{
    SpreadModel source(3, 17);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 17; ++c)
            source.setText(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    // The padded text still counts as approved, yet must arrive with its spaces.
    source.setText(1, 15, QStringLiteral(" 승인완료 "));
    source.setText(2, 15, QStringLiteral("승인취소"));
    // Nine rows, so the count of 3 afterwards shows the target shrinks.
    SpreadModel copy(9, 17);
    copy.setBackColor(3, 1, Qt::red);

    orv::payments::IpReceiptListMirror(source, copy);
    ASSERT_EQ(copy.MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 17; ++c) {
            EXPECT_EQ(copy.text(r, c), source.text(r, c)) << r << "," << c;
            EXPECT_EQ(copy.cell(r, c).back == QColor(255, 255, 192), r == 1) << r << "," << c;
        }

    orv::payments::IpReceiptListMirror(SpreadModel(0, 17), copy);
    EXPECT_EQ(copy.MaxRows(), 0);
}
