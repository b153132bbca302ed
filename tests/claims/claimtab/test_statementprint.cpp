/*
 * Checks the printed claim papers: the itemised statement, the accident statement and the cover
 * sheet. The print functions hand each finished page to a callback, and the tests record the cells
 * they need there instead of using a printer. The number of pages follows from cell (0, 0) of the
 * statement, which holds the last row in use, so each test that prints sets it together with the
 * lines. The cover sheet is instead counted from the `ask_head` rows in the database.
 */
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "claims/claimtab/coversheet.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/claimtab/statementprint.h"

using namespace orv::app;
namespace tab = orv::claims::claimtab;
using claimstest::u;

namespace {

// What one printed page showed of the cells a test looks at.
struct TabPrintedPage {
    // Order lines fill rows 18 to 63 of a page, 46 in all, so the first and last line cells sit at
    // the two ends of that block.
    QString serial;     // (63, 9)
    QString claimDate;  // (3, 12)
    QString amount;     // (18, 8)
    QString count;      // (18, 6)
    QString firstLine;  // (18, 12)
    QString lastLine;   // (63, 12)
    QString head;       // (3, 4)
};

QList<TabPrintedPage> printTabStatement(const tab::StatementGrids &g, tab::StatementGrids &work, const QString &serial)
{
    QList<TabPrintedPage> pages;
    // The callback gets only a reference to the print form, so the texts are copied out while it
    // runs. Callers pass the same StatementGrids twice: the statement is read from one of its
    // grids and the pages are built in another.
    tab::printItemisedStatement(g.Sp_W_Myu, work.Sp_W_Myu_Print, serial, QDate(2026, 2, 10),
                                [&pages](const SpreadModel &f) {
                                    pages << TabPrintedPage{f.text(63, 9),  f.text(3, 12),  f.text(18, 8), f.text(18, 6),
                                                         f.text(18, 12), f.text(63, 12), f.text(3, 4)};
                                });
    return pages;
}

// A statement with its head, category amounts and order lines in rows 18 to `last`.
void fillTabStatement(tab::StatementGrids &g, int last, const char *title = "보 험 외 래 진 료 비 명 세 서")
{
    SpreadModel &m = g.Sp_W_Myu;
    // Keeps at least the form's normal height and one row beyond the last line, for statements
    // longer than one page.
    m.setMaxRows(std::max(tab::kMyuRows, last + 1));
    m.setText(2, 10, u(title));
    m.setText(3, 4, u("홍길동"));
    m.setText(18, 6, QStringLiteral("1"));
    m.setText(18, 8, QStringLiteral("12000"));
    for (int r = 18; r <= last; ++r)
        m.setText(r, 12, QStringLiteral("L%1").arg(r));
    // This number, not the lines themselves, tells the printing where the statement ends. With 17,
    // the row above the first order line, the loop writes nothing and the statement counts as
    // empty.
    m.setText(0, 0, QString::number(last));
}

struct PrintedStatementCase {
    const char *name;
    int last;           // 0: (0, 0) left empty
    const char *serial; // Text_W_MyuNum
    QStringList serials;
    QStringList firstLines;
};

// Pages are (last - 18) / 46 + 1 in whole numbers: 63 gives 1, 64 gives 2, and 110 gives 92 / 46 +
// 1 = 3. The page suffix appears only when there are several pages. An empty or zero serial
// becomes 1, and a statement without lines still prints one page.
const PrintedStatementCase kPrintedStatements[] = {
    {"no_order_lines", 17, "7", {"7"}, {""}},
    {"last_row_63_one_page", 63, "7", {"7"}, {"L18"}},
    {"last_row_64_two_pages", 64, "7", {"7-1", "7-2"}, {"L18", "L64"}},
    {"three_pages", 110, "12", {"12-1", "12-2", "12-3"}, {"L18", "L64", "L110"}},
    {"empty_serial_gives_1", 63, "", {"1"}, {"L18"}},
    {"serial_zero_gives_1", 64, "0", {"1-1", "1-2"}, {"L18", "L64"}},
    {"empty_last_row_cell_is_one_page", 0, "3", {"3"}, {"L18"}},
};

class StatementPrint : public ::testing::TestWithParam<PrintedStatementCase> {};

TEST_P(StatementPrint, PagesAndSerials)
{
    const PrintedStatementCase &c = GetParam();
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    // For the empty-cell case lines are written down to row 70, enough for two pages, and only
    // then is the last-row cell cleared. One page is expected all the same, which shows that the
    // cell decides.
    fillTabStatement(g, c.last == 0 ? 70 : c.last);
    if (c.last == 0)
        g.Sp_W_Myu.setText(0, 0, QString());
    const QList<TabPrintedPage> pages = printTabStatement(g, g, u(c.serial));

    QStringList serials, firstLines;
    for (const TabPrintedPage &p : pages) {
        serials << p.serial;
        firstLines << p.firstLine;
        EXPECT_EQ(p.head, u("홍길동")) << "every page repeats the head";
        // The default title from fillTabStatement is an insured outpatient one, so no claim date
        // may appear.
        EXPECT_EQ(p.claimDate, QString()) << "only car-insurance statements carry the claim date";
    }
    EXPECT_EQ(serials, c.serials);
    EXPECT_EQ(firstLines, c.firstLines);
    // Relies on at least one page, which holds for each case in the table.
    EXPECT_EQ(pages.first().amount, QStringLiteral("12000"));
    EXPECT_EQ(pages.first().count, QStringLiteral("1"));
    for (int i = 1; i < pages.size(); ++i) {
        EXPECT_EQ(pages.at(i).amount, QString()) << "category amounts only on the first page";
        EXPECT_EQ(pages.at(i).count, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(ClaimTab, StatementPrint, ::testing::ValuesIn(kPrintedStatements), orvtest::caseName);

} // namespace

TEST(ClaimTabStatement, SecondPageHoldsOnlyTheRemainingLines)
{
    // 64 is the smallest last row that needs a second page, leaving a single line for it.
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    fillTabStatement(g, 64);
    const QList<TabPrintedPage> pages = printTabStatement(g, g, QStringLiteral("5"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).lastLine, QStringLiteral("L63"));
    EXPECT_EQ(pages.at(1).firstLine, QStringLiteral("L64"));
    // Row 63 held L63 on the first page, so an empty cell here shows that the previous page's
    // lines do not linger.
    EXPECT_EQ(pages.at(1).lastLine, QString());
    EXPECT_EQ(g.Sp_W_Myu.text(18, 8), QStringLiteral("12000")) << "the statement itself keeps its amounts";
}

TEST(ClaimTabStatement, ClaimDateOnlyOnTheCarInsuranceTitles)
{
    const char *titles[] = {"자 보 입 원 진 료 비 명 세 서", "자 보 외 래 진 료 비 명 세 서", "보 험 입 원 진 료 비 명 세 서",
                            "진 료 비 명 세 서"};
    // Only the first two titles are car insurance, hence i < 2. With 64 as the last row there are
    // two pages, so the date is checked on both, and fresh grids for each title keep one round
    // from affecting the next.
    for (int i = 0; i < 4; ++i) {
        tab::StatementGrids g;
        tab::layoutStatementGrids(g);
        fillTabStatement(g, 64, titles[i]);
        for (const TabPrintedPage &p : printTabStatement(g, g, QStringLiteral("1")))
            EXPECT_EQ(p.claimDate, i < 2 ? u("청구일 : 2026년 2월 10일") : QString()) << titles[i];
    }
}

TEST(ClaimTabStatement, ClearingKeepsTheFormAndScrollsToTheRow)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    SpreadModel &m = g.Sp_W_Myu;
    m.setMaxRows(80);
    for (int r = 1; r <= 80; ++r)
        for (int c = 1; c <= 20; ++c)
            m.setText(r, c, QStringLiteral("x"));
    // Stands for any formatting: clearing must remove texts and leave colours alone.
    m.setBackColor(20, 12, Qt::yellow);

    tab::ClearStatementGrids(m, 18);

    struct Cell { int row, col; bool cleared; };
    // Many cells come in pairs on either side of a border: (53, 6) is cleared and (54, 6) kept,
    // (62, 8) cleared and (63, 8) kept, (18, 12) cleared and (17, 12) kept. In the order-line
    // columns the clearing runs to the last row, here 80, not just to the end of the first page.
    const Cell cells[] = {{2, 3, true},   {2, 4, true},   {6, 7, true},   {2, 9, false},  {3, 9, true},
                          {6, 14, true},  {3, 15, false}, {3, 17, true},  {6, 18, true},  {6, 20, true},
                          {5, 20, false}, {8, 2, true},   {13, 20, true}, {14, 4, true},  {14, 5, false},
                          {14, 7, true},  {18, 6, true},  {53, 6, true},  {54, 6, false}, {62, 8, true},
                          {62, 10, true}, {63, 8, false}, {18, 12, true}, {80, 20, true}, {17, 12, false},
                          {30, 2, false}, {7, 2, false},  {1, 1, false}};
    for (const Cell &c : cells)
        EXPECT_EQ(m.text(c.row, c.col).isEmpty(), c.cleared) << c.row << "," << c.col;
    EXPECT_EQ(m.MaxRows(), 80) << "the row count stays";
    EXPECT_EQ(m.cell(20, 12).back, QColor(Qt::yellow)) << "formats stay";
    EXPECT_EQ(m.activeRow(), 18);
}

TEST(ClaimTabStatement, BuiltInBuilderClearsAndMarksNoOrderLines)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    fillTabStatement(g, 40);
    // A blank list row is enough, since this builder is expected to add no order lines.
    SpreadModel list(1, 30);
    tab::Statement_Builder().BuildClaimStatement(list, 1, QStringLiteral("202601"), g);
    // 17 is the row before the first order line, the mark for a statement without lines, which
    // prints as one page.
    EXPECT_EQ(g.Sp_W_Myu.text(0, 0), QStringLiteral("17"));
    EXPECT_EQ(g.Sp_W_Myu.text(18, 12), QString());
    EXPECT_EQ(g.Sp_W_Myu.text(2, 10), u("보 험 외 래 진 료 비 명 세 서")) << "the title is the builder's";
}

namespace {

// The two lists run in parallel, with one entry for each detail page.
struct TabAccidentCase {
    const char *name;
    int lines;
    QStringList pageNumbers;
    QList<int> linesPerPage;
};

// A detail page holds 60 lines, in rows 4 to 63. Hence 61 lines need a second page for one line,
// 121 a third, and no lines still give one page numbered (1).
const TabAccidentCase kTabAccidents[] = {
    {"no_lines_one_empty_page", 0, {"(1)"}, {0}},
    {"sixty_lines_one_page", 60, {"(1)"}, {60}},
    {"sixty_one_lines_two_pages", 61, {"(1)", "(2)"}, {60, 1}},
    {"one_hundred_twenty_one_lines", 121, {"(1)", "(2)", "(3)"}, {60, 60, 1}},
};

class AccidentPrint : public ::testing::TestWithParam<TabAccidentCase> {};

TEST_P(AccidentPrint, HeadSheetThenDetailPages)
{
    const TabAccidentCase &c = GetParam();
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    g.Sp_SanHead.setText(5, 4, u("홍길동"));
    g.Sp_SanSlip.setMaxRows(4 + c.lines + 1);
    for (int i = 0; i < c.lines; ++i)
        for (int col = 2; col <= 9; ++col)
            g.Sp_SanSlip.setText(4 + i, col, QStringLiteral("%1/%2").arg(i + 1).arg(col));
    // The last row in use: lines start at row 4, so 60 lines end at 63, and 3 means there are
    // none.
    g.Sp_SanSlip.setText(0, 0, QString::number(3 + c.lines));
    g.Sp_SanSlip2.setText(10, 5, QStringLiteral("stale"));

    QStringList heads, numbers;
    QList<int> lines;
    QStringList firstOfPage;
    tab::printAccidentStatement(g.Sp_SanHead, g.Sp_SanSlip, g.Sp_SanSlip2, [&](const SpreadModel &f) {
        // Head sheet and detail pages arrive through the same callback, so the grid's address
        // tells them apart. Without this return the head would be counted as a detail page.
        if (&f == &g.Sp_SanHead) {
            heads << f.text(5, 4);
            return;
        }
        // Counts the lines by column 2, which is filled for every line put in above.
        numbers << f.text(1, 5);
        int n = 0;
        for (int r = 4; r <= 63; ++r)
            if (!f.text(r, 2).isEmpty())
                ++n;
        lines << n;
        firstOfPage << f.text(4, 2);
        EXPECT_EQ(f.text(4, 10), QString()) << "the adjustment columns stay empty";
    });
    EXPECT_EQ(heads, QStringList{u("홍길동")});
    EXPECT_EQ(numbers, c.pageNumbers);
    EXPECT_EQ(lines, c.linesPerPage);
    // Only then is there a second page to index.
    if (c.lines > 60) {
        EXPECT_EQ(firstOfPage.at(1), QStringLiteral("61/2"));
    }
    EXPECT_EQ(g.Sp_SanSlip2.text(4, 2), QString()) << "the page is emptied after printing";
}

INSTANTIATE_TEST_SUITE_P(ClaimTab, AccidentPrint, ::testing::ValuesIn(kTabAccidents), orvtest::caseName);

// The cover sheet of group 1, January 2026, over the master's statements.
class CoverSheet : public ClaimsDbTest
{
protected:
    void addStatement(int masterBun, int type, int serial, const char *chartNo, const char *name, double total)
    {
        // Month 202601 and week 0 are fixed, matching the month that fill asks for. The tens of
        // `masterBun` are the claim group and its last digit the kind of claim: 10 is a regular
        // claim of group 1, 11 a supplementary one, 20 one of group 2.
        exec(Sql("INSERT INTO ask_head (ym_t, askweek_i, masterbun_i, asksw_i, myuno_l, chartno_t, nm_t, price_tot_s) "
                 "VALUES ('202601', 0, ?, ?, ?, ?, ?, ?)",
                 {masterBun, type, serial, u(chartNo), u(name), total}));
    }
    SetupRecord setup()
    {
        SetupRecord s;
        // Group 1 is set on Kwa(2) on purpose. The hospital details are filled in only there, so
        // they reach the sheet only if they are looked up by AskGroup_I and not by using the group
        // number as an index.
        s.User.AskKwaSu_I = 2;
        s.Kwa(2).Ask.AskGroup_I = 1;
        Class_W_Setup_Public_Hos &h = s.Kwa(2).Hos;
        h.NumberSanJe_T = QStringLiteral("S-77");
        h.NameHospital_T = u("오브이의원");
        h.NumberPost_T = QStringLiteral("12345");
        h.Addr1_T = u("서울");
        h.Addr2_T = u("1층");
        h.NumberTel_T = QStringLiteral("02-1234");
        h.NameCEO_T = u("김원장");
        h.NumberKonJe2_T = QStringLiteral("BANK 1-2");
        return s;
    }
    int fill(SpreadModel &sheet)
    {
        return tab::fillCoverSheet(sheet, u("2026 년"), u("01 월"), 1, setup(), QDate(2026, 2, 10));
    }
};

} // namespace

TEST_P(CoverSheet, OneStatementNamesThePatient)
{
    addStatement(10, 62, 1, "100", "홍길동", 12000);
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    SpreadModel &sheet = g.Sp_W_SanChong;
    // The return value is the number of statements found. On the sheet, column 5 holds the sum, 7
    // the statements of type 61 and 8 those of type 62.
    EXPECT_EQ(fill(sheet), 1);
    EXPECT_EQ(sheet.text(11, 5), QStringLiteral("1"));
    // A kind without statements stays empty and does not show 0.
    EXPECT_EQ(sheet.text(11, 7), QString());
    EXPECT_EQ(sheet.text(11, 8), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(12, 8), QStringLiteral("12000"));
    EXPECT_EQ(sheet.text(14, 4), u("2026년 01월분 홍길동에 대한 진료비를 위와 같이 청구합니다."));
    EXPECT_EQ(sheet.text(4, 4), QStringLiteral("S-77"));
    EXPECT_EQ(sheet.text(4, 8), u("오브이의원"));
    EXPECT_EQ(sheet.text(5, 4), u("12345 서울"));
    EXPECT_EQ(sheet.text(6, 4), u("1층"));
    EXPECT_EQ(sheet.text(6, 9), u("☎ 02-1234"));
    EXPECT_EQ(sheet.text(7, 4), u("김원장"));
    EXPECT_EQ(sheet.text(7, 8), QStringLiteral("BANK 1-2"));
    EXPECT_EQ(sheet.text(16, 8), u("청구일자 : 2026년 2월 10일"));
    EXPECT_EQ(sheet.text(18, 8), u("청 구 인 : 김원장"));
}

TEST_P(CoverSheet, ThreeStatementsCountedByKindOthersLeftOut)
{
    // The type 61 statement goes in second, so naming its patient on the sheet depends on the
    // sorting and not on the order of insertion.
    addStatement(10, 62, 1, "300", "박", 5000);
    addStatement(10, 61, 1, "200", "이", 30000);
    addStatement(10, 62, 2, "100", "김", 7000);
    addStatement(11, 62, 3, "400", "보완", 1000);  // supplementary claim
    addStatement(13, 61, 4, "500", "누락", 1000);  // omitted claim
    addStatement(20, 62, 5, "600", "그룹2", 1000); // another group
    addStatement(10, 23, 6, "700", "보험", 1000);  // not an accident statement
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    SpreadModel &sheet = g.Sp_W_SanChong;
    // An old figure in a cell that gets a new value, to show that it is replaced.
    sheet.setText(11, 7, QStringLiteral("99"));

    EXPECT_EQ(fill(sheet), 3);
    EXPECT_EQ(sheet.text(11, 5), QStringLiteral("3"));
    EXPECT_EQ(sheet.text(11, 7), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(11, 8), QStringLiteral("2"));
    // 5000 + 30000 + 7000. The four left-out statements of 1000 each would show up here if one
    // were counted. Type 62 alone makes 5000 + 7000 = 12000.
    EXPECT_EQ(sheet.text(12, 5), QStringLiteral("42000"));
    EXPECT_EQ(sheet.text(12, 7), QStringLiteral("30000"));
    EXPECT_EQ(sheet.text(12, 8), QStringLiteral("12000"));
    // The patient's name here is the single syllable 이, followed by "and 2 others", the count of
    // three less the one named.
    EXPECT_EQ(sheet.text(14, 4), u("2026년 01월분 이외 2명에 대한 진료비를 위와 같이 청구합니다."))
        << "type 61 first, then by chart number";
}

TEST_P(CoverSheet, NoStatementsLeavesTheCountsEmpty)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    SpreadModel &sheet = g.Sp_W_SanChong;
    // Left from an earlier fill: with nothing to count, the old total must still be removed.
    sheet.setText(12, 5, QStringLiteral("5"));
    EXPECT_EQ(fill(sheet), 0);
    EXPECT_EQ(sheet.text(11, 5), QString());
    EXPECT_EQ(sheet.text(12, 5), QString());
    // The sentence is written even without a patient, with the place of the name left blank, and
    // having no statements is not reported as a message.
    EXPECT_EQ(sheet.text(14, 4), u("2026년 01월분 에 대한 진료비를 위와 같이 청구합니다."));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so a new database fixture needs a
// line like this too.
ORV_DB_TEST_SUITE(CoverSheet);
