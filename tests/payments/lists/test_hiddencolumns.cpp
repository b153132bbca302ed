/*
 * Checks how column-hiding flags travel between a text file and a grid. The file has one line per
 * column; reading it hides the flagged columns and collects the widths, which the show and hide
 * actions then take. Between those actions the flags live as texts in row 1 of the grid, and
 * writing stores that row again.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "payments/lists/hiddencolumns.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace Class_W_SubFunction;

namespace {

struct HiddenFileCase {
    const char *name;
    QByteArray file;
    QList<bool> hidden; // columns 1 to 4
};

const HiddenFileCase kHiddenFiles[] = {
    {"one_line_per_column", "0\r\n1\r\n0\r\n2\r\n", {false, true, false, true}},
    {"more_lines_than_columns", "1\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", {true, false, false, false}},
    {"fewer_lines_than_columns", "0\r\n1\r\n", {false, true, false, false}},
    {"damaged_lines_hide_nothing", "x\r\n\r\n-\r\n0\r\n", {false, false, false, false}},
};

class HiddenFiles : public ::testing::TestWithParam<HiddenFileCase> {};

} // namespace

TEST_P(HiddenFiles, LineKFlagsColumnK)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sp_W_SuNap.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().file);
    // Closing flushes the buffered bytes, so the read below finds the complete file.
    f.close();
    SpreadModel grid(5, 4);
    // The widths 11 to 14 all differ, so 13 at index 3 shows that the list is indexed by column
    // number and not from zero.
    for (int c = 1; c <= 4; ++c)
        grid.setColumnWidth(c, 10 + c);
    QList<int> widths;
    Spread_Hidden_Read(grid, path, widths);
    QList<bool> hidden;
    for (int c = 1; c <= 4; ++c)
        hidden << grid.columnHidden(c);
    EXPECT_EQ(hidden, GetParam().hidden);
    EXPECT_EQ(widths.value(3), 13);
}

INSTANTIATE_TEST_SUITE_P(Payments, HiddenFiles, ::testing::ValuesIn(kHiddenFiles), orvtest::caseName);

TEST(HiddenColumns, EditModeShowsAllAndNormalModeHidesAndTheFileKeepsIt)
{
    QTemporaryDir dir;
    // The `ini` folder does not exist yet, so the write has to create it first.
    const QString path = dir.filePath(QStringLiteral("ini/Sp_W_JangBu.txt"));
    SpreadModel grid(5, 3);
    for (int c = 1; c <= 3; ++c)
        grid.setColumnWidth(c, 8);
    QList<int> widths;
    Spread_Hidden_Read(grid, path, widths);
    EXPECT_FALSE(grid.columnHidden(2)) << "no file: nothing hidden";

    Spread_NotHidden_Action(grid, widths);
    // Stands for the user typing a flag in edit mode; the hide action picks it up from row 1.
    grid.setText(1, 2, QStringLiteral("1"));
    Spread_Hidden_Action(grid, widths);
    EXPECT_TRUE(grid.columnHidden(2));
    EXPECT_FALSE(grid.columnHidden(1));
    ASSERT_EQ(Spread_Hidden_Write(grid, path), Verdict::done());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Three columns give three lines, and an unflagged cell is written as a blank line, not as 0.
    EXPECT_EQ(f.readAll(), QByteArray("\r\n1\r\n\r\n"));

    Spread_NotHidden_Action(grid, widths);
    EXPECT_FALSE(grid.columnHidden(2));
    EXPECT_EQ(grid.columnWidth(2), 8);
    EXPECT_EQ(grid.activeRow(), 1);
    EXPECT_EQ(grid.activeCol(), 1);

    // A new grid has no flags of its own, so both the hidden column and the text in row 1 must
    // come from the file.
    SpreadModel reopened(5, 3);
    Spread_Hidden_Read(reopened, path, widths);
    EXPECT_TRUE(reopened.columnHidden(2));
    EXPECT_EQ(reopened.text(1, 2), QStringLiteral("1"));
}

TEST(HiddenColumns, AnUnwritableFileIsRefused)
{
    QTemporaryDir dir;
    // A plain file takes the name of the folder, so no file can be opened beneath it.
    QFile blocker(dir.filePath(QStringLiteral("ini")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SpreadModel grid(5, 3);
    EXPECT_FALSE(Spread_Hidden_Write(grid, dir.filePath(QStringLiteral("ini/Sp_W_Bank.txt"))).ok);
}
