/*
 * Checks two printouts that are built as grids: a patient's laboratory report and the list of
 * ordered tests over a range of dates. The report goes from a result grid to a list of lines and
 * then onto a sheet laid out once and filled page by page. The order list goes from database rows
 * to a grid grouped by patient. Both are compared cell by cell, so the row and column numbers used
 * here are part of the layout.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "examdesks/lab/labprint.h"
#include "reception/receptionschema.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

const QColor kPrintOrange = WinColor_To_QColor(Class_W_Const::Color_Pinc);

// A result grid of `items` item rows (C = items + 1): row r is item r with
// result "r" unless the row is listed in `blank`.
void resultGrid(SpreadModel &grid, int items)
{
    // The last row stays empty, so the callers can pass items + 1 as the row count and still get
    // one line for each item.
    grid.setMaxCols(7);
    grid.setMaxRows(items + 1);
    for (int r = 1; r <= items; ++r) {
        grid.setText(r, 2, QString::number(r));
        grid.setText(r, 4, QStringLiteral(" item%1").arg(r));
        grid.setText(r, 7, QString::number(r));
    }
}

} // namespace

// Counted: a result, or an orange result cell without one (an item with a
// line of the date); a group heading likewise; the label of a group in
// brackets, bold italic.
TEST(LabReport, LinesOfTheItemsWithAResultOrALine)
{
    SpreadModel grid(7, 7);
    const struct {
        const char *n, *name, *result;
        bool orange;
    } rows[] = {
        {"*", "혈액", "", false}, {"1", " WBC", " 5.1 ", false}, {"2", " Hb", "", true},
        {"*", "소변", "x", false}, {"3", " pH", "", false},     {"4", " SG", "1.02", true},
    };
    for (int r = 1; r <= 6; ++r) {
        grid.setText(r, 2, QString::fromLatin1(rows[r - 1].n));
        grid.setText(r, 4, u(rows[r - 1].name));
        grid.setText(r, 5, QStringLiteral(" 4 "));
        grid.setText(r, 6, QStringLiteral("10"));
        grid.setText(r, 7, QString::fromLatin1(rows[r - 1].result));
        if (rows[r - 1].orange)
            grid.setBackColor(r, 7, kPrintOrange);
    }
    // Row 7 lies past the first call's limit of 6 and is ignored there; with a limit of 7 its text
    // counts as a result and makes the fifth line.
    grid.setText(7, 7, QStringLiteral("history"));
    // Names gain four spaces in front (" WBC" has five here), while results and bounds are
    // trimmed. The heading 혈액 drops out because it has neither a result nor an orange cell.
    const QList<LabReportLine> want{
        {"     WBC", "5.1", "4", "10", false},
        {"     Hb", "", "4", "10", false},
        {u("[----------소변----------]"), "x", "4", "10", true},
        {"     SG", "1.02", "4", "10", false},
    };
    EXPECT_EQ(labReportLines(grid, 6), want);
    EXPECT_EQ(labReportLines(grid, 7).size(), 5);
}

// 53 lines a page: 53 give one page, 54 two (the second with one line),
// 106 two full pages.
TEST(LabReport, PagesOf53Lines)
{
    const LabReportHeader h{"P1", u("홍길동"), "M", "46", "20261201", u("01 내과"), u("1.제1진료실")};
    const struct {
        int lines, pages, lastOnLastPage;
    } cases[] = {{53, 1, 53}, {54, 2, 1}, {106, 2, 53}};
    for (const auto &c : cases) {
        SpreadModel grid;
        resultGrid(grid, c.lines);
        const QList<LabReportLine> lines = labReportLines(grid, c.lines + 1);
        ASSERT_EQ(lines.size(), c.lines);
        SpreadModel sheet;
        labReportDesign(sheet);
        // Seven heading rows and 53 lines make the 60.
        EXPECT_EQ(sheet.MaxRows(), 60);
        // The pages go onto the same sheet one after another, so a short last page has to clear
        // what the full one left. With 54 lines, page 2 has item 54 in row 8 and row 9 must be
        // blank again.
        for (int page = 1; page <= c.pages; ++page)
            labReportPage(sheet, h, lines, page, c.pages);
        EXPECT_EQ(sheet.text(2, 10), QStringLiteral("Page %1/%1").arg(c.pages)) << c.lines;
        EXPECT_EQ(sheet.text(8, 3), QString::number((c.pages - 1) * 53 + 1)) << c.lines;
        EXPECT_EQ(sheet.text(7 + c.lastOnLastPage, 3), QString::number(c.lines)) << c.lines;
        EXPECT_EQ(sheet.text(8 + c.lastOnLastPage, 2), QString()) << c.lines;
    }
    SpreadModel sheet;
    labReportDesign(sheet);
    SpreadModel grid;
    resultGrid(grid, 2);
    // The header loses its codes on the way: "01 내과" prints as 내과 and "1.제1진료실" as 제1진료실.
    labReportPage(sheet, h, labReportLines(grid, 3), 1, 1);
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("Laboratory Report  "));
    EXPECT_EQ(sheet.text(4, 2), u("챠트번호 : P1"));
    EXPECT_EQ(sheet.text(4, 3), u("환자성명 : 홍길동"));
    EXPECT_EQ(sheet.text(4, 4), u("성  별 : M(46세)"));
    EXPECT_EQ(sheet.text(5, 2), u("검진일자 : 2026-12-01"));
    EXPECT_EQ(sheet.text(5, 3), u("의 뢰 과 : 내과"));
    EXPECT_EQ(sheet.text(5, 4), u("진료실 : 제1진료실"));
    EXPECT_EQ(sheet.text(7, 5), QStringLiteral("Max"));
}

namespace {

// Sets up two patients and ten items, T1 to T10 with codes C1 to C10, for the order list.
class LabOrderList : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("person")}), orvtest::examDeskTables()[1],
                orv::examdesks::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('P1', '홍길동'), ('P2', '김영희')"));
        for (int i = 1; i <= 10; ++i)
            exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES ('A', ?, ?, ?, ' ', ' ', ?)",
                     {QString::number(i), QStringLiteral("C%1").arg(i), QStringLiteral("T%1").arg(i), i}));
    }
    // Without a code the line takes the one the catalogue has for the item; another code breaks
    // the match, which is how the test gets a line without a catalogue item.
    void line(const char *chartNo, const char *ymd, int row, int item, const char *code = nullptr)
    {
        exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t) VALUES (?, ?, ?, 'A', ?, ?)",
                 {u(chartNo), u(ymd), row, QString::number(item),
                  code ? u(code) : QStringLiteral("C%1").arg(item)}));
    }
    // Joins columns 2 to 13: date, chart number, name, eight item names and a last cell that holds
    // one space.
    static QString row(const SpreadModel &g, int r)
    {
        QStringList cells;
        for (int c = 2; c <= 13; ++c)
            cells << g.text(r, c);
        return cells.join(u'|');
    }
};

} // namespace

// Ten lines of one patient: eight item names a row, then the rest; the
// patient of the next day with the same chart number stays in the group;
// lines without a catalogue item or a patient are left out.
TEST_P(LabOrderList, GroupsByChartNumberEightNamesARow)
{
    for (int i = 1; i <= 10; ++i)
        line("P1", "20261201", i, i);
    line("P1", "20261201", 11, 3, "WRONG");
    line("P9", "20261201", 1, 1);
    line("P1", "20261202", 1, 5);
    line("P2", "20261202", 1, 6);
    const LabOrderLines read = labOrderLinesRead(QStringLiteral("20261201"), QStringLiteral("20261202"));
    ASSERT_EQ(read.verdict, Verdict::done());
    // Fourteen lines went in; the one with code WRONG and the one of P9, who is not in the person
    // table, are gone.
    ASSERT_EQ(read.lines.size(), 12);
    SpreadModel g;
    labOrderListFill(g, QStringLiteral("20261201"), QStringLiteral("20261202"), read.lines);
    EXPECT_EQ(g.text(1, 2), u("병리검사 오더 (2026-12-01 ~ 2026-12-02)"));
    // One title row, two rows for P1's eleven names and one for P2. T5 appears twice for P1, as
    // the order of the second day is not merged with the first.
    ASSERT_EQ(g.MaxRows(), 4);
    EXPECT_EQ(row(g, 2), u("2026-12-01|P1|홍길동|T1|T2|T3|T4|T5|T6|T7|T8| "));
    EXPECT_EQ(row(g, 3), u("|||T9|T10|T5|||||| "));
    EXPECT_EQ(row(g, 4), u("2026-12-02|P2|김영희|T6|||||||| "));
    // The grey edge closes a patient's group, so row 2, which continues in row 3, has none.
    const QColor grey = WinColor_To_QColor(14737632);
    for (int c = 2; c <= 13; ++c) {
        EXPECT_FALSE(g.cell(2, c).bottomEdge.isValid()) << c;
        EXPECT_EQ(g.cell(3, c).bottomEdge, grey) << c;
        EXPECT_EQ(g.cell(4, c).bottomEdge, grey) << c;
    }
    EXPECT_FALSE(g.cell(3, 1).bottomEdge.isValid());
    EXPECT_EQ(g.printSettings().orientation, QPageLayout::Landscape);
    EXPECT_EQ(g.printSettings().marginLeft, 0);

    // Filling the same grid again must shrink it: the title and one row for each patient leave 3
    // rows, and a range of one day shows a single date.
    labOrderListFill(g, QStringLiteral("20261202"), QStringLiteral("20261202"),
                     labOrderLinesRead(QStringLiteral("20261202"), QStringLiteral("20261202")).lines);
    EXPECT_EQ(g.text(1, 2), u("병리검사 오더 (2026-12-02)"));
    EXPECT_EQ(g.MaxRows(), 3);
    exec(Sql("DROP TABLE lab_list"));
    EXPECT_FALSE(labOrderLinesRead(QStringLiteral("20261201"), QStringLiteral("20261202")).verdict.ok);
}

ORV_DB_TEST_SUITE(LabOrderList);
