/*
 * Checks the patient's history note on its way between text box and database, and the two text
 * rules that work on the box. The database tests save through saveNote(), then read the history
 * table directly or load the note into a ChartScreen. The heading and abbreviation tests run over
 * tables of plain texts and need no database. Saving, loading and expanding depend on the window,
 * so the cases set the doctor's chart against the administration chart.
 */
#include "chartwin/notes/notesdb.h"
#include "chart/support/chartdb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/notes/historynotes.h"

using namespace orv::app;
using orv::chart::ChartVariant;
namespace Notes = orv::chartwin::Notes;
using orvtest::u;

namespace {

using HistoryData = orvtest::NotesDb;

QStringList storedHistory() { return orvtest::rows(Sql("SELECT ChartNo_T, Value_T FROM history ORDER BY ChartNo_T")); }

Verdict saveNote(const QString &chartNo, const QString &name, const QString &text, ChartVariant v)
{
    // History_Save() is handed the connection itself, so it has to be open by then, whatever the
    // test did before.
    Class_AdoEngine &e = AdoEngine();
    if (!e.Opened_Db_B)
        e.Open_Db_B();
    return Notes::History_Save(e.Db, chartNo, name, text, v);
}

} // namespace

TEST_P(HistoryData, FirstSaveInsertsThenReplacesAndBindsTheText)
{
    // The blanks around the chart number are trimmed, so the second save finds the row of the
    // first and replaces it. The quote and the SQL words come back as typed because the text is
    // bound, not pasted into the statement.
    EXPECT_EQ(saveNote(QStringLiteral(" 100 "), u("홍길동"), QStringLiteral("it's '; DROP TABLE history; --"),
                       ChartVariant::Doctor),
              Verdict::done());
    EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|it's '; DROP TABLE history; --")});
    EXPECT_EQ(saveNote(QStringLiteral("100"), u("홍길동"), QStringLiteral("   "), ChartVariant::Doctor), Verdict::done());
    EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100| ")}) << "an empty box stores one blank";
    EXPECT_EQ(Notes::History_Read(QStringLiteral("100")), QString());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(HistoryData, LineBreaksAtTheEndPerWindow)
{
    // Three line breaks follow the b. The doctor's chart cuts them all off and the administration
    // chart keeps them, while both turn a lone \n into \r\n.
    const QString typed = QStringLiteral("a\nb\r\n\n\r\n");
    saveNote(QStringLiteral("100"), u("홍길동"), typed, ChartVariant::Doctor);
    saveNote(QStringLiteral("200"), u("김철수"), typed, ChartVariant::Administration);
    EXPECT_EQ(storedHistory(), (QStringList{QStringLiteral("100|a\r\nb"), QStringLiteral("200|a\r\nb\r\n\r\n\r\n")}));
    EXPECT_EQ(Notes::History_Read(QStringLiteral("200")), QStringLiteral("a\r\nb\r\n\r\n\r\n"));
}

TEST_P(HistoryData, NothingSavedWithoutAnOpenPatient)
{
    // A blank chart number or a blank name counts as no open patient. The verdict is still done,
    // so a caller can't tell from it whether a row was written.
    EXPECT_EQ(saveNote(QStringLiteral(" "), u("홍길동"), QStringLiteral("x"), ChartVariant::Doctor), Verdict::done());
    EXPECT_EQ(saveNote(QStringLiteral("100"), QStringLiteral(" "), QStringLiteral("x"), ChartVariant::Administration),
              Verdict::done());
    EXPECT_TRUE(storedHistory().isEmpty());
}

TEST_P(HistoryData, FailedSaveGivesTheDatabasesError)
{
    exec(Sql("DROP TABLE history"));
    const Verdict v = saveNote(QStringLiteral("100"), u("홍길동"), QStringLiteral("x"), ChartVariant::Doctor);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the rule shows nothing itself";
}

TEST_P(HistoryData, LoadPerWindow)
{
    exec(Sql("INSERT INTO history (ChartNo_T, Value_T) VALUES ('100', ?)", {QStringLiteral("  note\r\n[2005-06-10]  ")}));
    AdoEngine().Close_Db();
    Setup_Rec().User.Cho_HistoryDay_B = true;
    orv::chart::ChartScreen doctor(ChartVariant::Doctor);
    doctor.Text_W_History = QStringLiteral("left over");
    doctor.DateCombo_W_Slip = QStringLiteral("20050610");
    Notes::History_Load(doctor, QStringLiteral("100"));
    EXPECT_EQ(doctor.Text_W_History, QStringLiteral("note\r\n[2005-06-10]\r\n"));
    // Without a row the doctor's box is still rewritten: the old note goes, and the heading for
    // the date in DateCombo_W_Slip remains because Cho_HistoryDay_B is on.
    Notes::History_Load(doctor, QStringLiteral("999"));
    EXPECT_EQ(doctor.Text_W_History, QStringLiteral("[2005-06-10]\r\n"));

    orv::chart::ChartScreen admin(ChartVariant::Administration);
    admin.Text_W_History = QStringLiteral("kept");
    Notes::History_Load(admin, QStringLiteral("999"));
    EXPECT_EQ(admin.Text_W_History, QStringLiteral("kept")) << "no row: the box is left alone";
    Notes::History_Load(admin, QStringLiteral("100"));
    EXPECT_EQ(admin.Text_W_History, QStringLiteral("note\r\n[2005-06-10]"));
}

ORV_DB_TEST_SUITE(HistoryData);

namespace {

struct HeadingCase {
    const char *name;
    const char *note;
    bool heading;
    const char *box;
};

// The chart date is 20050610. Its heading may stand anywhere in the note, but one of the day
// before doesn't count. A heading added to older text gets an empty line before it. With the
// setting off, a note with text gains a line end and an empty one stays empty.
const HeadingCase kHeadings[] = {
    {"empty_note_gets_the_heading", "  ", true, "[2005-06-10]\r\n"},
    {"note_without_todays_heading", "[2005-06-09]\r\nold", true, "[2005-06-09]\r\nold\r\n\r\n[2005-06-10]\r\n"},
    {"note_with_todays_heading", "old\r\n[2005-06-10]\r\nnew", true, "old\r\n[2005-06-10]\r\nnew\r\n"},
    {"setting_off_note", "old", false, "old\r\n"},
    {"setting_off_empty_note", "", false, ""},
};

class Headings : public ::testing::TestWithParam<HeadingCase>
{
};

} // namespace

TEST_P(Headings, OfTheChartDate)
{
    const HeadingCase &c = GetParam();
    EXPECT_EQ(Notes::historyWithHeading(QString::fromUtf8(c.note), c.heading, QStringLiteral("20050610")),
              QString::fromUtf8(c.box));
}

INSTANTIATE_TEST_SUITE_P(History, Headings, ::testing::ValuesIn(kHeadings), orvtest::caseName);

namespace {

struct AbbrevCase {
    const char *name;
    ChartVariant variant;
    const char *box;
    const char *result; // nullptr: no change
};

// The last line is trimmed, looked up and replaced by its phrase and a line end. The text before
// it is kept from three characters on, counted with \r\n: before HTN, a lone break makes two
// characters and goes, while a and a break make three and stay. The doctor's chart ignores case,
// the administration chart doesn't.
const AbbrevCase kAbbrevs[] = {
    {"first_line_becomes_the_phrase", ChartVariant::Doctor, "HTN", "hypertension\r\n"},
    {"lower_case_in_the_doctors_chart", ChartVariant::Doctor, "old line\r\n htn ", "old line\r\nhypertension\r\n"},
    {"lower_case_not_in_the_administration_chart", ChartVariant::Administration, "old line\r\nhtn", nullptr},
    {"exact_case_in_the_administration_chart", ChartVariant::Administration, "old line\nHTN",
     "old line\r\nhypertension\r\n"},
    {"short_text_before_is_replaced", ChartVariant::Doctor, "\nHTN", "hypertension\r\n"},
    {"three_characters_before_are_kept", ChartVariant::Doctor, "a\r\nHTN", "a\r\nhypertension\r\n"},
    {"first_match_wins", ChartVariant::Doctor, "abc\r\nDM", "abc\r\ndiabetes\r\n"},
    {"blank_last_line", ChartVariant::Doctor, "HTN\r\n  ", nullptr},
    {"no_match", ChartVariant::Doctor, "abc\r\nXYZ", nullptr},
};

class Abbreviations : public ::testing::TestWithParam<AbbrevCase>
{
};

} // namespace

TEST_P(Abbreviations, ExpandTheLastLine)
{
    const AbbrevCase &c = GetParam();
    // Columns 3 and 4 hold the abbreviation and its phrase. The first row has an empty
    // abbreviation, which a blank last line must not match, and DM occurs twice, so the upper row
    // has to win.
    SpreadModel list0(4, 7);
    const char *rows[4][2] = {{"", "group"}, {"HTN", "hypertension"}, {"DM", "diabetes"}, {"DM", "second"}};
    for (int r = 1; r <= 4; ++r) {
        list0.setText(r, 3, QString::fromUtf8(rows[r - 1][0]));
        list0.setText(r, 4, QString::fromUtf8(rows[r - 1][1]));
    }
    const std::optional<QString> got = Notes::historyAbbrevExpand(QString::fromUtf8(c.box), list0, c.variant);
    if (!c.result)
        EXPECT_FALSE(got.has_value()) << got.value_or(QString()).toStdString();
    else
        EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(History, Abbreviations, ::testing::ValuesIn(kAbbrevs), orvtest::caseName);
