/*
 * Checks the physiotherapy desk's functions against rows inserted by hand: the day's patient
 * count, the history as tree and grids, and the saving of one line. physicHistoryRead() gives the
 * lines once, and the tree, the history grid and the entry grid are all filled from that same
 * list. A save also hands back the lines as they were read, so that a line deleted in between is
 * refused. No window is opened; results are compared as texts, cell formats and stored columns.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "examdesks/worklist/physicdesk.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

class PhysicDesk : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }

    // Value and memo default to one space, not to an empty text; the times are fixed, so the grid
    // checks can expect 09:00.
    void addLine(const char *chartNo, const char *ymd, int row, const char *g, const char *n, const char *code,
                 const char *value = " ", const char *pre = " ")
    {
        exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t, pre_t, "
                 "sttime_t, edtime_t, labper_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '09:00', '09:30', ' ')",
                 {u(chartNo), u(ymd), row, u(g), u(n), u(code), u(value), u(pre)}));
    }
    void addItem(const char *g, const char *n, const char *name)
    {
        // Every item gets the same code 'C', so the names expected in the tests can be told apart
        // only by g_t and n_t.
        exec(Sql("INSERT INTO physic_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES (?, ?, 'C', ?, ' ', ' ', 1)",
                 {u(g), u(n), u(name)}));
    }
};

} // namespace

TEST_P(PhysicDesk, CountsEachPatientOfTheDayOnceAndGivesNoNumberOnAFailedRead)
{
    // A day without lines gives a real 0, unlike the failed read at the end, which leaves the
    // number out.
    EXPECT_EQ(todayCountText(QStringLiteral("20261201")), u("당일 : 0명"));
    addLine("P1", "20261201", 1, "A", "1", "C");
    addLine("P1", "20261201", 2, "A", "2", "C");
    addLine("P2", "20261201", 1, "A", "1", "C");
    addLine("P3", "20261202", 1, "A", "1", "C");
    // P1's two lines count once and P3 belongs to the next day, which leaves P1 and P2.
    EXPECT_EQ(todayCountText(QStringLiteral("20261201")), u("당일 : 2명"));
    // Without its table the query must fail, which stands for any failed read.
    exec(Sql("DROP TABLE physic_list"));
    EXPECT_EQ(todayCountText(QStringLiteral("20261201")), u("당일 : 명"));
}

// Three dates: the tree has a root per date, newest first, each line under
// its date with a 41-byte name field; the history grid an orange separator
// per date; the entry grid only the visit date's lines.
TEST_P(PhysicDesk, HistoryTreeAndGridsOfThreeDates)
{
    addItem("A", "*", "온열");
    addItem("A", "1", "핫팩");
    addLine("P1", "20261101", 1, "A", "1", "C", "ok");
    addLine("P1", "20261201", 2, "A", "1", "C", "좋음");
    addLine("P1", "20261201", 1, "A", "*", "C");
    // A line of "^" marks has no item; its text comes from the memo in pre_t.
    addLine("P1", "20261215", 1, "^", "^", "^", " ", "메모");
    addLine("P2", "20261201", 1, "A", "1", "C");

    const PhysicHistory h = physicHistoryRead(QStringLiteral(" P1 "));
    ASSERT_EQ(h.verdict, Verdict::done());
    // The name is padded to 41 bytes, a Hangul character counting as two, so the values start at
    // the same place in every label.
    const auto label = [](const char *name, const char *value) {
        return Class_W_SubFunction::HFit_T(u(name), 41) + u(value);
    };
    // A line's key is its date and a number that runs on over all dates: the line of 1 November is
    // number 4, though its listrow_i is 1.
    const QList<PhysicNode> expected{
        {"", "20261215", "20261215"},
        {"20261215", "202612151", label(" 메모", "")},
        {"", "20261201", "20261201"},
        {"20261201", "202612012", label("[온열]", "")},
        {"20261201", "202612013", label(" 핫팩", "좋음")},
        {"", "20261101", "20261101"},
        {"20261101", "202611014", label(" 핫팩", "ok")},
    };
    EXPECT_EQ(physicTree(h.lines), expected);
    EXPECT_EQ(Class_W_SubFunction::HLen_I(physicTree(h.lines).at(1).text), 41);

    SpreadModel hist(0, 7);
    fillPhysicHistory(h.lines, hist);
    // Four lines and three date separators make seven rows.
    const QStringList col4{u("[ 2026-12-15 ]"), u(" 메모"), u("[ 2026-12-01 ]"), u("[온열]"), u(" 핫팩"),
                           u("[ 2026-11-01 ]"), u(" 핫팩")};
    ASSERT_EQ(hist.MaxRows(), col4.size());
    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    for (int r = 1; r <= hist.MaxRows(); ++r) {
        EXPECT_EQ(hist.text(r, 4), col4.at(r - 1)) << r;
        // Compares two truths, so it also fails when an ordinary line is orange.
        EXPECT_EQ(hist.cell(r, 7).back == orange, col4.at(r - 1).startsWith(QLatin1String("[ "))) << r;
    }
    // Column 0 shows the stored listrow_i, here 2, not the grid row 5.
    EXPECT_EQ(hist.text(5, 0), QStringLiteral("2"));
    EXPECT_EQ(hist.text(5, 7), u("좋음"));

    SpreadModel entry(0, 7);
    fillPhysicEntry(h.lines, QStringLiteral("20261201"), entry);
    ASSERT_EQ(entry.MaxRows(), 2);
    EXPECT_EQ(entry.text(1, 0), QStringLiteral("1"));
    // The entry grid shows the "*" line without the brackets of the history and sets it apart by
    // bold italic type and colour.
    EXPECT_EQ(entry.text(1, 4), u("온열"));
    EXPECT_TRUE(entry.cell(1, 4).bold && entry.cell(1, 4).italic);
    EXPECT_EQ(entry.cell(1, 4).fore, WinColor_To_QColor(Class_W_Const::Color_BlackBlue));
    EXPECT_EQ(entry.text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(entry.text(2, 5), QStringLiteral("09:00"));

    // The same grid is filled again for a date without lines, so the two old rows must go.
    fillPhysicEntry(h.lines, QStringLiteral("20261202"), entry);
    EXPECT_EQ(entry.MaxRows(), 0);
}

ORV_DB_TEST_SUITE(PhysicDesk);

namespace {

struct LineSaveCase {
    const char *name;
    const char *stTime, *edTime, *result;
    const char *storedSt, *storedEd, *storedResult; // nullptr: refused, nothing stored
    // The line was deleted elsewhere after the desk read it.
    bool goneMeanwhile = false;
};

// The limits count bytes, two for a Hangul character. Of 26 characters (52 bytes) 25 are kept.
// With an "a" in front, 24 characters make 49 bytes and the next would end at 51, so it is left
// out whole.
const LineSaveCase kLineSaves[] = {
    {"plain", "10:00", "10:20", "good", "10:00", "10:20", "good"},
    {"blank_becomes_one_space", "", "  ", "", " ", " ", " "},
    {"result_cut_at_50_bytes", "1", "2", "가나다라마바사아자차카타파하가나다라마바사아자차카타", "1", "2",
     "가나다라마바사아자차카타파하가나다라마바사아자차카"},
    {"cut_never_splits_a_hangul_character", "1", "2", "a가나다라마바사아자차카타파하가나다라마바사아자차카타",
     "1", "2", "a가나다라마바사아자차카타파하가나다라마바사아자차"},
    {"times_cut_at_10_bytes", "12:34567890123", "가나다라마바", "x", "12:3456789", "가나다라마", "x"},
    {"line_deleted_meanwhile_is_refused", "10:00", "10:20", "good", nullptr, nullptr, nullptr, true},
};

class PhysicLineSaves : public DbCaseTest<LineSaveCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
};

} // namespace

TEST_P(PhysicLineSaves, StoresTheTypedLineCutAndSigned)
{
    // The old values differ from the typed ones, so a column the save forgot would show.
    exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, sttime_t, edtime_t, value_t, labper_t) "
             "VALUES ('P1', '20261201', 1, '09:00', '09:30', 'old', 'old')"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, SW_Physic_I) VALUES ('P1', '20261201', 1, 1, 1)"));
    PhysicLineEntry e;
    // The trailing space is meant: the save must still find the line stored under "P1".
    e.chartNo = QStringLiteral("P1 ");
    e.ymd = QStringLiteral("20261201");
    // The lines as the desk saw them. They must be read before the deletion below, or there would
    // be no difference to notice.
    e.read = physicDeskLines(physicHistoryRead(QStringLiteral("P1")).lines, e.ymd);
    e.listRow = 1;
    e.stTime = u(row().stTime);
    e.edTime = u(row().edTime);
    e.result = u(row().result);
    if (row().goneMeanwhile)
        orvtest::execElsewhere(db, {Sql("DELETE FROM physic_list")});
    const DeskLineWrite w = physicLineSave(e, u("물리사"));
    const bool saved = row().storedSt != nullptr;
    EXPECT_EQ(w.verdict, saved ? Verdict::done() : linesChangedElsewhere(u("물리치료 목록이")));
    EXPECT_EQ(w.moved, !saved);
    EXPECT_TRUE(msgs->shown().isEmpty());
    DirectQuery q(programDb());
    // After a refusal the table must stay empty: the save may not insert the deleted line again.
    ASSERT_EQ(q.Open(Sql("SELECT sttime_t, edtime_t, value_t, labper_t FROM physic_list")),
              saved ? QueryResult::Rows : QueryResult::NoRows);
    if (saved) {
        EXPECT_EQ(q.Text(0), u(row().storedSt));
        EXPECT_EQ(q.Text(1), u(row().storedEd));
        EXPECT_EQ(q.Text(2), u(row().storedResult));
        EXPECT_EQ(q.Text(3), u("물리사"));
        q.MoveNext();
        // One row in all: the line was changed in place and not added a second time.
        EXPECT_TRUE(q.Eof());
    }
    // The visit's physiotherapy switch is the ribbon's, never the line's.
    ASSERT_EQ(q.Open(Sql("SELECT SW_Physic_I FROM list")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 1);
}

ORV_DB_CASE_TEST_SUITE(PhysicLineSaves, kLineSaves);
