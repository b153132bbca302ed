/*
 * Tests the pick lists kept in select_item, from loading through editing to use as abbreviations.
 * SelectItem_Tree_Load turns the rows of one list into a group grid, an entry grid and tree nodes
 * on a ChartScreen. The tests then type into a grid, call Head_Cell_Save or List_Cell_Save for the
 * edited cell, and read the table back with pickRows. Both grids carry the stored codes in extra
 * columns beside the typed ones, and a save uses them to find the old row, so the load must come
 * first. The abbreviation tests fill a grid by hand and need no database.
 */
#include "chartwin/picklists/picksdb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/selectitems.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Picks = orv::chartwin::Picks;
using orvtest::u;

namespace {

using SelectItems = orvtest::PicksDb;

// Written as key<parent>text, so a node at the top level shows as '<>' between its key and its
// text.
QString nodeLine(const ChartScreen::TreeNode &n) { return n.key + QLatin1Char('<') + n.parent + QLatin1Char('>') + n.text; }

QStringList treeLines(const QList<ChartScreen::TreeNode> &nodes)
{
    QStringList out;
    for (const auto &n : nodes)
        out << nodeLine(n);
    return out;
}

// No lookup is set: the edits tested with this must work without asking the master data.
Picks::EntryLookups noLookups() { return {}; }

} // namespace

TEST_P(SelectItems, LoadFillsGridsColoursSpareRowsAndTree)
{
    pickRow(3, "A", "*", "*", "Large A");
    pickRow(3, "A", "S1", "*", "Small S1");
    pickRow(3, "A", "S1", "m1", "Drug one");
    pickRow(3, "B", "*", "*", "Large B");
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    Picks::SelectItem_Tree_Load(s, 3, QString());

    const SpreadModel &head = s.Sp_W_SelectHead.at(3);
    EXPECT_EQ(head.MaxRows(), 3 + Picks::kSpareRows);
    // Columns 1 and 2 are the codes the user can change, 4 and 5 the same codes as stored. The
    // entry m1 has no row here, so four stored rows give three group rows plus the spare ones.
    EXPECT_EQ(orvtest::pickGridRows(head, {1, 2, 3, 4, 5}),
              QStringList({"A|*|Large A|A|*", "A|S1|Small S1|A|S1", "B|*|Large B|B|*"}));
    EXPECT_EQ(head.cell(1, 3).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    EXPECT_EQ(head.cell(2, 1).fore, WinColor_To_QColor(Class_W_Const::Color_White));

    const SpreadModel &list = s.Sp_W_SelectList.at(3);
    EXPECT_EQ(list.MaxRows(), 4 + Picks::kSpareRows);
    EXPECT_EQ(list.text(3, 3), QStringLiteral("m1"));
    // The same colour means different levels in the two grids: Color_BlackWhite marks a large
    // group in the group grid but a small group here, where large groups have
    // Color_BlackWhiteBlack.
    EXPECT_EQ(list.cell(1, 4).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhiteBlack));
    EXPECT_EQ(list.cell(2, 4).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    EXPECT_EQ(list.cell(3, 3).fore, QColor()) << "the doctor's chart shows list 3's codes";

    // A key joins the codes with '^' and drops the '*' parts, and the parent is the key without
    // its last part. Groups show their title alone; an entry shows its code padded to ten
    // characters and then its title, so 'm1' is followed by eight blanks.
    EXPECT_EQ(treeLines(s.Tree_W_Select.at(3)),
              QStringList({"A<>Large A", "A^S1<A>Small S1", "A^S1^m1<A^S1>m1        Drug one", "B<>Large B"}));

    ChartScreen admin(ChartVariant::Administration);
    Picks::SelectItem_Tree_Load(admin, 3, QStringLiteral("b"));
    EXPECT_EQ(orvtest::pickGridRows(admin.Sp_W_SelectHead.at(3), {1, 2}), QStringList({"B|*"})) << "Cho_KwaSelect_T filters";
}

TEST_P(SelectItems, AdministrationHidesEntryCodesOfPhraseLists)
{
    pickRow(1, "A", "S", "P1", "phrase");
    AdoEngine().Close_Db();
    for (const auto &[v, hidden] : {std::pair{ChartVariant::Doctor, false}, std::pair{ChartVariant::Administration, true}}) {
        ChartScreen s(v);
        Picks::SelectItem_Tree_Load(s, 1, QString());
        // Hidden means drawn in white: the code is still in the cell, so it can be read from the
        // grid in both windows.
        EXPECT_EQ(s.Sp_W_SelectList.at(1).cell(1, 3).fore == WinColor_To_QColor(Class_W_Const::Color_White), hidden);
    }
}

TEST_P(SelectItems, RenamingGroupCodesMovesOnlyTheGroupRow)
{
    pickRow(0, "A", "S1", "*", "Group");
    pickRow(0, "A", "S1", "E1", "Entry");
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    Picks::SelectItem_Tree_Load(s, 0, QString());
    SpreadModel &head = s.Sp_W_SelectHead.at(0);
    head.setText(1, 1, QStringLiteral("b"));
    head.setText(1, 2, QStringLiteral("s2"));
    head.setText(1, 3, QStringLiteral("Group B"));
    // The arguments are column 3, then row 1. One call saves the whole row: until then columns 4
    // and 5 still say A and S1, which leads to the old row, and afterwards they hold the new codes
    // in upper case. The entry E1 keeps its old group codes.
    EXPECT_EQ(Picks::Head_Cell_Save(orvtest::picksDb(), 0, head, 3, 1), Verdict::done());
    EXPECT_EQ(pickRows(0), QStringList({"A|S1|E1|Entry", "B|S2|*|Group B"}));
    EXPECT_EQ(head.text(1, 4) + head.text(1, 5), QStringLiteral("BS2"));

    Picks::SelectItem_Tree_Load(s, 0, QString());
    EXPECT_EQ(treeLines(s.Tree_W_Select.at(0)), QStringList({"A^S1^E1<>E1        Entry", "B^S2<>Group B"}))
        << "the entry's group node is gone: it goes to the top level";
}

TEST_P(SelectItems, EmptyTitleDeletesTheGroupAndKeepsItsEntries)
{
    pickRow(0, "A", "S1", "*", "Group");
    pickRow(0, "A", "S1", "E1", "Entry");
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    Picks::SelectItem_Tree_Load(s, 0, QString());
    SpreadModel &head = s.Sp_W_SelectHead.at(0);
    // The codes stay in place; an empty title alone is enough to delete the group. Afterwards the
    // grid row is blank, stored codes included.
    head.setText(1, 3, QString());
    EXPECT_EQ(Picks::Head_Cell_Save(orvtest::picksDb(), 0, head, 3, 1), Verdict::done());
    EXPECT_EQ(pickRows(0), QStringList({"A|S1|E1|Entry"}));
    EXPECT_EQ(orvtest::pickGridRows(head, {1, 2, 3, 4, 5}), QStringList());
}

TEST_P(SelectItems, EntryEditFailingAfterTheDeleteKeepsTheOldRow)
{
    // A table that refuses one title: the write fails after the old row's delete.
    exec(Sql("DROP TABLE select_item"));
    // The CHECK on titlenm_t makes the database itself refuse the title 'FAIL', so the error
    // arises in the middle of the save and not in a check made before it.
    exec(Sql("CREATE TABLE select_item (selectno_i smallint NOT NULL DEFAULT 0, ltitlecode_t varchar(5) NOT NULL"
             " DEFAULT ' ', stitlecode_t varchar(5) NOT NULL DEFAULT ' ', code_t varchar(10) NOT NULL DEFAULT ' ',"
             " titlenm_t varchar(100) NOT NULL DEFAULT ' ' CHECK (titlenm_t <> 'FAIL'),"
             " PRIMARY KEY (selectno_i, ltitlecode_t, stitlecode_t, code_t))"));
    pickRow(2, "A", "S1", "J00", "Cold");
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    Picks::SelectItem_Tree_Load(s, 2, QString());
    SpreadModel &list = s.Sp_W_SelectList.at(2);
    // The code is part of the primary key, so this edit replaces J00 by J01. Delete and insert
    // must succeed or fail together, or the failed insert would leave the list without either
    // entry.
    list.setText(1, 3, QStringLiteral("J01"));
    list.setText(1, 4, QStringLiteral("FAIL"));
    const Verdict v = Picks::List_Cell_Save(orvtest::picksDb(), 2, list, 4, 1, ChartVariant::Doctor, noLookups());
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's first error";
    EXPECT_EQ(pickRows(2), QStringList({"A|S1|J00|Cold"}));
    EXPECT_EQ(list.text(1, 7), QStringLiteral("J00")) << "the stored key stays for the next try";

    // The second try changes only the title. It still removes J00, because column 7 kept that
    // stored code through the failure.
    list.setText(1, 4, QStringLiteral("Sinusitis"));
    EXPECT_EQ(Picks::List_Cell_Save(orvtest::picksDb(), 2, list, 4, 1, ChartVariant::Doctor, noLookups()), Verdict::done());
    EXPECT_EQ(pickRows(2), QStringList({"A|S1|J01|Sinusitis"}));
}

// Entry edits by window: what is written or deleted.
struct EntryEditCase {
    const char *name;
    ChartVariant variant;
    int col;
    const char *large, *small, *code, *text;
    QStringList rowsAfter;
};

TEST_P(SelectItems, EntryEditsByWindow)
{
    // Each case starts from A/S/P1 'old'. In the doctor's chart three empty codes delete the entry
    // even with text left, and a group without an entry code writes nothing. The administration
    // window ignores an edit in column 1, even on an empty row; there, code and text must both be
    // empty to delete, and a text without a code waits.
    const EntryEditCase cases[] = {
        {"doctor_renames", ChartVariant::Doctor, 4, "A", "S", "P2", "new", {"A|S|P2|new"}},
        {"doctor_codes_all_empty_delete", ChartVariant::Doctor, 1, "", "", "", "text", {}},
        {"doctor_group_without_code_waits", ChartVariant::Doctor, 3, "A", "", "", "text", {"A|S|P1|old"}},
        {"doctor_group_row_as_star", ChartVariant::Doctor, 3, "A", "*", "*", "Large", {"A|*|*|Large"}},
        {"admin_ignores_code_columns", ChartVariant::Administration, 1, "", "", "", "", {"A|S|P1|old"}},
        {"admin_code_and_text_empty_delete", ChartVariant::Administration, 4, "A", "S", "", "", {}},
        {"admin_text_without_code_waits", ChartVariant::Administration, 4, "A", "S", "", "x", {"A|S|P1|old"}},
    };
    for (const EntryEditCase &c : cases) {
        exec(Sql("DELETE FROM select_item"));
        pickRow(1, "A", "S", "P1", "old");
        AdoEngine().Close_Db();
        ChartScreen s(c.variant);
        Picks::SelectItem_Tree_Load(s, 1, QString());
        SpreadModel &list = s.Sp_W_SelectList.at(1);
        list.setText(1, 1, u(c.large));
        list.setText(1, 2, u(c.small));
        list.setText(1, 3, u(c.code));
        list.setText(1, 4, u(c.text));
        Picks::List_Cell_Save(orvtest::picksDb(), 1, list, c.col, 1, c.variant, noLookups());
        EXPECT_EQ(pickRows(1), c.rowsAfter) << c.name;
    }
}

// A row read from list 3 (entry M1 under A/S1, group A/S1) whose stored row
// another workstation changed before this one's edit of the row: a row gone
// elsewhere (deleted, or given other codes) writes nothing, so the old
// entry is not made again nor deleted twice; the same row's text changed
// elsewhere takes the last write.
TEST_P(SelectItems, ARowWhoseStoredRowWentElsewhereWritesNothing)
{
    const struct {
        const char *name;
        const char *elsewhere;
        bool group;                    // an edit of the group grid's row 1, else the entry grid's row 1
        const char *code, *text;       // typed into the row (code: the entry code, or the group's small code)
        QStringList rowsAfter;
        bool refused;
    } cases[] = {
        {"entry_given_another_code_then_its_text_edited", "UPDATE select_item SET code_t = 'M2' WHERE code_t = 'M1'",
         false, "M1", "mine", {"A|S1|*|Group", "A|S1|M2|Drug"}, true},
        {"entry_deleted_then_given_a_code_here", "DELETE FROM select_item WHERE code_t = 'M1'", false, "M3", "Drug",
         {"A|S1|*|Group"}, true},
        {"entry_deleted_then_deleted_here", "DELETE FROM select_item WHERE code_t = 'M1'", false, "", "",
         {"A|S1|*|Group"}, true},
        {"entry_text_changed_elsewhere_last_write_stands", "UPDATE select_item SET titlenm_t = 'theirs' WHERE code_t = 'M1'",
         false, "M1", "mine", {"A|S1|*|Group", "A|S1|M1|mine"}, false},
        {"group_given_other_codes_then_its_title_edited",
         "UPDATE select_item SET stitlecode_t = 'S9' WHERE code_t = '*'", true, "S1", "mine",
         {"A|S1|M1|Drug", "A|S9|*|Group"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM select_item"));
        pickRow(3, "A", "S1", "*", "Group");
        pickRow(3, "A", "S1", "M1", "Drug");
        AdoEngine().Close_Db();
        ChartScreen s(ChartVariant::Doctor);
        Picks::SelectItem_Tree_Load(s, 3, QString());
        // The other workstation's change falls between load and typing, so the grid's stored codes
        // no longer match the table, except where only the title was changed.
        orvtest::execElsewhere(db, {Sql(QString::fromLatin1(c.elsewhere))});
        Verdict v;
        if (c.group) {
            SpreadModel &head = s.Sp_W_SelectHead.at(3);
            head.setText(1, 2, u(c.code));
            head.setText(1, 3, u(c.text));
            v = Picks::Head_Cell_Save(orvtest::picksDb(), 3, head, 3, 1);
        } else {
            SpreadModel &list = s.Sp_W_SelectList.at(3);
            // The entry grid lists the group too, as row 1, which puts M1 in row 2. The group grid
            // has the group alone, in row 1.
            ASSERT_EQ(list.text(2, 3), QStringLiteral("M1"));
            // An empty code in the case table asks for a delete. The doctor's chart deletes only
            // when all three codes are empty, so the loop clears the group codes as well and the
            // edit is reported for column 3 instead of the title column.
            const bool remove = *c.code == '\0';
            for (int col = 1; remove && col <= 2; ++col)
                list.setText(2, col, QString());
            list.setText(2, 3, u(c.code));
            list.setText(2, 4, u(c.text));
            v = Picks::List_Cell_Save(orvtest::picksDb(), 3, list, remove ? 3 : 4, 2, ChartVariant::Doctor, noLookups());
        }
        EXPECT_EQ(pickRows(3), c.rowsAfter);
        EXPECT_EQ(v, c.refused ? Picks::pickListChangedElsewhere() : Verdict::done()) << v.text.toStdString();
    }
}

TEST_P(SelectItems, CodeEditsFillTheTextFromTheMaster)
{
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    Picks::SelectItem_Tree_Load(s, 3, QString());
    Picks::EntryLookups l;
    l.mediName = [](const QString &code) { return QStringLiteral("name of ") + code; };
    l.searchMedi = [] { return QStringLiteral("m9"); };
    SpreadModel &list = s.Sp_W_SelectList.at(3);
    list.setText(1, 1, QStringLiteral("A"));
    list.setText(1, 2, QStringLiteral("S"));
    // '?' opens the search, whose answer 'm9' is put in upper case before the name lookup, as
    // 'name of M9' shows. The group codes are typed first because an entry without them would not
    // be complete.
    list.setText(1, 3, QStringLiteral("?"));
    EXPECT_EQ(Picks::List_Cell_Save(orvtest::picksDb(), 3, list, 3, 1, ChartVariant::Doctor, l), Verdict::done());
    EXPECT_EQ(pickRows(3), QStringList({"A|S|M9|name of M9"}));
    list.setText(1, 3, QString());
    Picks::List_Cell_Save(orvtest::picksDb(), 3, list, 3, 1, ChartVariant::Doctor, l);
    EXPECT_EQ(list.text(1, 4), QString()) << "an empty code empties the text";
    EXPECT_EQ(pickRows(3), QStringList({"A|S|M9|name of M9"})) << "a group code without an entry code waits";
}

TEST_P(SelectItems, ModeSwitchNeedsTheRightAndNeverCutsRows)
{
    pickRow(0, "A", "*", "*", "Hx [x]");
    AdoEngine().Close_Db();
    UserRec().UserId_T = QStringLiteral("nurse");
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartScreen s(v);
        Picks::SelectItem_Tree_Load(s, 0, QString());
        Class_W_Pass pass;
        // A right of 1 is refused with a text naming the user, and the mode stays as it was; 2 is
        // enough to switch.
        pass.Pass_Select_I = 1;
        const Verdict refused = Picks::headerClicked(s, 0, true, pass, QString());
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.text.contains(QStringLiteral("'nurse'"))) << refused.text.toStdString();
        EXPECT_FALSE(s.selectHeadEdit.at(0));

        pass.Pass_Select_I = 2;
        SpreadModel &head = s.Sp_W_SelectHead.at(0);
        // Row 0 is the header. The switch replaces the bracketed part and keeps the 'Hx ' before
        // it; the old bracket text does not have to match a known one.
        head.setText(0, 3, QStringLiteral("Hx [ HeadClick-> Edit ]"));
        // Entering edit mode gives an unloaded grid kHeadEditRows rows, as `fresh` shows below,
        // but must not shrink a longer one, since the rows beyond would be lost. Leaving edit mode
        // does shrink it, through the reload.
        head.setMaxRows(620);
        EXPECT_EQ(Picks::headerClicked(s, 0, true, pass, QString()), Verdict::done());
        EXPECT_TRUE(s.selectHeadEdit.at(0));
        EXPECT_EQ(head.MaxRows(), 620);
        EXPECT_EQ(head.text(0, 3), QStringLiteral("Hx [Click->Select]"));
        EXPECT_EQ(Picks::headerClicked(s, 0, true, pass, QString()), Verdict::done());
        EXPECT_FALSE(s.selectHeadEdit.at(0));
        EXPECT_EQ(head.MaxRows(), 1 + Picks::kSpareRows) << "leaving edit mode reloads";
        EXPECT_EQ(head.text(0, 3), QStringLiteral("Hx [Click->Edit]"));
    }
    ChartScreen fresh(ChartVariant::Doctor);
    Class_W_Pass pass;
    pass.Pass_Select_I = 2;
    Picks::headerClicked(fresh, 0, true, pass, QString());
    EXPECT_EQ(fresh.Sp_W_SelectHead.at(0).MaxRows(), Picks::kHeadEditRows);
}

ORV_DB_TEST_SUITE(SelectItems);

namespace {

struct PickAbbrevCase {
    const char *name;
    const char *text;
    const char *kwaSelect;
    const char *expanded;
};

// Words are replaced one by one; the blanks between them and unknown words such as 'x' stay.
// 'longco' finds LONGCODE12 by its first six characters. With the group filter B, 'ha' becomes
// 'other' and not 'headache', because only rows of large group B count.
const PickAbbrevCase kPickAbbrevs[] = {
    {"words_replaced", "ha  cough x", "", "headache  persistent cough x"},
    {"first_six_of_code", "longco", "", "long code"},
    {"case_blind", "HA", "", "headache"},
    {"group_filter", "ha cough", "B", "other persistent cough"},
    {"blank_trimmed", "   ", "", ""},
};

class AbbrevExpand : public ::testing::TestWithParam<PickAbbrevCase>
{
};

} // namespace

TEST_P(AbbrevExpand, Words)
{
    SpreadModel list(4, 7);
    // The code HA occurs in groups A and B. Without a filter the first row wins, so the order of
    // these rows matters to the cases.
    const char *rows[4][4] = {{"A", "S", "ha", "headache"},
                              {"B", "S", "COUGH", "persistent cough"},
                              {"A", "S", "LONGCODE12", "long code"},
                              {"B", "S", "HA", "other"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            list.setText(r + 1, c + 1, u(rows[r][c]));
    const PickAbbrevCase &c = GetParam();
    EXPECT_EQ(Picks::SelectItem_Abbrev_Expand_T(list, u(c.text), u(c.kwaSelect)), u(c.expanded));
}

INSTANTIATE_TEST_SUITE_P(Picks, AbbrevExpand, ::testing::ValuesIn(kPickAbbrevs), orvtest::caseName);

// With no rows the text comes back untouched, outer blanks included, whereas a list with rows
// turns a text of blanks into an empty one.
TEST(AbbrevExpandEmpty, ListWithoutRowsLeavesTheText)
{
    EXPECT_EQ(Picks::SelectItem_Abbrev_Expand_T(SpreadModel(), QStringLiteral(" ha "), QString()), QStringLiteral(" ha "));
}
