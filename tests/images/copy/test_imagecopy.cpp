/*
 * Checks the copying of a patient's images into a folder of the user's choice, on real files in a
 * temporary folder. copyEntries turns the chart number, the patient's name and the image records
 * into pairs of target name and source path, leaving out images it cannot find; copyImages then
 * writes those pairs into the target folder and reports a Verdict with an error text on failure.
 * The last tests cover the remembered folder, which is kept in ini/imgcopy.ini and replaced by the
 * home folder when it no longer exists.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/files.h"
#include "support/verdict.h"

#include "images/copy/imagecopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

using namespace orv::app;
using namespace orv::images;
using orvtest::readFile;
using orvtest::u;
using orvtest::writeFile;

namespace {

// Capture folders cap03 (the user's), cap02 and cap00 beside it, a folder
// of loose pictures and a target folder.
class CopyFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path();
        // The tab index and the Kwa number are both 1, so the capture path set on the next line
        // belongs to the selected entry.
        setup.User.UserKwaTabIndex = 1;
        setup.Kwa(1).Path.Capture_T = root + QStringLiteral("/cap03");
        // Each file holds a text of its own, so a copy can be traced back to its source by
        // content.
        writeFile(root + QStringLiteral("/cap03/77.P1"), "captured");
        writeFile(root + QStringLiteral("/cap02/B000000123.BMP"), "drawing 123");
        writeFile(root + QStringLiteral("/cap00/b000000124.BMP"), "drawing 124");
        writeFile(root + QStringLiteral("/cap02/B000000125.bmp"), "drawing 125");
        writeFile(root + QStringLiteral("/loose/b55.jpg"), "loose b55");
        writeFile(root + QStringLiteral("/loose/X9.jpg"), "loose x9");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/target")));
        target = root + QStringLiteral("/target");
    }

    // Removes the whole tree when the fixture is destroyed, so the paths below are valid only as
    // long as this member lives.
    QTemporaryDir m_dir;
    QString root, target;
    SetupRecord setup;
};

struct EntryCase {
    const char *name;
    const char *file;    // ImageFile; "@" stands for the temporary folder
    const char *chartNo;
    const char *patient;
    const char *target;  // "" when the image is left out
    const char *source;  // below the temporary folder
};

// A name that starts with b or B is a drawing, looked for as a .BMP in the folders beside the
// capture folder and without regard to case; another name is a picture stored as chart number,
// dot, name. The target's ending follows that first letter and not the source's own ending:
// loose/b55.jpg becomes a .BMP, loose/X9.jpg a .JPG. A path inside a name or chart number leaves
// the image out even when it leads to an existing file: "../cap03/77" with P1 would reach
// cap03/77.P1. In the patient's name each separator or control character becomes one underscore.
const EntryCase kEntries[] = {
    {"drawing_found_in_a_lower_sibling", "B000000123", "77", "N", "N_20240105_3.BMP", "cap02/B000000123.BMP"},
    {"lower_case_b_is_a_drawing_too", "b000000124", "77", "N", "N_20240105_3.BMP", "cap00/b000000124.BMP"},
    {"drawing_spelled_lower_case", "B000000125", "77", "N", "N_20240105_3.BMP", "cap02/B000000125.bmp"},
    {"captured_picture_after_the_chart_number", "P1", "77", "홍길동", "홍길동_20240105_3.JPG", "cap03/77.P1"},
    {"absolute_path_of_a_drawing", "@/loose/b55.jpg", "77", "N", "N_20240105_3.BMP", "loose/b55.jpg"},
    {"absolute_path_of_a_picture", "@/loose/X9.jpg", "77", "N", "N_20240105_3.JPG", "loose/X9.jpg"},
    {"file_not_found_left_out", "B000000999", "77", "N", "", ""},
    {"absolute_path_missing_left_out", "@/loose/none.jpg", "77", "N", "", ""},
    {"picture_name_leaving_the_folder", "../cap03/77.P1", "77", "N", "", ""},
    {"drawing_name_leaving_the_folder", "B/../../loose/b55", "77", "N", "", ""},
    {"chart_number_leaving_the_folder", "P1", "../cap03/77", "N", "", ""},
    {"separators_and_controls_in_the_name", "P1", "77", "a/b\\c\td", "a_b_c_d_20240105_3.JPG", "cap03/77.P1"},
    {"dots_for_a_name_stay_a_file_name", "P1", "77", "..", ".._20240105_3.JPG", "cap03/77.P1"},
};

// CopyFolders is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CopyEntries : public CopyFolders, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CopyEntries, TargetAndSourceOfAnImage)
{
    const EntryCase &c = GetParam();
    QString file = u(c.file);
    // The temporary folder gets its name at run time, so the static table can only hold a
    // placeholder for it.
    file.replace(QLatin1Char('@'), root);
    const QList<CopyEntry> entries =
        copyEntries(u(c.chartNo), u(c.patient), {{file, QStringLiteral("20240105"), QStringLiteral("3")}}, setup);
    // An image left out gives no entry at all, rather than an entry with an empty source.
    if (QByteArray(c.target).isEmpty()) {
        EXPECT_TRUE(entries.isEmpty());
        return;
    }
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).target, u(c.target));
    // Both sides are cleaned so that the same file compares equal even if the path to a sibling
    // folder was built with "..".
    EXPECT_EQ(QDir::cleanPath(entries.at(0).source), QDir::cleanPath(root + QLatin1Char('/') + u(c.source)));
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyEntries, ::testing::ValuesIn(kEntries), orvtest::caseName);

TEST_F(CopyFolders, ListTextIsTargetHundredBlanksSource)
{
    // The blanks are a fixed separator, not padding up to a column: this nine-character name is
    // still followed by a full hundred.
    const CopyEntry e{QStringLiteral("N_1_2.JPG"), QStringLiteral("/x/77.P1")};
    EXPECT_EQ(copyListText(e), QStringLiteral("N_1_2.JPG") + QString(100, QLatin1Char(' ')) + QStringLiteral("/x/77.P1"));
}

TEST_F(CopyFolders, EntriesKeepTheViewersOrderAndCopyReplacesWithoutAsking)
{
    // The missing second image drops out without renumbering the rest, so the drawing keeps its
    // own date and number 3.
    const QList<CopyEntry> entries = copyEntries(QStringLiteral("77"), QStringLiteral("N"),
                                                 {{QStringLiteral("P1"), QStringLiteral("20240105"), QStringLiteral("1")},
                                                  {QStringLiteral("missing"), QStringLiteral("20240105"), QStringLiteral("2")},
                                                  {QStringLiteral("B000000123"), QStringLiteral("20240106"), QStringLiteral("3")}},
                                                 setup);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).target, QStringLiteral("N_20240105_1.JPG"));
    EXPECT_EQ(entries.at(1).target, QStringLiteral("N_20240106_3.BMP"));
    // The older text is longer than "captured", so a copy that overwrote without truncating would
    // leave a tail behind.
    writeFile(target + QStringLiteral("/N_20240105_1.JPG"), "an older copy of another size");
    // The second run meets the files written by the first and has to succeed in the same way.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(copyImages(entries, target), Verdict::done());
    EXPECT_EQ(readFile(target + QStringLiteral("/N_20240105_1.JPG")), QByteArray("captured"));
    EXPECT_EQ(readFile(target + QStringLiteral("/N_20240106_3.BMP")), QByteArray("drawing 123"));
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would be
    // counted.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(CopyFolders, NameThatLeavesTheFolderIsRefusedAndWritesNothing)
{
    // The entry is built by hand because copyEntries replaces separators in the patient's name;
    // copyImages has to refuse such a target by itself. Joined to the target folder, the name
    // would land in root, which is where the last check looks.
    const QList<CopyEntry> entries{{QStringLiteral("../escaped.JPG"), root + QStringLiteral("/cap03/77.P1")}};
    const Verdict v = copyImages(entries, target);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(u("오류번호 : 52\n오류설명 : "))) << v.text.toStdString();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/escaped.JPG")));
}

// A source gone since the list was filled stops the copy at that file;
// the copies before it stay.
TEST_F(CopyFolders, MissingSourceStopsAtThatFile)
{
    const QList<CopyEntry> entries{{QStringLiteral("a.JPG"), root + QStringLiteral("/cap03/77.P1")},
                                   {QStringLiteral("b.JPG"), root + QStringLiteral("/cap03/gone")},
                                   {QStringLiteral("c.BMP"), root + QStringLiteral("/cap02/B000000123.BMP")}};
    const Verdict v = copyImages(entries, target);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(u("오류번호 : 53\n오류설명 : "))) << v.text.toStdString();
    // a.JPG was copied before the failure; c.BMP has a good source but comes after the gap and
    // must not appear.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.JPG")});
}

TEST_F(CopyFolders, FolderThatCannotBeWrittenGivesTheErrorBox)
{
    // A plain file stands where the folder should be, so nothing can be created below it. Its
    // content is checked afterwards to show that it was not overwritten.
    writeFile(root + QStringLiteral("/notafolder"), "x");
    const QList<CopyEntry> entries{{QStringLiteral("a.JPG"), root + QStringLiteral("/cap03/77.P1")}};
    const Verdict v = copyImages(entries, root + QStringLiteral("/notafolder"));
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(u("오류번호 : "))) << v.text.toStdString();
    EXPECT_TRUE(v.text.contains(u("\n오류설명 : ")));
    EXPECT_EQ(readFile(root + QStringLiteral("/notafolder")), QByteArray("x"));
}

// A medium that fills up in the middle of a file: the error box, and
// neither a half file nor the temporary one is left; an older copy of that
// name stays whole.
TEST_F(CopyFolders, FullMediumLeavesNoHalfFile)
{
    // 64 KiB is well above the 4096-byte limit set below, so writing breaks off partway. Both
    // files have to be written before the limit applies, since it holds for the whole process.
    writeFile(root + QStringLiteral("/big.BMP"), QByteArray(64 * 1024, 'x'));
    writeFile(target + QStringLiteral("/big.BMP"), "older copy");
    const QList<CopyEntry> entries{{QStringLiteral("big.BMP"), root + QStringLiteral("/big.BMP")}};
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that copyImages can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
    // special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Verdict v = copyImages(entries, target);
    // Limit and handler are restored before the checks, so that output written by the test
    // framework is not cut short as well.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(u("오류번호 : "))) << v.text.toStdString();
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.BMP")});
    EXPECT_EQ(readFile(target + QStringLiteral("/big.BMP")), QByteArray("older copy"));
}

TEST(CopyFolder, RememberedFolderRoundTripAndFallback)
{
    orvtest::TempHome home;
    // With nothing remembered yet the result is an empty string, and the opening folder for an
    // empty string is the home folder.
    EXPECT_EQ(rememberedCopyFolder(), QString());
    EXPECT_EQ(openingCopyFolder(QString()), QDir::homePath());
    const QString folder = home.path() + u("/사진 복사");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(rememberCopyFolder(folder));
    // The file holds the path as UTF-8 with a CR LF at its end.
    EXPECT_EQ(readFile(home.path() + QStringLiteral("/ini/imgcopy.ini")), folder.toUtf8() + "\r\n");
    EXPECT_EQ(rememberedCopyFolder(), folder);
    EXPECT_EQ(openingCopyFolder(rememberedCopyFolder()), folder);
    // The file still names the folder after it is deleted; whether it exists is decided when the
    // dialog's folder is asked for.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(openingCopyFolder(rememberedCopyFolder()), QDir::homePath());
    // A drive path of a Windows workstation lies under the data folder.
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/d/images")));
    // The drive letter becomes a folder name and the backslashes become slashes: d:\images turns
    // into d/images below the data folder.
    EXPECT_EQ(openingCopyFolder(QStringLiteral("d:\\images")), home.path() + QStringLiteral("/d/images"));
}

// The remembered folder is the file's first line, trimmed, however the line
// ends: a file written by hand or by another program may have no line end.
struct RememberedCase {
    const char *name;
    const char *content;
    const char *folder;
};
// The path comes back as written, with its drive letter and backslash; turning it into a local
// folder is left to openingCopyFolder.
const RememberedCase kRemembered[] = {
    {"line_without_a_line_end", "d:\\사진", "d:\\사진"},
    {"first_of_two_lines", "d:\\사진\nd:\\other\n", "d:\\사진"},
    {"blanks_and_carriage_return_trimmed", "  d:\\사진 \r\n", "d:\\사진"},
};

class RememberedFolder : public ::testing::TestWithParam<RememberedCase> {};

TEST_P(RememberedFolder, IsTheFirstLineTrimmed)
{
    const RememberedCase &c = GetParam();
    orvtest::TempHome home;
    writeFile(home.path() + QStringLiteral("/ini/imgcopy.ini"), QByteArray(c.content));
    // Compared as UTF-8 std::string, which the test framework prints as text when the check fails.
    EXPECT_EQ(rememberedCopyFolder().toStdString(), std::string(c.folder));
}

INSTANTIATE_TEST_SUITE_P(Files, RememberedFolder, ::testing::ValuesIn(kRemembered), orvtest::caseName);

} // namespace
