/*
 * Checks how the x-ray desk reads a patient's film lines, shows them and saves an exposure.
 * xrayHistoryRead loads all lines of one patient; xrayTree turns them into date and line nodes,
 * and fillXrayOrders puts those of one date into the order grid. For saving, xrayDeskLines keeps
 * the lines the desk has read, and xrayExposureSave refuses when one has since been deleted. Side
 * codes are decoded in a test that needs no database.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "examdesks/xray/xrayfilms.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

// Every listed method code gives its side; anything else (past 61, between
// the series, letters, one character) none.
TEST(XraySide, DecodedFromTheFirstTwoCharacters)
{
    // Both series, 00 to 11 and 50 to 61, repeat the same six sides: 08 and 58 lie 8 past the
    // start of theirs, two into the second round, and give Rt like 02. In 0299 only the 02 counts.
    const std::pair<const char *, const char *> cases[] = {
        {"00", "No"}, {"06", "No"}, {"50", "No"}, {"56", "No"}, {"01", "Lt"}, {"07", "Lt"}, {"51", "Lt"},
        {"57", "Lt"}, {"02", "Rt"}, {"08", "Rt"}, {"52", "Rt"}, {"58", "Rt"}, {"03", "Bo"}, {"09", "Bo"},
        {"53", "Bo"}, {"59", "Bo"}, {"04", "Fr"}, {"10", "Fr"}, {"54", "Fr"}, {"60", "Fr"}, {"05", "Ba"},
        {"11", "Ba"}, {"55", "Ba"}, {"61", "Ba"}, {"0299", "Rt"}, {"12", ""}, {"49", ""},  {"62", ""},
        {"99", ""},   {"", ""},     {"1", ""},    {" 1", ""},   {"A1", ""},   {"-1", ""},
    };
    for (const auto &[code, side] : cases)
        EXPECT_EQ(xraySideText(QString::fromLatin1(code)), QString::fromLatin1(side)) << code;
}

namespace {

class XrayFilms : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }

    // The doctor, film and additive columns are the same on every line, so a test names only what
    // it varies. A single blank is the stored form of an empty text here.
    void addLine(const char *chartNo, const char *ymd, int row, const char *g, const char *n, double dos,
                 const char *yb, const char *ybName, const char *value = " ", int yesNo = 0, const char *maxT = " ")
    {
        exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, g_t, n_t, dos_s, yb_t, ybname_t, value_t, "
                 "yesno_i, max_t, drname_t, filmcode_t, filmname_t, filmdos_s, addcode_t, addname_t, adddos_s) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DR', 'F1', '14x14', 2, 'A1', '조영', 1)",
                 {u(chartNo), u(ymd), row, u(g), u(n), dos, u(yb), u(ybName), u(value), yesNo, u(maxT)}));
    }
    void addItem(const char *g, const char *n, const char *code, const char *name)
    {
        exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES (?, ?, ?, ?, ' ', ' ', 1)",
                 {u(g), u(n), u(code), u(name)}));
    }
};

} // namespace

// Three dates, a group line, a catalogue row gone and another patient: the
// tree has a root per date (newest first) with every line, the order grid
// only the x-ray date's lines in their 18 columns.
TEST_P(XrayFilms, HistoryTreeAndOrderGridOfTheXrayDate)
{
    // The method "*" marks a group heading. B/9 is deliberately not added, so its line below has
    // no catalogue name.
    addItem("A", "*", " ", "흉부");
    addItem("A", "1", "G1001", "Chest PA");
    addLine("P1", "20261101", 1, "A", "1", 1, "01", "Lt view");
    // Row 2 is inserted before row 1 of the same date, so the expected order must come from
    // listrow_i and not from insertion.
    addLine("P1", "20261201", 2, "A", "1", 2, "52", "AP", "정상", 1, "0930");
    addLine("P1", "20261201", 1, "A", "*", 0, " ", " ", "소견");
    addLine("P1", "20261215", 1, "B", "9", 1.5, "99", "Oblique");
    addLine("P2", "20261201", 1, "A", "1", 1, "00", "PA");

    // The blanks around the chart number must not keep the patient's lines from being found.
    const XrayHistory h = xrayHistoryRead(QStringLiteral(" P1 "));
    ASSERT_EQ(h.verdict, Verdict::done());
    // Each node is parent key, own key and text. A line's key is its date and a number that runs
    // on across dates, so 20261201 starts with 2 after the one line of 20261215. The group line
    // shows its name in brackets, fitted to a width of 41, followed by its value.
    const QList<XrayNode> expected{
        {"", "20261215", "20261215"},
        {"20261215", "202612151", u(" 1.5매-(Oblique)")},
        {"", "20261201", "20261201"},
        {"20261201", "202612012", Class_W_SubFunction::HFit_T(u("[흉부]"), 41) + u("소견")},
        {"20261201", "202612013", u(" 2매-Chest PA(AP)")},
        {"", "20261101", "20261101"},
        {"20261101", "202611014", u(" 1매-Chest PA(Lt view)")},
    };
    EXPECT_EQ(xrayTree(h.lines), expected);

    SpreadModel grid;
    xrayOrderColumns(grid);
    EXPECT_TRUE(grid.columnHidden(kXrayTimeCol));
    EXPECT_EQ(grid.text(0, 8), u("부위"));
    EXPECT_EQ(grid.text(0, 13), u("결  과"));
    fillXrayOrders(h.lines, QStringLiteral("20261201"), grid);
    ASSERT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.text(1, 5), u("흉부"));
    EXPECT_TRUE(grid.cell(1, 5).bold);
    EXPECT_EQ(grid.cell(1, 5).fore, WinColor_To_QColor(Class_W_Const::Color_BlackBlue));
    // Column 0 holds the row number, so 18 columns need 19 texts. Column 8 shows Rt, decoded from
    // the code 52 in column 15, and the last text is the time kept in the hidden column.
    const QStringList row2{"2",  "1",      "A",  "1",     "G1001", "Chest PA", "2", "AP", "Rt", "14x14",
                           "2",  u("조영"), "1", u("정상"), "DR",    "52",       "F1", "A1", "0930"};
    for (int c = 0; c <= kXrayOrderCols; ++c)
        EXPECT_EQ(grid.text(2, c), row2.at(c)) << c;

    // Filling again for a date without lines must also remove the two rows already in the grid.
    fillXrayOrders(h.lines, QStringLiteral("20261202"), grid);
    EXPECT_EQ(grid.MaxRows(), 0);
    // Dropping the table makes the read fail, so this has to come last. A failed read must return
    // no lines along with its verdict.
    exec(Sql("DROP TABLE xray_list"));
    const XrayHistory failed = xrayHistoryRead(QStringLiteral("P1"));
    EXPECT_FALSE(failed.verdict.ok);
    EXPECT_TRUE(failed.lines.isEmpty());
}

ORV_DB_TEST_SUITE(XrayFilms);

namespace {

struct ExposureCase {
    const char *name;
    bool taken;
    const char *storedTime; // the time loaded with the grid row
    const char *result;
    // What the line holds afterwards (nullptr: refused, the line gone) and
    // the time reported.
    const char *maxT, *value;
    int yesNo;
    // The time reported back to the desk, which can differ from the stored one: unticking keeps
    // 0800 in the table but reports an empty time.
    const char *written;
    // The line was deleted elsewhere after the desk read it.
    bool goneMeanwhile = false;
};

// The stored line begins with 0800. A tick writes the time loaded with the row, 0830, or the
// clock's 1042 if that is blank, and an empty result is stored as one blank. The long result
// counts 1 byte for the letter and 2 for each syllable: 24 syllables make 49 bytes, and a 25th
// would make 51, so it is dropped whole.
const ExposureCase kExposures[] = {
    {"tick_keeps_the_loaded_time", true, "0830", "", "0830", " ", 1, "0830"},
    {"tick_without_a_time_stamps_the_clock", true, "", "", "1042", " ", 1, "1042"},
    {"untick_stores_0_and_keeps_the_time", false, "0830", "", "0800", " ", 0, ""},
    {"result_on_a_taken_line_loaded_without_a_time", true, " ", "정상", "1042", "정상", 1, "1042"},
    {"result_cut_at_50_bytes_whole", false, "", "a가나다라마바사아자차카타파하가나다라마바사아자차카타", "0800",
     "a가나다라마바사아자차카타파하가나다라마바사아자차", 0, ""},
    {"line_deleted_meanwhile_is_refused", true, "", "정상", nullptr, nullptr, 0, "", true},
};

class XrayExposures : public DbCaseTest<ExposureCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
};

} // namespace

TEST_P(XrayExposures, RecordsTheMarkTimeResultAndRadiographer)
{
    // Fixes the clock so that a stamped time is known; 10:42:30 is stored as 1042, without the
    // seconds.
    Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(10, 42, 30)));
    // The second line has the same patient and row number but another date, so a save that ignored
    // the date would change it.
    exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, yesno_i, max_t, value_t, labper_t) "
             "VALUES ('P1', '20261201', 1, 1, '0800', 'old', 'old'), ('P1', '20261202', 1, 0, ' ', ' ', ' ')"));
    XrayExposure e;
    e.chartNo = QStringLiteral("P1 ");
    e.ymd = QStringLiteral("20261201");
    // The lines must be read before the deletion below; that way the save still holds a line the
    // table has lost.
    e.read = xrayDeskLines(xrayHistoryRead(QStringLiteral("P1")).lines, e.ymd);
    e.listRow = 1;
    e.taken = row().taken;
    e.storedTime = u(row().storedTime);
    e.result = u(row().result);
    if (row().goneMeanwhile)
        orvtest::execElsewhere(db, {Sql("DELETE FROM xray_list WHERE ymd_t = '20261201'")});
    const XrayExposureSave saved = xrayExposureSave(e, u("방사선사"));
    // A case without an expected time is a refused one, so this decides which verdict, moved flag
    // and rows to expect.
    const bool written = row().maxT != nullptr;
    EXPECT_EQ(saved.verdict, written ? Verdict::done() : linesChangedElsewhere(u("촬영 목록이")));
    EXPECT_EQ(saved.moved, !written);
    EXPECT_EQ(saved.time, u(row().written));
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT max_t, value_t, yesno_i, labper_t FROM xray_list ORDER BY ymd_t")), QueryResult::Rows);
    if (written) {
        EXPECT_EQ(q.Text(0), u(row().maxT));
        EXPECT_EQ(q.Text(1), u(row().value));
        EXPECT_EQ(q.Int(2), row().yesNo);
        EXPECT_EQ(q.Text(3), u("방사선사"));
        // Moves on to the other date's line. After a refusal that line is the only one left and
        // the cursor is already on it.
        q.MoveNext();
    }
    EXPECT_EQ(q.Text(0), QStringLiteral(" ")) << "another date's line stays";
    EXPECT_EQ(q.Int(2), 0);
    q.MoveNext();
    EXPECT_TRUE(q.Eof());
}

ORV_DB_CASE_TEST_SUITE(XrayExposures, kExposures);
