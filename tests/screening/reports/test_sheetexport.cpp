/*
 * Exports a filled desk to an .xlsx file and reads the file back to check its cells, font, sheet
 * name and permissions. The report first fills its page grids with the export switch on; the sheet
 * writer then sets them below one another, each under a title row. Reading back runs the system's
 * unzip and picks shared strings and cell references out of the XML with regular expressions.
 * Failed writes are checked too: they must return an error and leave no file behind.
 */
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/sheetexport.h"
#include "screening/reports/totlabreport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace sheetexporttest {
namespace {

// Answers each job with an empty text, which means success, and counts it; an export must leave
// the count at 0.
class NoPrinter : public ReportPrinter
{
public:
    QString print(const SpreadModel &, int) override
    {
        ++jobs;
        return {};
    }
    int jobs = 0;
};

// One member of the workbook's zip, read with the system's unzip.
QString member(const QString &xlsx, const QString &name)
{
    // With -p unzip writes the member to standard output, so nothing is unpacked to disk.
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    EXPECT_TRUE(p.waitForFinished(10000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The worksheet's cells ("A1" -> text), shared strings resolved.
std::map<QString, QString> sheetCells(const QString &xlsx)
{
    // Kept in file order, because a cell refers to its string by position, counted from 0.
    QStringList strings;
    // The dot has to match line breaks as well, since a cell text may run over several lines. The
    // lazy group stops at the first closing tag.
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(member(xlsx, QStringLiteral("xl/sharedStrings.xml"))); it.hasNext();) {
        QString t = it.next().captured(1);
        t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        // The ampersand is resolved last; done first, "&amp;lt;" would turn into "&lt;" and then
        // wrongly into "<".
        t.replace(QLatin1String("&amp;"), QLatin1String("&"));
        strings << t;
    }
    std::map<QString, QString> cells;
    // Matches shared-string cells only: the reference is captured first, the string index second.
    // Other cells do not get into the map.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*t=\"s\"[^>]*><v>([0-9]+)</v></c>"));
    for (auto it = c.globalMatch(member(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"))); it.hasNext();) {
        const auto m = it.next();
        cells[m.captured(1)] = strings.value(m.captured(2).toInt());
    }
    return cells;
}

class SheetExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages are scripted before the report is used, as in the report tests.
        Msg::installScripted();
        screen.Mask_W_In = QStringLiteral("0000123");
        screen.Panel_W_Inf = {u("홍길동"), QStringLiteral("800101-1234567"), u("남"), QStringLiteral("45")};
        screen.DateCombo_W_YMD = QDate(2026, 3, 4);
        screen.Text_W_Person = {u("사업체명"), u("총무"), u("가격")};
        screen.Text_W_Def[0] = QStringLiteral("170");
        screen.Text_W_Memo = u("소견 하나\r\n\r\n소견 둘");
    }
    // Test i is named "  Ti" and has the result i, so a cell shows which row it came from.
    void addTests(int n)
    {
        SpreadModel &list = screen.Sp_W_LabSetup_List;
        list.setMaxRows(n);
        for (int i = 1; i <= n; ++i) {
            list.setText(i, kDeskListName, QStringLiteral("  T%1").arg(i));
            list.setText(i, kDeskListResult, QString::number(i));
        }
    }
    // The export sequence of the print menu, into `path`.
    QString exportTo(TotLabReport &report, const QString &path)
    {
        // The switch must be on before the first fill: with it the page printers fill their grids
        // and send no job.
        report.Excel_Sw_B = true;
        report.TotLab_PrintFirstPage();
        report.TotLab_PrintBasicPage();
        report.TotLab_StageDetailForExcel();
        report.TotLab_PrintFindingsPages();
        report.TotLab_StageFindingsForExcel();
        XlsxSheetWriter sheet(path);
        TotLab_ExportExcel(sheet, report);
        report.Excel_Sw_B = false;
        // The text is empty on success and holds the writer's error otherwise.
        return sheet.finish();
    }

    TotLabScreen screen;
    NoPrinter printer;
    QTemporaryDir dir;
};

// Title rows follow from the grid heights. The detail grid has at least 49 rows and otherwise 9
// rows above its tests: 3 tests give 55 + 49 + 3 = 107 for the findings title, 60 tests give 55 +
// 69 + 3 = 127.
struct SectionCase {
    const char *name;
    int tests;
    int detailTitleRow, findingsTitleRow;
};
// Sections: "[신상양식]" row 1 + 14 rows; "[기초검사]" row 18 + 34 rows (to 52);
// "[세부검사]" row 55 + 49 rows or more; "[종합소견/판정]" three rows after.
const SectionCase kSections[] = {
    {"short_detail_grid", 3, 55, 55 + 49 + 3},
    {"long_detail_grid", 60, 55, 55 + 69 + 3},
};

class ExportSections : public SheetExport, public ::testing::WithParamInterface<SectionCase>
{
};

TEST_P(ExportSections, TitlesRowsAndSampleCells)
{
    const SectionCase &c = GetParam();
    addTests(c.tests);
    TotLabReport report(screen, printer, ReportPeople{});
    const QString path = dir.filePath(QStringLiteral("0000123_20260304.xlsx"));
    ASSERT_EQ(exportTo(report, path), QString());
    EXPECT_EQ(printer.jobs, 0);
    const auto cells = sheetCells(path);
    // A reference without a string cell reads as empty text, so the caller need not tell an absent
    // cell from an empty one.
    const auto at = [&](const QString &ref) {
        const auto it = cells.find(ref);
        return it == cells.end() ? QString() : it->second;
    };
    EXPECT_EQ(at(QStringLiteral("A1")), u("[신상양식]"));
    // A grid cell lands as many rows below its section title as its own row number, in the same
    // column: row 2, column 3 under the title in row 1 is C3.
    EXPECT_EQ(at(QStringLiteral("C3")), u("종합건강진단결과표"));
    EXPECT_EQ(at(QStringLiteral("B6")), u("등 록  번 호"));
    EXPECT_EQ(at(QStringLiteral("C6")), u("0000123   "));
    // The company box holds its placeholder, which is exported as one blank.
    EXPECT_EQ(at(QStringLiteral("C10")), u(" "));
    EXPECT_EQ(at(QStringLiteral("C15")), u("2026년 03월 04일      "));
    EXPECT_EQ(at(QStringLiteral("A18")), u("[기초검사]"));
    EXPECT_EQ(at(QStringLiteral("B28")), u("170 Cm"));
    EXPECT_EQ(at(QStringLiteral("A%1").arg(c.detailTitleRow)), u("[세부검사]"));
    EXPECT_EQ(at(QStringLiteral("C%1").arg(c.detailTitleRow + 10)), QStringLiteral("  T1"));
    // Test n stands in grid row 9 + n, so the sixtieth is in sheet row 55 + 69 = 124.
    EXPECT_EQ(at(QStringLiteral("C%1").arg(c.detailTitleRow + 9 + c.tests)), QStringLiteral("  T%1").arg(c.tests));
    EXPECT_EQ(at(QStringLiteral("A%1").arg(c.findingsTitleRow)), u("[종합소견/판정]"));
    EXPECT_EQ(at(QStringLiteral("B%1").arg(c.findingsTitleRow + 8)), u("  종합소견 / 판정"));
    EXPECT_EQ(at(QStringLiteral("C%1").arg(c.findingsTitleRow + 10)), u("소견 하나"));
    // The blank line between the two findings is dropped, so they take rows next to each other.
    EXPECT_EQ(at(QStringLiteral("C%1").arg(c.findingsTitleRow + 11)), u("소견 둘"));
    EXPECT_EQ(at(QStringLiteral("C%1").arg(c.findingsTitleRow + 12)), QString());
    EXPECT_TRUE(member(path, QStringLiteral("xl/styles.xml")).contains(u("<name val=\"굴림체\"/>")));
    EXPECT_TRUE(member(path, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Sheet1\"")));
    // The file holds a person's results, so group and others must have neither read nor write
    // permission; the owner's bits are masked out.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    // Hidden files are listed too, so that a leftover temporary file would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

INSTANTIATE_TEST_SUITE_P(DetailGrids, ExportSections, ::testing::ValuesIn(kSections), orvtest::caseName);

// A folder the writer cannot write into: read-only (not for the superuser,
// whom permissions do not stop) or a plain file standing where the folder
// should be.
TEST_F(SheetExport, AFailedWriteGivesTheWritersErrorAndNoFile)
{
    // A path below a plain file cannot be created, whoever runs the test.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    QFile plain(blocked);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QStringList targets{QDir(blocked).filePath(QStringLiteral("x.xlsx"))};
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    if (geteuid() != 0) {
        // Read and search stay allowed, so the folder can still be looked into while creating a
        // file in it fails.
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        targets << QDir(locked).filePath(QStringLiteral("x.xlsx"));
    }
    for (const QString &path : targets) {
        TotLabReport report(screen, printer, ReportPeople{});
        const QString error = exportTo(report, path);
        EXPECT_TRUE(error.startsWith(u("엑셀 파일을 쓰지 못했습니다: "))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    // Without write permission a file left in this folder could not be deleted when the temporary
    // folder is removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The locked folder is missing from this list because directories are filtered out.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("blocked")});
}

TEST(ExportName, ChartNumberAndExamDate)
{
    // Blanks around the chart number are trimmed, so they do not get into the file name.
    EXPECT_EQ(exportFileName(QStringLiteral(" 0000123 "), QStringLiteral("20260304")),
              QStringLiteral("0000123_20260304.xlsx"));
}

} // namespace
} // namespace sheetexporttest
