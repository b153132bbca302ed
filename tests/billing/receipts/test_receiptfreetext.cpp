/*
 * Moves the eighteen free-text lines of a receipt between their CP949 file, the shared list behind
 * YS_TempText_T and a column of the spread. Reading fills the list from the file, putting in
 * copies the list to rows 18 to 35, and writing takes those rows into the list and saves them. The
 * list is indexed from 1 and shared by the calls, so a test must set or clear the entries it
 * relies on.
 */
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "billing/receipts/receiptfreetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv::app;
using Class_W_SubFunction::YS_TempText_In;
using Class_W_SubFunction::YS_TempText_Read;
using Class_W_SubFunction::YS_TempText_T;
using Class_W_SubFunction::YS_TempText_Write;
using orvtest::u;

namespace {

QString freeLine(int i) { return u("진료 안내 %1줄").arg(i); }

// The file with `n` lines, CP949 and CR LF.
void writeFreeTextFile(int n)
{
    const QString path = orv::billing::receiptFreeTextFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= n; ++i)
        f.write(Cp949::encode(freeLine(i)) + "\r\n");
}

struct FreeFileCase {
    const char *name;
    int lines; // -1: no file
};

const FreeFileCase kFreeFiles[] = {
    {"no_file", -1}, {"empty_file", 0}, {"shorter", 3}, {"exactly_eighteen", 18}, {"longer", 25},
};

class FreeTextFiles : public ::testing::TestWithParam<FreeFileCase>
{
protected:
    orvtest::TempHome home;
};

class FreeText : public ::testing::Test
{
protected:
    orvtest::TempHome home;
};

} // namespace

TEST_P(FreeTextFiles, ReadFillsTheFirstEighteenLines)
{
    if (GetParam().lines >= 0)
        writeFreeTextFile(GetParam().lines);
    YS_TempText_T()[5] = QStringLiteral("earlier");

    YS_TempText_Read();

    for (int i = 1; i <= 18; ++i)
        EXPECT_EQ(YS_TempText_T()[i], i <= GetParam().lines ? freeLine(i) : QString()) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Files, FreeTextFiles, ::testing::ValuesIn(kFreeFiles), orvtest::caseName);

TEST_F(FreeText, InFillsRowsEighteenToThirtyFiveOfTheCopysColumn)
{
    for (int i = 1; i <= 18; ++i)
        YS_TempText_T()[i] = freeLine(i);
    for (const short addCol : {0, 7}) {
        SpreadModel grid(40, 20);
        YS_TempText_In(grid, addCol);
        // Offset 0 gives column 6 and offset 7 column 13, one for each copy.
        const int col = addCol + 6;
        EXPECT_EQ(grid.text(18, col), freeLine(1));
        EXPECT_EQ(grid.text(35, col), freeLine(18));
        EXPECT_EQ(grid.text(17, col), QString());
        EXPECT_EQ(grid.text(36, col), QString());
        EXPECT_EQ(grid.text(18, addCol == 0 ? 13 : 6), QString()) << "the other copy untouched";
    }
}

TEST_F(FreeText, WriteSavesColumnSixAsEighteenLinesAndReadsBack)
{
    // The old file is longer than eighteen lines, so leftovers of it would show in the comparison
    // below.
    writeFreeTextFile(25);
    SpreadModel grid(40, 20);
    for (int i = 1; i <= 18; ++i) {
        // A blank line must still be saved as a bare CR LF, or the lines after it would move up.
        grid.setText(17 + i, 6, i % 3 == 0 ? QString() : freeLine(i));
        grid.setText(17 + i, 13, QStringLiteral("second copy"));
    }

    EXPECT_EQ(YS_TempText_Write(grid), Verdict::told(u("저장완료")));

    QByteArray expected;
    for (int i = 1; i <= 18; ++i)
        expected += Cp949::encode(i % 3 == 0 ? QString() : freeLine(i)) + "\r\n";
    QFile f(orv::billing::receiptFreeTextFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);
    EXPECT_EQ(YS_TempText_T()[1], freeLine(1));
    // Emptied first, so that the values checked below can come only from the file.
    YS_TempText_T().fill(QString());
    YS_TempText_Read();
    EXPECT_EQ(YS_TempText_T()[2], freeLine(2));
    EXPECT_EQ(YS_TempText_T()[3], QString());
    EXPECT_EQ(YS_TempText_T()[17], freeLine(17));
}

TEST_F(FreeText, WriteFailureGivesTheErrorAndKeepsTheLinesTaken)
{
    QDir().mkpath(orv::billing::receiptFreeTextFile()); // a folder where the file belongs
    SpreadModel grid(40, 20);
    grid.setText(18, 6, freeLine(1));

    const Verdict v = YS_TempText_Write(grid);

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    // The lines reach the list although the save failed, so the typed text is kept.
    EXPECT_EQ(YS_TempText_T()[1], freeLine(1));
    EXPECT_TRUE(QFileInfo(orv::billing::receiptFreeTextFile()).isDir());
}
