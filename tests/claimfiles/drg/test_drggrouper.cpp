#include "claimfiles/drg/drggrouper.h"
#include "support/cases.h"
#include "support/files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

#include <gtest/gtest.h>

using namespace orv::claimfiles::drg;

namespace drggrouper {

// The record is 214 bytes, and CR LF brings it to 216. Only 41 texts are supplied for the 45
// fields of the layout; the last four fields belong to the result.
TEST(DrgGrouperInput, OneRecordOf214BytesAndCrLfInBothVersions)
{
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        DrgLayout layout;
        layout.load(version);
        QStringList texts(41);
        texts[0] = QStringLiteral("12345678");
        texts[1] = QStringLiteral("800101");
        texts[3] = QStringLiteral("20080205");
        texts[4] = QStringLiteral("16");
        texts[6] = QStringLiteral("K359");
        texts[36] = QStringLiteral("B");
        texts[38] = QStringLiteral("L");
        QStringList longer = texts;
        longer << QStringLiteral("RESULT") << QStringLiteral("KEY123"); // fields 42, 43 stay blank
        const QByteArray input = grouperInput(layout, longer);
        ASSERT_EQ(input.size(), 216);
        EXPECT_TRUE(input.endsWith("\r\n"));
        EXPECT_EQ(input.count('\n'), 1);
        const QStringList fields = cutFields(layout.fields(3), input.left(214));
        ASSERT_EQ(fields.size(), 45);
        EXPECT_EQ(fields[0].trimmed(), QStringLiteral("12345678"));
        EXPECT_EQ(fields[6].trimmed(), QStringLiteral("K359"));
        EXPECT_EQ(fields[36], QStringLiteral("B"));
        EXPECT_EQ(fields[37].trimmed(), QString());
        EXPECT_EQ(fields[38], QStringLiteral("L"));
        // Offset 188 is byte 189, where field 42 starts. It takes 2 bytes, the key in field 43
        // takes 6 from byte 191, and the remaining 18 complete the 26. The extra texts RESULT and
        // KEY123 must not show up here.
        EXPECT_EQ(input.mid(188, 26), QByteArray(26, ' ')) << "the result fields are left blank";

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drg2002.in"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 500 bytes are more than the 216 written next, so a file that was overwritten without
        // being truncated would keep a tail of x and fail the comparison.
        old.write(QByteArray(500, 'x')); // a longer file from an earlier run
        old.close();
        ASSERT_TRUE(Drg_SndtoDRGtmp(path, layout, texts));
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), grouperInput(layout, texts)) << "the file's only line";
        EXPECT_FALSE(Drg_SndtoDRGtmp(dir.filePath(QStringLiteral("missing/drg2002.in")), layout, texts));
    }
}

struct KeyCase {
    const char *name;
    QByteArray content;
    const char *key;
};
// Builds a full output line: 190 filler bytes, a six-byte key at byte 191 and 18 blanks make 214,
// and the default line end makes 216.
QByteArray output(const QByteArray &key, const QByteArray &after = "\r\n")
{
    return QByteArray(190, '0') + key + QByteArray(18, ' ') + after;
}
// An unusable key gives an empty string, but blanks beside other characters are kept, as in "G071
// ". The short line has 195 bytes, one less than the key needs, and the good second line must not
// be used instead. In doubleByte the literal is split because a hex escape would otherwise take in
// the following digits 00.
const KeyCase kKeys[] = {
    {"found", output("G07100"), "G07100"},
    {"blanksKept", output("G071  "), "G071  "},
    {"blank", output("      "), ""},
    {"controlCharacter", output("G07\t00"), ""},
    {"doubleByte", output("G0\xc7\xd1" "00"), ""},
    {"shortLine", QByteArray(195, '0') + "\r\n" + output("G07100"), ""},
    {"onlyTheFirstLine", output("A00100") + output("B00200"), "A00100"},
    {"withoutLineEnd", QByteArray(190, '0') + "X12345", "X12345"},
    {"empty", QByteArray(), ""},
};
class DrgGrouperKey : public ::testing::TestWithParam<KeyCase>
{
};
TEST_P(DrgGrouperKey, IsSixPrintableBytesAt191OfTheFirstLine)
{
    EXPECT_EQ(grouperKey(GetParam().content), QLatin1String(GetParam().key));
}
INSTANTIATE_TEST_SUITE_P(Keys, DrgGrouperKey, ::testing::ValuesIn(kKeys), orvtest::caseName);

// 215 bytes are still incomplete and 216, the record with its CR LF, are enough. Only the size
// counts here, since the content is all x. A missing file and a folder both give false.
TEST(DrgGrouperOutput, IsCompleteOnlyBeyond215Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drg2002.out"));
    EXPECT_FALSE(grouperOutputComplete(path));
    for (const auto &[size, complete] : std::initializer_list<std::pair<int, bool>>{{215, false}, {216, true}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(size, 'x'));
        f.close();
        EXPECT_EQ(grouperOutputComplete(path), complete) << size;
    }
    EXPECT_FALSE(grouperOutputComplete(dir.path())) << "a folder is no output";
}

struct RunCase {
    const char *name;
    const char *mode; // the stand-in's mode file; nullptr: no program
    int waitMs;
    GrouperOutcome outcome;
    const char *key;
    bool folder = true;
    bool outputStays = false; // an old output that cannot be deleted
    bool diskFull = false;    // no room for the input
};
// In the slow cases the third line of the mode text is set against waitMs: 400 under 10000 ends in
// Done, 1200 over 300 in NoOutput. A blank or malformed key is still Done, with an empty key, so
// callers have to look at both members of the result. A missing folder and a missing program give
// the same outcome.
const RunCase kRuns[] = {
    {"keyFound", "normal\nG07100\n0\n", 5000, GrouperOutcome::Done, "G07100"},
    {"slowWithinTheBound", "normal\nG07100\n400\n", 10000, GrouperOutcome::Done, "G07100"},
    {"slowBeyondTheBound", "normal\nG07100\n1200\n", 300, GrouperOutcome::NoOutput, ""},
    {"silent", "silent\n\n0\n", 300, GrouperOutcome::NoOutput, ""},
    {"shortOutput", "short\nG07100\n0\n", 500, GrouperOutcome::NoOutput, ""},
    {"blankKey", "normal\n      \n0\n", 5000, GrouperOutcome::Done, ""},
    {"malformedKey", "normal\nG0\t100\n0\n", 5000, GrouperOutcome::Done, ""},
    {"noProgram", nullptr, 300, GrouperOutcome::NoProgram, ""},
    {"noFolder", "normal\nG07100\n0\n", 300, GrouperOutcome::NoProgram, "", false},
    {"oldOutputStays", "normal\nG07100\n0\n", 5000, GrouperOutcome::NoOutput, "", true, true},
    {"inputNotWritten", "normal\nG07100\n0\n", 300, GrouperOutcome::NoInput, "", true, false, true},
};
class DrgGrouperRun : public ::testing::TestWithParam<RunCase>
{
};
TEST_P(DrgGrouperRun, StartsTheProgramInItsFolderAndWaitsWithinTheBound)
{
    const RunCase &c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("DRG"));
    ASSERT_TRUE(QDir().mkpath(folder));
    if (c.mode) {
        const QString stub = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
                                 .dir()
                                 .filePath(QStringLiteral("claimfiles_stub_grouper"));
        ASSERT_TRUE(QFile::copy(stub, QDir(folder).filePath(QStringLiteral("drg2002.exe"))));
        // The file object ends with this block, which flushes and closes it before the program is
        // started and can read it.
        QFile mode(QDir(folder).filePath(QStringLiteral("stubgrouper.mode")));
        ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
        mode.write(c.mode);
    }
    GrouperSetup setup;
    // For the noFolder case this names a folder that is never created, while input and output
    // still point into the existing one.
    setup.folder = c.folder ? folder : dir.filePath(QStringLiteral("none"));
    setup.program = QStringLiteral("drg2002.exe");
    setup.input = QDir(folder).filePath(QStringLiteral("drg2002.in"));
    setup.output = QDir(folder).filePath(QStringLiteral("drg2002.out"));
    setup.waitMs = c.waitMs;
    // A complete 216-byte output with a valid key. If the run accepted it before the program wrote
    // its own, the key would come back as OLD001 and the comparison would fail.
    const QByteArray old = QByteArray(190, '0') + "OLD001" + QByteArray(18, ' ') + "\r\n";
    if (c.outputStays) {
        // A folder that is not empty stands at the output path, so deleting it as a file fails.
        ASSERT_TRUE(QDir().mkpath(setup.output + QStringLiteral("/inside")));
    } else {
        QFile file(setup.output); // an earlier run's output
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    DrgLayout layout;
    layout.load(2);
    QStringList texts(41);
    texts[0] = QStringLiteral("12345678");
    const QByteArray input = grouperInput(layout, texts);
    // Differs from this run's input, so the later checks can tell whether the file was replaced,
    // removed or left alone.
    const QByteArray previous = grouperInput(layout, QStringList(41, QStringLiteral("PREVIOUS")));
    orvtest::writeFile(setup.input, previous);
    const QString cwd = QDir::currentPath();
    QElapsedTimer clock;
    clock.start();
    // 150 bytes are fewer than the 216 of the input, so the write cannot complete. The optional
    // keeps the limit to the run itself: it starts just before and is lifted before the checks.
    std::optional<orvtest::FileSizeLimit> disk;
    if (c.diskFull)
        disk.emplace(150);
    const GrouperResult r = runGrouper(setup, input);
    disk.reset();
    EXPECT_EQ(int(r.outcome), int(c.outcome));
    EXPECT_EQ(r.key, QLatin1String(c.key));
    EXPECT_LT(clock.elapsed(), c.waitMs + 2000) << "the wait is bounded";
    EXPECT_EQ(QDir::currentPath(), cwd) << "the program's own folder stays";
    // After NoInput neither the old input nor a partial one may remain. After NoProgram the file
    // is not checked. Each other outcome requires this run's input, including the case that ends
    // because the old output cannot be deleted.
    if (c.outcome == GrouperOutcome::NoInput) {
        EXPECT_FALSE(QFileInfo::exists(setup.input)) << "the previous patient's input is gone";
    } else if (c.outcome != GrouperOutcome::NoProgram) {
        EXPECT_EQ(orvtest::readFile(setup.input), input);
    }
    if (c.outcome == GrouperOutcome::Done) {
        QFile out(setup.output);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll().left(100), input.left(100)) << "the stand-in read this run's input";
    }
    // The stand-in ran once, in its own folder, unless the run ended before.
    const bool started = c.mode && c.folder && !c.outputStays && !c.diskFull;
    QFile log(QDir(folder).filePath(QStringLiteral("stubgrouper.log")));
    if (started) {
        // The program may still be starting when the output is never written.
        const QDeadlineTimer deadline(20000);
        // size() is 0 for a log that does not exist yet as well as for an empty one, so the loop
        // covers both.
        while (log.size() == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // One line means one start. The canonical path is compared because the temporary folder
        // may be reached through a symbolic link.
        EXPECT_EQ(log.readAll(), QFileInfo(folder).canonicalFilePath().toUtf8() + "\n");
    } else {
        EXPECT_FALSE(log.exists());
    }
    if (c.outcome == GrouperOutcome::NoOutput && started && QByteArray(c.mode).startsWith("normal")) {
        QThread::msleep(1300);
        EXPECT_FALSE(QFileInfo(setup.output).size() > 215) << "a program still running at the bound was ended";
    }
}
INSTANTIATE_TEST_SUITE_P(Runs, DrgGrouperRun, ::testing::ValuesIn(kRuns), orvtest::caseName);

// The 41 texts are 6 general values, 10 diagnoses, 10 treatments, 5 tests, 5 imaging codes and 5
// places for marks. Each mark has its own place, B, S and L in that order, and the last two places
// stay empty.
TEST(DrgGrouperFields, TheRecordTakesThePanesCodesAndMarks)
{
    DrgPaneValues p;
    p.provider = QStringLiteral("12345678");
    p.residentNo = QStringLiteral("8001011234567");
    p.firstDay = QStringLiteral("20080205");
    p.days = QStringLiteral("16");
    p.result = QStringLiteral("1");
    for (int i = 1; i <= 10; ++i) {
        p.diagnoses << QStringLiteral("D%1").arg(i);
        p.treatments << QStringLiteral("T%1").arg(i);
    }
    for (int i = 1; i <= 5; ++i) {
        p.tests << QStringLiteral("E%1").arg(i);
        p.imaging << QStringLiteral("H%1").arg(i);
    }
    p.bilateral = true;
    p.laparoscopic = true;
    const QStringList f = grouperFields(p);
    ASSERT_EQ(f.size(), 41);
    EXPECT_EQ(f.mid(0, 6), QStringList({"12345678", "800101", "1234567", "20080205", "16", "1"}));
    EXPECT_EQ(f.mid(6, 10), p.diagnoses);
    EXPECT_EQ(f.mid(16, 10), p.treatments);
    EXPECT_EQ(f.mid(26, 5), p.tests);
    EXPECT_EQ(f.mid(31, 5), p.imaging);
    EXPECT_EQ(f.mid(36, 5), QStringList({"B", "", "L", "", ""}));

    // The resident number is split after six characters. One shorter than that goes whole into the
    // first part and leaves the second empty, without an error.
    p.residentNo = QStringLiteral("8001");
    p.smallIncision = true;
    p.bilateral = p.laparoscopic = false;
    const QStringList shortNo = grouperFields(p);
    EXPECT_EQ(shortNo.mid(1, 2), QStringList({"8001", ""}));
    EXPECT_EQ(shortNo.mid(36, 3), QStringList({"", "S", ""}));
}

struct Q3017Case {
    const char *name;
    QStringList treatments;
    bool found;
};
// The search runs from the top and ends at the first blank row, and a row holding only spaces
// counts as blank. The code must match as a whole: Q30171 is not a hit.
const Q3017Case kQ3017[] = {
    {"firstRow", {"Q3017", "", ""}, true},
    {"belowOtherCodes", {"N0701", "M0111", "Q3017"}, true},
    {"belowABlankRow", {"N0701", "", "Q3017"}, false},
    {"belowARowOfBlanks", {"N0701", "     ", "Q3017"}, false},
    {"absent", {"N0701", "Q3016", "Q30171"}, false},
    {"emptyGrid", {}, false},
};
class DrgQ3017 : public ::testing::TestWithParam<Q3017Case>
{
};
TEST_P(DrgQ3017, IsSeenOnlyAboveTheFirstBlankTreatmentRow)
{
    EXPECT_EQ(hasQ3017(GetParam().treatments), GetParam().found);
}
INSTANTIATE_TEST_SUITE_P(Cases, DrgQ3017, ::testing::ValuesIn(kQ3017), orvtest::caseName);

} // namespace drggrouper
