/*
 * Checks how the chart's rules report a database read that fails. Every test starts on a database
 * without tables, so the queries themselves fail. Rules that return a Verdict must hand back the
 * database's text, and readers that return a value must give none. Both kinds must leave no
 * failure pending in DbFailures, and the Verdict rules must show no message of their own.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/notes/historynotes.h"
#include "chartwin/notes/preexamnotes.h"
#include "chartwin/notes/yejinpicks.h"
#include "chartwin/opening/patientopening.h"
#include "chartwin/picklists/letterbrowser.h"
#include "chartwin/picklists/rtinsert.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/picklists/standingrx.h"
#include "chartwin/visits/visitlists.h"
#include "chartwin/visits/waitinglist.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

// A chart rule run on a database without its tables; the verdict it returns.
struct ReadCase {
    // The rule is a plain function pointer, so the lambdas in the table cannot capture; each
    // builds the screens and grids it needs and uses the constants below, which have static
    // storage.
    const char *name;
    Verdict (*run)();
};

const QString kFailedChartNo = QStringLiteral("100");
const QString kFailedDay = QStringLiteral("20050610");

const ReadCase kReads[] = {
    {"history_note", [] {
         ChartScreen s(ChartVariant::Doctor);
         return Notes::History_Load(s, kFailedChartNo);
     }},
    {"pre_examination_note", [] {
         SpreadModel note, history;
         return Notes::Load_Pre_Exam(note, history, kFailedChartNo, kFailedDay);
     }},
    {"pre_examination_history", [] {
         SpreadModel history;
         return Notes::Load_Pre_Exam_History(history, kFailedChartNo, kFailedDay);
     }},
    {"letter_search", [] {
         SpreadModel grid;
         return Notes::letterSearch(grid, 1);
     }},
    {"group_rows", [] {
         // The case only counts if the rule gets as far as its query, so the head grid is given a
         // filled first row to work on.
         SpreadModel head(1, 5), list;
         head.setText(1, 1, QStringLiteral("A"));
         head.setText(1, 2, QStringLiteral("*"));
         return Notes::Select_Title_Group(head, list, 1);
     }},
    {"letter_browse", [] {
         SpreadModel grid;
         return Picks::letterBrowse(grid, 2, 1, {});
     }},
    {"pick_lists", [] {
         ChartScreen s(ChartVariant::Doctor);
         return Picks::SelectItem_Tree_Load(s, -1, QString());
     }},
    {"standing_prescription_tree", [] {
         ChartScreen s(ChartVariant::Doctor);
         return Picks::RtHead_Tree_Load(s);
     }},
    {"standing_prescription_lines", [] {
         SpreadModel lines;
         return Picks::RtList_Search(lines, QStringLiteral("RX1"));
     }},
    {"day_list", [] {
         ChartScreen s(ChartVariant::Administration);
         // The day is no argument of DayList_Load; it goes in through the screen's second box.
         s.Mask_W_In.at(1) = kFailedDay;
         return Visits::DayList_Load(s, kFailedChartNo);
     }},
    {"patient_memo", [] { return Opening::savePatientMemo(kFailedChartNo, 1, QStringLiteral("memo")); }},
    {"take_off_list", [] { return Waiting::takeOffList(kFailedChartNo, kFailedDay, 1, 1); }},
};

class ReadFailures : public DbCaseTest<ReadCase>
{};

// The window shows the verdict: the database's own text, taken, so that the
// windows' reporter does not show the failure a second time.
TEST_P(ReadFailures, AFailedReadIsTheDatabasesErrorForTheWindow)
{
    // An empty list creates no tables but leaves the connection working, so the failure comes from
    // the query and not from connecting.
    ASSERT_TRUE(createTables({}));
    const Verdict v = row().run();
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's text";
    // The failure must already be taken here; one still pending would be shown again by the
    // windows' reporter.
    EXPECT_FALSE(DbFailures::pending());
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a rule shows nothing";
}

ORV_DB_CASE_TEST_SUITE(ReadFailures, kReads);

using ReadValues = DbTest;

// The readers that give a value give nothing when their read failed.
TEST_P(ReadValues, AFailedReadGivesNoValue)
{
    ASSERT_TRUE(createTables({}));
    // An empty optional keeps a failed read apart from a patient who simply has no notes, which a
    // plain empty text could not do.
    EXPECT_FALSE(Notes::History_Read(kFailedChartNo).has_value());
    EXPECT_FALSE(Notes::preExamLines(kFailedChartNo, kFailedDay).has_value());
    EXPECT_FALSE(Opening::OldMemo_Load(kFailedChartNo).has_value());
    // For the same reason a failed count is no value instead of 0, which would read as "no
    // examinations".
    EXPECT_FALSE(Opening::preExaminationCount(kFailedChartNo, kFailedDay).has_value());
    EXPECT_FALSE(Picks::rtHeadRows().has_value());
    SpreadModel head;
    QStringList large;
    // This reader returns a plain int, which cannot be empty, so -1 marks the failure. What it
    // leaves in the two output arguments is not checked.
    EXPECT_EQ(Picks::RtHead_List_Load_I(head, large), -1);
    // These readers return no error text, yet they too must take the failure; the check comes
    // once, after the last of them.
    EXPECT_FALSE(DbFailures::pending());
}

ORV_DB_TEST_SUITE(ReadValues);

} // namespace
