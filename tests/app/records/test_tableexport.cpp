/*
 * Checks the export of patient tables to text files, from single values up to a run over several
 * tables. The golden cases load a table from input.tsv, export it and compare the file byte by
 * byte with expected.txt; the other database tests cover ranges without rows, invalid ranges,
 * failed queries and files that cannot be written. Outcomes come back as a Verdict, and the tests
 * also make sure that no message was shown along the way. The last tests call valueText and write
 * directly and need no database.
 */
#include "support/dbtest.h"
#include "support/files.h"
#include "support/verdict.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/records/tableexport.h"
#include "app/text/cp949.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

using namespace orv::app;

namespace {

// Minimal shapes of the exported tables: the columns the export selects,
// orders and explains, and their keys.
const QMap<QString, QString> kFixtureTables{
    {QStringLiteral("Person"),
     QStringLiteral("CREATE TABLE Person (chartno_t varchar(15) NOT NULL DEFAULT ' ', nm_t varchar(20) NOT NULL "
                    "DEFAULT ' ', bunbohum_i smallint NOT NULL DEFAULT 0, bunjinrou_i smallint NOT NULL DEFAULT 0, "
                    "ymdlast_t varchar(8) NOT NULL DEFAULT ' ', PRIMARY KEY (chartno_t))")},
    {QStringLiteral("Chart_head"),
     QStringLiteral("CREATE TABLE Chart_head (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL "
                    "DEFAULT ' ', kwa_i smallint NOT NULL DEFAULT 0, defday_t varchar(8) NOT NULL DEFAULT ' ', "
                    "price_s double precision NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, ymd_t, kwa_i))")},
    {QStringLiteral("Chart_dis"),
     QStringLiteral("CREATE TABLE Chart_dis (chartno_t varchar(15) NOT NULL DEFAULT ' ', ym_t varchar(6) NOT NULL "
                    "DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ', row_i smallint NOT NULL DEFAULT 0, "
                    "code_t varchar(10) NOT NULL DEFAULT ' ', yulyek_i smallint NOT NULL DEFAULT 0, "
                    "hakjung_i smallint NOT NULL DEFAULT 0, in_i smallint NOT NULL DEFAULT 0, "
                    "ipin_i smallint NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, ymd_t, row_i))")},
    {QStringLiteral("Chart_slip"),
     QStringLiteral("CREATE TABLE Chart_slip (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL "
                    "DEFAULT ' ', row_i smallint NOT NULL DEFAULT 0, code_t varchar(10) NOT NULL DEFAULT ' ', "
                    "nm_t varchar(60) NOT NULL DEFAULT ' ', sw_i smallint NOT NULL DEFAULT 0, "
                    "i_ii_i smallint NOT NULL DEFAULT 0, bunchonggu_i smallint NOT NULL DEFAULT 0, "
                    "dos_s double precision NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, ymd_t, row_i))")},
};

// Entries stand in the order of TableExport::tables(), and the columns in the order of the fields
// in input.tsv. Changing either order here alone would bind values to the wrong columns.
const QStringList kColumns[] = {
    {"chartno_t", "nm_t", "bunbohum_i", "bunjinrou_i", "ymdlast_t"},
    {"chartno_t", "ymd_t", "kwa_i", "defday_t", "price_s"},
    {"chartno_t", "ym_t", "ymd_t", "row_i", "code_t", "yulyek_i", "hakjung_i", "in_i", "ipin_i"},
    {"chartno_t", "ymd_t", "row_i", "code_t", "nm_t", "sw_i", "i_ii_i", "bunchonggu_i", "dos_s"},
};

// The position in tables() is used directly as an index into kColumns, so the name must be one of
// that list, spelled the same way.
QStringList columnsOf(const QString &table) { return kColumns[TableExport::tables().indexOf(table)]; }

// A value bound with the column's type: _i whole numbers, _s numbers, else text.
QVariant bound(const QString &column, const QString &text)
{
    // Text that is no number becomes 0 here and in the branch below, so an empty field of a
    // numeric column is stored as 0.
    if (column.endsWith(QLatin1String("_i")))
        return text.toInt();
    if (column.endsWith(QLatin1String("_s")))
        return text.toDouble();
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as a file without content. Where that
    // matters, the tests check QFile::exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names the place of the first mismatch instead of printing two files whose bytes need not be
// UTF-8. "abc" against "abd" reports byte 2; "ab" against "abc" reports sizes differing from byte
// 2 (2 vs 3). An empty result means equal.
QString firstDifference(const QByteArray &got, const QByteArray &want)
{
    const qsizetype n = qMin(got.size(), want.size());
    for (qsizetype i = 0; i < n; ++i)
        if (got[i] != want[i])
            return QStringLiteral("first difference at byte %1").arg(i);
    if (got.size() != want.size())
        return QStringLiteral("sizes differ from byte %1 (%2 vs %3)").arg(n).arg(got.size()).arg(want.size());
    return {};
}

} // namespace

// A case of the golden files: tests/app/golden/<name>/ holds input.tsv (line
// 1: table, first and last date; then the rows) and expected.txt.
struct GoldenCase {
    // An owning string, because the names come from a folder listing at run time and not from
    // literals as in the other case tables.
    std::string name;
};

// ORV_GOLDEN_DIR is relative to the test program's folder; the cases are
// listed before the application object exists.
QDir goldenDir()
{
    // /proc/self/exe is the Linux link to the running program. It gives the folder without
    // QCoreApplication, which applicationDirPath would need.
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR)));
}

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> out;
    // Each subfolder becomes a test case, so a new case needs only a folder with its two files and
    // no change here.
    for (const QString &dir : goldenDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        out.push_back({dir.toStdString()});
    return out;
}

// The base is a parameter so that plain database tests and tests with a case table share load().
// Inherited members are reached through this->, since the compiler does not look up plain names in
// a base that depends on the parameter.
template <typename Base>
class TableExportFixture : public Base
{
protected:
    // Creates the case's table and rows; returns table, first and last date.
    QStringList load(const QString &caseDir)
    {
        QFile in(caseDir + QStringLiteral("/input.tsv"));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a list.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << caseDir.toStdString();
        const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList head = lines.value(0).split(QLatin1Char('\t'));
        const QString table = head.value(0);
        this->exec(Sql(kFixtureTables.value(table)));
        const QStringList cols = columnsOf(table);
        for (const QString &line : lines.mid(1)) {
            const QStringList texts = line.split(QLatin1Char('\t'));
            QVariantList values;
            for (int i = 0; i < cols.size(); ++i)
                values << bound(cols.at(i), texts.value(i));
            this->exec(Sql::insert(table, cols, values));
        }
        return head;
    }
};

class TableExportTest : public TableExportFixture<DbTest>
{
};

class TableExportGolden : public TableExportFixture<DbCaseTest<GoldenCase>>
{
};

TEST_P(TableExportGolden, MatchesTheExpectedBytes)
{
    const QString caseDir = goldenDir().filePath(QString::fromStdString(row().name));
    const QStringList head = load(caseDir);
    // The first line of input.tsv must hold all three fields, table, first and last date, because
    // at() requires the index to exist.
    const QString path = TableExport::filePath(head.at(0), head.at(1), head.at(2));

    // Twice: the second export replaces the first whole.
    ASSERT_EQ(TableExport::ExportTableAsText(head.at(0), head.at(1), head.at(2)), Verdict::done());
    ASSERT_EQ(TableExport::ExportTableAsText(head.at(0), head.at(1), head.at(2)), Verdict::done());

    const QByteArray want = readAll(caseDir + QStringLiteral("/expected.txt"));
    EXPECT_EQ(firstDifference(readAll(path), want).toStdString(), "");
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_TRUE(QFile::permissions(path).testFlag(QFile::ReadOwner));
    EXPECT_FALSE(QFile::permissions(path) & others) << "readable by the owner only";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(TableExportGolden, goldenCases());

// Both ranges miss the one stored row of 15 January 2005. The second has its dates swapped, which
// counts as a range without rows and not as an invalid one.
struct EmptyCase {
    const char *name;
    const char *from;
    const char *to;
};

const EmptyCase kEmpty[] = {
    {"range_without_rows", "20060101", "20060131"},
    {"first_date_after_last", "20050131", "20050101"},
};

TEST_P(TableExportTest, RangeWithoutRowsWritesNoFileAndKeepsAnEarlierOne)
{
    exec(Sql(kFixtureTables.value(QStringLiteral("Person"))));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("20050115")}));
    for (const EmptyCase &c : kEmpty) {
        SCOPED_TRACE(c.name);
        const QString from = QLatin1String(c.from), to = QLatin1String(c.to);
        const QString path = TableExport::filePath(QStringLiteral("Person"), from, to);
        // Removes what an earlier run may have left, so the check for a missing file speaks about
        // this export alone.
        QFile::remove(path);
        EXPECT_EQ(TableExport::ExportTableAsText(QStringLiteral("Person"), from, to), Verdict::done())
            << "nothing to export is no failure";
        EXPECT_FALSE(QFile::exists(path));

        // The export just made wrote nothing, so the folder may not exist yet and has to be made
        // before the earlier file can be placed in it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        EXPECT_EQ(TableExport::ExportTableAsText(QStringLiteral("Person"), from, to), Verdict::done());
        EXPECT_EQ(readAll(path), QByteArray("earlier"));
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(TableExportTest, FailedQueryIsReportedAndWritesNothing)
{
    // Chart_head is never created in this test, which makes the export's query fail.
    const Verdict v = TableExport::ExportTableAsText(QStringLiteral("Chart_head"), QStringLiteral("20050101"),
                                                     QStringLiteral("20050131"));
    EXPECT_EQ(v, Verdict::dbError({AdoEngine().Db.Errors.value(0)}));
    // Without this check the comparison above would also hold if both error texts were empty.
    EXPECT_FALSE(AdoEngine().Db.Errors.value(0).isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the verdict";
    EXPECT_FALSE(DbFailures::pending()) << "taken into the verdict";
    EXPECT_FALSE(QFile::exists(
        TableExport::filePath(QStringLiteral("Chart_head"), QStringLiteral("20050101"), QStringLiteral("20050131"))));
}

TEST_P(TableExportTest, FileThatCannotBeSavedIsRefusedWithItsPath)
{
    exec(Sql(kFixtureTables.value(QStringLiteral("Person"))));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("20050115")}));
    const QString path =
        TableExport::filePath(QStringLiteral("Person"), QStringLiteral("20050101"), QStringLiteral("20050131"));
    // A folder at the target path makes saving fail although the query finds its row, so the
    // refusal has to come from the file step.
    ASSERT_TRUE(QDir().mkpath(path)) << "a folder where the file should go";

    const Verdict v = TableExport::ExportTableAsText(QStringLiteral("Person"),
                                                     QStringLiteral("20050101"), QStringLiteral("20050131"));

    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(path + QStringLiteral("\n"))) << v.text.toStdString();
    // The text is the path, a line feed and then the reason; being longer than path and line feed
    // together shows that the reason is not empty.
    EXPECT_GT(v.text.size(), path.size() + 1) << "with the system's reason";
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the verdict";
}

TEST_P(TableExportTest, AFullDiskIsRefusedAndKeepsTheEarlierFile)
{
    exec(Sql(kFixtureTables.value(QStringLiteral("Person"))));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("20050115")}));
    const QString from = QStringLiteral("20050101"), to = QStringLiteral("20050131");
    const QString path = TableExport::filePath(QStringLiteral("Person"), from, to);
    // 300 bytes of one letter cannot be mistaken for an export, so a partly overwritten or
    // shortened file would be noticed below.
    const QByteArray earlier(300, 'e');
    orvtest::writeFile(path, earlier);
    ASSERT_TRUE(orvtest::makeReadableByAll(path));
    Verdict v;
    {
        // The limit of 150 bytes holds only inside this block. It has to be lifted before the
        // second export, which must succeed; the verdict is declared outside so that it outlives
        // the block.
        const orvtest::FileSizeLimit disk(150);
        v = TableExport::ExportTableAsText(QStringLiteral("Person"), from, to);
    }
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(path + QStringLiteral("\n"))) << v.text.toStdString();
    // Writing straight into the existing file would have cut it short before the failure. Its
    // unchanged bytes show that the replacement happens only after the new content is complete.
    EXPECT_EQ(readAll(path), earlier);

    EXPECT_EQ(TableExport::ExportTableAsText(QStringLiteral("Person"), from, to), Verdict::done());
    EXPECT_EQ(orvtest::fileMode(path), 0600) << "the earlier file readable by all is replaced owner-only";
}

TEST_P(TableExportTest, ValueHoldingTabOrLineBreaksKeepsTheRowOnOneLine)
{
    exec(Sql(kFixtureTables.value(QStringLiteral("Person"))));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("nm_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("홍\t길\r\n동\x0b"), QStringLiteral("20050115")}));

    ASSERT_EQ(TableExport::ExportTableAsText(QStringLiteral("Person"), QStringLiteral("20050101"),
                                             QStringLiteral("20050131")),
              Verdict::done());

    const QByteArray file =
        readAll(TableExport::filePath(QStringLiteral("Person"), QStringLiteral("20050101"), QStringLiteral("20050131")));
    // Splitting at LF leaves the CR at the end of each line, which is why the expected row ends in
    // \r. Entry 1 is the data row, after the heading line.
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GE(lines.size(), 2);
    // Each character is replaced by itself, so CR LF gives two spaces: 홍, one space, 길, two
    // spaces, 동, one space. The spaces keep the columns of the row countable.
    EXPECT_EQ(lines.at(1), QByteArray("\t00001\t") + Cp949::encode(QStringLiteral("홍 길  동 ")) + "\t0\t0\t20050115\r")
        << "each TAB, CR, LF and other control character of a value written as a space";
    // A TAB stands before each value, the first one included, so the five columns of Person give
    // five. A TAB let through from the name would make six.
    EXPECT_EQ(lines.at(1).count('\t'), 5);
}

struct BadRange {
    const char *name;
    const char *from;
    const char *to;
};

// Both ends must be real calendar days of eight digits. 20050230 has the right form but no such
// day exists, and the first two cases would carry path parts into the file name.
const BadRange kBadRanges[] = {
    {"path_out_of_the_data_folder", "/../../../../tmp/orvsql-escape", "20050131"},
    {"path_in_the_last_date", "20050101", "x/../../escape"},
    {"letters", "2005010a", "20050131"},
    {"month_only", "200501", "200501"},
    {"no_such_day", "20050230", "20050301"},
    {"empty", "", ""},
};

class TableExportRanges : public TableExportFixture<DbCaseTest<BadRange>>
{
};

TEST_P(TableExportRanges, RangeThatIsNotTwoDatesIsRefused)
{
    // The table exists and holds a row, so the refusal can come neither from a failed query nor
    // from an empty range. For "2005010a" to "20050131" a plain text comparison would even have
    // found the row.
    exec(Sql(kFixtureTables.value(QStringLiteral("Person"))));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("20050115")}));
    const QString from = QString::fromUtf8(row().from), to = QString::fromUtf8(row().to);
    const Verdict refused = Verdict::refused(
        QStringLiteral("백업 기간이 올바르지 않습니다 (날짜는 YYYYMMDD): ") + from + QStringLiteral(" ~ ") + to,
        QStringLiteral("DB백업"));

    EXPECT_EQ(TableExport::ExportTableAsText(QStringLiteral("Person"), from, to), refused);
    // A run over several tables gives the same refusal as a single export, without a list of
    // failed tables.
    EXPECT_EQ(TableExport::Export_Run({QStringLiteral("Person")}, from, to), refused);

    EXPECT_FALSE(QFile::exists(TableExport::filePath(QStringLiteral("Person"), from, to)));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "not even a query ran";
}

ORV_DB_CASE_TEST_SUITE(TableExportRanges, kBadRanges);

TEST_P(TableExportTest, RunReportsTheTablesThatFailed)
{
    exec(Sql(kFixtureTables.value(QStringLiteral("Person"))));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("20050115")}));
    const QString from = QStringLiteral("20050101"), to = QStringLiteral("20050131");

    // A run without tables ends with the same closing message as a run that succeeded.
    EXPECT_EQ(TableExport::Export_Run({}, from, to), Verdict::told(QStringLiteral("DB백업 끝")));
    EXPECT_EQ(TableExport::Export_Run({QStringLiteral("Person")}, from, to),
              Verdict::told(QStringLiteral("DB백업 끝")));
    const Verdict run =
        TableExport::Export_Run({QStringLiteral("Person"), QStringLiteral("Chart_head")}, from, to);
    // Each failed table adds its name and the database's text to the message. The expected text is
    // read after the run, when Errors holds what the Chart_head query left.
    EXPECT_EQ(run,
              Verdict::refused(QStringLiteral("DB백업을 마치지 못하였습니다. 백업하지 못한 테이블:\nChart_head: ")
                                   + AdoEngine().Db.Errors.value(0),
                               QStringLiteral("DB백업")))
        << "the missing table's query failed, with the database's text";
    EXPECT_FALSE(AdoEngine().Db.Errors.isEmpty());
    EXPECT_TRUE(QFile::exists(TableExport::filePath(QStringLiteral("Person"), from, to))) << "the others are written";
    EXPECT_FALSE(QFile::exists(TableExport::filePath(QStringLiteral("Chart_head"), from, to)));
}

ORV_DB_TEST_SUITE(TableExportTest);

TEST(TableExportValues, ShortestNumbers)
{
    EXPECT_EQ(TableExport::valueText(12345.0), QStringLiteral("12345"));
    EXPECT_EQ(TableExport::valueText(-0.25), QStringLiteral("-0.25"));
    // The sum is not exactly 0.3 as a double, and 17 significant digits are the fewest that read
    // back as the same number. Whole numbers such as 12345.0 get no decimal point.
    EXPECT_EQ(TableExport::valueText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(TableExport::valueText(QVariant()), QString());
    // Blanks around a text are kept, unlike in the record helpers that cut trailing blanks.
    EXPECT_EQ(TableExport::valueText(QStringLiteral(" a ")), QStringLiteral(" a "));
}

TEST(TableExportValues, WriterOnBufferEndsWithLegend)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // A recordset without fields or rows leaves just two line ends before the legend, so the
    // legend depends on the table name and not on the data.
    AdoRecordset none;
    TableExport::write(buf, none, QStringLiteral("Chart_head"));
    EXPECT_EQ(buf.data(), QByteArray("\r\n\r\n1.Defday_t(") + "\xC1\xF8\xB7\xE1\xC0\xCF\xC0\xDA" + ")\r\n");
}
