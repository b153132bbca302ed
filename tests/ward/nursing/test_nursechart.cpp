/*
 * Drives the nurse chart grid against a test database and compares the stored notes, the cells of
 * a row and the verdict. A test loads patient C1 with NurseChart_Load, types into a cell and calls
 * NurseChart_Change for it, which stores, moves or deletes the note. Cells 7 and 8 of a row hold
 * the date and time its note was last stored under, so an expected row shows the typed text beside
 * the stored key. The last group changes the notes as another workstation would, between load and
 * edit.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "ward/nursing/nursechart.h"

#include <array>

using namespace orv::app;
using orvtest::u;
namespace Col = orv::ward::NurseChartCol;

namespace {

constexpr auto kInsertNurseNote = "INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
                             " VALUES (?, ?, ?, ?, ?, ?)";
constexpr auto kNurseNotesOf = "SELECT ymd_t, time_t, treatment_t, note_t, nursename_t FROM nurse_chart"
                          " WHERE chartno_t = ? ORDER BY ymd_t, time_t";

// One cell typed by the user and left: the text as the grid keeps it (a
// time as its digits).
struct NurseEdit {
    int row = 0;
    // A col of 0 marks an unused place: a case that lists fewer edits than the array holds leaves
    // the rest at these defaults, and the test loops stop at the first one.
    int col = 0;
    const char *text = "";
};

// Notes of the patient C1 before the edits ("ymd/time/treatment/note/signer;
// ..."), the edits in order, the patient's name, then the notes after
// ("ymd|time|treatment|note|signer" joined by " ; "), row 1 after (its eight
// cells joined by "|") and whether the last edit failed.
struct EditCase {
    const char *name;
    const char *stored;
    std::array<NurseEdit, 4> edits;
    const char *patientName;
    const char *notesAfter;
    const char *row1After;
    bool lastFails = false;
};

// Nothing is stored until the row has a date and a four-digit time, and an incomplete row is no
// failure: "093" leaves the key empty. A refused value stays in its cell while the key keeps the
// old one, as 2599 beside 20260305|0900. Emptying the date of a row with a key deletes the note
// and clears the row; without a key the other cells stay. The long signer has eleven syllables, 22
// bytes at two each, so ten are stored while the cell keeps eleven.
const EditCase kEdits[] = {
    {"date_then_time", "",
     {{{1, Col::Treatment, "드레싱"}, {1, Col::Date, "2026-03-05"}, {1, Col::Time, "0900"}}},
     "홍길동", "20260305|0900|드레싱| |간호사", "2026-03-05|목요일|0900|드레싱|||20260305|0900"},
    {"date_alone_stores_nothing", "",
     {{{1, Col::Date, "2026-03-05"}}},
     "홍길동", "", "2026-03-05|목요일||||||"},
    {"short_time_stores_nothing", "",
     {{{1, Col::Date, "2026-03-05"}, {1, Col::Time, "093"}}},
     "홍길동", "", "2026-03-05|목요일|093|||||"},
    {"date_in_another_form", "",
     {{{1, Col::Date, "2026/3/6"}, {1, Col::Time, "2330"}}},
     "홍길동", "20260306|2330| | |간호사", "2026/3/6|금요일|2330||||20260306|2330"},
    {"date_without_separators", "",
     {{{1, Col::Date, "20260305"}, {1, Col::Time, "0900"}}},
     "홍길동", "20260305|0900| | |간호사", "20260305|목요일|0900||||20260305|0900"},
    {"date_of_no_day_refused_keeps_the_note", "20260305/0900/드레싱/안정/김간호",
     {{{1, Col::Date, "2026-02-30"}}},
     "홍길동", "20260305|0900|드레싱|안정|김간호", "2026-02-30|목요일|0900|드레싱|안정|김간호|20260305|0900", true},
    {"time_of_no_time_refused_keeps_the_note", "20260305/0900/드레싱/안정/김간호",
     {{{1, Col::Time, "2599"}}},
     "홍길동", "20260305|0900|드레싱|안정|김간호", "2026-03-05|목요일|2599|드레싱|안정|김간호|20260305|0900", true},
    {"no_date_stores_nothing", "",
     {{{1, Col::Date, "3월 5일"}, {1, Col::Time, "0900"}, {1, Col::Note, "관찰"}}},
     "홍길동", "", "3월 5일||0900||관찰|||"},
    {"treatment_only_of_a_stored_note", "20260305/0900/드레싱/안정/김간호",
     {{{1, Col::Treatment, "  소독  "}}},
     "홍길동", "20260305|0900|소독|안정|김간호", "2026-03-05|목요일|0900|  소독  |안정|김간호|20260305|0900"},
    {"time_moved", "20260305/0900/드레싱/안정/김간호",
     {{{1, Col::Time, "1000"}}},
     "홍길동", "20260305|1000|드레싱|안정|김간호", "2026-03-05|목요일|1000|드레싱|안정|김간호|20260305|1000"},
    {"date_moved", "20260305/0900/드레싱/안정/김간호",
     {{{1, Col::Date, "2026-03-06"}}},
     "홍길동", "20260306|0900|드레싱|안정|김간호", "2026-03-06|금요일|0900|드레싱|안정|김간호|20260306|0900"},
    {"stored_row_date_emptied", "20260305/0900/드레싱/안정/김간호",
     {{{1, Col::Date, ""}}},
     "홍길동", "", "|||||||"},
    {"stored_row_time_emptied", "20260305/0900/드레싱/안정/김간호;20260305/1000/관찰/ /김간호",
     {{{2, Col::Time, ""}, {1, Col::Note, "수면"}}},
     "홍길동", "20260305|0900|드레싱|수면|김간호", "2026-03-05|목요일|0900|드레싱|수면|김간호|20260305|0900"},
    {"unstored_row_emptied", "",
     {{{1, Col::Date, "2026-03-05"}, {1, Col::Treatment, "드레싱"}, {1, Col::Date, ""}}},
     "홍길동", "", "|목요일||드레싱||||"},
    {"moved_onto_another_note_fails", "20260305/0900/드레싱/안정/김간호;20260305/1000/관찰/ /김간호",
     {{{1, Col::Time, "1000"}}},
     "홍길동", "20260305|0900|드레싱|안정|김간호 ; 20260305|1000|관찰| |김간호",
     "2026-03-05|목요일|1000|드레싱|안정|김간호|20260305|0900", true},
    {"new_row_on_a_stored_time_overwrites", "20260305/0900/드레싱/안정/김간호",
     {{{2, Col::Note, "재관찰"}, {2, Col::Date, "2026-03-05"}, {2, Col::Time, "0900"}}},
     "홍길동", "20260305|0900| |재관찰|간호사", "2026-03-05|목요일|0900|드레싱|안정|김간호|20260305|0900"},
    {"signer_cut_to_twenty_bytes", "",
     {{{1, Col::Signer, "가나다라마바사아자차카"}, {1, Col::Date, "2026-03-05"}, {1, Col::Time, "0900"}}},
     "홍길동", "20260305|0900| | |가나다라마바사아자차", "2026-03-05|목요일|0900|||가나다라마바사아자차카|20260305|0900"},
    {"without_a_name_nothing", "",
     {{{1, Col::Date, "2026-03-05"}, {1, Col::Time, "0900"}}},
     " ", "", "2026-03-05||0900|||||"},
};

class NurseChartEdits : public orvtest::WardDb<DbCaseTest<EditCase>>
{
protected:
    // Another patient's note at the same date and time, which no edit of C1 touches.
    void SetUp() override
    {
        WardDb::SetUp();
        if (IsSkipped())
            return;
        // This note has the same 20260305 and 0900 as C1's notes in the cases, so a write that
        // matched on date and time but not on the chart number would alter it and fail the check
        // at the end of the test.
        exec(Sql(kInsertNurseNote, {u("C2"), u("20260305"), u("0900"), u("남의 기록"), u(" "), u("박간호")}));
    }
    QString notesOf(const char *chartNo) { return rowsOf(Sql(kNurseNotesOf, {u(chartNo)})).join(u(" ; ")); }
};

QString nurseRowText(const SpreadModel &grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= Col::Count; ++c)
        cells << grid.text(row, c);
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Each edit runs as the grid's change of that cell; the stored notes and
// the edited row are read afterwards.
TEST_P(NurseChartEdits, Run)
{
    // The chart number is fixed in the statement, so a case's stored text begins at the date. A
    // single blank between slashes is stored as a blank, which the notes read back show as "| |".
    insertEach("INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
               " VALUES ('C1', ?, ?, ?, ?, ?)",
               row().stored);
    SpreadModel grid;
    orv::ward::setUpNurseChartGrid(grid);
    bool loaded = false;
    // Stops the test when the load fails, because the edits need the rows and keys it fills in.
    // The flag has to be false here, or the load returns without reading.
    ASSERT_EQ(orv::ward::NurseChart_Load(grid, loaded, u("C1"), 15), Verdict::done());
    const int rowsLoaded = grid.MaxRows();
    Verdict last;
    for (const NurseEdit &e : row().edits) {
        if (e.col == 0)
            break;
        // The text goes into the cell first, because NurseChart_Change is given only the position
        // and has to read it from the grid. Mind the order: setText takes row then column,
        // NurseChart_Change column then row.
        grid.setText(e.row, e.col, u(e.text));
        // The blanks around C1 have to be trimmed for notesOf("C1") to find the note. The last
        // argument signs a note whose signer cell is empty: date_then_time stores 간호사 while cell 6
        // stays empty.
        last = orv::ward::NurseChart_Change(grid, e.col, e.row, u(" C1 "), u(row().patientName), u("간호사"));
    }
    EXPECT_EQ(notesOf("C1"), u(row().notesAfter));
    EXPECT_EQ(nurseRowText(grid, 1), u(row().row1After));
    EXPECT_EQ(!last.ok, row().lastFails) << last.text.toStdString();
    if (row().lastFails) {
        EXPECT_FALSE(last.text.isEmpty()) << "the database's error is the verdict";
    }
    EXPECT_EQ(notesOf("C2"), u("20260305|0900|남의 기록| |박간호"));
    // Equality rules out removed rows too: stored_row_date_emptied deletes the note but leaves its
    // row in the grid, blank.
    EXPECT_EQ(grid.MaxRows(), rowsLoaded) << "an edit adds no rows";
}
ORV_DB_CASE_TEST_SUITE(NurseChartEdits, kEdits);

namespace {
using NurseChartLoad = orvtest::WardDb<DbTest>;
} // namespace

// The notes in date and time order, each with its weekday and stored key,
// then ten blank rows, every row at the height given; the first blank row
// is the active cell. A second load for the same patient does nothing.
TEST_P(NurseChartLoad, NotesThenTenBlankRowsOncePerPatient)
{
    // C1's notes go in out of order, so rows 1 to 3 are right only if the load sorts by date and
    // then time: 0305 at 0900, 1215 at 0800, 1215 at 1400. C2's note has the earliest date and
    // would come first if the load did not filter by patient.
    insertEach(kInsertNurseNote, "C1/20261215/1400/ / /이간호;C1/20260305/0900/드레싱/안정/김간호;"
                            "C1/20261215/0800/투약/ /이간호;C2/20260101/0100/x/y/z");
    SpreadModel grid;
    orv::ward::setUpNurseChartGrid(grid);
    bool loaded = false;
    ASSERT_EQ(orv::ward::NurseChart_Load(grid, loaded, u("C1"), 21), Verdict::done());
    EXPECT_TRUE(loaded);
    ASSERT_EQ(grid.MaxRows(), 13);
    EXPECT_EQ(nurseRowText(grid, 1), u("2026-03-05|목요일|0900|드레싱|안정|김간호|20260305|0900"));
    EXPECT_EQ(nurseRowText(grid, 2), u("2026-12-15|화요일|0800|투약||이간호|20261215|0800"));
    EXPECT_EQ(nurseRowText(grid, 3), u("2026-12-15|화요일|1400|||이간호|20261215|1400"));
    // index() counts from 0, so this is row 3 for text(): the cell keeps 1400 and only the display
    // adds the colon.
    EXPECT_EQ(grid.data(grid.index(2, Col::Time - 1), Qt::DisplayRole).toString(), u("14:00")) << "shown as HH:MM";
    for (int r = 4; r <= 13; ++r)
        EXPECT_EQ(nurseRowText(grid, r), u("|||||||")) << "row " << r;
    for (int r = 1; r <= 13; ++r)
        EXPECT_EQ(grid.rowHeight(r), 21) << "row " << r;
    EXPECT_EQ(grid.activeRow(), 4);
    EXPECT_EQ(grid.activeCol(), Col::Date);

    // With the table emptied, a load that read again would give 10 rows; staying at 13 shows that
    // the flag stopped it.
    exec(Sql("DELETE FROM nurse_chart"));
    EXPECT_EQ(orv::ward::NurseChart_Load(grid, loaded, u("C1"), 21), Verdict::done());
    EXPECT_EQ(grid.MaxRows(), 13) << "loaded once per patient shown";

    loaded = false;
    EXPECT_EQ(orv::ward::NurseChart_Load(grid, loaded, u("C1"), 21), Verdict::done());
    EXPECT_EQ(grid.MaxRows(), 10) << "no note: ten blank rows";
    EXPECT_EQ(nurseRowText(grid, 1), u("|||||||"));
    EXPECT_EQ(grid.activeRow(), 1);
}

// A failed read leaves ten blank rows and the flag set, and is the
// database's error; a failed delete keeps the row and its key and is the
// database's error too (the window shows it: the note was not deleted).
TEST_P(NurseChartLoad, FailuresKeepTheRowsAndAreTheDatabasesError)
{
    insertEach(kInsertNurseNote, "C1/20260305/0900/드레싱/안정/김간호");
    SpreadModel grid;
    orv::ward::setUpNurseChartGrid(grid);
    bool loaded = false;
    ASSERT_EQ(orv::ward::NurseChart_Load(grid, loaded, u("C1"), 15), Verdict::done());
    exec(Sql("DROP TABLE nurse_chart"));

    // Row 1 has a key, so emptying its date asks for a delete. When that fails the date cell stays
    // empty, but cells 7 and 8 keep 20260305|0900 and the row is still tied to its note.
    grid.setText(1, Col::Date, QString());
    const Verdict deleted = orv::ward::NurseChart_Change(grid, Col::Date, 1, u("C1"), u("홍길동"), u("간호사"));
    EXPECT_FALSE(deleted.ok);
    EXPECT_FALSE(deleted.text.isEmpty());
    EXPECT_EQ(nurseRowText(grid, 1), u("|목요일|0900|드레싱|안정|김간호|20260305|0900"));

    // A separate flag is needed, because loaded has been true since the first load and would make
    // this call return without reading.
    bool again = false;
    const Verdict read = orv::ward::NurseChart_Load(grid, again, u("C1"), 15);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.text.isEmpty());
    EXPECT_TRUE(again) << "set before reading";
    EXPECT_EQ(grid.MaxRows(), 10);
    EXPECT_EQ(nurseRowText(grid, 1), u("|||||||"));
}
ORV_DB_TEST_SUITE(NurseChartLoad);


namespace {

// What became of the last edit.
enum class NoteOutcome { Stored, Refused, Failed };

// C1's notes R (0900) and S (1000) read into the grid; after the first
// `elsewhereAfter` edits another workstation runs `elsewhere`; then the
// rest of the edits. The notes of C1 after ("ymd|time|treatment|note|signer"
// joined by " ; ") and what the last edit did.
struct NoteElsewhereCase {
    const char *name;
    // Run in order, a delete and then an insert at the same time put a different note under the
    // same date and time. An unused place is a null pointer.
    std::array<const char *, 2> elsewhere;
    std::array<NurseEdit, 3> edits;
    const char *notesAfter;
    NoteOutcome last;
    // Counts the edits done before the statements run: 0 puts them before the first edit, 2
    // between the second and the third. It has to be less than the number of edits, or the
    // statements never run.
    int elsewhereAfter = 0;
};

constexpr auto kR = "20260305|0900|R처치|R기록|김간호";
constexpr auto kDeleteR = "DELETE FROM nurse_chart WHERE chartno_t = 'C1' AND time_t = '0900'";
constexpr auto kNewAt0900 = "INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
                            " VALUES ('C1', '20260305', '0900', 'N처치', 'N기록', '최간호')";

// A row is tied to its note by more than date and time. With R deleted and N inserted at 0900 the
// key is the same but the note is not, so the edit is refused and N stays. With R moved to 0930 it
// is still the same note: an edit stores it back at the row's 0900, and emptying the date deletes
// it at 0930. A write carries all texts of the row, so B기록 turns back into R기록 though only the
// treatment was typed.
const NoteElsewhereCase kNotesElsewhere[] = {
    {"deleted_and_another_moved_onto_its_time",
     {kDeleteR, "UPDATE nurse_chart SET time_t = '0900' WHERE chartno_t = 'C1' AND time_t = '1000'"},
     {{{1, Col::Note, "Redit"}}},
     "20260305|0900|S처치|S기록|박간호", NoteOutcome::Refused},
    {"deleted_and_a_new_note_at_its_time", {kDeleteR, kNewAt0900},
     {{{1, Col::Note, "Redit"}}},
     "20260305|0900|N처치|N기록|최간호 ; 20260305|1000|S처치|S기록|박간호", NoteOutcome::Refused},
    {"deleted_and_a_new_note_at_its_time_then_its_date_emptied", {kDeleteR, kNewAt0900},
     {{{1, Col::Date, ""}}},
     "20260305|0900|N처치|N기록|최간호 ; 20260305|1000|S처치|S기록|박간호", NoteOutcome::Refused},
    {"deleted_then_its_time_emptied", {kDeleteR},
     {{{1, Col::Time, ""}}},
     "20260305|1000|S처치|S기록|박간호", NoteOutcome::Refused},
    {"stored_here_then_deleted_and_a_new_note_at_its_time",
     {"DELETE FROM nurse_chart WHERE chartno_t = 'C1' AND time_t = '1100'",
      "INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
      " VALUES ('C1', '20260305', '1100', 'X처치', 'X기록', '최간호')"},
     {{{3, Col::Date, "2026-03-05"}, {3, Col::Time, "1100"}, {3, Col::Note, "late"}}},
     "20260305|0900|R처치|R기록|김간호 ; 20260305|1000|S처치|S기록|박간호 ; 20260305|1100|X처치|X기록|최간호",
     NoteOutcome::Refused, 2},
    {"moved_elsewhere_is_moved_back_by_the_last_write",
     {"UPDATE nurse_chart SET time_t = '0930' WHERE chartno_t = 'C1' AND time_t = '0900'"},
     {{{1, Col::Note, "Redit"}}},
     "20260305|0900|R처치|Redit|김간호 ; 20260305|1000|S처치|S기록|박간호", NoteOutcome::Stored},
    {"moved_elsewhere_then_its_date_emptied",
     {"UPDATE nurse_chart SET time_t = '0930' WHERE chartno_t = 'C1' AND time_t = '0900'"},
     {{{1, Col::Date, ""}}},
     "20260305|1000|S처치|S기록|박간호", NoteOutcome::Stored},
    {"edited_elsewhere_the_last_write_stands",
     {"UPDATE nurse_chart SET note_t = 'B기록' WHERE chartno_t = 'C1' AND time_t = '0900'"},
     {{{1, Col::Treatment, "A처치"}}},
     "20260305|0900|A처치|R기록|김간호 ; 20260305|1000|S처치|S기록|박간호", NoteOutcome::Stored},
    {"new_row_on_a_time_stored_elsewhere_overwrites_it",
     {"INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
      " VALUES ('C1', '20260305', '1100', 'X처치', 'X기록', '최간호')"},
     {{{3, Col::Note, "new"}, {3, Col::Date, "2026-03-05"}, {3, Col::Time, "1100"}}},
     "20260305|0900|R처치|R기록|김간호 ; 20260305|1000|S처치|S기록|박간호 ; 20260305|1100| |new|간호사",
     NoteOutcome::Stored},
    {"moved_onto_a_time_stored_elsewhere_fails",
     {"INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
      " VALUES ('C1', '20260305', '1100', 'X처치', 'X기록', '최간호')"},
     {{{1, Col::Time, "1100"}}},
     "20260305|0900|R처치|R기록|김간호 ; 20260305|1000|S처치|S기록|박간호 ; 20260305|1100|X처치|X기록|최간호",
     NoteOutcome::Failed},
};

class NotesChangedElsewhere : public orvtest::WardDb<DbCaseTest<NoteElsewhereCase>>
{
protected:
    QString notesOf(const char *chartNo) { return rowsOf(Sql(kNurseNotesOf, {u(chartNo)})).join(u(" ; ")); }
};

} // namespace

// A row writes only the note it read (or stored): a note deleted elsewhere
// is never written again, nor the note that took its date and time, nor
// deleted; the same note changed elsewhere takes the last write, wherever
// it was moved.
TEST_P(NotesChangedElsewhere, ARowWritesOnlyItsOwnNote)
{
    // R becomes row 1 and S row 2, so row 3 in the cases is the first blank row.
    insertEach(kInsertNurseNote, "C1/20260305/0900/R처치/R기록/김간호;C1/20260305/1000/S처치/S기록/박간호");
    ASSERT_EQ(notesOf("C1").section(u(" ; "), 0, 0), u(kR));
    SpreadModel grid;
    orv::ward::setUpNurseChartGrid(grid);
    bool loaded = false;
    ASSERT_EQ(orv::ward::NurseChart_Load(grid, loaded, u("C1"), 15), Verdict::done());
    const QList<Sql> elsewhere = statementsOf(row().elsewhere);
    Verdict last;
    int done = 0;
    for (const NurseEdit &e : row().edits) {
        if (e.col == 0)
            break;
        // Compared before it is incremented, done is the number of finished edits. With
        // elsewhereAfter at 2, the first two edits store a note at 1100 from row 3, the statements
        // replace it, and the third edit meets the other note.
        if (done++ == row().elsewhereAfter)
            orvtest::execElsewhere(db, elsewhere);
        grid.setText(e.row, e.col, u(e.text));
        last = orv::ward::NurseChart_Change(grid, e.col, e.row, u("C1"), u("홍길동"), u("간호사"));
    }
    EXPECT_EQ(notesOf("C1"), u(row().notesAfter));
    switch (row().last) {
    case NoteOutcome::Stored:
        EXPECT_EQ(last, Verdict::done()) << last.text.toStdString();
        break;
    case NoteOutcome::Refused:
        // Compared whole and not by ok alone, so a database error cannot pass for a refusal; the
        // Failed case checks the reverse.
        EXPECT_EQ(last, orv::ward::nurseNotesChangedElsewhere()) << last.text.toStdString();
        break;
    case NoteOutcome::Failed:
        EXPECT_FALSE(last.ok);
        EXPECT_NE(last, orv::ward::nurseNotesChangedElsewhere()) << "the database's error";
        break;
    }
}
ORV_DB_CASE_TEST_SUITE(NotesChangedElsewhere, kNotesElsewhere);
