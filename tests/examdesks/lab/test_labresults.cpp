#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/lab/labresults.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

const QColor kOrange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
const QColor kYellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
const QColor kBlue = WinColor_To_QColor(Class_W_Const::Color_Blue);

// A catalogue of a heading and four items (C = 6: row 6 stays empty) and a
// patient with lines on the desk date (two doctors, one item gone from the
// catalogue) and on two earlier dates.
class LabResults : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // The catalogue's own numbering is stale: the grid's rows follow
        // group and number.
        exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t) VALUES "
                 "('A', '*', 'CA', '혈액', ' ', ' ', 1, ' '), ('A', '1', 'C1', 'WBC', '4', '10', 2, '10^3/uL'), "
                 "('A', '2', 'C2', 'Hb', '12', ' ', 9, 'g/dL'), ('A', '3', 'C3', 'HIV', '0', '0', 4, ' '), "
                 "('A', '4', 'C4', 'CRP', ' ', ' ', 3, 'mg/L')"));
        line("20261201", 2, "A", "1", "3.5", "Dr.A", "지시");
        line("20261201", 1, "A", "2", "15", "Dr.B", "지시");
        line("20261201", 3, "A", "3", "Positive", "Dr.A", "결과");
        line("20261201", 4, "Z", "9", "x", "Dr.A", "지시");
        line("20261115", 1, "A", "1", "12", "Dr.A", "지시");
        line("20261101", 1, "A", "1", "7", "Dr.C", "지시");
        line("20261101", 1, "A", "1", "99", "Dr.C", "지시", "P2");
        ChartModule().Lab_Setup_Read(grid, 1, false);
    }
    void line(const char *ymd, int row, const char *g, const char *n, const char *value, const char *dr,
              const char *minT, const char *chartNo = "P1")
    {
        exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, sil_i, drname_t, labper_t, g_t, n_t, "
                 "code_t, min_t, max_t, value_t) VALUES (?, ?, ?, 1, 1, ?, ' ', ?, ?, 'X', ?, ' ', ?)",
                 {u(chartNo), u(ymd), row, u(dr), u(g), u(n), u(minT), u(value)}));
    }
    LabGridState load(const char *deskYmd = "20261201")
    {
        const LabHistory h = labHistoryRead(QStringLiteral(" P1 "));
        EXPECT_EQ(h.verdict, Verdict::done());
        const LabGridState st = fillLabHistory(h.lines, u(deskYmd), 6, grid);
        read = st.deskLines;
        return st;
    }
    // The stored line `row` of P1 on the desk date: group, number, code,
    // value, min_t, labper_t, drname_t, kwa_i, sil_i.
    QStringList stored(int row, const char *ymd = "20261201")
    {
        DirectQuery q(programDb());
        if (q.Open(Sql("SELECT g_t, n_t, code_t, value_t, min_t, labper_t, drname_t, kwa_i, sil_i FROM lab_list "
                       "WHERE chartno_t = 'P1' AND ymd_t = ? AND listrow_i = ?",
                       {u(ymd), row})) != QueryResult::Rows)
            return {};
        QStringList out;
        for (int i = 0; i < 7; ++i)
            out << q.Text(i);
        out << QString::number(q.Int(7)) << QString::number(q.Int(8));
        return out;
    }
    int lines(const char *ymd = "20261201")
    {
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql("SELECT COUNT(*) FROM lab_list WHERE chartno_t = 'P1' AND ymd_t = ?", {u(ymd)})),
                  QueryResult::Rows);
        return q.Int(0);
    }
    LabResultEntry entry(int row, const char *value, int listRow, int highest = 3)
    {
        LabResultEntry e;
        e.chartNo = QStringLiteral("P1 ");
        e.ymd = QStringLiteral("20261201");
        e.read = read;
        e.listRow = listRow;
        e.highestLine = highest;
        e.g = grid.text(row, 1);
        e.n = grid.text(row, 2);
        e.code = grid.text(row, 3);
        e.value = u(value);
        e.kwa = 2;
        e.sil = 3;
        e.userName = u("검사자");
        return e;
    }

    SpreadModel grid;
    // The desk date's lines as the desk read them or last wrote them.
    QList<DeskLine> read;
};

} // namespace

TEST_P(LabResults, HistoryFillsTheDeskDateEarlierDatesTheHistorySectionAndTheTree)
{
    ASSERT_EQ(grid.MaxRows(), 6);
    const LabGridState st = load();

    // Columns: the desk date, then the earlier dates newest first.
    EXPECT_EQ(grid.MaxCols(), 9);
    EXPECT_EQ(grid.text(0, 7), QStringLiteral("2026-12-01"));
    EXPECT_EQ(grid.text(0, 8), QStringLiteral("2026-11-15"));
    EXPECT_EQ(grid.text(0, 9), QStringLiteral("2026-11-01"));
    EXPECT_EQ(grid.columnWidth(8), 20);

    // Row headers are line numbers; H counts the catalogue's lines only.
    EXPECT_EQ(st.highestLine, 3);
    EXPECT_EQ(st.focusRow, 2);
    EXPECT_EQ(st.rowLines, QList<int>({0, 0, 2, 1, 3, 0, 0}));
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.text(3, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.text(5, 7), QString());

    // WBC: ordered (orange name), below its minimum; earlier dates in their columns.
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("3.5"));
    for (int c : {4, 5, 6, 7})
        EXPECT_EQ(grid.cell(2, c).back, kOrange) << c;
    EXPECT_EQ(grid.cell(2, 7).fore, kYellow);
    EXPECT_EQ(grid.text(2, 8), QStringLiteral("12"));
    EXPECT_EQ(grid.cell(2, 8).fore, kBlue);
    EXPECT_EQ(grid.cell(2, 8).back, kOrange);
    EXPECT_EQ(grid.text(2, 9), QStringLiteral("7"));
    EXPECT_FALSE(grid.cell(2, 9).fore.isValid());
    // Hb: ordered line of another doctor, within, blank maximum.
    EXPECT_EQ(grid.text(3, 7), QStringLiteral("15"));
    EXPECT_FALSE(grid.cell(3, 7).fore.isValid());
    EXPECT_EQ(grid.cell(3, 4).back, kOrange);
    // HIV: a result line, a text without a leading number against 0 and 0.
    EXPECT_EQ(grid.text(4, 7), QStringLiteral("Positive"));
    EXPECT_FALSE(grid.cell(4, 7).fore.isValid());
    EXPECT_FALSE(grid.cell(4, 4).back.isValid());
    EXPECT_EQ(grid.cell(4, 7).back, kOrange);

    // History from row C + 2: one date row per date (first doctor), then its lines.
    EXPECT_EQ(grid.text(7, 4), QString());
    EXPECT_EQ(grid.text(8, 4), QStringLiteral("2026-12-01 Dr.A"));
    EXPECT_EQ(grid.cell(8, 4).back, kOrange);
    QStringList items;
    for (int r = 9; r <= 12; ++r)
        items << grid.text(r, 1) + grid.text(r, 2) + u' ' + grid.text(r, 7);
    EXPECT_EQ(items, QStringList({"A1 3.5", "A3 Positive", "Z9 x", "A2 15"}));
    EXPECT_EQ(grid.text(9, 4), QStringLiteral("WBC"));
    EXPECT_EQ(grid.text(9, 5), QStringLiteral("4"));
    EXPECT_EQ(grid.text(11, 4), QString());
    EXPECT_EQ(grid.text(13, 4), QStringLiteral("2026-11-15 Dr.A"));
    EXPECT_EQ(grid.text(15, 4), QStringLiteral("2026-11-01 Dr.C"));
    EXPECT_EQ(grid.MaxRows(), 16);

    ASSERT_EQ(st.tree.size(), 9);
    EXPECT_EQ(st.tree.at(0), (LabNode{{}, "20261201", "20261201"}));
    EXPECT_EQ(st.tree.at(1), (LabNode{"20261201", "202612011", Class_W_SubFunction::HFit_T(QStringLiteral(" WBC"), 41) + "3.5"}));
    EXPECT_EQ(Class_W_SubFunction::HLen_I(st.tree.at(1).text), 44);
    EXPECT_EQ(st.tree.at(5), (LabNode{{}, "20261115", "20261115"}));
    EXPECT_EQ(st.tree.at(6).parent, QStringLiteral("20261115"));
    EXPECT_EQ(st.tree.at(8).key, QStringLiteral("202611016"));
}

TEST_P(LabResults, AGroupLineIsBlueAndBoldInTheHistoryAndADateWithoutLinesKeepsResult)
{
    line("20261120", 1, "A", "*", " ", "Dr.A", "지시");
    const LabGridState st = load("20261202");
    EXPECT_EQ(grid.text(0, 7), QString()); // the desk date has no lines: its header is the caller's
    EXPECT_EQ(st.highestLine, 0);
    EXPECT_EQ(st.focusRow, 1);
    EXPECT_EQ(grid.text(0, 8), QStringLiteral("2026-12-01"));
    EXPECT_EQ(grid.text(0, 9), QStringLiteral("2026-11-20"));
    EXPECT_EQ(grid.text(2, 7), QString());
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("10^3/uL")); // the catalogue's unit, no line number
    EXPECT_EQ(st.rowLines.value(2), 0);
    int groupRow = 0;
    for (int r = 7; r <= grid.MaxRows(); ++r)
        if (grid.text(r, 2) == QStringLiteral("*"))
            groupRow = r;
    ASSERT_GT(groupRow, 0);
    EXPECT_EQ(grid.cell(groupRow, 4).fore, kBlue);
    EXPECT_TRUE(grid.cell(groupRow, 4).bold);
    EXPECT_TRUE(st.tree.contains(LabNode{"20261120", "202611205", Class_W_SubFunction::HFit_T(u("[혈액]"), 41)}));
}

TEST_P(LabResults, APatientWithoutLinesKeepsTheCatalogue)
{
    const LabHistory h = labHistoryRead(QStringLiteral("P9"));
    const LabGridState st = fillLabHistory(h.lines, QStringLiteral("20261201"), 6, grid);
    EXPECT_EQ(grid.MaxRows(), 6);
    EXPECT_EQ(grid.MaxCols(), 7);
    EXPECT_TRUE(st.tree.isEmpty());
    exec(Sql("DROP TABLE lab_list"));
    EXPECT_FALSE(labHistoryRead(QStringLiteral("P1")).verdict.ok);
}

// Results and bounds read by the rule of typed numbers: a unit after the
// number, separators and full-width digits read; a word or an exponent is
// no number and colours nothing; a blank result counts 0.
TEST(LabResultColour, BelowMinimumYellowAboveMaximumBlueByTheLeadingNumber)
{
    struct Case {
        const char *result, *min, *max;
        QColor want;
    } cases[] = {
        {"4.9", "5", "10", kYellow},   {"5", "5", "10", QColor()},      {"10.1", "5", "10", kBlue},
        {"99", "5", " ", QColor()},    {"-1", " ", "10", QColor()},     {"Positive", "0", "0", QColor()},
        {"Positive", "1", "", QColor()}, {"12 mg", "5", "10", kBlue},   {"", "1", "10", kYellow},
        {"1,234", "5", "10", kBlue},      {"１２", "5", "10", kBlue},   {"1e999", "5", "10", QColor()},
        {"<0.5", "1", "10", QColor()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labResultColour(QString::fromUtf8(c.result), QString::fromLatin1(c.min), QString::fromLatin1(c.max)), c.want)
            << c.result << " " << c.min << " " << c.max;
}

// The first result of an item without a line takes the next number after
// the highest of H and the date's stored lines (the Z line beyond the
// catalogue holds 4); a second edit changes that same line.
TEST_P(LabResults, FirstResultMakesANewLineAndASecondEditChangesIt)
{
    load();
    LabSaveOutcome s = labResultSave(entry(5, "  12.5 ", 0));
    ASSERT_EQ(s.verdict, Verdict::done());
    EXPECT_EQ(s.listRow, 5);
    EXPECT_EQ(stored(5), QStringList({"A", "4", "C4", "12.5", u("결과"), u("검사자"), " ", "2", "3"}));
    ASSERT_TRUE(s.written.has_value());
    keepWritten(read, *s.written);
    s = labResultSave(entry(5, "13", 5, 5));
    EXPECT_EQ(s.listRow, 5);
    EXPECT_EQ(stored(5).value(3), QStringLiteral("13"));
    EXPECT_EQ(lines(), 5);
}

TEST_P(LabResults, AnOrderedItemKeepsItsOrderMarkAndItsDoctor)
{
    load();
    LabResultEntry e = entry(2, "4.2", 2);
    e.ordered = true;
    const LabSaveOutcome s = labResultSave(e);
    EXPECT_EQ(s.listRow, 2);
    EXPECT_EQ(stored(2), QStringList({"A", "1", "C1", "4.2", u("지시"), u("검사자"), "Dr.A", "2", "3"}));
    EXPECT_EQ(lines(), 4);
    // The earlier dates' lines are untouched.
    EXPECT_EQ(stored(1, "20261115").value(3), QStringLiteral("12"));
}

TEST_P(LabResults, AnEmptyResultIsStoredAsOneSpaceAndALongOneCutTo50Bytes)
{
    load();
    const LabSaveOutcome s = labResultSave(entry(4, "", 3));
    EXPECT_EQ(s.listRow, 3);
    EXPECT_EQ(stored(3).value(3), QStringLiteral(" "));
    ASSERT_TRUE(s.written.has_value());
    keepWritten(read, *s.written); // as the desk keeps the line it wrote (its code now the catalogue's)
    const QString longText = QString(30, QChar(0xD55C)); // 60 bytes of Hangul
    LabResultEntry e = entry(4, "", 3);
    e.value = longText;
    labResultSave(e);
    EXPECT_EQ(stored(3).value(3), QString(25, QChar(0xD55C)));
}

// Another workstation added the next line first: the new line goes after it.
TEST_P(LabResults, ANewLineGoesAfterOneAnotherConnectionAddedFirst)
{
    load();
    AdoConnection other;
    ASSERT_TRUE(other.Open(db, 5));
    ASSERT_GE(DirectQuery(other).Exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t) "
                                          "VALUES ('P1', '20261201', 5, 'A', '9', 'C9', 'w')")),
              0);
    other.Close();
    const LabSaveOutcome s = labResultSave(entry(5, "1", 0));
    EXPECT_EQ(s.listRow, 6);
    EXPECT_EQ(stored(5).value(3), QStringLiteral("w"));
    EXPECT_EQ(stored(6).mid(0, 4), QStringList({"A", "4", "C4", "1"}));
}

// The chart renumbered the date's lines after the desk read them: the
// row's number now holds another test. That test is left alone; the row's
// own line takes the result, and an item without a line a new line.
TEST_P(LabResults, ARowNumberHoldingAnotherTestNeverOverwritesIt)
{
    load();
    orvtest::execElsewhere(db, {Sql("UPDATE lab_list SET listrow_i = 9 WHERE ymd_t = '20261201' AND listrow_i = 1"),
                                Sql("UPDATE lab_list SET listrow_i = 1 WHERE ymd_t = '20261201' AND listrow_i = 2"),
                                Sql("UPDATE lab_list SET listrow_i = 2 WHERE ymd_t = '20261201' AND listrow_i = 9")});
    LabSaveOutcome s = labResultSave(entry(3, "16", 1)); // Hb, read as line 1, now line 2
    EXPECT_EQ(s.verdict, Verdict::done());
    EXPECT_EQ(stored(2).mid(0, 4), QStringList({"A", "2", "C2", "16"}));
    EXPECT_EQ(stored(1).mid(0, 4), QStringList({"A", "1", "X", "3.5"}));
    s = labResultSave(entry(5, "2", 0)); // CRP has no line of its own
    EXPECT_EQ(s.listRow, 5);
    EXPECT_EQ(stored(1).value(3), QStringLiteral("3.5"));
    EXPECT_EQ(stored(5).mid(0, 4), QStringList({"A", "4", "C4", "2"}));
}

// The chart sent CRP meanwhile: a result typed on CRP's row, which had no
// line when the desk read the date, is refused rather than added beside
// the order as a second CRP line.
TEST_P(LabResults, ANewResultForAnItemSentMeanwhileIsRefused)
{
    load();
    orvtest::execElsewhere(db, {Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, drname_t, g_t, n_t, code_t, "
                                    "min_t, value_t) VALUES ('P1', '20261201', 5, 'Dr.A', 'A', '4', 'C4', ' ', ' ')")});
    const LabSaveOutcome s = labResultSave(entry(5, "2", 0));
    EXPECT_EQ(s.verdict, linesChangedElsewhere(u("검사 목록이")));
    EXPECT_TRUE(s.moved);
    EXPECT_EQ(s.listRow, 0);
    EXPECT_EQ(lines(), 5);
    EXPECT_EQ(stored(5).value(3), QStringLiteral(" "));
}

TEST_P(LabResults, AFailedSaveWritesNothingAndGivesTheDatabaseError)
{
    exec(Sql("DROP TABLE lab_list"));
    const LabSaveOutcome s = labResultSave(entry(5, "1", 0));
    EXPECT_FALSE(s.verdict.ok);
    EXPECT_FALSE(s.verdict.text.isEmpty());
    EXPECT_EQ(s.listRow, 0);
}

TEST_P(LabResults, OrderOnlyLocksTheResultCellsWithoutALineAndUnlocksAll)
{
    load();
    labOrderOnly(grid, 6, true);
    QList<bool> locked;
    for (int r = 1; r <= 6; ++r)
        locked << grid.cell(r, 7).locked;
    EXPECT_EQ(locked, QList<bool>({true, false, false, false, true, true}));
    labOrderOnly(grid, 6, false);
    for (int r = 1; r <= 6; ++r)
        EXPECT_FALSE(grid.cell(r, 7).locked) << r;
}

ORV_DB_TEST_SUITE(LabResults);
