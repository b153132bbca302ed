#include "claimfiles/drg/drggrouper.h"
#include "support/cases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::claimfiles::drg;

namespace drggrouper {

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
        EXPECT_EQ(input.mid(188, 26), QByteArray(26, ' ')) << "the result fields are left blank";

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drg2002.in"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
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
QByteArray output(const QByteArray &key, const QByteArray &after = "\r\n")
{
    return QByteArray(190, '0') + key + QByteArray(18, ' ') + after;
}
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
};
const RunCase kRuns[] = {
    {"keyFound", "normal\nG07100\n0\n", 5000, GrouperOutcome::Done, "G07100"},
    {"slowWithinTheBound", "normal\nG07100\n400\n", 10000, GrouperOutcome::Done, "G07100"},
    {"slowBeyondTheBound", "normal\nG07100\n3000\n", 300, GrouperOutcome::NoOutput, ""},
    {"silent", "silent\n\n0\n", 300, GrouperOutcome::NoOutput, ""},
    {"shortOutput", "short\nG07100\n0\n", 500, GrouperOutcome::NoOutput, ""},
    {"blankKey", "normal\n      \n0\n", 5000, GrouperOutcome::Done, ""},
    {"malformedKey", "normal\nG0\t100\n0\n", 5000, GrouperOutcome::Done, ""},
    {"noProgram", nullptr, 300, GrouperOutcome::NoProgram, ""},
    {"noFolder", "normal\nG07100\n0\n", 300, GrouperOutcome::NoProgram, "", false},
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
        QFile mode(QDir(folder).filePath(QStringLiteral("stubgrouper.mode")));
        ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
        mode.write(c.mode);
    }
    GrouperSetup setup;
    setup.folder = c.folder ? folder : dir.filePath(QStringLiteral("none"));
    setup.program = QStringLiteral("drg2002.exe");
    setup.input = QDir(folder).filePath(QStringLiteral("drg2002.in"));
    setup.output = QDir(folder).filePath(QStringLiteral("drg2002.out"));
    setup.waitMs = c.waitMs;
    {
        QFile old(setup.output); // an earlier run's output
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(190, '0') + "OLD001" + QByteArray(18, ' ') + "\r\n");
    }
    DrgLayout layout;
    layout.load(2);
    QStringList texts(41);
    texts[0] = QStringLiteral("12345678");
    const QByteArray input = grouperInput(layout, texts);
    const QString cwd = QDir::currentPath();
    QElapsedTimer clock;
    clock.start();
    const GrouperResult r = runGrouper(setup, input);
    EXPECT_EQ(int(r.outcome), int(c.outcome));
    EXPECT_EQ(r.key, QLatin1String(c.key));
    EXPECT_LT(clock.elapsed(), c.waitMs + 2000) << "the wait is bounded";
    EXPECT_EQ(QDir::currentPath(), cwd) << "the program's own folder stays";
    if (c.outcome != GrouperOutcome::NoProgram) {
        QFile in(setup.input);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), input);
    }
    if (c.outcome == GrouperOutcome::Done) {
        QFile out(setup.output);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll().left(100), input.left(100)) << "the stand-in read this run's input";
    }
}
INSTANTIATE_TEST_SUITE_P(Runs, DrgGrouperRun, ::testing::ValuesIn(kRuns), orvtest::caseName);

} // namespace drggrouper
