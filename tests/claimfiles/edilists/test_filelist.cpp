/*
 * Checks how an EDI folder is turned into the lines of a file list. Empty files are created in a
 * temporary folder, and claimFileItems is asked for one month, kind and form generation at a time.
 * The lines it returns are split back into description and file name, which also exercises
 * itemFileName, and compared in order with a table of expected items.
 */
#include "claimfiles/edilists/filelist.h"
#include "support/cases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::claimfiles::edilists;
using orvtest::u;

namespace filelist {

// Claim files of August 2005 in one EDI folder, of both generations and
// every kind, with names in other letter cases and of other lengths.
const char *const kFiles[] = {
    "05080001.B01", "05080002.B00", "05080003.c02", "re05080004.b02", "AD05080005.C01", "DR05080006.B01",
    "050800007.B01", "050800008.c00", "0508000090.B01", "AD050820011.B00", "05090001.B01", "050800012.B1",
};

struct ListCase {
    const char *name;
    bool form060;
    int kind;
    const char *week;
    std::initializer_list<const char *> items; // description, then the name
};

// Eight digits make an older name (05080001 is month 0508, number 0001), nine a form 060 name with
// a week digit before the number: 050820011 is week 2, number 0011. The last digit of the
// extension shifts too: 1 is inpatient in an older name but outpatient in form 060, so .B01 reads
// differently in the first and fifth rows.
const ListCase kLists[] = {
    {"older_general", false, 0, "", {"건강보험 입원 : 0001|05080001.B01", "의료보호 외래 : 0003|05080003.c02"}},
    {"older_supplement_lower_case", false, 1, "", {"건강보험 외래 : 0004|re05080004.b02"}},
    {"older_additional", false, 2, "", {"의료보호 입원 : 0005|AD05080005.C01"}},
    {"older_omitted", false, 3, "", {"건강보험 입원 : 0006|DR05080006.B01"}},
    {"form060_month", true, 0, "0 : 월단위통합", {"건강보험 외래 : 0007|050800007.B01", "의료보호 입원 : 0008|050800008.c00"}},
    {"form060_week_by_week", true, 0, "9 : 주단위월통합", {}},
    {"form060_additional_week_two", true, 2, "2주 : 08~14", {"건강보험 입원 : 0011|AD050820011.B00"}},
};

class FileLists : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(FileLists, ListTheChosenFilesWithTheirDescriptions)
{
    const ListCase &c = GetParam();
    QTemporaryDir dir;
    for (const char *name : kFiles) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("05080009.B01"))) << "a folder is not a claim file";
    const QStringList items =
        claimFileItems(dir.path(), {QStringLiteral("2005"), QStringLiteral("08"), c.kind, u(c.week), c.form060});
    QStringList seen;
    for (const QString &item : items) {
        EXPECT_LE(item.indexOf(QStringLiteral("   ")), 39) << "the description fits 39 characters";
        // At least 38 blanks part the description from the name. The expected descriptions hold
        // single blanks only, so the first pair of blanks marks where one ends.
        EXPECT_EQ(item.mid(item.indexOf(QStringLiteral("  ")), 38), QString(38, QLatin1Char(' ')));
        seen << item.left(item.indexOf(QStringLiteral("  "))) + QLatin1Char('|') + itemFileName(item);
    }
    QStringList expected;
    for (const char *i : c.items)
        expected << u(i);
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(EdiFolder, FileLists, ::testing::ValuesIn(kLists), orvtest::caseName);

TEST(FileLists, AnUnreadableFolderListsNothing)
{
    EXPECT_TRUE(claimFileItems(QStringLiteral("/nonexistent/edi"), {QStringLiteral("2005"), QStringLiteral("08"), 0,
                                                                    QString(), false})
                    .isEmpty());
}

TEST(FileLists, DescriptionsOfOtherExtensions)
{
    // Neither the letter X nor a final 3 is known here, so class and patient kind stay empty and
    // only the number is left.
    EXPECT_EQ(fileDescription(QStringLiteral("05080001.X03"), 0, false), u(" : 0001"));
    EXPECT_EQ(fileDescription(QStringLiteral("050800001.C01"), 0, true), u("의료보호 외래 : 0001"));
    EXPECT_EQ(itemFileName(u("건강보험 입원 : 0001") + QString(38, QLatin1Char(' ')) + QStringLiteral("05080001.B01")),
              QStringLiteral("05080001.B01"));
}

} // namespace filelist
