/*
 * Checks the chart's small local files: button states, printer positions, a lab number, joined
 * text lines and a grid file. Parsing rules run on strings, mostly through tables whose rows pair
 * an input with its expected result. Round trips, missing files and folder creation run on real
 * files. Each of those tests first creates a TempHome, and the paths come from ChartFiles itself,
 * so reader and writer are tested on the same location.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/text/cp949.h"
#include "chartwin/shell/chartfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv::chartwin;
using orvtest::u;

namespace {

// A failed ASSERT_TRUE returns only from this helper, so the calling test runs on with the failure
// recorded. The QFile closes when the function ends, so a reader called next finds the bytes on
// disk.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    // QFile::open does not create folders, and a fresh home may not have them yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The flags of a parse as text: "1", "0" or "-" (design state) per entry.
QString flags(const QList<std::optional<bool>> &checked)
{
    QString s;
    // The outer test asks whether the entry has a value, not whether it is true; an entry holding
    // false must give "0", not "-".
    for (const auto &c : checked)
        s += c ? (*c ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('-');
    return s;
}

struct ButtonCase {
    const char *name;
    const char *text;
    int entries;
    const char *flags;
};

class ButtonFile : public ::testing::TestWithParam<ButtonCase>
{};

TEST_P(ButtonFile, ReadsFieldByField)
{
    const ButtonCase &c = GetParam();
    EXPECT_EQ(flags(ChartFiles::parseButtons(QString::fromLatin1(c.text), c.entries)), QString::fromLatin1(c.flags));
}

// A field is a whole "number state" pair ended by a line break or a comma. In "00 1, xx 0, 02 0"
// the unreadable second field applies entry 0 with state 1 again; its own 0 is not used, so the
// result is "1-0".
const ButtonCase kButtons[] = {
    {"each_line_an_entry", "00 1\r\n01 0\r\n02 1\r\n", 4, "101-"},
    {"entries_in_any_order", "03 0\r\n00 0\r\n", 4, "0--0"},
    {"commas_end_fields_too", "00 0,01 1,02 0\r\n", 3, "010"},
    {"unreadable_field_repeats_the_previous", "00 1\r\nxx 0\r\n02 0\r\n", 3, "1-0"},
    {"unreadable_after_a_cleared_entry_keeps_it_cleared", "01 0\r\n0x\r\n", 3, "-0-"},
    {"entry_beyond_the_menu_ignored", "00 0\r\n30 0\r\n", 2, "0-"},
    {"empty_file_keeps_design", "", 3, "---"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ButtonFile, ::testing::ValuesIn(kButtons), orvtest::caseName);

TEST(ButtonFile, AdministrationFileLeavesTheDoctorsLastEntriesAtDesign)
{
    orvtest::TempHome home;
    ChartFiles::writeButtons(QList<bool>(22, false));
    // The file has lines for entries 0 to 21 only, so entries 22 to 25 of the 26 asked for come
    // back without a value.
    const QList<std::optional<bool>> doctor = ChartFiles::readButtons(26);
    EXPECT_EQ(flags(doctor), QString(22, QLatin1Char('0')) + QStringLiteral("----"));
}

TEST(ButtonFile, RoundTripThroughTheFile)
{
    orvtest::TempHome home;
    const QList<bool> checked{true, false, true, true, false};
    ChartFiles::writeButtons(checked);
    QFile f(ChartFiles::buttonFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact bytes matter: a zero-based number of two digits, a blank, the state, and CRLF
    // after the last line too.
    EXPECT_EQ(f.readAll(), QByteArray("00 1\r\n01 0\r\n02 1\r\n03 1\r\n04 0\r\n"));
    EXPECT_EQ(flags(ChartFiles::readButtons(5)), QStringLiteral("10110"));
}

TEST(ButtonFile, MissingFileKeepsTheDesign)
{
    orvtest::TempHome home;
    EXPECT_EQ(flags(ChartFiles::readButtons(3)), QStringLiteral("---"));
}

// The count is an upper limit only: a file with fewer lines gives a shorter list, not one padded
// with zeros.
TEST(PrinterFile, MoreLinesThanBoxesAreIgnored)
{
    EXPECT_EQ(ChartFiles::parsePrinterPositions(QStringLiteral("3\r\n9\r\n12\r\n5\r\n"), 2), (QList<int>{3, 9}));
    EXPECT_EQ(ChartFiles::parsePrinterPositions(QStringLiteral("4\r\n"), 2), (QList<int>{4}));
}

TEST(PrinterFile, PositionsRoundTripAndAMissingFileGivesNone)
{
    orvtest::TempHome home;
    // A missing file must differ from stored zeros, since 0 is a position that can be written and
    // read back, as below.
    EXPECT_TRUE(ChartFiles::readPrinterPositions(2).isEmpty());
    ChartFiles::writePrinterPositions({13, 0});
    EXPECT_EQ(ChartFiles::readPrinterPositions(2), (QList<int>{13, 0}));
}

TEST(LabStdFile, FirstLineNumberAndMissingFile)
{
    orvtest::TempHome home;
    EXPECT_FALSE(ChartFiles::readLabStd().has_value());
    ChartFiles::writeLabStd(1);
    EXPECT_EQ(ChartFiles::readLabStd(), 1);
    writeBytes(ChartFiles::labStdFile(), "0\r\n1\r\n");
    // Comparing the optional with 0 also proves that it holds a value; an empty one equals no
    // number.
    EXPECT_EQ(ChartFiles::readLabStd(), 0);
}

struct JoinCase {
    const char *name;
    QList<const char *> lines;
    const char *joined;
};

class TextJoin : public ::testing::TestWithParam<JoinCase>
{};

TEST_P(TextJoin, LeadingEmptyLinesDroppedOthersKept)
{
    QStringList lines;
    for (const char *l : GetParam().lines)
        lines << u(l);
    EXPECT_EQ(ChartFiles::joinTextLines(lines), u(GetParam().joined));
}

// In the first row the two leading empty lines go, but the one between the texts stays and shows
// as a doubled CRLF. No CRLF follows the last line.
const JoinCase kJoins[] = {
    {"two_empty_lines_first", {"", "", "식후 30분", "", "물과 함께"}, "식후 30분\r\n\r\n물과 함께"},
    {"blank_line_is_not_empty", {" ", "a"}, " \r\na"},
    {"only_empty_lines", {"", ""}, ""},
    {"one_line", {"a"}, "a"},
};
INSTANTIATE_TEST_SUITE_P(Lines, TextJoin, ::testing::ValuesIn(kJoins), orvtest::caseName);

TEST(TextJoin, ReadsTheCp949FileAndAMissingOneIsEmpty)
{
    orvtest::TempHome home;
    // QString() compares equal to an empty string, so this accepts a null or an empty result.
    EXPECT_EQ(ChartFiles::readJoinedText(ChartFiles::ybAddFile()), QString());
    writeBytes(ChartFiles::ybAddFile(), "\r\n\r\n" + orv::app::Cp949::encode(u("식후 30분")) + "\r\n" +
                                            orv::app::Cp949::encode(u("취침 전")) + "\r\n");
    EXPECT_EQ(ChartFiles::readJoinedText(ChartFiles::ybAddFile()), u("식후 30분\r\n취침 전"));
}

TEST(ChartFileWrite, CreatesMissingFolders)
{
    orvtest::TempHome home;
    // Without this precondition an existing folder would let the test pass without any folder
    // being created.
    ASSERT_FALSE(QDir(home.path() + QStringLiteral("/form")).exists());
    EXPECT_TRUE(ChartFiles::writeFile(ChartFiles::degiGridFile(), "x"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/form/sp_w_degi.ss3")));
}

} // namespace
