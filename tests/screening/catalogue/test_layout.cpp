/*
 * Checks the catalogue's layout rules without a database. A placement is packed into a SetupRow
 * and read back, placements are sorted in a grid, and field keys, the page menu and the field tree
 * are built from plain values and compared. Prints go to a RecordingSurface, which keeps each draw
 * call with its position and text for comparison. Tables of cases supply the inputs where one rule
 * has many edge cases.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "screening/catalogue/layout.h"
#include "screening/reports/charsurface.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace {

// A placement as typed, the row a save stores and what a load reads back.
struct PlacementCase {
    const char *name;
    const char *page, *group, *order;
    // 0 means no previous result and adds no mark to the stored order.
    double prevNo;
    const char *storedG, *storedN, *storedPage, *storedPrev;
    // Differs from the typed group where the stored column had no room for all of it.
    const char *backGroup, *backOrder;
};

// The group column holds ten bytes. The page and caret take three, which leaves seven: ABCDEFGHIJ
// is cut to ABCDEFG. A Hangul syllable counts as two bytes, so three fit in six and the fourth is
// dropped whole. A previous result of 2 turns order 002 into 002^2, but an order of ten characters
// leaves no room for the mark; the number still survives because it is also stored in disname.
const PlacementCase kPlacements[] = {
    {"OneDigitPage", "3", "001", "002", 0, "03^001", "002", "3", "0", "001", "002"},
    {"TwoDigitPage", "12", "a1", "b2", 0, "12^a1", "b2", "12", "0", "a1", "b2"},
    {"PreviousResult", "4", "001", "002", 2, "04^001", "002^2", "4", "2", "001", "002"},
    {"EmptyPageIsPageZero", " ", "000", "014", 0, "00^000", "014", "0", "0", "000", "014"},
    {"GroupOverSevenBytesIsCut", "1", "ABCDEFGHIJ", "001", 0, "01^ABCDEFG", "001", "1", "0", "ABCDEFG", "001"},
    {"HangulGroupNotSplit", "1", "가나다라", "001", 0, "01^가나다", "001", "1", "0", "가나다", "001"},
    {"LongOrderLosesThePreviousNumberMark", "2", "A", "1234567890", 3, "02^A", "1234567890", "2", "3", "A", "1234567890"},
};

class Placements : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placements, StoredAndReadBack)
{
    const PlacementCase &c = GetParam();
    Placement p;
    p.kind = QStringLiteral("02");
    p.group = u(c.group);
    p.order = u(c.order);
    p.caption = u("혈당");
    p.page = u(c.page);
    // The blanks around X must be gone in the stored row.
    p.x = QStringLiteral(" 10.5 ");
    p.y = QStringLiteral("7");
    p.captionSw = 1;
    p.prevNo = c.prevNo;

    const SetupRow r = placementRow(p, 4);
    EXPECT_EQ(r.sw, kKindPlacement);
    EXPECT_EQ(r.g, u(c.storedG));
    EXPECT_EQ(r.n, u(c.storedN));
    EXPECT_EQ(r.code, QStringLiteral("02"));
    // The columns for limits and unit are reused for a placement: min1 is the page, max1 is X,
    // min2 is Y, max2 the caption switch and disname the previous result number.
    EXPECT_EQ(r.min1, u(c.storedPage));
    EXPECT_EQ(r.max1, QStringLiteral("10.5"));
    EXPECT_EQ(r.min2, QStringLiteral("7"));
    EXPECT_EQ(r.max2, QStringLiteral("1"));
    EXPECT_EQ(r.unit, QStringLiteral("0"));
    EXPECT_EQ(r.disname, u(c.storedPrev));
    EXPECT_EQ(r.row, 4);

    const Placement back = placementOf(r);
    EXPECT_EQ(back.group, u(c.backGroup));
    EXPECT_EQ(back.order, u(c.backOrder));
    // The page comes back as stored, not as typed: a blank page returns as "0".
    EXPECT_EQ(back.page, u(c.storedPage));
    EXPECT_EQ(back.prevNo, c.prevNo);
    EXPECT_EQ(back.captionSw, 1);
}

INSTANTIATE_TEST_SUITE_P(Layout, Placements, ::testing::ValuesIn(kPlacements), orvtest::caseName);

// With the second argument true the page is read as a number, so "00" becomes "0"; without it the
// stored text is returned unchanged. The parameterised tests run under the prefix Layout/, so
// plain tests can share the suite name.
TEST(Placements, DeskReadsThePageAsANumber)
{
    SetupRow r;
    r.code = QStringLiteral("00");
    r.g = QStringLiteral("00^000");
    r.n = QStringLiteral("009");
    r.min1 = QStringLiteral("00");
    EXPECT_EQ(placementOf(r, true).page, QStringLiteral("0"));
    EXPECT_EQ(placementOf(r).page, QStringLiteral("00"));
}

// Pages, Y and X sort as numbers: page 10 after page 2, Y 12 after Y 5.
TEST(Placements, SortByPageThenYThenXAsNumbers)
{
    SpreadModel grid(0, kPlaceCols);
    // Each entry is page, Y, X and a caption to recognise it by. As texts, "10" would sort before
    // "2", "12" before "5" and "30" before "4", so each of the three keys has a pair that only a
    // numeric comparison puts right.
    const char *rows[][4] = {{"10", "1", "1", "a"}, {"2", "12", "1", "b"}, {"2", "5", "30", "c"}, {"2", "5", "4", "d"}, {"", "9", "9", "e"}};
    for (const auto &r : rows) {
        Placement p;
        p.page = u(r[0]);
        p.y = u(r[1]);
        p.x = u(r[2]);
        p.caption = u(r[3]);
        appendPlacement(grid, p);
    }
    sortPlacements(grid);
    QStringList order;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        order << grid.text(r, kPlaceCaption);
    // The empty page counts as 0 and comes first. On page 2, d and c share Y 5 and are split by X
    // 4 and 30, then b follows with Y 12, and page 10 is last.
    EXPECT_EQ(order, QStringList({"e", "d", "c", "b", "a"}));
}

struct NodeKeyCase {
    const char *name;
    const char *key;
    const char *kind, *group, *order;
};

// A key is cut at its first two underscores and turned to upper case, so 01_a_b_c gives the order
// B_C. With a single underscore the second part is the order and the group stays empty.
const NodeKeyCase kNodeKeys[] = {
    {"BasicField", "00_001_002", "00", "001", "002"},
    {"LowerCaseIsUpperCased", "01_abc_d1", "01", "ABC", "D1"},
    {"GroupLeafHasOnlyAnOrder", "02_g1", "02", "", "G1"},
    {"OverallFindings", "99_000_000", "99", "000", "000"},
    {"OrderKeepsLaterUnderscores", "01_a_b_c", "01", "A", "B_C"},
};

class NodeKeys : public ::testing::TestWithParam<NodeKeyCase>
{
};

TEST_P(NodeKeys, Split)
{
    const NodeKeyCase &c = GetParam();
    // The outer parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(splitNodeKey(u(c.key)), (NodeKey{u(c.kind), u(c.group), u(c.order)}));
}

INSTANTIATE_TEST_SUITE_P(Layout, NodeKeys, ::testing::ValuesIn(kNodeKeys), orvtest::caseName);

TEST(PageMenu, NamedPagesShownWithTheirNames)
{
    // Thirty empty names, of which some are filled. A name of blanks alone counts as none, while
    // the blanks around a real name are kept in the caption.
    QStringList names(kPageCount);
    names[0] = u("문진표");
    names[1] = QStringLiteral("   ");
    names[9] = u(" 별지 ");
    names[29] = u("끝");
    const PageMenu menu = TotLab_BuildPageMenu(names);
    struct Entry {
        int index;
        const char *caption;
        bool visible;
    };
    const Entry expected[] = {{0, "01 Page[문진표]", true}, {1, "02 Page", false},         {8, "09 Page", false},
                              {9, "10 Page[ 별지 ]", true}, {29, "30 Page[끝]", true}};
    for (const Entry &e : expected) {
        EXPECT_EQ(menu[size_t(e.index)].caption, u(e.caption)) << e.index;
        EXPECT_EQ(menu[size_t(e.index)].visible, e.visible) << e.index;
    }
    // Counts over the whole menu, so a page missing from the table above cannot be visible
    // unnoticed.
    EXPECT_EQ(std::count_if(menu.begin(), menu.end(), [](const PageMenuEntry &e) { return e.visible; }), 3);
    // An empty list is accepted too: each entry still needs a caption, and index 4 gets page 5's
    // plain one.
    EXPECT_EQ(TotLab_BuildPageMenu({})[4].caption, QStringLiteral("05 Page"));
}

// Builds a row with just the three fields the tree is made from; the others keep their defaults.
SetupRow test(const char *g, const char *n, const char *nm)
{
    SetupRow r;
    r.g = u(g);
    r.n = u(n);
    r.nm = u(nm);
    return r;
}

// The fixed nodes, the tests of both kinds under their headings, a
// duplicate key skipped and a single-test group as a leaf.
TEST(FieldTree, FixedNodesThenTestsWithDuplicatesSkipped)
{
    // The first list holds additional tests, the second detailed ones. Each contains one repeated
    // group and order, and B2 is a group of a single test.
    const QList<FieldNode> tree = TotLabSetup_BuildFieldTree(
        {test("001", "001", "흉부"), test("001", "001", "중복"), test("002", "001", "복부")},
        {test("A1", "000", "[ 간 기 능 ]"), test("A1", "001", "GOT"), test("A1", "001", "두번째"), test("B2", "001", "혈당")});

    const QList<FieldNode> &fixed = fixedFieldNodes();
    ASSERT_EQ(tree.mid(0, fixed.size()).size(), fixed.size());
    EXPECT_EQ(fixed.first().key, QStringLiteral("00_000"));
    QStringList tail;
    for (const FieldNode &n : tree.mid(fixed.size()))
        tail << n.key + u'|' + n.text + u'|' + n.parent;
    // An additional test gets the key 01_group_order. Group A1 becomes a node named after its
    // heading row, with GOT below it. B2 has one test, so that test hangs directly under 02 and
    // its key has no order part. The repeated rows add nothing.
    EXPECT_EQ(tail, QStringList({u("01_001_001|흉부|01"), u("01_002_001|복부|01"), u("02_A1|[ 간 기 능 ]|02"),
                                 u("02_A1_001|GOT|02_A1"), u("02_B2|혈당|02")}));
    EXPECT_TRUE(hasChildren(tree, QStringLiteral("02_A1")));
    EXPECT_FALSE(hasChildren(tree, QStringLiteral("02_B2")));
    // The key of such a leaf splits into an empty group and the order B2, so code that looks up
    // its test must expect the group's name in the order.
    EXPECT_EQ(splitNodeKey(QStringLiteral("02_B2")), (NodeKey{QStringLiteral("02"), QString(), QStringLiteral("B2")}));
}

TEST(FieldTree, FixedNodesSitUnderTheirHeadings)
{
    struct Expect {
        const char *key, *text, *parent;
    };
    // A heading without a parent has an empty parent text; the others name a node key.
    const Expect expected[] = {{"00_000", "병원환자정보", ""},           {"00_000_018", "환자검진비", "00_000"},
                               {"00_003_021", "좌(dB) -  500Hz", "00_003"}, {"00_006_038", "판정및소견", "00_006"},
                               {"01", "방사선/추가검사(소견적검사)", ""},  {"99_000_000", "종합소견 및 판정", "99"}};
    const QList<FieldNode> &fixed = fixedFieldNodes();
    for (const Expect &e : expected) {
        const auto it = std::find_if(fixed.begin(), fixed.end(), [&](const FieldNode &n) { return n.key == u(e.key); });
        // Stops here if the key is missing, since the lines below read through the iterator.
        ASSERT_NE(it, fixed.end()) << e.key;
        EXPECT_EQ(it->text, u(e.text)) << e.key;
        EXPECT_EQ(it->parent, u(e.parent)) << e.key;
    }
    // The numbering has gaps, so the fixed keys cannot be produced by counting up.
    for (const char *absent : {"00_000_001", "00_005_033", "00_006_039"})
        EXPECT_TRUE(std::none_of(fixed.begin(), fixed.end(), [&](const FieldNode &n) { return n.key == u(absent); })) << absent;
}

TEST(Calibration, RulerDrawsTheDigitsAndTheDiagonal)
{
    RecordingSurface page;
    TotLabSetup_PrintRuler(page);
    // One line of digits, then two marks for each n from 2 to 62: one at the left edge in row n
    // and one at column n of the same row. That gives 1 + 61 * 2 = 123 calls.
    ASSERT_EQ(page.calls.size(), 1 + 61 * 2);
    EXPECT_EQ(page.calls.first(),
              (RecordingSurface::Call{1, 1, QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345678901234567890")}));
    EXPECT_EQ(page.calls.at(1), (RecordingSurface::Call{1, 2, QStringLiteral("2")}));
    EXPECT_EQ(page.calls.at(2), (RecordingSurface::Call{2, 2, QStringLiteral("2")}));
    EXPECT_EQ(page.calls.last(), (RecordingSurface::Call{62, 62, QStringLiteral("62")}));
}

TEST(Calibration, SampleDrawsOnlyThePlacementsOfItsPage)
{
    SpreadModel grid(0, kPlaceCols);
    // Page "01" belongs to page 1 because pages are compared as numbers. X "10.50" is drawn at
    // 10.5 and also printed that way in the text after the caption.
    const char *rows[][4] = {{"1", "10.50", "3", "신장"}, {"2", "4", "4", "체중"}, {"01", "20", "7.25", "혈당"}};
    for (const auto &r : rows) {
        Placement p;
        p.page = u(r[0]);
        p.x = u(r[1]);
        p.y = u(r[2]);
        p.caption = u(r[3]);
        appendPlacement(grid, p);
    }
    RecordingSurface page1;
    TotLabSetup_PrintSample(page1, grid, 1);
    EXPECT_EQ(page1.calls, (QList<RecordingSurface::Call>{{10.5, 3, u("신장X:10.5 Y:3")}, {20, 7.25, u("혈당X:20 Y:7.25")}}));
    RecordingSurface page3;
    TotLabSetup_PrintSample(page3, grid, 3);
    EXPECT_TRUE(page3.calls.isEmpty());
}

} // namespace
