/*
 * Checks where a picked entry goes in the chart: the history note, the diagnoses, the orders or
 * the physiotherapy paper, depending on the list number and the chart variant. The entry steps are
 * replaced by a log that records the calls and fills in a name, so the tests see both what was
 * asked for and what landed in the grids. Picks come from a list grid or from a tree node, and
 * further tests cover codes already present and an empty paper.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/pickrules.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Picks = orv::chartwin::Picks;
using orvtest::u;

namespace {

// What the chart's entry steps were asked to do.
struct EntryLog {
    QStringList calls;
    // The steps keep a pointer to this log, so it must outlive the entry made from it; the tests
    // declare it before the pick.
    Picks::ChartEntry entry()
    {
        Picks::ChartEntry e;
        e.disEnter = [this](ChartScreen &s, int row) {
            calls << QStringLiteral("dis %1 %2").arg(row).arg(s.Sp_W_Dis.text(row, 1));
            // Stands in for the lookup that would fill in the name, which leaves the row looking
            // used.
            s.Sp_W_Dis.setText(row, 2, QStringLiteral("name"));
        };
        e.slipCodeEnter = [this](ChartScreen &s, int row, const QString &code, double, double, const QString &, short,
                                 const QString &, bool notAdd) {
            // Writes down just the row, the code and the last flag; the other arguments are
            // ignored.
            calls << QStringLiteral("slip %1 %2 %3").arg(row).arg(code).arg(notAdd ? 1 : 0);
            s.Sp_W_Slip.setText(row, 2, QStringLiteral("entered"));
        };
        e.totals = [this](ChartScreen &) { calls << QStringLiteral("totals"); };
        return e;
    }
};

// A list grid with the rows of a small group and a large group.
void pickGrid(SpreadModel &g)
{
    g.setMaxRows(6);
    g.setMaxCols(7);
    const char *rows[6][4] = {{"A", "*", "*", "Large"},     {"A", "S", "*", "Small"}, {"A", "S", "C1", "first"},
                              {"A", "S", "C2", "second"},   {"A", "T", "C3", "other"}, {"A", "T", "^", "caret"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            g.setText(r + 1, c + 1, u(rows[r][c]));
}

struct ListPickCase {
    const char *name;
    ChartVariant variant;
    int listNo;
    int row;
    const char *history;   // the note after the pick
    QStringList slipNames; // column 2 of order rows 2..
    QStringList calls;
    QStringList paper;     // the physiotherapy paper's rows "0|1|2|3|4"
};

// Rows refer to `pickGrid`: 1 is the large group, 2 the small one, 3 and 4 its entries, 5 and 6
// belong to group T. Lists 0 and 1 take both entries when the small group is picked; lists 2 and 4
// take nothing from it. An order in the administration chart is followed by the totals step, in
// the doctor's chart it is not.
const ListPickCase kListPicks[] = {
    {"history_entry", ChartVariant::Doctor, 0, 3, "old\r\nfirst", {}, {}, {}},
    {"history_small_group", ChartVariant::Doctor, 0, 2, "old\r\nfirst\r\nsecond", {}, {}, {}},
    {"history_large_group_nothing", ChartVariant::Doctor, 0, 1, "old", {}, {}, {}},
    {"history_admin_nothing", ChartVariant::Administration, 0, 3, "old", {}, {}, {}},
    {"phrases_small_group_rows", ChartVariant::Doctor, 1, 2, "old", {"first", "second"}, {}, {}},
    {"diagnosis", ChartVariant::Doctor, 2, 3, "old", {}, {"dis 1 C1"}, {}},
    {"diagnosis_group_nothing", ChartVariant::Doctor, 2, 2, "old", {}, {}, {}},
    {"diagnosis_caret_nothing", ChartVariant::Doctor, 2, 6, "old", {}, {}, {}},
    {"order_doctor", ChartVariant::Doctor, 3, 4, "old", {"entered"}, {"slip 2 C2 0"}, {}},
    {"order_admin_totals", ChartVariant::Administration, 3, 4, "old", {"entered"}, {"slip 2 C2 0", "totals"}, {}},
    {"physic_remark", ChartVariant::Doctor, 4, 5, "old", {}, {}, {"Dr|G|7|^| -> other"}},
    {"physic_group_nothing", ChartVariant::Doctor, 4, 2, "old", {}, {}, {}},
};

class PickRows : public ::testing::TestWithParam<ListPickCase>
{
};

QStringList slipNames(const ChartScreen &s)
{
    QStringList out;
    // Stops at the first row without a name, so anything after a gap would not be seen.
    for (int r = 2; r <= s.Sp_W_Slip.MaxRows() && !s.Sp_W_Slip.text(r, 2).isEmpty(); ++r)
        out << s.Sp_W_Slip.text(r, 2);
    return out;
}

QStringList paperRows(const SpreadModel &paper, int from)
{
    QStringList out;
    for (int r = from; r <= paper.MaxRows(); ++r) {
        QStringList cells;
        // Starts at column 0, the row header, because the doctor's name is written there.
        for (int c = 0; c <= 4; ++c)
            cells << paper.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

TEST_P(PickRows, IntoTheChart)
{
    const ListPickCase &c = GetParam();
    ChartScreen s(c.variant);
    // Text that is already there shows that a pick is added on a new line and does not replace the
    // note.
    s.Text_W_History = QStringLiteral("old");
    s.Sp_W_PhysicOrderPaper.setMaxCols(4);
    s.Sp_W_PhysicOrderPaper.setMaxRows(1);
    // The one existing row has group "G" and number "7". The new row must take both over, giving
    // "Dr|G|7|^| -> other".
    s.Sp_W_PhysicOrderPaper.setText(1, 1, QStringLiteral("G"));
    s.Sp_W_PhysicOrderPaper.setText(1, 2, QStringLiteral("7"));
    SetupRecord setup;
    setup.User.User_DrName_T = QStringLiteral("Dr");
    EntryLog log;
    SpreadModel grid;
    pickGrid(grid);
    Picks::pickListRow(s, c.listNo, grid, c.row, log.entry(), setup);
    EXPECT_EQ(s.Text_W_History, u(c.history));
    EXPECT_EQ(slipNames(s), c.slipNames);
    EXPECT_EQ(log.calls, c.calls);
    // From row 2 on, as row 1 was put there by the test itself.
    EXPECT_EQ(paperRows(s.Sp_W_PhysicOrderPaper, 2), c.paper);
}

INSTANTIATE_TEST_SUITE_P(Picks, PickRows, ::testing::ValuesIn(kListPicks), orvtest::caseName);

TEST(PickDuplicates, EachWindowsRuleForOrders)
{
    // Both variants start from the same order "C2" and pick "C2" again; the second value is the
    // number of named rows expected afterwards.
    for (const auto &[v, rowsAfter] : {std::pair{ChartVariant::Doctor, 2}, std::pair{ChartVariant::Administration, 1}}) {
        ChartScreen s(v);
        s.Sp_W_Slip.setText(2, 1, QStringLiteral("C2"));
        s.Sp_W_Slip.setText(2, 2, QStringLiteral("present"));
        EntryLog log;
        SpreadModel grid;
    pickGrid(grid);
        Picks::pickListRow(s, 3, grid, 4, log.entry(), SetupRecord());
        EXPECT_EQ(slipNames(s).size(), rowsAfter) << "the doctor's chart adds a row, order entry warns; the "
                                                     "administration chart picks nothing for a code present";
    }
}

TEST(PickDuplicates, DiagnosisListedAlreadyIsSkipped)
{
    ChartScreen s(ChartVariant::Doctor);
    s.Sp_W_Dis.setText(1, 1, QStringLiteral("C1"));
    EntryLog log;
    SpreadModel grid;
    pickGrid(grid);
    // The skipped pick also asks for no change of focus, and the diagnosis step is not called.
    EXPECT_EQ(Picks::pickListRow(s, 2, grid, 3, log.entry(), SetupRecord()), Picks::PickFocus::None);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST(PickPhysic, EmptyPaperGetsEmptyGroupAndNumber)
{
    SpreadModel paper;
    // Row 0 holds the headings. With no row below it, the new one must not take "Group" over as if
    // it were a group, so both fields stay empty.
    paper.setText(0, 1, QStringLiteral("Group"));
    Picks::physicRemarkAppend(paper, QStringLiteral("Dr"), QStringLiteral("ice"));
    EXPECT_EQ(paperRows(paper, 1), QStringList({"Dr|||^| -> ice"}));
}

struct TreeNodePickCase {
    const char *name;
    ChartVariant variant;
    int listNo;
    const char *nodeText;
    bool children;
    const char *history;
    QStringList calls;
    QStringList slipNames;
};

// The code takes the first ten characters of the node. "Headaches ache" is split there as well,
// which leaves "ache" as its text; "*" as the code stops the pick.
const TreeNodePickCase kTreePicks[] = {
    {"history", ChartVariant::Doctor, 0, "C1        first", false, "first", {}, {}},
    {"history_admin_nothing", ChartVariant::Administration, 0, "C1        first", false, "", {}, {}},
    {"node_with_children", ChartVariant::Doctor, 0, "C1        first", true, "", {}, {}},
    {"group_leaf_takes_title_as_code", ChartVariant::Doctor, 1, "Headaches ache", false, "", {}, {"ache"}},
    {"star_code_nothing", ChartVariant::Doctor, 1, "*         x", false, "", {}, {}},
    {"diagnosis", ChartVariant::Doctor, 2, "J00       cold", false, "", {"dis 1 J00"}, {}},
    {"order", ChartVariant::Doctor, 3, "M1        drug", false, "", {"slip 2 M1 0"}, {"entered"}},
};

class TreePicks : public ::testing::TestWithParam<TreeNodePickCase>
{
};

TEST_P(TreePicks, IntoTheChart)
{
    const TreeNodePickCase &c = GetParam();
    ChartScreen s(c.variant);
    EntryLog log;
    Picks::pickTreeNode(s, c.listNo, u(c.nodeText), c.children, log.entry(), SetupRecord());
    // The history starts out empty here, so the first text goes in without a line break before it.
    EXPECT_EQ(s.Text_W_History, u(c.history));
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(slipNames(s), c.slipNames);
}

INSTANTIATE_TEST_SUITE_P(Picks, TreePicks, ::testing::ValuesIn(kTreePicks), orvtest::caseName);
