/*
 * Tests the writing of a month's claim, from the typed claim number to the files in the folder.
 * Drg_Askin (layout 1) and Drg_Askin060 (layout 2) build records from the completed rows and hand
 * them to a sink: it opens and commits one file after another, then publishes the set in a given
 * order with the header last. An in-memory sink serves the tests of content and order; the real
 * folder sink serves those of failures, full disks and killed runs. Golden cases read their input
 * from text files and compare the written files byte by byte.
 */
#include "claimfiles/drg/drgclaimfiles.h"
#include "claimfiles/drg/drgfoldersink.h"
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/files.h"
#include "support/killpoints.h"

#include "app/db/dbfailures.h"
#include "app/text/cp949.h"
#include "chart/chartschema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv::app;
using namespace orv::claimfiles::drg;
using orvtest::u;

namespace drgclaim {

// The claim's files in memory, by name, the order they were completed and
// the order they were published in.
struct DrgBufferSink : DrgClaimSink {
    // Starts a new buffer and frees the one before, so the returned device is good until the next
    // open. The sink keeps ownership.
    QIODevice *open(const QString &name) override
    {
        current = name;
        buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        return buffer.get();
    }
    // Needs an open before it, since it takes the name and bytes from there. The name is also
    // added to the list, which keeps the order of completion that the map, sorted by name, would
    // lose.
    bool commit() override
    {
        files.insert(current, buffer->data());
        names << current;
        return true;
    }
    // Just records the order; the bytes are already in the map, so there is nothing to move and
    // nothing that can fail.
    bool publish(const QStringList &inOrder, QString *) override
    {
        published = inOrder;
        return true;
    }
    // Empties the files but keeps the list of names.
    void discard() override { files.clear(); }
    QStringList names;
    QStringList published;
    QMap<QString, QByteArray> files;
    QString current;
    std::unique_ptr<QBuffer> buffer;
};

// ---- The claim number ----

struct AnswerCase {
    const char *name;
    // No value stands for a cancelled question, which is different from an empty answer, though
    // both write nothing.
    std::optional<const char *> typed;
    const char *number; // "" writes nothing
};
// Numbers from 1 to 999 are accepted, with or without blanks and leading zeros, and filled up to
// three digits: " 12 " becomes "012". The cases 0 and 1000 lie just outside the range.
const AnswerCase kAnswers[] = {
    {"plain", "7", "007"},          {"oneLeadingZero", "07", "007"}, {"threeCharacters", "007", "007"},
    {"blanksAround", " 12 ", "012"}, {"highest", "999", "999"},      {"lowest", "1", "001"},
    {"zero", "0", ""},              {"aboveTheRange", "1000", ""},   {"negative", "-5", ""},
    {"empty", "", ""},              {"notANumber", "abc", ""},       {"cancel", std::nullopt, ""},
};
class ClaimNumber : public ::testing::TestWithParam<AnswerCase>
{
};
// An answer either names the files and the key or writes nothing at all.
TEST_P(ClaimNumber, NamesTheFilesOrWritesNothing)
{
    const AnswerCase &c = GetParam();
    // The table holds plain C strings; a missing one must stay missing here and not turn into an
    // empty text.
    const std::optional<QString> answer =
        c.typed ? std::optional<QString>(QString::fromUtf8(*c.typed)) : std::optional<QString>();
    DrgClaimRequest r;
    r.ym = QStringLiteral("200508");
    r.choice.groupItem = u("1 01.내과");
    r.choice.kindItem = u("0.일반청구");
    r.today = QDate(2005, 9, 10);
    DrgBufferSink sink;
    const DrgClaimOutcome out = Drg_Askin({}, r, answer, sink);
    const QString number = QString::fromUtf8(c.number);
    if (number.isEmpty()) {
        EXPECT_FALSE(out.written);
        // A failed verdict that carries no text, so there is no message to show the user.
        EXPECT_EQ(out.verdict, Verdict::failed()) << "silently";
        EXPECT_TRUE(sink.names.isEmpty()) << "no file touched";
        return;
    }
    ASSERT_TRUE(out.written);
    // File names begin with month, number, group digit and kind digit: "200508" + "007" + "1" +
    // "0". The last two come from the start of the chosen group and kind items.
    const QString stem = QStringLiteral("200508") + number + QStringLiteral("10");
    // The header is completed second but published last.
    EXPECT_EQ(sink.names, QStringList({stem + QStringLiteral("D020.1"), stem + QStringLiteral("H010"),
                                       stem + QStringLiteral("D020.2"), stem + QStringLiteral("D020.3")}));
    EXPECT_EQ(sink.published, QStringList({stem + QStringLiteral("D020.1"), stem + QStringLiteral("D020.2"),
                                           stem + QStringLiteral("D020.3"), stem + QStringLiteral("H010")}))
        << "the header, which takes the number, last";
    // The header carries the key after its first three bytes, for example "200508D007", so the
    // typed number must reach the content as well as the name.
    EXPECT_EQ(sink.files.value(stem + QStringLiteral("H010")).mid(3, 10), QByteArray("200508D") + number.toLatin1());
}
INSTANTIATE_TEST_SUITE_P(Drg, ClaimNumber, ::testing::ValuesIn(kAnswers), orvtest::caseName);

struct NextCase {
    const char *name;
    std::vector<const char *> files;
    // The offered number has no leading zeros, as a user would type it.
    const char *next;
};
// With 001 and 004 present the answer is 5, so gaps are not filled. In the last case 002 alone
// counts: the others are a different month, a detail file, a name with something after H010, and a
// number one digit short.
const NextCase kNext[] = {
    {"emptyFolder", {}, "1"},
    {"numbersOneAndFour", {"20050800110H010", "20050800410H010"}, "5"},
    {"anyGroupOrKindAndAnyCase", {"20050800120H010", "20050800911h010", "20050800310H010"}, "10"},
    {"otherMonthsAndRecordsDoNotCount",
     {"20050800210H010", "20050900910H010", "20050800810D020.1", "20050800710H010.bak", "2005080071H010"},
     "3"},
};
class NextAskNo : public ::testing::TestWithParam<NextCase>
{
};
TEST_P(NextAskNo, IsOneMoreThanTheMonthsHighestHeader)
{
    QTemporaryDir folder;
    // The files stay empty, as the number is read from the name alone.
    for (const char *name : GetParam().files) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Drg_NextAskNo(QStringLiteral("200508"), folder.path()), QString::fromUtf8(GetParam().next));
}
INSTANTIATE_TEST_SUITE_P(Drg, NextAskNo, ::testing::ValuesIn(kNext), orvtest::caseName);

TEST(NextAskNo, AMissingFolderOffersOne)
{
    QTemporaryDir folder;
    EXPECT_EQ(Drg_NextAskNo(QStringLiteral("200508"), folder.filePath(QStringLiteral("none"))), QStringLiteral("1"));
}

// ---- The memo texts of the order lines ----

struct MemoCase {
    // One order line's class, code and dose, with the two texts expected from it: mri is the long
    // form with date and prices, star the short one.
    const char *name;
    short claimClass;
    const char *code;
    double dose;
    const char *mri;
    const char *star;
};
// A class 1 code of eight characters ending in "000" loses those zeros: "HI101000" becomes
// "HI101". The dose is written in hundredths and rounded half up: 1.125 gives 112.5 and so 113,
// while 0.334 gives 33. The 0.7 case must give 70 even though single precision stores slightly
// less than 0.7.
const MemoCase kMemos[] = {
    {"eightCharactersOfClassOneCut", 1, "HI101000", 1, "MRI/20050803/1/HI101/1234.56/100/2/4937.5", "1/HI101/100/2"},
    {"classTwoKeepsAllEight", 2, "HI101000", 1, "MRI/20050803/2/HI101000/1234.56/100/2/4937.5", "2/HI101000/100/2"},
    {"notEndingInThreeZeros", 1, "HI101001", 1, "MRI/20050803/1/HI101001/1234.56/100/2/4937.5", "1/HI101001/100/2"},
    {"trimmedBeforeTheCut", 1, " HI101000 ", 1, "MRI/20050803/1/HI101/1234.56/100/2/4937.5", "1/HI101/100/2"},
    {"doseHalfUp", 1, "M0005", 1.125, "MRI/20050803/1/M0005/1234.56/113/2/4937.5", "1/M0005/113/2"},
    {"doseOfASinglePrecisionDecimal", 1, "M0005", 0.7, "MRI/20050803/1/M0005/1234.56/70/2/4937.5", "1/M0005/70/2"},
    {"doseDown", 1, "M0005", 0.334, "MRI/20050803/1/M0005/1234.56/33/2/4937.5", "1/M0005/33/2"},
};
class MemoText : public ::testing::TestWithParam<MemoCase>
{
};
TEST_P(MemoText, CarriesTheCodeDoseAndPlainNumbers)
{
    const MemoCase &c = GetParam();
    // Date, the two prices and the 2 are the same for all cases, so differences in the texts come
    // from class, code and dose.
    const DrgSlipLine l{QStringLiteral("20050803"), c.claimClass, QString::fromUtf8(c.code), 1234.56, c.dose, 2,
                        4937.5};
    EXPECT_EQ(mriMemo(l), QString::fromUtf8(c.mri));
    EXPECT_EQ(starMemo(l), QString::fromUtf8(c.star));
}
INSTANTIATE_TEST_SUITE_P(Drg, MemoText, ::testing::ValuesIn(kMemos), orvtest::caseName);

// ---- Totals and failures ----

DrgRow completedRow(const char *cost, const char *share, const char *claim)
{
    DrgRow r;
    r.completed = true;
    r.setField(58, QString::fromUtf8(cost));
    r.setField(59, QString::fromUtf8(share));
    r.setField(60, QString::fromUtf8(claim));
    return r;
}

// Two rows of ten digits sum past the 32-bit range; H010 carries the
// whole sums in its twelve-digit fields.
TEST(DrgClaimTotals, PassThe32BitRangeIntoTheHeader)
{
    // The costs add up to 19999999998, the shares to 101 and the claims to 9999999899 + 9999999998
    // = 19999999897.
    const QList<DrgRow> rows{completedRow("9999999999", "0000000100", "9999999899"),
                             completedRow("9999999999", "0000000001", "9999999998")};
    for (const int version : {1, 2}) {
        DrgLayout layout;
        layout.load(version);
        DrgClaimRequest r;
        r.ym = QStringLiteral("200508");
        // buildClaimRecords is called directly, without the step that turns a typed answer into a
        // number, so the number is given in its final three digits.
        r.number = QStringLiteral("001");
        DrgClaimRecords out;
        ASSERT_TRUE(buildClaimRecords(rows, r, layout, {}, out));
        EXPECT_EQ(out.totals.totalCost, Q_INT64_C(19999999998));
        // Six digits of count, then sums of twelve digits each. Layout 1 has three sums from
        // offset 36, 6 + 36 = 42 bytes; layout 2 starts at offset 41 and has one more sum, zero
        // here, between the share and the claim, 54 bytes in all.
        const QByteArray h = out.files.value(kHeaderRecord).value(0);
        if (version == 1)
            EXPECT_EQ(h.mid(36, 42), QByteArray("000002019999999998000000000101019999999897"));
        else
            EXPECT_EQ(h.mid(41, 54), QByteArray("000002019999999998000000000101000000000000019999999897"));
    }
}

// With the answer "7" this request gives names starting "20050800710", the stem that the folder
// tests below expect.
DrgClaimRequest request()
{
    DrgClaimRequest r;
    r.ym = QStringLiteral("200508");
    r.choice.groupItem = u("1 01.내과");
    r.choice.kindItem = u("0.일반청구");
    r.department = 1;
    r.today = QDate(2005, 9, 10);
    return r;
}

// A file that cannot be put in place ends the run with its name and leaves
// no file of the claim under its name, nor a temporary one.
TEST(DrgClaimFolder, AFileThatCannotBeWrittenEndsTheRunNamingIt)
{
    QTemporaryDir folder;
    // A folder cannot be replaced by a file, and its lower-case name also tests that the clash is
    // found whatever the case.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("20050800710d020.2"))) << "a folder in the way, any case";
    DrgFolderSink sink(folder.path());
    const DrgClaimOutcome out =
        Drg_Askin({completedRow("1000", "200", "800")}, request(), QStringLiteral("7"), sink);
    EXPECT_FALSE(out.written);
    EXPECT_FALSE(out.verdict.ok);
    // The message spells the name as the claim does, not as the folder in the way does.
    EXPECT_EQ(out.verdict.text, u("청구파일을 저장하지 못했습니다: 20050800710D020.2"));
    // D020.1 stands before D020.2 in the publishing order, so its absence shows that a file ahead
    // of the failing one is not left behind either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("20050800710d020.2")});
}

// A claim written again under its number in layout 2, whose D020.4 cannot
// be put in place (a folder under its name): the run names it, and the
// earlier claim of the number, in layout 1, is left whole, byte for byte.
TEST(DrgClaimFolder, AFailedPublishLeavesTheEarlierClaimByteForByte)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // What each file held before the run, kept to compare against afterwards.
    QMap<QString, QByteArray> earlier;
    for (const char *record : {"H010", "D020.1", "D020.2", "D020.3"}) {
        const QString name = QStringLiteral("20050800710") + QLatin1String(record);
        earlier.insert(name, "earlier " + QByteArray(record) + "\r\n");
        orvtest::writeFile(dir.filePath(name), earlier.value(name));
    }
    // Layout 1 has no D020.4, so the obstacle stands beside the earlier claim without being part
    // of it.
    ASSERT_TRUE(dir.mkdir(QStringLiteral("20050800710D020.4")));
    DrgFolderSink sink(folder.path());
    const DrgClaimOutcome out = Drg_Askin060({}, request(), QStringLiteral("7"), sink);
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.verdict.text, u("청구파일을 저장하지 못했습니다: 20050800710D020.4"));
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
        EXPECT_EQ(orvtest::readFile(dir.filePath(it.key())), it.value()) << it.key().toStdString();
    // Four files and the folder make five; hidden entries are counted too, so a leftover temporary
    // folder would show.
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 5)
        << "the earlier files and the folder, nothing left aside";
}

// A disk that fills at the second file: the run ends naming it, and the
// file completed before it is gone with the temporary folder at once.
TEST(DrgClaimFolder, AFullDiskLeavesNothingInTheFolder)
{
    QTemporaryDir folder;
    DrgFolderSink sink(folder.path());
    DrgClaimOutcome out;
    {
        // The header of layout 1 is 2025 bytes long, just over the limit of 2000, while the first
        // file fits. The inner block ends the limit before the checks run.
        const orvtest::FileSizeLimit disk(2000);
        out = Drg_Askin({completedRow("1000", "200", "800")}, request(), QStringLiteral("7"), sink);
    }
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.verdict.text, u("청구파일을 저장하지 못했습니다: 20050800710H010"));
    // Joined into one text so that a failure prints the names of what was left.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString(),
              "");
}

TEST(DrgClaimFolder, WithoutAFolderNothingIsWrittenIntoTheCurrentFolder)
{
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    // With a blank folder name, a relative path would end up in the current folder, so an empty
    // one is made current to catch such files.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    DrgFolderSink sink(QStringLiteral(" "));
    const DrgClaimOutcome out = Drg_Askin({}, request(), QStringLiteral("7"), sink);
    QDir::setCurrent(before);
    // The run stops at its first file.
    EXPECT_EQ(out.verdict.text, u("청구파일을 저장하지 못했습니다: 20050800710D020.1"));
    EXPECT_TRUE(QDir(current.path()).entryList(QDir::Files).isEmpty());
}

TEST(DrgClaimFolder, ASecondClaimOfTheSameNumberReplacesTheFilesFoundWithoutRegardToCase)
{
    QTemporaryDir folder;
    // An old header with a lower-case "h" and three bytes of content.
    QFile old(folder.filePath(QStringLiteral("20050800710h010")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    DrgFolderSink sink(folder.path());
    ASSERT_TRUE(Drg_Askin({}, request(), QStringLiteral("7"), sink).written);
    // The header is listed with the small "h": the new content took over the name that was found,
    // and no second file with a capital "H" appeared beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("20050800710D020.1"), QStringLiteral("20050800710D020.2"),
                           QStringLiteral("20050800710D020.3"), QStringLiteral("20050800710h010")}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // 2025 bytes is the size of a new header, so the three old bytes are gone.
    EXPECT_EQ(old.size(), 2025);
}

// A run killed at any file move, over a new claim number or one written
// before: the number is taken (its H010 under its name) only with its whole
// set of files, the old one or the new one and never a mix; every file under
// a claim name is whole, and nothing else is left beside them but the run's
// temporary folder.
struct KilledClaim {
    const char *name;
    // Whether a full claim of the same number lies in the folder when the run starts.
    bool writtenBefore;
};
const KilledClaim kKilledClaims[] = {{"newNumber", false}, {"numberWrittenBefore", true}};
class KilledClaimRun : public ::testing::TestWithParam<KilledClaim>
{
};
TEST_P(KilledClaimRun, TakesTheNumberOnlyWithItsWholeSet)
{
    const QList<DrgRow> rows{completedRow("1000", "200", "800"), completedRow("2000", "300", "1700")};
    DrgBufferSink memory;
    // The same run into memory gives the bytes that an undisturbed run must leave in the folder.
    ASSERT_TRUE(Drg_Askin(rows, request(), QStringLiteral("7"), memory).written);
    const QMap<QString, QByteArray> fresh = memory.files;
    QMap<QString, QByteArray> old;
    // The old set has the same names, but its texts differ from the new ones and from each other,
    // so a mix of both sets can be recognised.
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        old.insert(it.key(), "old " + it.key().toLatin1() + "\r\n");
    const QString header = QStringLiteral("20050800710H010");

    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Puts the folder back to its starting state. Temporary folders of killed runs are removed as
    // well, or they would pile up from one kill point to the next.
    const auto reset = [&] {
        for (const QFileInfo &f : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath());
        if (GetParam().writtenBefore)
            for (auto it = old.cbegin(); it != old.cend(); ++it)
                orvtest::writeFile(dir.filePath(it.key()), it.value());
    };
    // Takes files and no folders, so a killed run's temporary folder is left out of the
    // comparison, while hidden stray files are still seen.
    const auto inFolder = [&] {
        QMap<QString, QByteArray> files;
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            files.insert(name, orvtest::readFile(dir.filePath(name)));
        return files;
    };
    // The connection that the kill helper passes in is not needed here.
    const auto run = [&](AdoConnection &) {
        DrgFolderSink sink(folder.path());
        Drg_Askin(rows, request(), QStringLiteral("7"), sink);
    };
    // The helper's callback resets after a run, so the state for the first run has to be made
    // here.
    reset();
    // The callback looks at the folder after each child has ended, whether it was killed or ran
    // through.
    const int killed = orvtest::killAtEveryPoint(orvtest::KillSteps::FileMoves, run, [&](int point, orvtest::ChildEnd end) {
        const QMap<QString, QByteArray> now = inFolder();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            EXPECT_TRUE(it.value() == fresh.value(it.key()) || it.value() == old.value(it.key()))
                << "killed at move " << point << ": " << it.key().toStdString() << " is not a whole claim file";
        // Without the header an incomplete set is allowed, because Drg_NextAskNo counts headers
        // and so treats the number as free. With the header the folder must match one set exactly;
        // the old set is accepted just where it was there before.
        if (now.contains(header)) {
            EXPECT_TRUE(now == fresh || (GetParam().writtenBefore && now == old))
                << "killed at move " << point << ": the number is taken with "
                << QStringList(now.keys()).join(u' ').toStdString();
        }
        // A run that was not killed has no excuse for leaving the old set.
        if (end == orvtest::ChildEnd::Finished) {
            EXPECT_EQ(now, fresh) << "the run that went to its end";
        }
        reset();
    });
    // Four moves complete the files and at least one more publishes them; a lower count would mean
    // that the publishing was never interrupted.
    EXPECT_GE(killed, 5) << "the run's file moves";
}
INSTANTIATE_TEST_SUITE_P(Drg, KilledClaimRun, ::testing::ValuesIn(kKilledClaims), orvtest::caseName);

// A run killed after it wrote its files and before it moved them leaves
// them in its temporary folder; the next run removes that folder, but never
// the temporary folder of a run still going.
TEST(DrgClaimFolder, TheNextRunRemovesTheTemporaryFolderOfAKilledRun)
{
    const QList<DrgRow> rows{completedRow("1000", "200", "800")};
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The temporary folder's name begins with a dot, so it is listed only when hidden entries are
    // asked for.
    const auto staging = [&] { return dir.entryList({QStringLiteral(".drgclaim-*")}, QDir::Dirs | QDir::Hidden); };
    const auto run = [&](AdoConnection &) {
        DrgFolderSink sink(folder.path());
        Drg_Askin(rows, request(), QStringLiteral("7"), sink);
    };
    // The four files of layout 1 are each completed by one move.
    ASSERT_EQ(orvtest::runKilledAt(5, orvtest::KillSteps::FileMoves, run), orvtest::ChildEnd::Killed);
    // The fifth move would be the first one of the publishing, so four finished files wait in the
    // temporary folder and none has its place in the claim folder yet.
    ASSERT_EQ(staging().size(), 1);
    EXPECT_EQ(QDir(dir.filePath(staging().at(0))).entryList(QDir::Files).size(), 4) << "the claim's files, not moved";
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList());

    // Opening a file is enough to clear away the dead run's folder and to create one for this
    // sink. Its claim number, 008, keeps it apart from the 007 of the others.
    DrgFolderSink running(folder.path());
    ASSERT_NE(running.open(QStringLiteral("20050800810H010")), nullptr);
    ASSERT_EQ(staging().size(), 1) << "the killed run's folder went, the running run's came";
    const QString runningFolder = staging().at(0);
    // A second run, complete from start to end, while the first sink is still open.
    DrgFolderSink next(folder.path());
    ASSERT_TRUE(Drg_Askin(rows, request(), QStringLiteral("7"), next).written);
    EXPECT_EQ(staging(), QStringList{runningFolder}) << "a run still going keeps its folder";
    // The open sink must still be able to finish: had the other run removed its folder, this
    // commit would have nothing to move.
    ASSERT_TRUE(running.commit());
    QString failed;
    ASSERT_TRUE(running.publish({QStringLiteral("20050800810H010")}, &failed));
    EXPECT_EQ(staging(), QStringList());
    // Four files of claim 007 and the header of 008.
    EXPECT_EQ(dir.entryList(QDir::Files).size(), 5);
}

// A patient's name stored with CR LF and a character the code page lacks:
// each file keeps one line a record, and the outcome names the patient and
// the field written with '?' for the completion message.
TEST(DrgClaim, ATextTheCodePageLacksIsToldWithTheCompletion)
{
    DrgRow row = completedRow("1000", "200", "800");
    row.setField(8, u("가\r\n나𝄞"));
    // Field 63 is the "100" that opens the note below, in front of the patient's name.
    row.setField(63, QStringLiteral("100"));
    DrgBufferSink sink;
    const DrgClaimOutcome out = Drg_Askin({row}, request(), QStringLiteral("7"), sink);
    ASSERT_TRUE(out.written);
    // One row gives one record and so one line end; the CR LF inside the name must not start
    // another line.
    EXPECT_EQ(sink.files.value(QStringLiteral("20050800710D020.1")).count('\n'), 1);
    // The note keeps the character as it was entered, while the file gets '?', and the line break
    // is gone from the note too.
    EXPECT_EQ(out.notes, QStringList{u("파일에 쓸 수 없는 문자(?로 씀): 100 가나𝄞 (00001) 수진자")});
}

// ---- Golden files ----

// golden-drgclaim/<case>/ holds input.txt (see fields.py there) and the
// claim's files as fields.py works them out from the record tables.
QDir claimGoldenDir()
{
    // The folder lies next to ORV_GOLDEN_DIR, which is resolved from the program's place so that
    // the current folder does not matter.
    return QDir(QDir(orvtest::besideProgram(ORV_GOLDEN_DIR)).filePath(QStringLiteral("../golden-drgclaim")));
}

// Quotes protect blanks at the ends of a value: the blanks outside are trimmed first, then one
// pair of quotes is taken off, so "  A " in quotes keeps its three blanks. A lone quote stays as
// it is.
QString unquoted(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

using Block = QMap<QString, QString>;
// The parsed input: the keys ahead of the first section, the rows as the program holds them, and
// the order lines as plain key and value pairs.
struct ClaimInput {
    Block top;
    QList<DrgRow> rows;
    QList<Block> slips;
};

// Reads "key = value" lines and sends them to the section that was opened last. The result is
// false when the file cannot be opened or a row has a key it does not know.
bool readInput(const QString &path, ClaimInput &in)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Where the next key goes: the top block at first, then the current slip, or null while a row
    // is being read.
    Block *block = &in.top;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line == QLatin1String("[row]")) {
            in.rows.append(DrgRow());
            block = nullptr;
            continue;
        }
        if (line == QLatin1String("[slip]")) {
            in.slips.append(Block());
            // Points into the list, so it holds until the next append; that append sets the
            // pointer anew before it is used again.
            block = &in.slips.last();
            continue;
        }
        // Taken from the untrimmed line; key and value are trimmed separately. Splitting at the
        // first '=' lets a value contain further ones.
        const qsizetype eq = raw.indexOf(u'=');
        const QString key = raw.left(eq).trimmed();
        const QString value = unquoted(raw.mid(eq + 1));
        if (block)
            block->insert(key, value);
        else if (key == QLatin1String("completed"))
            in.rows.last().completed = value == QLatin1String("1");
        else if (key == QLatin1String("name"))
            in.rows.last().setColumn(2, value);
        else if (key.startsWith(u'f'))
            in.rows.last().setField(key.mid(1).toInt(), value);
        else
            return false;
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

struct GoldenCase {
    // Also the name of the case's folder; the layout comes from the "version" key in its
    // input.txt, not from this name.
    const char *name;
};
const GoldenCase kGolden[] = {
    {"v1_full_row"},
    {"v2_full_row"},
    {"v1_three_rows_one_open_supplementary"},
    {"v2_three_rows_one_open"},
    {"v1_no_completed_rows"},
    {"v2_no_completed_rows_supplementary"},
};

class ClaimGolden : public DbCaseTest<GoldenCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_slip")})};
    }
    // Turns the texts of a slip block into column values; a numeric key left out of the input is
    // stored as 0.
    void insertSlip(const Block &s)
    {
        exec(Sql(QStringLiteral("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, code_t, codey_t,"
                                " hang_t, bunchonggu_i, danga_s, dosask_s, day_s, price_s)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {s.value(QStringLiteral("chart")), s.value(QStringLiteral("ymd")),
                  s.value(QStringLiteral("kwa")).toInt(), s.value(QStringLiteral("ipwe")).toInt(),
                  s.value(QStringLiteral("row")).toInt(), s.value(QStringLiteral("code")),
                  s.value(QStringLiteral("codey")), s.value(QStringLiteral("hang")),
                  s.value(QStringLiteral("class")).toInt(), s.value(QStringLiteral("danga")).toDouble(),
                  s.value(QStringLiteral("dose")).toDouble(), s.value(QStringLiteral("days")).toDouble(),
                  s.value(QStringLiteral("price")).toDouble()}));
    }
};

// The tab's path: the master-file save numbers the completed rows and pads
// their fields, then the claim of the typed number is written.
TEST_P(ClaimGolden, WritesTheExpectedFiles)
{
    const QDir dir(claimGoldenDir().filePath(QString::fromUtf8(row().name)));
    ClaimInput in;
    ASSERT_TRUE(readInput(dir.filePath(QStringLiteral("input.txt")), in));
    // The claim reads its order lines from the table, so they must be there before it is written.
    for (const Block &s : in.slips)
        insertSlip(s);
    const auto top = [&in](const char *key) { return in.top.value(QString::fromUtf8(key)); };
    DrgLayout layout;
    layout.load(top("version").toInt());
    DrgClaimRequest r;
    r.choice.yearItem = top("year");
    r.choice.monthItem = top("month");
    r.choice.groupItem = top("group");
    r.choice.kindItem = top("kind");
    // A kind item starting with 0 is the general claim; anything else counts as supplementary.
    r.choice.supplementary = !r.choice.kindItem.startsWith(u'0');
    // The items begin with the four digits of the year and the two of the month, and the text
    // after them is dropped.
    r.ym = r.choice.yearItem.left(4) + r.choice.monthItem.left(2);
    r.department = short(top("department").toInt());
    r.today = QDate::fromString(top("today"), QStringLiteral("yyyyMMdd"));
    r.settings.providerNumber = top("provider");
    r.settings.claimantName = top("claimant");
    r.settings.makerName = top("maker");
    r.settings.makerJumin = top("jumin");
    r.settings.agentId = top("agent");
    // The master's bytes are not checked here. The call is needed for what it does to the rows, so
    // it has to come before the claim is written.
    QBuffer master;
    master.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeMaster(in.rows, master, r.choice, layout));

    DrgBufferSink sink;
    const DrgClaimOutcome out = writeDrgClaim(in.rows, r, top("answer"), layout, sink);
    ASSERT_TRUE(out.written) << out.verdict.text.toStdString();
    QStringList expectedNames = dir.entryList(QDir::Files);
    // The case's own input lies in the same folder and is not a file of the claim.
    expectedNames.removeAll(QStringLiteral("input.txt"));
    QStringList written = sink.names;
    // The folder lists its files by name, while the sink keeps the order of completion; that order
    // has its own test below.
    written.sort();
    EXPECT_EQ(written, expectedNames);
    for (const QString &name : expectedNames) {
        QFile expected(dir.filePath(name));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        // A file that was not written reads as empty bytes and so shows up as a difference.
        const std::string diff = firstDifference(expected.readAll(), sink.files.value(name));
        EXPECT_TRUE(diff.empty()) << name.toStdString() << ": " << diff;
    }
}
ORV_DB_CASE_TEST_SUITE(ClaimGolden, kGolden);

class DrgClaimDb : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_slip")})};
    }
    // Uses EXPECT, since ASSERT cannot be used in a function that returns a value.
    ClaimInput input(const char *goldenCase)
    {
        ClaimInput in;
        const QDir dir(claimGoldenDir().filePath(QString::fromUtf8(goldenCase)));
        EXPECT_TRUE(readInput(dir.filePath(QStringLiteral("input.txt")), in));
        return in;
    }
};

// The writing order, and the totals the tab shows.
TEST_P(DrgClaimDb, WritesTheGeneralDetailsBeforeTheHeaderAndReturnsItsTotals)
{
    // The rows are used as read, without the master save, and the input's slips are not inserted,
    // so the order line table is empty.
    const ClaimInput in = input("v2_three_rows_one_open");
    const DrgClaimRequest r = request();
    DrgBufferSink sink;
    const DrgClaimOutcome out = Drg_Askin060(in.rows, r, QStringLiteral("5"), sink);
    ASSERT_TRUE(out.written);
    // Layout 2 has a fifth file, D020.4; the header is again completed second.
    EXPECT_EQ(sink.names.join(u','), QStringLiteral("20050800510D020.1,20050800510H010,20050800510D020.2,"
                                                    "20050800510D020.3,20050800510D020.4"));
    // Of the three rows the open one is not counted, and 200000 + 800000 gives the total cost of
    // 1000000.
    EXPECT_EQ(out.totals.count, 2);
    EXPECT_EQ(out.totals.totalCost, 1000000);
    EXPECT_EQ(out.totals.patientShare, 200000);
    EXPECT_EQ(out.totals.claimAmount, 800000);
}

// A failed read of the order lines writes no file (the failure waits for
// the windows' reporter).
TEST_P(DrgClaimDb, AFailedOrderLineReadWritesNothing)
{
    const ClaimInput in = input("v2_full_row");
    // Without the table the query itself fails, which is different from finding no lines.
    exec(Sql(QStringLiteral("DROP TABLE chart_slip")));
    DrgBufferSink sink;
    const DrgClaimOutcome out = Drg_Askin060(in.rows, request(), QStringLiteral("7"), sink);
    EXPECT_FALSE(out.written);
    // The verdict has no text of its own, because the database failure is kept separately and is
    // still pending.
    EXPECT_EQ(out.verdict, Verdict::failed());
    EXPECT_TRUE(sink.names.isEmpty());
    EXPECT_TRUE(DbFailures::pending());
    // Taken here so that this expected failure does not stay pending for a later test.
    DbFailures::take();
}
ORV_DB_TEST_SUITE(DrgClaimDb);

} // namespace drgclaim
