#include "app/base/msgservice.h"
#include "app/text/cp949.h"
#include "claimfiles/drg/drgmasterfile.h"
#include "support/cases.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace orv::app;
using namespace orv::claimfiles::drg;
using orvtest::u;

namespace drgmaster {

// The master-file golden cases: golden-drg/<case>/ holds input.txt (the
// layout version, the claim kind and the rows, each "[row]" with
// "completed", "name" and "f<N>" field texts; values in double quotes keep
// their blanks), before.bin (the month's file before the save, when there
// is one) and expected.bin (the file after the save).
QDir drgGoldenDir()
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR))).filePath(QStringLiteral("../golden-drg")));
}

struct MasterCase {
    std::string name;
};

std::vector<MasterCase> masterCases()
{
    std::vector<MasterCase> out;
    for (const QString &dir : drgGoldenDir().entryList({QStringLiteral("master_*")}, QDir::Dirs))
        out.push_back({dir.toStdString()});
    return out;
}

QString unquoted(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

struct MasterInput {
    int version = 1;
    DrgFileChoice choice;
    QList<DrgRow> rows;
};

bool readInput(const QString &path, MasterInput &in, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no input: ") + path;
        return false;
    }
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (raw.trimmed() == QLatin1String("[row]")) {
            in.rows.append(DrgRow());
            continue;
        }
        const qsizetype eq = raw.indexOf(u'=');
        const QString key = raw.left(eq).trimmed();
        const QString value = unquoted(raw.mid(eq + 1));
        if (key == QLatin1String("version"))
            in.version = value.toInt();
        else if (key == QLatin1String("kind"))
            in.choice.kindItem = value;
        else if (key == QLatin1String("supplementary"))
            in.choice.supplementary = value == QLatin1String("1");
        else if (in.rows.isEmpty())
            return error = QStringLiteral("unknown name: ") + key, false;
        else if (key == QLatin1String("completed"))
            in.rows.last().completed = value == QLatin1String("1");
        else if (key == QLatin1String("name"))
            in.rows.last().setColumn(2, value);
        else if (key.startsWith(u'f'))
            in.rows.last().setField(key.mid(1).toInt(), value);
        else
            return error = QStringLiteral("unknown name: ") + key, false;
    }
    return true;
}

std::string firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    if (at == expected.size() && at == actual.size())
        return {};
    const qsizetype lineStart = expected.lastIndexOf('\n', at - 1) + 1;
    return "first difference at byte offset " + std::to_string(at) + " (line "
           + std::to_string(expected.left(lineStart).count('\n') + 1) + ", byte " + std::to_string(at - lineStart + 1)
           + "); sizes " + std::to_string(expected.size()) + " expected, " + std::to_string(actual.size()) + " written";
}

class MasterGolden : public ::testing::TestWithParam<MasterCase> {};

TEST_P(MasterGolden, SavesTheExpectedBytes)
{
    const QDir dir(drgGoldenDir().filePath(QString::fromStdString(GetParam().name)));
    MasterInput in;
    QString error;
    ASSERT_TRUE(readInput(dir.filePath(QStringLiteral("input.txt")), in, error)) << error.toStdString();
    DrgLayout layout;
    layout.load(in.version);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("200508.D10"));
    if (QFile::exists(dir.filePath(QStringLiteral("before.bin")))) {
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("before.bin")), target));
    }
    DrgWorkList list;
    list.rows = in.rows;
    ASSERT_TRUE(saveMasterFile(list, target, in.choice, layout).ok);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the file exists after the save";
    QFile expected(dir.filePath(QStringLiteral("expected.bin")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const std::string diff = firstDifference(expected.readAll(), written.readAll());
    EXPECT_TRUE(diff.empty()) << diff;
}

INSTANTIATE_TEST_SUITE_P(Drg, MasterGolden, ::testing::ValuesIn(masterCases()), orvtest::caseName);

// A row keyed by chart number and first day, with a DRG number.
DrgRow keyedRow(const QString &chartNo, const QString &firstDay, const QString &drg, bool completed)
{
    DrgRow r;
    r.setColumn(2, chartNo + QStringLiteral("name"));
    r.setField(4, QStringLiteral("4"));
    r.setField(8, chartNo + QStringLiteral("name"));
    r.setField(54, firstDay);
    r.setField(61, drg);
    r.setField(63, chartNo);
    r.completed = completed;
    return r;
}

TEST(MasterSave, TheSavedRowsKeepTheirPaddedTextsAndNewSerialsAndOpenRowsStayAsTheyWere)
{
    DrgLayout layout;
    layout.load(1);
    QList<DrgRow> rows{keyedRow(QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082"), false),
                       keyedRow(QStringLiteral("C2"), QStringLiteral("20050802"), QStringLiteral("G083"), true)};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeMaster(rows, out, {QString(), QString(), QString(), u("1.보완청구"), true}, layout));
    EXPECT_EQ(rows.at(1).column(0), QStringLiteral("1"));
    EXPECT_EQ(rows.at(1).field(2), QStringLiteral("00001"));
    EXPECT_EQ(rows.at(1).field(10), QStringLiteral("1"));
    EXPECT_EQ(rows.at(1).field(61), QStringLiteral("G083  "));
    EXPECT_EQ(rows.at(1).field(63), QStringLiteral("C2") + QString(18, u' '));
    EXPECT_EQ(rows.at(0).field(61), QStringLiteral("G082")) << "an open row is not touched";
    EXPECT_EQ(out.data().size(), 435);
}

TEST(MasterSave, AFileThatCannotBeWrittenIsNamedAndTheRowsStay)
{
    DrgLayout layout;
    layout.load(1);
    QTemporaryDir folder;
    DrgWorkList list;
    list.rows << keyedRow(QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082"), true);
    const QString target = folder.filePath(QStringLiteral("missing/200508.D10"));
    const Verdict v = saveMasterFile(list, target, {}, layout);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QStringLiteral("200508.D10"))) << v.text.toStdString();
    EXPECT_EQ(list.rows.at(0).field(2), QString()) << "no serial given when nothing was written";
}

TEST(MasterSave, ARememberedFileIsWrittenInsteadOfTheMonthsName)
{
    DrgLayout layout;
    layout.load(2);
    QTemporaryDir folder;
    DrgWorkList list;
    list.masterPath = folder.filePath(QStringLiteral("picked.d21"));
    list.rows << keyedRow(QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082"), true);
    ASSERT_TRUE(saveMasterFile(list, folder.filePath(QStringLiteral("200508.D10")), {}, layout).ok);
    EXPECT_EQ(QFileInfo(list.masterPath).size(), 444);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("200508.D10"))));
}

// Reading master files: lines of one or the other version, over an empty
// or a loaded list.
QByteArray masterLine(const DrgLayout &layout, const QString &chartNo, const QString &firstDay, const QString &drg,
                      const QString &name = QStringLiteral("N"))
{
    DrgRow r = keyedRow(chartNo, firstDay, drg, true);
    r.setField(8, name);
    r.setField(2, QStringLiteral("7"));
    r.setField(65, QStringLiteral("38/02"));
    r.setField(66, QStringLiteral("3200"));
    return Drg_MakeSam(layout.fields(kWorkListKind), r.fields(kFieldCount)).line + "\r\n";
}

TEST(MasterRead, AVersionOneLineUnderVersionTwoLeavesTheNewFieldsEmptyAndTheReverseIgnoresThem)
{
    DrgLayout v1, v2;
    v1.load(1);
    v2.load(2);
    DrgWorkList list;
    readMaster(list, masterLine(v1, QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082")), v2);
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.rows.at(0).field(65), QString());
    EXPECT_EQ(list.rows.at(0).field(66), QString());
    EXPECT_EQ(list.rows.at(0).field(61), QStringLiteral("G082  "));

    DrgWorkList old;
    readMaster(old, masterLine(v2, QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082")), v1);
    ASSERT_EQ(old.rows.size(), 1);
    EXPECT_EQ(old.rows.at(0).field(64), QString(98, u' '));
    EXPECT_EQ(old.rows.at(0).field(65), QString()) << "the last nine bytes are ignored";
}

TEST(MasterRead, ReadRowsAreCompletedWithTheirSerialKindTextAndName)
{
    DrgLayout layout;
    layout.load(1);
    DrgWorkList list;
    readMaster(list, masterLine(layout, QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082"), u("홍길동")),
               layout);
    ASSERT_EQ(list.rows.size(), 1);
    const DrgRow &r = list.rows.at(0);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.column(0), QStringLiteral("7"));
    EXPECT_EQ(r.column(1), u("4공단"));
    EXPECT_EQ(r.column(2), u("홍길동      ")) << "field 8 untrimmed";
}

TEST(MasterRead, TwoLinesOfOneKeyBothBecomeRowsOfAnEmptyListAndTheLaterWinsOverALoadedRow)
{
    DrgLayout layout;
    layout.load(1);
    const QByteArray file = masterLine(layout, QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G001"))
                            + masterLine(layout, QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G002"));
    DrgWorkList empty;
    readMaster(empty, file, layout);
    EXPECT_EQ(empty.rows.size(), 2);

    DrgWorkList loaded;
    loaded.rows << keyedRow(QStringLiteral("C0"), QStringLiteral("20050801"), QString(), false)
                << keyedRow(QStringLiteral("C1"), QStringLiteral("20050801"), QString(), false);
    readMaster(loaded, file, layout);
    ASSERT_EQ(loaded.rows.size(), 2);
    EXPECT_EQ(loaded.rows.at(1).field(61).trimmed(), QStringLiteral("G002"));
    EXPECT_TRUE(loaded.rows.at(1).completed);
    EXPECT_FALSE(loaded.rows.at(0).completed) << "a loaded row no line matches keeps its state";
    EXPECT_EQ(loaded.rows.at(0).field(63), QStringLiteral("C0"));
}

TEST(MasterRead, ALineMatchingNoLoadedRowIsAppendedAndReadRowsAreNotMatchedAgain)
{
    DrgLayout layout;
    layout.load(1);
    DrgWorkList list;
    list.rows << keyedRow(QStringLiteral("C0"), QStringLiteral("20050801"), QString(), true);
    const QByteArray file = masterLine(layout, QStringLiteral("C9"), QStringLiteral("20050805"), QStringLiteral("G1"))
                            + masterLine(layout, QStringLiteral("C9"), QStringLiteral("20050805"), QStringLiteral("G2"));
    readMaster(list, file, layout);
    ASSERT_EQ(list.rows.size(), 3) << "only rows held before reading are searched";
    EXPECT_TRUE(list.rows.at(0).completed);
    EXPECT_EQ(list.rows.at(2).field(61).trimmed(), QStringLiteral("G2"));
}

TEST(MasterRead, AShortLineGivesEmptyFieldsBeyondItsEnd)
{
    DrgLayout layout;
    layout.load(1);
    DrgWorkList list;
    readMaster(list, QByteArray("1234567800003024") + "\r\n", layout);
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.rows.at(0).field(4), QStringLiteral("4"));
    EXPECT_EQ(list.rows.at(0).column(0), QStringLiteral("3"));
    EXPECT_EQ(list.rows.at(0).field(5), QString());
    EXPECT_EQ(list.rows.at(0).field(64), QString());
}

// Which paths a read takes, in both modes.
class MasterReadFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &Msg::installScripted();
        layout.load(1);
        const QByteArray content =
            masterLine(layout, QStringLiteral("C1"), QStringLiteral("20050801"), QStringLiteral("G082"));
        for (const char *name : {"200508.d10", "picked.d11", "picked.TXT"}) {
            QFile f(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        request.folder = folder.path();
        request.choice = {u("2005 년"), u("08 월"), u("1 01.내과"), u("0.일반청구"), false};
    }
    DrgReadResult readPicked(const QString &path)
    {
        request.mode = 0;
        request.pick = [path](const QString &) { return std::optional<QString>(path); };
        return Drg_ReadFromText(list, request, layout);
    }

    QTemporaryDir folder;
    Msg::Scripted *msgs = nullptr;
    DrgLayout layout;
    DrgWorkList list;
    DrgReadRequest request;
};

TEST_F(MasterReadFile, APickedLowerCaseExtensionIsReadAndRemembered)
{
    const QString path = folder.filePath(QStringLiteral("picked.d11"));
    EXPECT_EQ(readPicked(path).result, 0);
    EXPECT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.masterPath, path);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "mode 0 asks nothing";
}

TEST_F(MasterReadFile, OtherExtensionsMissingFilesAndBlankPathsAreIgnoredSilently)
{
    for (const QString &path : {folder.filePath(QStringLiteral("picked.TXT")), folder.filePath(QStringLiteral("none.D10")),
                                QStringLiteral("  ")}) {
        const DrgReadResult r = readPicked(path);
        EXPECT_EQ(r.result, 0) << path.toStdString();
        EXPECT_TRUE(r.failure.ok);
    }
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_TRUE(list.masterPath.isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_F(MasterReadFile, CancellingTheDialogGivesMinusOne)
{
    request.mode = 0;
    request.pick = [](const QString &) { return std::optional<QString>(); };
    EXPECT_EQ(Drg_ReadFromText(list, request, layout).result, -1);
}

TEST_F(MasterReadFile, TheMonthsFileIsFoundWithoutRegardToCaseAndReadOnlyAfterOk)
{
    request.mode = 1;
    int asked = 0;
    bool agree = false;
    request.confirmMonthFile = [&] {
        ++asked;
        return agree;
    };
    EXPECT_EQ(Drg_ReadFromText(list, request, layout).result, 0);
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(list.masterPath.isEmpty());

    agree = true;
    Drg_ReadFromText(list, request, layout);
    EXPECT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.masterPath, folder.filePath(QStringLiteral("200508.d10")));
}

TEST_F(MasterReadFile, NoMonthsFileAsksNothing)
{
    request.mode = 1;
    request.choice.kindItem = u("1.보완청구");
    int asked = 0;
    request.confirmMonthFile = [&] { return ++asked > 0; };
    Drg_ReadFromText(list, request, layout);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_F(MasterReadFile, AFileThatCannotBeOpenedIsNamedAndReadsNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the file's permissions do not stop the superuser";
    const QString path = folder.filePath(QStringLiteral("picked.d11"));
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const DrgReadResult r = readPicked(path);
    EXPECT_FALSE(r.failure.ok);
    EXPECT_TRUE(r.failure.text.contains(QStringLiteral("picked.d11")));
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_TRUE(list.masterPath.isEmpty());
}

TEST(MasterName, IsYearMonthPointDGroupAndKind)
{
    EXPECT_EQ(masterFileName({u("2005 년"), u("08 월"), u("1 01.내과,02.외과"), u("0.일반청구"), false}),
              QStringLiteral("200508.D10"));
    EXPECT_EQ(masterFileName({u("2012 년"), u("12 월"), u("3 05.소아과"), u("1.보완청구"), true}),
              QStringLiteral("201212.D31"));
}

} // namespace drgmaster
