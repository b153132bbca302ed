/*
 * Checks how claim files of form 060 are read, from the raw bytes to the cells of the grids.
 * EdiFile reads or takes the lines, statementList060 gives one row per statement serial, and
 * statement060 gathers the cover, the general record and four lists of records for one serial.
 * Those lists are, by index, diagnoses, treatment lines, prescriptions and specific details.
 * Fields are cut by byte position before decoding, so widths count bytes and not characters, and
 * padding often stays in the cell. Further tests cover day maps, damaged lines, the file listing
 * and the search for the next match.
 */
#include "support/cases.h"

#include "claimfiles/viewer/view060.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::claimfiles::viewer;
using orvtest::u;

namespace {

QByteArray golden(const char *name, const char *file = "expected.bin")
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile f(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR))).filePath(QLatin1String(name) + u'/' + QLatin1String(file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// A written file: the cover of `cover` followed by the statements of `body`.
EdiFile claimFile(const char *cover, const char *body)
{
    EdiFile file;
    // The bytes are joined before they are split, so the cover has to end with its own line break.
    // Without it the first statement record would run on in the cover's line.
    file.setLines(splitLines(golden(cover) + golden(body)));
    return file;
}

QString cell(const QList<Statement060::Cell> &cells, int row, int col)
{
    for (const auto &c : cells)
        if (c.row == row && c.col == col)
            return c.text;
    return QStringLiteral("<none>");
}

} // namespace

TEST(Viewer060, StatementListFromTheStatementsFirstLines)
{
    const EdiFile monthly = claimFile("header_type1_monthly_general", "a_monthly_outpatient_separate_and_plain");
    const QList<StatementRow060> rows = statementList060(monthly);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].serial, QStringLiteral("00001"));
    EXPECT_EQ(rows[0].name, u("가나다라마바사아자차")) << "the name as written, cut to 20 bytes";
    EXPECT_EQ(rows[0].resident, QStringLiteral("0501013123456"));
    EXPECT_EQ(rows[0].firstDay, 1);
    EXPECT_EQ(rows[0].rate, QStringLiteral("9"));
    EXPECT_EQ(rows[1].serial, QStringLiteral("00002"));
    // The field is 20 bytes wide and a Korean character takes two of them: three characters make 6
    // bytes and leave 14 spaces. The ten characters of the first row fill it exactly.
    EXPECT_EQ(rows[1].name, u("이순신              ")) << "padding kept";
    EXPECT_EQ(rows[1].firstDay, 2);
    EXPECT_EQ(rows[1].rate, QStringLiteral("0"));

    // A week claim writes no "1" in its day maps.
    const QList<StatementRow060> weekly =
        statementList060(claimFile("header_type2_week_by_week_supplement", "a_weekly_aid_supplement"));
    ASSERT_EQ(weekly.size(), 2);
    EXPECT_EQ(weekly[0].firstDay, 0);
    EXPECT_EQ(weekly[1].name, u("박                  "));

    // Many records per statement still give one row each.
    const QList<StatementRow060> details =
        statementList060(claimFile("header_type1_monthly_general", "e_specific_details"));
    QStringList serials;
    for (const StatementRow060 &r : details)
        serials << r.serial;
    EXPECT_EQ(serials, QStringList({"00001", "00002", "00003", "00004"}));
}

TEST(Viewer060, TheCoverNeverMakesAListRow)
{
    // A cover whose bytes 11-15 read as a number, followed by one statement.
    EdiFile file;
    QByteArray cover = golden("header_type1_monthly_general");
    // Statement lines carry their serial in these five bytes, so a reader that went by the bytes
    // alone would list the cover as statement 00007. The cover has to be left out because it is
    // line one.
    cover.replace(10, 5, "00007");
    file.setLines(splitLines(cover + golden("d_two_prescriptions")));
    const QList<StatementRow060> rows = statementList060(file);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].serial, QStringLiteral("00001"));
}

TEST(Viewer060, DayListsFromTheDayMap)
{
    // A day is the position of a character in the map, counted from 1. In the third map the 9 at
    // position 1 counts for visitDays, which takes both marks, but firstDay looks for "1" alone
    // and stops at 9. Zero means that no day was found.
    struct Case {
        const char *map;
        const char *days19;
        int first1;
    } const cases[] = {
        {"1000100000000000000000000000001", "1,5,31", 1},
        {"0110000000000000000000000000000", "2,3", 2},
        {"9000000019000000000000000000009", "1,9,10,31", 9},
        {"0000000000000000000000000000000", "", 0},
        {"                               ", "", 0},
        {"0019", "3,4", 3}, // a short map
        {"", "", 0},
    };
    for (const Case &c : cases) {
        const QString map = QLatin1String(c.map);
        EXPECT_EQ(visitDays(map, QStringLiteral("19")), QLatin1String(c.days19)) << c.map;
        EXPECT_EQ(firstDay(map, QLatin1Char('1')), c.first1) << c.map;
    }
    // The second argument is a set of marks to accept. With "9" alone, the "1" marks at positions
    // 2 and 31 are passed over.
    EXPECT_EQ(visitDays(QStringLiteral("9100000000000000000000000000001"), QStringLiteral("9")), QStringLiteral("1"));
}

TEST(Viewer060, CoverGridFromLineOne)
{
    const EdiFile file = claimFile("header_type1_monthly_general", "a_monthly_outpatient_separate_and_plain");
    const Statement060 s = statement060(file, QStringLiteral("00001"));
    struct Case {
        int row, col;
        const char *text;
    } const cases[] = {
        {2, 1, "060"},      {2, 2, "060"},     {2, 3, "2005080012"}, {2, 4, "H010"}, {2, 5, "11223344"},
        {2, 6, "1"},        {2, 7, "4"},       {4, 1, " "},          {4, 2, " "},    {4, 3, "1"},
        {4, 5, "1"},        {4, 6, "200508"},  {6, 1, "000003"},     {6, 2, "000000150000"},
        {6, 3, "000000045000"}, {6, 5, "000000105000"}, {8, 1, "0000"}, {8, 2, "0000"}, {8, 3, "00000000"},
        {10, 1, "20050910"}, {10, 2, "홍길동              "}, {10, 3, "김작성              "},
        {10, 4, "7501011234567"}, {10, 6, "123456789012345678901234567890     "}, {10, 5, "     "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cell(s.cover, c.row, c.col), u(c.text)) << c.row << "," << c.col;
    // The field runs from byte 237 to byte 1986, both included, which makes 1750. Characters equal
    // bytes here only because the field holds no two-byte character.
    EXPECT_EQ(cell(s.cover, 11, 2).size(), 1986 - 237 + 1) << "참조란 as it stands";
}

TEST(Viewer060, GeneralRecordAndDiagnosesTreatmentLinesAndDetails)
{
    const EdiFile file = claimFile("header_type1_monthly_general", "a_monthly_outpatient_separate_and_plain");
    const Statement060 first = statement060(file, QStringLiteral("00001"));
    struct Case {
        int row, col;
        const char *text;
    } const general[] = {
        {2, 1, "H021"}, {2, 2, "11223344"}, {2, 3, "J1234567"}, {2, 6, "9"},
        {4, 1, "3"},  {4, 2, "1234567"}, {4, 3, "00042"}, {4, 4, "A1"}, {4, 5, "20050720"},
        {6, 1, "홍길동              "}, {6, 2, "12345678901         "}, {6, 3, "가나다라마바사아자차"},
        {6, 4, "0501013123456"}, {8, 1, "004"}, {8, 2, "004"}, {8, 3, "1,5,31"},
        {10, 1, "0000012345"}, {10, 2, "0000003700"}, {10, 4, "0000008645"},
    };
    for (const Case &c : general)
        EXPECT_EQ(cell(first.general, c.row, c.col), u(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(cell(first.general, 8, 4), QStringLiteral("12"));
    for (const auto &records : first.records)
        EXPECT_TRUE(records.isEmpty()) << "a statement without records of a kind leaves its grid empty";

    // Diagnoses, treatment lines and specific details of one statement.
    const EdiFile details = claimFile("header_type1_monthly_general", "e_specific_details");
    // The lookup gets the code without its padding: the comparison with "AA100" succeeds although
    // the cell below keeps "AA100    ".
    const Statement060 one = statement060(details, QStringLiteral("00001"), [](const QString &code) {
        return code == QLatin1String("AA100") ? u("진찰료") : QString();
    });
    ASSERT_EQ(one.records[0].size(), 2);
    EXPECT_EQ(one.records[0][0], QStringList({"J209 ", "01", "200508  ", "        ", "        ", "        ", "        "}));
    ASSERT_EQ(one.records[1].size(), 10);
    // The point is put in front of the last two bytes even where these are blank. A price of ten
    // bytes that holds only a final 0 becomes eight spaces, the point, a space and the 0, eleven
    // characters in all.
    EXPECT_EQ(one.records[1][2],
              QStringList({"01", "01", "   3", "1", "AA100    ", u("진찰료"), "        . 0", "     . 0", "  0",
                           "         0", "        ", "        ", "        ", "        ", "        "}));
    EXPECT_EQ(one.records[1][0][5], QString()) << "no name found";
    ASSERT_EQ(one.records[3].size(), 25);
    EXPECT_EQ(one.records[3][2][2], QStringLiteral("MS005"));
    EXPECT_EQ(one.records[3][2][3].trimmed(), u("가나다라마바/ABC"));
    EXPECT_EQ(one.records[3][12][1], QStringLiteral("   1"));
    EXPECT_EQ(one.records[3][12][3].size(), 697) << "700 bytes, three of them Korean characters";
    EXPECT_TRUE(one.records[2].isEmpty());

    // The next statement's records stay out.
    const Statement060 two = statement060(details, QStringLiteral("00002"));
    // Records are picked by serial, so the ten treatment lines of statement 00001 do not show up
    // among the two found here.
    ASSERT_EQ(two.records[1].size(), 2);
    EXPECT_EQ(two.records[1][0][4], QStringLiteral("L1216    "));
    EXPECT_TRUE(two.records[3].isEmpty());
    EXPECT_EQ(statement060(details, QStringLiteral("00004")).records[3].size(), 100);
}

TEST(Viewer060, PrescriptionsAndUnitPricesWithTheirPoint)
{
    const EdiFile file = claimFile("header_type1_monthly_general", "d_two_prescriptions");
    QStringList asked;
    const Statement060 s = statement060(file, QStringLiteral("00001"), [&](const QString &code) {
        asked << code;
        return QStringLiteral("name of ") + code;
    });
    ASSERT_EQ(s.records[2].size(), 3);
    EXPECT_EQ(s.records[2][0], QStringList({"2005080100003", "  7", "  ", "   1", "1", "643500010",
                                            "name of 643500010", "    1.13", " 3", "  3"}));
    EXPECT_EQ(s.records[2][1][7], QStringLiteral("     .50"));
    // Comparing the whole list proves one lookup per prescription, in the order of the records,
    // with no further calls for this statement.
    EXPECT_EQ(asked, QStringList({"643500010", "A12345678", "643500020"}));
    EXPECT_EQ(cell(s.general, 8, 3), QStringLiteral("1"));

    // The EdiFile is a temporary that is gone after this statement, while the cells are read
    // further down. The result must therefore own its texts and not point into the file's lines.
    const Statement060 lines = statement060(claimFile("header_type1_monthly_general", "c_every_item_code"),
                                            QStringLiteral("00001"));
    ASSERT_EQ(lines.records[1].size(), 21);
    EXPECT_EQ(lines.records[1][0][6], QStringLiteral("    1234.56"));
    EXPECT_EQ(lines.records[1][0][7], QStringLiteral("    1.13"));
    EXPECT_EQ(lines.records[1][0][9], QStringLiteral("      1235"));
    EXPECT_EQ(lines.records[1][0][10], QStringLiteral("20050101"));
    EXPECT_EQ(lines.records[1][17][0], QStringLiteral("C "));
}

TEST(Viewer060, ShortTruncatedAndBrokenLinesNeverCrash)
{
    QByteArray bytes = golden("header_type1_monthly_general") + golden("a_monthly_outpatient_separate_and_plain");
    QList<QByteArray> lines = splitLines(bytes);
    ASSERT_GE(lines.size(), 3);
    // Eight bytes of the name are left, since the name starts at byte 103. They decode to the four
    // characters expected below, and each later field, such as the resident number and the day
    // map, is empty.
    lines[1] = lines[1].left(110);                      // cut inside the name
    lines[2] = lines[2].left(16 + 2);                   // a statement line of few bytes
    // The first of these ends right after its serial 00002, which line three already has, so it
    // adds no row. The empty line and the single byte are too short for a serial and add none
    // either.
    lines << QByteArray("200508001200002") << QByteArray() << QByteArray("\xb0", 1);
    lines[0] = lines[0].left(40);                       // a short cover
    EdiFile file;
    file.setLines(lines);
    const QList<StatementRow060> rows = statementList060(file);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, u("가나다라"));
    EXPECT_EQ(rows[0].resident, QString());
    EXPECT_EQ(rows[0].firstDay, 0);
    EXPECT_EQ(rows[1].serial, QStringLiteral("00002"));
    EXPECT_EQ(rows[1].name, QString());
    const Statement060 s = statement060(file, QStringLiteral("00001"));
    // The six-byte field starts at byte 36 and the cover was cut after 40, so five bytes remain.
    // What is there is shown; the field is not dropped for being incomplete.
    EXPECT_EQ(cell(s.cover, 4, 6), QStringLiteral("20050")) << "a field cut by the line's end";
    EXPECT_EQ(cell(s.cover, 6, 2), QString());
    EXPECT_EQ(cell(s.general, 6, 3), u("가나다라"));
    EXPECT_EQ(cell(s.general, 8, 3), QString());

    // A field whose last byte is half a Korean character decodes as it stands.
    EXPECT_EQ(bytesText(QByteArray("AB\xb0", 3), 1, 3), QStringLiteral("AB") + QChar(0xFFFD));
    // Both bounds count from 1 and are included. A start of 0 or one past the end gives an empty
    // text.
    EXPECT_EQ(bytesText(QByteArray("ABC"), 0, 2), QString());
    EXPECT_EQ(bytesText(QByteArray("ABC"), 4, 9), QString());
}

TEST(Viewer060, ReadingSplitsLinesAndTellsMissingFromUnreadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("0508101234.B01"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The empty line in the middle has to survive, because dropping it would renumber the
        // lines after it. The last line counts although no line break follows. The enclosing block
        // closes the file, so its content is written out before the read.
        f.write("first\r\nsecond\r\n\r\nlast");
    }
    EdiFile file;
    QList<int> progress;
    EXPECT_EQ(file.read(path, [&](int p) { progress << p; }), EdiFile::Read::Done);
    EXPECT_EQ(file.lines(), QList<QByteArray>({"first", "second", "", "last"}));
    EXPECT_EQ(file.line(0), QByteArray());
    EXPECT_EQ(file.line(5), QByteArray());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    EXPECT_EQ(file.read(dir.filePath(QStringLiteral("none.B01"))), EdiFile::Read::Missing);
    // A failed read also drops the four lines of the file read before, so old content cannot be
    // taken for the new file's.
    EXPECT_EQ(file.lineCount(), 0);
    // A file that is there but gives an error on reading, whatever the rights.
    const QString unreadable = dir.filePath(QStringLiteral("050810002.B01"));
    // The link can be opened, but reading the process memory from address 0 fails because nothing
    // is mapped there. Taking away read permission would not do, as root can read such a file
    // anyway.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    EXPECT_EQ(file.read(unreadable), EdiFile::Read::Failed);
    EXPECT_EQ(file.lineCount(), 0);
}

TEST(Viewer060, FileItemsOfTheChoices)
{
    QTemporaryDir dir;
    // A name is read as an optional prefix, 05, 08, the week digit and a number of four digits.
    // 050810001.B01 thus gives week 1 and number 0001. The names with a tenth digit, a longer
    // extension or month 07 must not show up in any choice below.
    for (const char *name : {"050810001.B01", "050810002.b01", "050810003.B00", "RE050810004.B01", "050820005.B01",
                             "0508100006.B01", "050810007.B011", "050710008.B01", "re050810009.b01"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto names = [&](FileChoice060 c) {
        QStringList out;
        for (const QString &item : fileItems060(dir.path(), c))
            out << item.left(4) + u'|' + itemFile060(item);
        return out;
    };
    struct Case {
        FileChoice060 choice;
        QStringList expected;
    } const cases[] = {
        {{"", "05", "08", "1", "B01"}, {"0001|050810001.B01", "0002|050810002.b01"}},
        {{"", "05", "08", "1", "B00"}, {"0003|050810003.B00"}},
        {{"RE", "05", "08", "1", "B01"}, {"0004|RE050810004.B01", "0009|re050810009.b01"}},
        {{"", "05", "08", "2", "B01"}, {"0005|050820005.B01"}},
        {{"", "05", "08", "3", "B01"}, {}},
        {{"AD", "05", "08", "1", "B01"}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(c.choice), c.expected) << c.choice.prefix.toStdString() << c.choice.week.toStdString();
    const QStringList items = fileItems060(dir.path(), {"", "05", "08", "1", "B01"});
    ASSERT_FALSE(items.isEmpty());
    // An item is the four-digit number, 46 spaces and the file name from position 50 on.
    // itemFile060 takes the name back out of this text, so the layout and that function have to
    // change together.
    EXPECT_EQ(items[0].mid(4, 46), QString(46, u' '));
    EXPECT_EQ(items[0].mid(50), QStringLiteral("050810001.B01"));
    EXPECT_TRUE(fileItems060(dir.filePath(QStringLiteral("missing")), {"", "05", "08", "1", "B01"}).isEmpty());
}

TEST(Viewer060, NextMatchAfterTheActiveRowWrapsToTheFirst)
{
    const QStringList names = {"", "title", "kim ", "lee", " kim", "park"}; // rows 1-5
    const auto textOf = [&](int row) { return names.value(row); };
    struct Case {
        int after;
        const char *needle;
        int expected;
    } const cases[] = {
        {1, "kim", 2}, {2, "kim", 4}, {4, "kim", 2}, {3, " park ", 5}, {5, "park", 2}, {1, "choi", 2},
    };
    // The search covers the rows after the active one up to row 5, with spaces around both texts
    // ignored. If nothing matches there, the first row is returned without being compared: "park"
    // after row 5 gives 2, where "kim " stands, and so does the unknown "choi". A result of 2 is
    // therefore no proof of a match.
    for (const Case &c : cases)
        EXPECT_EQ(nextMatch(textOf, 2, 5, c.after, QLatin1String(c.needle)), c.expected) << c.after << c.needle;
}
