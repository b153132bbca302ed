// A list read again or sorted keeps the row the user picked active by the
// row's key, wherever it now stands; a row that left leaves none active.
#include "support/cases.h"

#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

using orv::app::KeptActiveRow;
using orv::app::SpreadModel;

namespace {

// A list of visits: column 1 the name, 2 the chart number, 3 the date;
// the key is chart number and date.
constexpr int kName = 1, kChart = 2, kDate = 3;

void fill(SpreadModel &list, const QStringList &charts)
{
    list.setMaxRows(0);
    list.setMaxRows(int(charts.size()));
    for (int r = 1; r <= list.MaxRows(); ++r) {
        const QString chart = charts.at(r - 1);
        list.setText(r, kName, chart.trimmed().isEmpty() ? QString() : QStringLiteral("patient ") + chart.trimmed());
        list.setText(r, kChart, chart);
        list.setText(r, kDate, chart.trimmed().isEmpty() ? QString() : QStringLiteral("20261201"));
    }
}

// A list of visits, empty, with its key.
struct VisitList : SpreadModel {
    VisitList() : SpreadModel(0, 3) { setRowKey({kChart, kDate}); }
};

struct ReadAgainCase {
    const char *name;
    QStringList before;
    int picked;
    QStringList after;
    int activeAfter;
};

const ReadAgainCase kReadAgain[] = {
    {"a_row_above_left", {"A", "B", "C"}, 2, {"B", "C"}, 1},
    {"a_row_came_above", {"A", "B"}, 2, {"N", "A", "B"}, 3},
    {"re_sorted_to_the_top", {"A", "B", "C", "D"}, 4, {"D", "A", "B", "C"}, 1},
    {"stands_where_it_stood", {"A", "B", "C"}, 2, {"A", "B", "C", "D"}, 2},
    {"the_picked_row_left", {"A", "B", "C"}, 2, {"A", "C"}, 0},
    {"the_list_emptied", {"A", "B"}, 1, {}, 0},
    {"the_second_of_twin_lines", {"A", "B", "B"}, 3, {"X", "B", "B"}, 3},
    {"one_of_twin_lines_left", {"A", "B", "B"}, 3, {"B"}, 0},
    {"key_texts_compared_trimmed", {"A", "B "}, 2, {" B", "A"}, 1},
    {"a_spacer_line_is_nobody", {"A", " ", "C"}, 2, {" ", "A", "C"}, 0},
};

class ReadAgain : public ::testing::TestWithParam<ReadAgainCase>
{
};

} // namespace

TEST_P(ReadAgain, KeepsThePickedRowByItsKey)
{
    const ReadAgainCase &c = GetParam();
    VisitList list;
    fill(list, c.before);
    list.setActiveCell(kName, c.picked);
    {
        const KeptActiveRow kept(list);
        EXPECT_TRUE(kept.keeping());
        EXPECT_EQ(list.activeRowInGrid(), 0) << "no row active while the list is written";
        fill(list, c.after);
    }
    EXPECT_EQ(list.activeRow(), c.activeAfter);
    EXPECT_EQ(list.activeCol(), kName) << "the column stays";
}

INSTANTIATE_TEST_SUITE_P(Lists, ReadAgain, ::testing::ValuesIn(kReadAgain), orvtest::caseName);

// Without a key, or without an active row among its rows, a list keeps its
// active cell as it was: the first fill of a list shows its first row.
TEST(KeptActiveRow, AListWithoutKeyOrPickKeepsItsActiveCell)
{
    SpreadModel plain(0, 3);
    fill(plain, {"A", "B", "C"});
    plain.setActiveCell(1, 2);
    {
        const KeptActiveRow kept(plain);
        EXPECT_FALSE(kept.keeping());
        fill(plain, {"B", "C"});
    }
    EXPECT_EQ(plain.activeRow(), 2) << "no key: the row number";

    VisitList empty;
    ASSERT_EQ(empty.activeRow(), 1);
    {
        const KeptActiveRow kept(empty);
        EXPECT_FALSE(kept.keeping());
        fill(empty, {"A", "B"});
    }
    EXPECT_EQ(empty.activeRow(), 1) << "nothing picked yet";

    VisitList none;
    fill(none, {"A", "B"});
    none.setActiveCell(1, 0);
    {
        const KeptActiveRow kept(none);
        fill(none, {"B", "A"});
    }
    EXPECT_EQ(none.activeRow(), 0) << "a list left without an active row stays so";
}

// A sort of a list with a key keeps the picked row active where the sort
// put it; one without a key keeps the row number.
TEST(KeptActiveRow, ASortKeepsThePickedRow)
{
    VisitList list;
    fill(list, {"C", "A", "B"});
    list.setActiveCell(kName, 1);
    list.sortBlock(1, 1, 3, 3, kChart, Qt::AscendingOrder);
    ASSERT_EQ(list.text(3, kChart), QStringLiteral("C"));
    EXPECT_EQ(list.activeRow(), 3);

    SpreadModel plain(0, 3);
    fill(plain, {"C", "A", "B"});
    plain.setActiveCell(kName, 1);
    plain.sortBlock(1, 1, 3, 3, kChart, Qt::AscendingOrder);
    EXPECT_EQ(plain.activeRow(), 1);
}
