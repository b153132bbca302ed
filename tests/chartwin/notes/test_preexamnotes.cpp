/*
 * Checks how a patient's pre-examination note is saved, read back, deleted and copied into the
 * chart, and how picked entries become note lines. The database tests seed `yejin` directly, call
 * the note functions on `programDb()` and compare the complete table, so a stray or missing row
 * fails them. A note is a one-column grid whose rows count from 1. The case with two workstations
 * depends on order: load, edit, queue the answer, then save while the other transaction is open.
 * The tests further down work on grids alone and need no database.
 */
#include "chartwin/notes/notesdb.h"
#include "chart/support/chartdb.h"
#include "support/cases.h"
#include "support/heldelsewhere.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/notes/preexamnotes.h"
#include "chartwin/notes/yejinpicks.h"

#include <memory>

using namespace orv::app;
namespace Notes = orv::chartwin::Notes;
using orvtest::u;

namespace {

using PreExamData = orvtest::NotesDb;

const QString kDay = QStringLiteral("20050610");

// Reads the complete table in key order, so an expected list also proves what was not written or
// deleted. A row comes back as "100|20050610|1|text".
QStringList storedNotes()
{
    return orvtest::rows(Sql("SELECT chartno_t, ymd_t, row_i, yejin_t FROM yejin ORDER BY chartno_t, ymd_t, row_i"));
}

// Puts list item 0 into grid row 1 and so on; the rows after the list stay empty, as in a note
// that is partly filled in.
std::unique_ptr<SpreadModel> noteOf(const QStringList &lines)
{
    auto note = std::make_unique<SpreadModel>(Notes::kNoteRows, 1);
    for (int r = 1; r <= lines.size(); ++r)
        note->setText(r, 1, lines.at(r - 1));
    return note;
}

} // namespace

TEST_P(PreExamData, BlankLinesDroppedLinesNumberedAndReadBackCompacted)
{
    // Same day, different chart: this row is lost if the save deletes by date alone.
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('200', ?, 1, 'other patient')", {kDay}));
    // Row 7 lies beyond the three lines saved below, so it disappears only if the save deletes the
    // old note first instead of overwriting rows 1 to 3.
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 7, 'replaced')", {kDay}));
    // "a" and 30 syllables are 61 bytes: the last syllable would be split at 60.
    const QString longLine = QStringLiteral("a") + QString(30, QChar(0xAC00));
    // Of the five lines the second and third are blank, so the stored numbers are 1, 2, 3 and not
    // 1, 4, 5. The quote in "it's" has to arrive unchanged as a value.
    const auto noteOwned = noteOf({u(" 두통 "), QString(), QStringLiteral("  "), QStringLiteral("it's"), longLine});
    const SpreadModel &note = *noteOwned;

    EXPECT_EQ(Notes::Save_Pre_Exam(programDb(), QStringLiteral(" 100 "), kDay, note), Verdict::done());

    // 1 byte and 29 syllables of 2 bytes make 59. The 30th syllable would need bytes 60 and 61, so
    // it is dropped whole and the line ends one byte short of the limit.
    const QString cut = QStringLiteral("a") + QString(29, QChar(0xAC00));
    EXPECT_EQ(storedNotes(), (QStringList{QStringLiteral("100|20050610|1|") + u("두통"), QStringLiteral("100|20050610|2|it's"),
                                          QStringLiteral("100|20050610|3|") + cut,
                                          QStringLiteral("200|20050610|1|other patient")}));
    SpreadModel loaded, list;
    Notes::Load_Pre_Exam(loaded, list, QStringLiteral("100"), kDay);
    // Three lines are stored, yet the grid keeps its full height, which leaves empty rows to type
    // in; row 4 is the first of them.
    EXPECT_EQ(loaded.MaxRows(), Notes::kNoteRows);
    EXPECT_EQ(loaded.text(1, 1), u("두통"));
    EXPECT_EQ(loaded.text(3, 1), cut);
    EXPECT_EQ(loaded.text(4, 1), QString());

    Notes::Load_Pre_Exam_History(list, QStringLiteral("100"), kDay);
    ASSERT_EQ(list.MaxRows(), 4) << "one date row, then the lines";
    // The date row carries the day twice: readable in column 1 and as the stored key in column 2.
    // The note's lines follow, indented by two blanks, which sets them apart from the date.
    EXPECT_EQ(list.text(1, 1), QStringLiteral("2005-06-10"));
    EXPECT_EQ(list.text(1, 2), kDay);
    EXPECT_EQ(list.cell(1, 1).back, WinColor_To_QColor(Notes::kNoteDateBack));
    EXPECT_EQ(list.text(2, 1), QStringLiteral("  ") + u("두통"));
}

TEST_P(PreExamData, NoteWithoutLinesDeletesTheStoredOneAndBlankChartStoresNothing)
{
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 1, 'x')", {kDay}));
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', '20050611', 1, 'next day')"));
    // A blank chart number counts as done, not as an error, and both seeded rows must still be
    // there afterwards.
    EXPECT_EQ(Notes::Save_Pre_Exam(programDb(), QStringLiteral(" "), kDay, *noteOf({QStringLiteral("y")})), Verdict::done());
    EXPECT_EQ(storedNotes().size(), 2);
    // A line of blanks is no line, so the old note is deleted and nothing is inserted. The row of
    // the next day shows that the delete is bound to the date as well.
    EXPECT_EQ(Notes::Save_Pre_Exam(programDb(), QStringLiteral("100"), kDay, *noteOf({QStringLiteral(" ")})), Verdict::done());
    EXPECT_EQ(storedNotes(), QStringList{QStringLiteral("100|20050611|1|next day")});
}

TEST_P(PreExamData, DeleteAndItsFailures)
{
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 1, 'x')", {kDay}));
    // A blank chart number has its own result, so a caller can tell "nothing to delete" from a
    // delete that failed.
    EXPECT_EQ(Notes::Delete_Pre_Exam(programDb(), QStringLiteral(" "), kDay), Notes::NoteDeletion::Nothing);
    EXPECT_EQ(Notes::Delete_Pre_Exam(programDb(), QStringLiteral("100"), kDay), Notes::NoteDeletion::Deleted);
    EXPECT_TRUE(storedNotes().isEmpty());

    // Without the table the statements themselves fail, which reaches the error results of both
    // the delete and the save.
    exec(Sql("DROP TABLE yejin"));
    EXPECT_EQ(Notes::Delete_Pre_Exam(programDb(), QStringLiteral("100"), kDay), Notes::NoteDeletion::Failed);
    EXPECT_EQ(Notes::deletionFailedText(), u("삭제하지 못하였습니다."));
    EXPECT_EQ(Notes::Save_Pre_Exam(programDb(), QStringLiteral("100"), kDay, *noteOf({QStringLiteral("y")})),
              Verdict::refused(u("저장하지 못하였습니다.")));
    // The functions report failure through their return values alone; showing the text is left to
    // the caller.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(PreExamData, FailedWriteKeepsTheStoredNote)
{
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 1, 'kept')", {kDay}));
    // A second line with a value the database refuses (U+0000) fails after the delete.
    const Verdict v = Notes::Save_Pre_Exam(programDb(), QStringLiteral("100"), kDay,
                                           *noteOf({QStringLiteral("new"), QStringLiteral("bad") + QChar(0)}));
    // By the time the second line fails, the old row is deleted and "new" may be inserted. Finding
    // just "kept" below means that the delete and the inserts share one transaction and were
    // rolled back together.
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(storedNotes(), QStringList{QStringLiteral("100|20050610|1|kept")});
}

ORV_DB_TEST_SUITE(PreExamData);

namespace {

// The answer to the question of the second save, and the note stored then.
struct AtOnceCase {
    const char *name;
    int answer;
    const char *stored; // the lines, "|" between them
};
const AtOnceCase kAtOnce[] = {
    {"no_keeps_the_note_saved_first", Msg::No, "first 1|first 2"},
    {"yes_writes_this_note_once", Msg::Yes, "second"},
};

class PreExamAtOnce : public DbCaseTest<AtOnceCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // `yejin` is one of the reception tables, so the chart windows' tables alone would not do
        // for this test.
        return {orv::chartwin::tables() + orv::reception::tables()};
    }
};

} // namespace

// Two workstations save one patient's note of a day at the same moment:
// this one's save begins while the other's holds its transaction (its old
// lines deleted and its own written, not yet committed). The save waits for
// it, finds the note changed since it was read and asks once; the stored
// note is then one of the two, whole, never both nor a mix.
TEST_P(PreExamAtOnce, TheSecondSaveWaitsAndAsksOnce)
{
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 1, 'read')", {kDay}));
    const auto noteOwned = std::make_unique<SpreadModel>(Notes::kNoteRows, 1);
    const auto history = std::make_unique<SpreadModel>();
    // Filled by the load and handed to the save, which compares it with the stored note. The load
    // must therefore come before the other workstation's write, or there would be no change to
    // find.
    Notes::NoteRead read;
    ASSERT_EQ(Notes::Load_Pre_Exam(*noteOwned, *history, QStringLiteral("100"), kDay, programDb(), &read),
              Verdict::done());
    noteOwned->setText(1, 1, QStringLiteral("second"));
    // Queued beforehand because the question comes up inside the save call, where the test cannot
    // step in.
    msgs->answer(row().answer);
    // The other workstation's save, as the note's save writes.
    const QList<Sql> firstSave{Sql(SqlDialect::writeLockSql(programDb().backend(), QStringLiteral("yejin"))),
                               Sql("DELETE FROM yejin WHERE chartno_t = '100' AND ymd_t = ?", {kDay}),
                               Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 1, 'first 1')",
                                   {kDay}),
                               Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', ?, 2, 'first 2')",
                                   {kDay})};
    Notes::NoteSave saved;
    QStringList elsewhere;

    // The save runs inside the callback, while the statements of `firstSave` are still
    // uncommitted. Whatever the helper reports in `elsewhere` fails the test and is printed.
    orvtest::whileHeldElsewhere(db, firstSave, programDb(), [&] {
        saved = Notes::Save_Read_Pre_Exam(programDb(), QStringLiteral("100"), kDay, *noteOwned, read);
    }, &elsewhere);

    EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.join(u'|').toStdString();
    // Comparing the complete list of titles catches both a missing question and a second one.
    EXPECT_EQ(msgs->titles(), QStringList{u("다른 곳에서 바뀐 예진")});
    // No means the caller has to reopen the note, and the verdict is then not ok; Yes gives an ok
    // verdict and no reopening.
    EXPECT_EQ(saved.reopen, row().answer == Msg::No);
    EXPECT_EQ(saved.verdict.ok, row().answer == Msg::Yes) << saved.verdict.text.toStdString();
    QStringList lines;
    // Takes everything from the fourth field on: "100|20050610|1|first 1" gives "first 1".
    for (const QString &r : storedNotes())
        lines << r.section(u'|', 3);
    EXPECT_EQ(lines.join(u'|'), QString::fromLatin1(row().stored));
}

ORV_DB_CASE_TEST_SUITE(PreExamAtOnce, kAtOnce);

TEST(PreExamNote, PicksGoToTheFirstFreeLineAndGrow)
{
    const auto noteOwned = noteOf({QString(), QStringLiteral("a"), QString()});
    SpreadModel &note = *noteOwned;
    EXPECT_EQ(Notes::SlipSpread_NotInRow_I(note), 3) << "after the last filled line, not into the empty row above";
    // Returns the last row written: "b" goes to row 3 and "c" to row 4, which also becomes the
    // active row.
    EXPECT_EQ(Notes::putNoteLines(note, {QStringLiteral("b"), QStringLiteral("c")}), 4);
    EXPECT_EQ(note.text(3, 1), QStringLiteral("b"));
    EXPECT_EQ(note.activeRow(), 4);
    // 0 is no grid row, so it can stand for "nothing written".
    EXPECT_EQ(Notes::putNoteLines(note, {}), 0);
    const auto fullOwned = noteOf({});
    SpreadModel &full = *fullOwned;
    // With the last row in use the first free row is past the end, so the grid has to grow by one
    // row.
    full.setText(Notes::kNoteRows, 1, QStringLiteral("last"));
    EXPECT_EQ(Notes::putNoteLines(full, {QStringLiteral("x")}), Notes::kNoteRows + 1);
    EXPECT_EQ(full.text(Notes::kNoteRows + 1, 1), QStringLiteral("x"));
    EXPECT_EQ(Notes::SlipSpread_NotInRow_I(*noteOf({})), 1);
}

TEST(PreExamNote, CopiedIntoTheChartFromItsFreeRow)
{
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    s.Sp_W_Slip.setText(2, 1, QStringLiteral("A100"));
    s.Sp_W_Slip.setText(4, 2, QStringLiteral("memo"));
    const auto noteOwned = noteOf({QStringLiteral(" first "), QString(), u("둘째")});
    const SpreadModel &note = *noteOwned;
    // The result counts the lines copied: the blank one between them is skipped and the others are
    // trimmed. Row 4 is in use through its text alone, so copying starts at row 5.
    EXPECT_EQ(Notes::copyNoteIntoChart(note, s.Sp_W_Slip), 2);
    EXPECT_EQ(s.Sp_W_Slip.text(3, 2), QString()) << "an empty row above the last one in use stays empty";
    EXPECT_EQ(s.Sp_W_Slip.text(5, 2), QStringLiteral("first"));
    EXPECT_EQ(s.Sp_W_Slip.text(5, 1), QString());
    EXPECT_EQ(s.Sp_W_Slip.text(6, 2), u("둘째"));
    // The cursor lands on the row after the last copied line, in the code column.
    EXPECT_EQ(s.Sp_W_Slip.activeRow(), 7);
    EXPECT_EQ(s.Sp_W_Slip.activeCol(), 1);
}

namespace {

struct PickCase {
    const char *name;
    int row;
    const char *texts; // joined by "|"
};

// 1 large group, 2 small group A with two entries, 5 an entry of group B,
// 6 an empty padding row.
const PickCase kPicks[] = {
    {"entry", 3, "headache"},
    {"small_group_adds_its_entries", 2, "headache|fever"},
    {"large_group_adds_nothing", 1, ""},
    {"empty_code_adds_nothing", 6, ""},
    {"row_outside_the_grid", 9, ""},
};

class NotePicks : public ::testing::TestWithParam<PickCase>
{
};

} // namespace

TEST_P(NotePicks, FromTheEntryGrid)
{
    // Columns are large group, small group, code and text; "*" marks the level of a group row.
    // "H1" has blanks around its text to show that picks are trimmed.
    const char *rows[6][4] = {{"L1", "*", "*", "Large"},    {"L1", "A", "*", "Small A"}, {"L1", "A", "H1", " headache "},
                              {"L1", "A", "F1", "fever"},   {"L1", "B", "X1", "other"},  {"", "", "", ""}};
    SpreadModel list(6, Notes::kPickColumns);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c)
            list.setText(r, c, QString::fromUtf8(rows[r - 1][c - 1]));
    const QString want = QString::fromUtf8(GetParam().texts);
    // Splitting an empty string gives a list with one empty item, so "nothing picked" has to be
    // mapped to an empty list by hand.
    EXPECT_EQ(Notes::pickedTexts(list, GetParam().row), want.isEmpty() ? QStringList() : want.split(QLatin1Char('|')));
}

INSTANTIATE_TEST_SUITE_P(PreExam, NotePicks, ::testing::ValuesIn(kPicks), orvtest::caseName);

TEST(PreExamNote, TreeNodesAndLetterTabs)
{
    // The code is padded to ten characters: "H1" and eight blanks, then the text.
    EXPECT_EQ(Notes::treePickText(QStringLiteral("H1        headache "), false), QStringLiteral("headache"));
    // No value, as opposed to an empty text, says that the node cannot be picked: here because of
    // the flag, below because the code is "*" or blank.
    EXPECT_FALSE(Notes::treePickText(QStringLiteral("H1        headache"), true).has_value());
    EXPECT_FALSE(Notes::treePickText(QStringLiteral("*         group"), false).has_value());
    EXPECT_FALSE(Notes::treePickText(QStringLiteral("          text"), false).has_value());
    const QStringList tabs = Notes::letterTabCaptions();
    // 가 to 하 take indexes 1 to 14 and A to Z 15 to 40, which with the caption at index 0 makes 41.
    ASSERT_EQ(tabs.size(), 41);
    EXPECT_EQ(tabs.at(1), u("가"));
    EXPECT_EQ(tabs.at(14), u("하"));
    EXPECT_EQ(tabs.at(15), QStringLiteral("A"));
}
