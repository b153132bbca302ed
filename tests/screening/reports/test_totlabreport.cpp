/*
 * Runs the report's page printers against a printer that records each job instead of printing, and
 * compares grid cells, pictures and last rows. The desk supplies the values, the report fills its
 * page grids from them, and each job is copied the moment it is sent. Failures do not leave the
 * report as message boxes: they collect inside it until they are taken. With the export switch on,
 * the same printers fill the grids and send nothing, and separate staging calls lay out the
 * detailed tests and the findings in one piece.
 */
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/rules/class_w_const.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/totlabreport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace reporttest {
namespace {

// The filled cells of a grid ("row,col" -> text) and where its pictures are.
struct Job {
    // Used just to tell which page was sent, by its address. The report owns the grid, so this
    // holds only while the report lives.
    const SpreadModel *grid = nullptr;
    // Copied at print time, because pages of one kind can come from the same grid and overwrite
    // each other.
    std::map<std::pair<int, int>, QString> cells;
    QList<std::pair<int, int>> pictures;
    int lastRow = 0;
    // A cell that was not filled reads as empty text.
    QString at(int r, int c) const
    {
        const auto it = cells.find({r, c});
        return it == cells.end() ? QString() : it->second;
    }
};

// Stands in for the real printer and can be told to fail each job.
class RecordingPrinter : public ReportPrinter
{
public:
    QString print(const SpreadModel &grid, int lastRow) override
    {
        Job job{&grid, {}, {}, lastRow};
        // Rows and columns count from 1; heading column 0 is not recorded.
        for (int r = 1; r <= grid.MaxRows(); ++r)
            for (int c = 1; c <= grid.MaxCols(); ++c) {
                if (!grid.text(r, c).isEmpty())
                    job.cells[{r, c}] = grid.text(r, c);
                if (grid.picture(r, c))
                    job.pictures.append({r, c});
            }
        // Recorded before the answer is given, so a failing job counts as well.
        jobs.append(job);
        return failWith;
    }
    QList<Job> jobs;
    // Empty means that the job succeeded; another text is the error the report has to keep.
    QString failWith;
};

// Gives each test a desk with one screenee, a recording printer and a folder for its image files.
// Tests fill the desk first and then build the report on it.
class ReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &Msg::installScripted();
        screen.Mask_W_In = QStringLiteral("0000123");
        screen.Panel_W_Inf = {u("홍길동"), QStringLiteral("800101-1234567"), u("남"), QStringLiteral("45")};
        screen.DateCombo_W_YMD = QDate(2026, 3, 4);
    }
    ReportPeople people() const
    {
        ReportPeople p{u("서울시 중구"), u("1번지"), QStringLiteral("02-123-4567"), {}};
        p.clinic.NameHospital_T = u("오르브의원");
        p.clinic.Addr1_T = u("부산시");
        p.clinic.Addr2_T = u("2층");
        p.clinic.NumberTel_T = QStringLiteral("051-1");
        p.clinic.NumberFax_T = QStringLiteral("051-2");
        return p;
    }
    // Appends one detailed test with a fixed reference and unit. A marked row is coloured yellow
    // in each column, which is how a heading row shows that it is to be printed.
    void addList(const QString &name, const QString &result, const QString &judge, const QString &disease = {},
                 bool marked = false)
    {
        SpreadModel &g = screen.Sp_W_LabSetup_List;
        const int r = g.MaxRows() + 1;
        g.setMaxRows(r);
        g.setText(r, kDeskListName, name);
        g.setText(r, kDeskListResult, result);
        g.setText(r, kDeskListJudge, judge);
        g.setText(r, kDeskListReference, QStringLiteral("1-2"));
        g.setText(r, kDeskListUnit, QStringLiteral("mg"));
        g.setText(r, kDeskListDisease, disease);
        if (marked)
            for (int c = 1; c <= kDeskListCols; ++c)
                g.setBackColor(r, c, WinColor_To_QColor(Class_W_Const::Color_Yellow));
    }
    // Writes a small green PNG and returns its path. The data is PNG whatever the name ends in, as
    // with logo.jpg further down.
    QString savedImage(const QString &name)
    {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::green);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    Msg::Scripted *msgs = nullptr;
    TotLabScreen screen;
    RecordingPrinter printer;
    QTemporaryDir dir;
};

// ---- Header lines ----

struct HeaderCase {
    // Widths count a Hangul syllable as two bytes and a Latin letter as one, so fifteen syllables
    // fill the 30 bytes exactly. "A" and fifteen syllables make 31: the cut would split the last
    // syllable, so it is dropped and a blank fills byte 30.
    const char *name;
    const char *screenee;
    const char *oneCell; // the name part as fitted to 30 bytes
};
const HeaderCase kHeaders[] = {
    {"short_name_padded", "홍길동", "홍길동                        "},
    {"exact_thirty_bytes", "가나다라마바사아자차카타파하가", "가나다라마바사아자차카타파하가"},
    {"over_long_cut", "가나다라마바사아자차카타파하가나다", "가나다라마바사아자차카타파하가"},
    {"odd_byte_cut_fills_a_blank", "A가나다라마바사아자차카타파하가", "A가나다라마바사아자차카타파하 "},
};

// Covers both header layouts with the same names: all in one cell, where the name is fitted to a
// width, and split over two cells, where it is not.
class HeaderForms : public ReportTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(HeaderForms, OneCellAndSplitHeaders)
{
    const HeaderCase &c = GetParam();
    screen.Panel_W_Inf[0] = u(c.screenee);
    // One entry is needed, since without entries the additional tests print no page.
    screen.Sp_W_LabSetup_Add.setMaxRows(1);
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintAdditionalPages();
    report.TotLab_PrintBasicPage();
    ASSERT_EQ(printer.jobs.size(), 2);
    const Job &add = printer.jobs[0];
    EXPECT_EQ(add.at(5, 2), u("  성    명 : ") + u(c.oneCell) + u(" 주민등록번호 : 800101-1234567"));
    // The sex is padded to 30 bytes like the name, two for the syllable and 28 blanks, which keeps
    // the second label in line with the one above.
    EXPECT_EQ(add.at(6, 2), u("  성    별 : 남") + QString(28, u' ') + u(" 검 사  일 자 : 2026년 03월 04일"));
    const Job &basic = printer.jobs[1];
    // In the split header the name stays whole, even where the one-cell form cuts it.
    EXPECT_EQ(basic.at(5, 2), u("  성    명 : ") + u(c.screenee));
    EXPECT_EQ(basic.at(5, 4), u("      주민등록번호 : 800101-1234567"));
    EXPECT_EQ(basic.at(6, 2), u("  성    별 : 남"));
    EXPECT_EQ(basic.at(6, 4), u("      검 사  일 자 : 2026년 03월 04일"));
}

INSTANTIATE_TEST_SUITE_P(Names, HeaderForms, ::testing::ValuesIn(kHeaders), orvtest::caseName);

TEST_F(ReportTest, ImageAndFindingsHeadersUseTwoBlankLabels)
{
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintFindingsPages();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].at(5, 2).endsWith(u("  주민등록번호 : 800101-1234567")));
    EXPECT_TRUE(printer.jobs[0].at(6, 2).endsWith(u("  검 사  일 자 : 2026년 03월 04일")));
}

// ---- Basic-test page ----

struct CellCase {
    int row, col;
    const char *text;
};

TEST_F(ReportTest, BasicPageTakesEveryBoxWithItsUnit)
{
    // Each box holds its own number between blanks, so a cell shows both which box it came from
    // and that the text was trimmed.
    for (int i = 0; i <= 40; ++i)
        screen.Text_W_Def[size_t(i)] = QStringLiteral(" b%1 ").arg(i);
    screen.Text_W_Def[0].clear(); // an empty height keeps its unit
    // The box has room for three lines, in rows 27 to 29; each gets a leading blank, and lines
    // four and five are dropped.
    screen.Text_W_Def[32] = QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\nfive");
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintBasicPage();
    ASSERT_EQ(printer.jobs.size(), 1);
    const Job &j = printer.jobs[0];
    // Some cells join fixed text with a box: box 40 appears inside the standard weight note, box 2
    // before a percent sign.
    const CellCase cells[] = {
        {10, 2, " Cm"}, {10, 3, "b2 %"}, {10, 4, "(비만:120%이상)"}, {10, 5, "b1 Kg"}, {10, 6, "(표준체중:b40Kg)"},
        {14, 3, "b3"},  {14, 6, "b6"},   {15, 3, "b7"},             {15, 6, "b10"},  {17, 2, "b11"},
        {17, 6, "b15"}, {21, 3, "b17"},  {21, 6, "b20"},            {22, 3, "b21"},  {23, 6, "b28"},
        {26, 3, "b29"}, {26, 5, "b30"},  {27, 6, "b31"},            {27, 3, " one"}, {28, 3, " two"},
        {29, 3, " three"}, {33, 2, "b34"}, {33, 6, "b38"},          {28, 2, "심전도 소견"}, {8, 2, " 신 체 계 측"},
    };
    for (const CellCase &c : cells)
        EXPECT_EQ(j.at(c.row, c.col), u(c.text)) << c.row << "," << c.col;
    // Looks through all 34 rows and 7 columns, so the box cannot turn up in an unexpected place
    // either.
    for (int r = 1; r <= 34; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_FALSE(j.at(r, c).contains(QStringLiteral("b16"))) << "box 16 is not printed";
    EXPECT_FALSE(j.at(29, 3).contains(QStringLiteral("four")));
}

TEST_F(ReportTest, ExportSwitchFillsWithoutPrinting)
{
    screen.Text_W_Def[1] = QStringLiteral("70");
    TotLabReport report(screen, printer, people());
    // Set before the first call, since each page printer looks at it when it is about to send its
    // job.
    report.Excel_Sw_B = true;
    report.TotLab_PrintFirstPage();
    report.TotLab_PrintFirstPageContent();
    report.TotLab_PrintBasicPage();
    report.TotLab_PrintFindingsPages();
    EXPECT_TRUE(printer.jobs.isEmpty());
    // With no job to look at, the values are read from the report's own grids.
    EXPECT_EQ(report.Sp_W_Print[kBasicPage].text(10, 5), u("70 Kg"));
    EXPECT_EQ(report.Sp_W_Print[kFirstPage].text(6, 3), u("홍길동   "));
}

// ---- Additional-test pages ----

struct AddCase {
    // Each entry takes three rows, with the name in row 3k + 5 and the result in row 3k + 6. The
    // last printed row follows from the last entry: slot 6 gives 24, slot 1 gives 9.
    const char *name;
    int entries;
    QList<int> perPage;
    QList<int> lastRows;
};
const AddCase kAdds[] = {
    {"none", 0, {}, {}},
    {"six_fill_one_page", 6, {6}, {24}},
    {"seven_give_two_pages", 7, {6, 1}, {24, 9}},
};

class AdditionalPages : public ReportTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(AdditionalPages, SixAPageDownToTheLastEntry)
{
    const AddCase &c = GetParam();
    SpreadModel &add = screen.Sp_W_LabSetup_Add;
    add.setMaxRows(c.entries);
    for (int r = 1; r <= c.entries; ++r) {
        add.setText(r, 0, QStringLiteral(" test%1 ").arg(r));
        // Entry 2 has no result; it must keep its slot and leave just the result cell empty.
        add.setText(r, kDeskAddResult, r == 2 ? QString() : QStringLiteral(" found%1 ").arg(r));
    }
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintAdditionalPages();
    ASSERT_EQ(printer.jobs.size(), c.perPage.size());
    // Counts on across the pages, so entry 7 is expected in slot 1 of page 2.
    int entry = 0;
    for (int p = 0; p < printer.jobs.size(); ++p) {
        const Job &j = printer.jobs[p];
        EXPECT_EQ(j.lastRow, c.lastRows[p]);
        // Unused slots are checked as well: slots 2 to 6 of the second page must not show texts
        // from the first.
        for (int k = 1; k <= 6; ++k) {
            const bool used = k <= c.perPage[p];
            if (used)
                ++entry;
            EXPECT_EQ(j.at(3 * k + 5, 2), used ? QStringLiteral("test%1").arg(entry) : QString());
            EXPECT_EQ(j.at(3 * k + 6, 3), used && entry != 2 ? QStringLiteral("found%1").arg(entry) : QString());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, AdditionalPages, ::testing::ValuesIn(kAdds), orvtest::caseName);

// ---- Image, ECG and lung-function pages ----

TEST_F(ReportTest, ImagePagesTwoAPageInSlotOrder)
{
    const QString pic = savedImage(QStringLiteral("a.png"));
    // Slot k has its title in box 41 + 2k and its picture path in box 42 + 2k, so slot 2 uses
    // boxes 45 and 46 and slot 5 uses 51 and 52.
    for (int k : {0, 2, 5}) {
        screen.Check_W_Print[size_t(k)] = true;
        screen.Text_W_Def[size_t(41 + 2 * k)] = QStringLiteral("slot%1").arg(k);
        screen.Text_W_Def[size_t(42 + 2 * k)] = k == 5 ? dir.filePath(QStringLiteral("missing.png")) : pic;
    }
    // The title of slot 1 is filled in but its tick is not set, so it must take no place on a
    // page.
    screen.Text_W_Def[41 + 2] = QStringLiteral("unticked");
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintImagePages();
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_EQ(printer.jobs[0].at(8, 2), u("slot0"));
    EXPECT_EQ(printer.jobs[0].at(12, 2), u("slot2"));
    // The ticked slots close up: slot 2 goes to the lower half of page 1, with its title in row 12
    // and its picture in row 14.
    EXPECT_EQ(printer.jobs[0].pictures, (QList<std::pair<int, int>>{{10, 2}, {14, 2}}));
    EXPECT_EQ(printer.jobs[1].at(8, 2), u("slot5"));
    EXPECT_EQ(printer.jobs[1].at(12, 2), QString());
    EXPECT_TRUE(printer.jobs[1].pictures.isEmpty()) << "a missing file leaves an empty picture box";
    // A path to no file counts as no picture and not as a failure, unlike a file that exists but
    // cannot be read.
    EXPECT_TRUE(report.takeFailures().isEmpty());
}

TEST_F(ReportTest, AnUnreadableImageKeepsItsFailureAndTheNextPrinterRuns)
{
    // The file exists but holds no image data, which is what makes it a failure instead of an
    // empty box.
    const QString bad = dir.filePath(QStringLiteral("bad.jpg"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    screen.Check_W_Print[0] = true;
    screen.Text_W_Def[42] = bad;
    TotLabReport report(screen, printer, people());
    // Runs the page printers one after another. Without ticks, additional tests or detailed rows,
    // the others send nothing here.
    report.TotLab_PrintResultPages();
    const QStringList failures = report.takeFailures();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(bad));
    // Basic page and one findings page; no image page.
    ASSERT_EQ(printer.jobs.size(), 2);
    // The grid addresses show which pages came through, and in which order.
    EXPECT_EQ(printer.jobs[0].grid, &report.Sp_W_Print[kBasicPage]);
    EXPECT_EQ(printer.jobs[1].grid, &report.Sp_W_Print[kFindingsPage]);
}

TEST_F(ReportTest, AFailingPrinterKeepsItsFailureAndTheLaterPrintersStillRun)
{
    printer.failWith = QStringLiteral("paper jam");
    // Seven entries would give two pages, so a printer that stops at its first failure can be told
    // from one that goes on.
    screen.Sp_W_LabSetup_Add.setMaxRows(7);
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintResultPages();
    // Basic, the first additional page (the second is not reached), findings.
    EXPECT_EQ(printer.jobs.size(), 3);
    // One failure from each of the three printers that ran, in the order they ran.
    EXPECT_EQ(report.takeFailures(), QStringList(3, QStringLiteral("paper jam")));
    EXPECT_TRUE(report.takeFailures().isEmpty()) << "each failure is handed over once";
    EXPECT_TRUE(msgs->texts().isEmpty()) << "the window shows them, not the report";
}

// The titles are those of the pages expected, in print order.
struct TickCase {
    const char *name;
    bool ecg, lung;
    QStringList titles;
};
const TickCase kTicks[] = {
    {"neither", false, false, {}},
    {"ecg_only", true, false, {QStringLiteral("심전도 검사")}},
    {"lung_only", false, true, {QStringLiteral("폐기능 검사")}},
    {"both", true, true, {QStringLiteral("심전도 검사"), QStringLiteral("폐기능 검사")}},
};

class ChartPages : public ReportTest, public ::testing::WithParamInterface<TickCase>
{
};

TEST_P(ChartPages, PrintByTheirTicks)
{
    const TickCase &c = GetParam();
    screen.Check_W_Def = {c.ecg, c.lung};
    // Box 33 holds the path of the ECG picture; the lung page has none and is expected without a
    // picture.
    screen.Text_W_Def[33] = savedImage(QStringLiteral("ecg.png"));
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintEcgPage();
    report.TotLab_PrintLungPage();
    ASSERT_EQ(printer.jobs.size(), c.titles.size());
    for (int i = 0; i < printer.jobs.size(); ++i) {
        EXPECT_EQ(printer.jobs[i].at(8, 2), c.titles[i]);
        const bool ecgPage = c.titles[i].startsWith(u("심전도"));
        EXPECT_EQ(printer.jobs[i].pictures.size(), ecgPage ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, ChartPages, ::testing::ValuesIn(kTicks), orvtest::caseName);

// ---- Overall findings ----

QString linesText(int n, const QString &prefix = QStringLiteral("L"))
{
    // There is no break after the last line, so the text has exactly n lines.
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << prefix + QString::number(i);
    return lines.join(QStringLiteral("\r\n"));
}

// One entry per expected page; an empty page counts as one line.
struct FindingsCase {
    const char *name;
    QString memo;
    QList<int> linesPerPage; // lines of each printed page
};
// 85 lines give 40, 40 and 5. In the blank-line case two empty lines follow L40 and would open
// page 2; they are skipped, so M1 stands there alone. 450 lines would need twelve pages, but
// printing stops after ten, that is after 400 lines.
const FindingsCase kFindings[] = {
    {"empty_text_one_empty_page", QString(), {1}},
    {"no_line_break_one_page", QStringLiteral("  all in one  "), {1}},
    {"eighty_five_lines", linesText(85), {40, 40, 5}},
    {"blank_lines_at_a_page_top_dropped", linesText(40) + QStringLiteral("\r\n\r\n\r\nM1"), {40, 1}},
    {"ten_page_cap", linesText(450), {40, 40, 40, 40, 40, 40, 40, 40, 40, 40}},
};

class FindingsPages : public ReportTest, public ::testing::WithParamInterface<FindingsCase>
{
};

TEST_P(FindingsPages, FortyLinesAPage)
{
    const FindingsCase &c = GetParam();
    screen.Text_W_Memo = c.memo;
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintFindingsPages();
    ASSERT_EQ(printer.jobs.size(), c.linesPerPage.size());
    for (int i = 0; i < printer.jobs.size(); ++i) {
        const QString text = printer.jobs[i].at(10, 3);
        // The findings sit in one cell, joined by line breaks, so splitting that cell gives the
        // lines of the page.
        EXPECT_EQ(text.isEmpty() ? 1 : int(text.split(QStringLiteral("\r\n")).size()), c.linesPerPage[i]) << i;
        EXPECT_EQ(printer.jobs[i].at(8, 2), u("  종합소견 / 판정"));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FindingsPages, ::testing::ValuesIn(kFindings), orvtest::caseName);

TEST_F(ReportTest, FindingsPagesKeepTheirLinesInOrder)
{
    // This makes 43 lines: the first one, L1 to L40, a blank one and the last. Page 1 takes the
    // first line and L1 to L39.
    screen.Text_W_Memo = u("  첫째\r\n") + linesText(40).mid(0) + QStringLiteral("\r\n\r\nlast ");
    const QStringList pages = findingsPages(screen.Text_W_Memo);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].startsWith(u("첫째\r\nL1\r\n")));
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("L39")));
    // A blank line inside a page is kept, as are the blanks at the end; the leading blanks of the
    // whole text were removed on page 1.
    EXPECT_EQ(pages[1], QStringLiteral("L40\r\n\r\nlast "));
}

// ---- Detailed-test pages ----

TEST_F(ReportTest, DetailHeadingsLinesAndColours)
{
    // Marked yellow, so it prints although it has no result; the unmarked heading further down
    // does not.
    addList(u("[혈액]"), {}, {}, {}, true);
    // The disease text is split at the underscores into lines below each other, in rows 11 to 13;
    // the fourth part is dropped.
    addList(u("Hb"), QStringLiteral("10"), u("낮음"), u("빈혈_출혈_영양_네번째"));
    // Neither a result nor a judgement, so this row is left out.
    addList(u("WBC"), {}, {});
    addList(u("[간]"), {}, {});
    addList(u("ALT"), QStringLiteral("99"), u("높음"));
    // A judgement alone is enough for a row to print; its result cell stays empty.
    addList(u("HBs"), {}, u("비정상"));
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintDetailPages();
    ASSERT_EQ(printer.jobs.size(), 1);
    const Job &j = printer.jobs[0];
    // The heading keeps its name as it is, while tests are indented by two blanks. Row 14 stays
    // empty and ALT stands in row 15.
    const CellCase cells[] = {
        {10, 3, "[혈액]"}, {11, 3, "  Hb"}, {11, 4, "10"}, {11, 5, "낮음"}, {11, 6, "1-2"}, {11, 7, "mg"},
        {11, 8, "빈혈"},   {12, 8, "출혈"}, {13, 8, "영양"}, {12, 3, ""},    {14, 3, ""},    {15, 3, "  ALT"},
        {16, 3, "  HBs"},  {16, 4, ""},     {16, 5, "비정상"}, {14, 8, ""},
    };
    for (const CellCase &c : cells)
        EXPECT_EQ(j.at(c.row, c.col), u(c.text)) << c.row << "," << c.col;
    // Jobs record texts only, so colours and fonts are read from the report's grid, which still
    // holds the single page.
    const SpreadModel &g = report.Sp_W_Print[kDetailPage];
    EXPECT_EQ(g.cell(10, 3).fore, QColor(0, 0, 128));
    EXPECT_TRUE(g.cell(10, 3).bold);
    EXPECT_EQ(g.cellPrint(10, 3)->points, 12);
    EXPECT_FALSE(g.cell(11, 3).bold);
    EXPECT_EQ(g.cellPrint(11, 3)->points, 10);
    // The judgement sets the colour: blue for low, red for high, and purple for the other wording
    // used here.
    EXPECT_EQ(g.cell(11, 5).fore, QColor(0, 0, 255));
    EXPECT_EQ(g.cell(15, 5).fore, QColor(192, 0, 0));
    EXPECT_EQ(g.cell(16, 5).fore, QColor(128, 0, 128));
}

TEST_F(ReportTest, DetailRowThatPassesLineFortyOpensTheNextPage)
{
    for (int i = 1; i <= 38; ++i)
        addList(QStringLiteral("T%1").arg(i), QStringLiteral("1"), {});
    addList(QStringLiteral("Three"), QStringLiteral("5"), {}, QStringLiteral("a_b_c"));
    addList(QStringLiteral("After"), QStringLiteral("6"), {});
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintDetailPages();
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_EQ(printer.jobs[0].at(47, 3), QStringLiteral("  T38"));
    EXPECT_EQ(printer.jobs[0].at(48, 3), QString()) << "lines 39 and 40 left empty";
    EXPECT_EQ(printer.jobs[1].at(10, 3), QStringLiteral("  Three"));
    EXPECT_EQ(printer.jobs[1].at(12, 8), QStringLiteral("c"));
    // The entry above took rows 10 to 12, so the next one follows in row 13.
    EXPECT_EQ(printer.jobs[1].at(13, 3), QStringLiteral("  After"));
    // The header is filled in on each page; on this form the resident number stands in column 6.
    EXPECT_EQ(printer.jobs[1].at(5, 2), u("  성    명 : 홍길동"));
    EXPECT_EQ(printer.jobs[1].at(5, 6), u("  주민등록번호 : 800101-1234567"));
}

TEST_F(ReportTest, NoQualifyingDetailRowPrintsNoPage)
{
    // No row is marked or has a result or judgement, so not even an empty page is sent, whereas
    // empty findings do print one.
    addList(u("[혈액]"), {}, {});
    addList(u("Hb"), {}, {});
    TotLabReport report(screen, printer, people());
    report.TotLab_PrintDetailPages();
    EXPECT_TRUE(printer.jobs.isEmpty());
}

// An empty text gives one empty part and not an empty list, parts are trimmed, and what follows
// the third part is dropped.
struct SplitCase {
    const char *name;
    const char *text;
    QStringList parts;
};
const SplitCase kSplits[] = {
    {"empty_is_one_empty_part", "", {QString()}},
    {"no_separator", " 빈혈 ", {u("빈혈")}},
    {"three_parts", "a_b_c", {"a", "b", "c"}},
    {"fourth_dropped", "a_b_c_d", {"a", "b", "c"}},
};

class SplitParts : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitParts, AtMostThree)
{
    EXPECT_EQ(TotLab_SplitParts(u(GetParam().text), QStringLiteral("_")), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitParts, ::testing::ValuesIn(kSplits), orvtest::caseName);

// ---- Export stagings ----

TEST_F(ReportTest, DetailStagingCopiesEveryRowAndGrows)
{
    // Names carry blanks and row 3 has no result, because staging must copy rows as they are,
    // without the trimming and selection done for printing.
    for (int i = 1; i <= 60; ++i)
        addList(QStringLiteral(" N%1 ").arg(i), i == 3 ? QString() : QStringLiteral("%1").arg(i), {});
    TotLabReport report(screen, printer, people());
    report.TotLab_StageDetailForExcel();
    // A reference to the report's own grid, so it also shows the second staging below.
    const SpreadModel &g = report.Sp_W_Print[kDetailPage];
    // Nine rows stand above the tests: 9 + 60 = 69.
    EXPECT_EQ(g.MaxRows(), 69);
    EXPECT_EQ(g.text(10, 3), QStringLiteral(" N1 "));
    EXPECT_EQ(g.text(12, 4), QString());
    EXPECT_EQ(g.text(69, 3), QStringLiteral(" N60 "));
    EXPECT_EQ(g.text(69, 7), QStringLiteral("mg"));
    // Staging again with fewer tests must shrink the grid to its least height of 49 and clear the
    // old third test from row 12.
    screen.Sp_W_LabSetup_List.setMaxRows(2);
    report.TotLab_StageDetailForExcel();
    EXPECT_EQ(g.MaxRows(), 49);
    EXPECT_EQ(g.text(12, 3), QString());
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(ReportTest, FindingsStagingAddsEachNonBlankLine)
{
    // Four lines, two of them blank; the others keep their own blanks.
    screen.Text_W_Memo = QStringLiteral(" one \r\n\r\n  \r\ntwo");
    TotLabReport report(screen, printer, people());
    report.TotLab_StageFindingsForExcel();
    // The second call must start over and not append, so the grid ends at 9 + 2 = 11 rows.
    report.TotLab_StageFindingsForExcel();
    EXPECT_EQ(report.excel_tot.MaxRows(), 11);
    EXPECT_EQ(report.excel_tot.text(10, 3), QStringLiteral(" one "));
    EXPECT_EQ(report.excel_tot.text(11, 3), QStringLiteral("two"));
    EXPECT_EQ(report.excel_tot.text(8, 2), u("  종합소견 / 판정"));
    EXPECT_TRUE(report.excel_tot.text(5, 2).startsWith(u("  성    명 : 홍길동")));
}

// ---- First page ----

struct FirstCase {
    // A box still holding its placeholder gives one blank; a real value is trimmed and followed by
    // six blanks.
    const char *name;
    const char *company, *department;
    const char *companyCell, *departmentCell;
};
const FirstCase kFirsts[] = {
    {"placeholders_give_one_blank", "사업체명", "부 서 명", " ", " "},
    {"trimmed_with_six_blanks", "  오르브  ", " 총무 ", "오르브      ", "총무      "},
};

class FirstPage : public ReportTest, public ::testing::WithParamInterface<FirstCase>
{
};

TEST_P(FirstPage, ValuesWithTheirTrailingBlanks)
{
    const FirstCase &c = GetParam();
    screen.Text_W_Person = {u(c.company), u(c.department), QStringLiteral("가격")};
    TotLabReport report(screen, printer, people());
    // The logo is looked up when the page is filled, so its path is set before printing.
    report.logoPath = savedImage(QStringLiteral("logo.jpg"));
    report.TotLab_PrintFirstPage();
    report.TotLab_PrintFirstPageContent();
    ASSERT_EQ(printer.jobs.size(), 2);
    for (const Job &j : printer.jobs) {
        // The values are the same on both jobs. Chart number and name are followed by three
        // blanks, the others by six, and the two address parts are joined by one blank.
        const CellCase cells[] = {
            {5, 3, "0000123   "},        {6, 3, "홍길동   "},        {7, 3, "45      "},
            {8, 3, "남      "},           {11, 3, "800101-1234567      "}, {12, 3, "서울시 중구 1번지      "},
            {13, 3, "02-123-4567      "}, {14, 3, "2026년 03월 04일      "},
        };
        for (const CellCase &cc : cells)
            EXPECT_EQ(j.at(cc.row, cc.col), u(cc.text)) << cc.row;
        EXPECT_EQ(j.at(9, 3), u(c.companyCell));
        EXPECT_EQ(j.at(10, 3), u(c.departmentCell));
    }
    const Job &form = printer.jobs[0];
    EXPECT_EQ(form.at(2, 3), u("종합건강진단결과표"));
    EXPECT_EQ(form.at(5, 2), u("등 록  번 호"));
    EXPECT_EQ(form.at(17, 3), u("오르브의원\r\n종합건강진단센터"));
    EXPECT_EQ(form.at(18, 3), u("부산시 2층"));
    EXPECT_EQ(form.at(19, 3), u("TEL : 051-1 / FAX : 051-2"));
    EXPECT_EQ(form.pictures, (QList<std::pair<int, int>>{{17, 2}}));
    // The content-only page leaves out title, captions, clinic lines and logo, so only the values
    // are printed.
    const Job &content = printer.jobs[1];
    for (int r : {2, 17, 18, 19})
        EXPECT_EQ(content.at(r, 3), QString()) << r;
    EXPECT_EQ(content.at(5, 2), QString());
    EXPECT_TRUE(content.pictures.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, FirstPage, ::testing::ValuesIn(kFirsts), orvtest::caseName);

TEST_F(ReportTest, FirstPageWithoutLogoFileHasNoPicture)
{
    TotLabReport report(screen, printer, people());
    // A logo path to no file is treated like a missing slot picture: the page prints without it
    // and no failure is kept.
    report.logoPath = dir.filePath(QStringLiteral("none.jpg"));
    report.TotLab_PrintFirstPage();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].pictures.isEmpty());
    EXPECT_TRUE(report.takeFailures().isEmpty());
}

} // namespace
} // namespace reporttest
