#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

using orv::app::SpreadModel;

namespace {

TEST(SpreadModelRows, ARowsCellsAreWrittenInOnePass)
{
    SpreadModel g(3, 4);
    g.setText(2, 1, QStringLiteral("kept"));
    const std::span<SpreadModel::Cell> cells = g.rowCells(2);
    ASSERT_EQ(cells.size(), 5u) << "columns 0 to MaxCols";
    EXPECT_EQ(cells[1].text, QStringLiteral("kept")) << "cells written before stay";
    cells[0].text = QStringLiteral("head");
    cells[4].text = QStringLiteral("last");
    cells[4].fore = Qt::red;
    EXPECT_EQ(g.text(2, 0), QStringLiteral("head"));
    EXPECT_EQ(g.text(2, 4), QStringLiteral("last"));
    EXPECT_EQ(g.cell(2, 4).fore, QColor(Qt::red));
    EXPECT_EQ(g.rowCells(0).size(), 5u) << "the header row";
    EXPECT_TRUE(g.rowCells(4).empty());
    EXPECT_TRUE(g.rowCells(-1).empty());
    g.setMaxCols(2);
    EXPECT_EQ(g.rowCells(2).size(), 3u);
    EXPECT_EQ(g.text(2, 4), QString()) << "a narrowed grid drops the cells past it";
    g.setMaxCols(4);
    EXPECT_EQ(g.rowCells(2).size(), 5u);
    EXPECT_EQ(g.text(2, 4), QString());
}

// A list rebuilt whole: rows kept from before are written over, the grid
// grows and shrinks to the rows written, views see one reset; rows then
// moved into another order keep their cells, and an order that is not one
// of every row changes nothing.
TEST(SpreadModelRows, ARewriteWritesOverGrowsShrinksAndReorders)
{
    SpreadModel g(2, 3);
    g.setText(0, 1, QStringLiteral("head"));
    g.setText(1, 1, QStringLiteral("old1"));
    g.setText(2, 2, QStringLiteral("old2"));
    int resets = 0;
    QObject::connect(&g, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    auto rewrite = [&g](const QStringList &firsts) {
        g.beginRewrite();
        for (int r = 1; r <= firsts.size(); ++r) {
            const std::span<SpreadModel::Cell> cells = g.rewriteRow(r);
            EXPECT_EQ(cells.size(), 4u) << "columns 0 to MaxCols, row " << r;
            cells[1].text = firsts.at(r - 1);
        }
        g.endRewrite(int(firsts.size()));
    };
    rewrite({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(g.MaxRows(), 4);
    EXPECT_EQ(g.text(0, 1), QStringLiteral("head")) << "the header row is not a row of the list";
    EXPECT_EQ(g.text(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("old2")) << "a cell not written keeps its text";
    EXPECT_EQ(g.text(4, 1), QStringLiteral("d"));
    EXPECT_TRUE(g.rewriteRow(0).empty());

    g.setText(3, 3, QStringLiteral("c3"));
    g.reorderRows(1, {2, 0, 3, 1});
    auto firsts = [&g] {
        QStringList t;
        for (int r = 1; r <= g.MaxRows(); ++r)
            t << g.text(r, 1);
        return t.join(QLatin1Char(','));
    };
    EXPECT_EQ(firsts(), QStringLiteral("c,a,d,b"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("c3")) << "the whole row moves";
    EXPECT_EQ(g.text(3, 2), QString());
    EXPECT_EQ(g.text(4, 2), QStringLiteral("old2"));
    for (const std::vector<int> &bad : {std::vector<int>{0, 0, 1, 2}, std::vector<int>{0, 1, 2, 4},
                                        std::vector<int>{0, 1, 2, -1}, std::vector<int>{0, 1, 2, 3, 4}}) {
        g.reorderRows(1, bad);
        EXPECT_EQ(firsts(), QStringLiteral("c,a,d,b"));
    }
    g.reorderRows(2, {1, 0});
    EXPECT_EQ(firsts(), QStringLiteral("c,d,a,b")) << "a block from row 2";

    rewrite({QStringLiteral("x")});
    EXPECT_EQ(resets, 2);
    ASSERT_EQ(g.MaxRows(), 1);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("x"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("c3")) << "row 1's other cells as they were";
    EXPECT_EQ(g.text(2, 1), QString()) << "rows past the rewrite are gone";
    rewrite({});
    EXPECT_EQ(g.MaxRows(), 0);
}

// A masked column keeps the digits typed and shows them in the mask, as
// far as they go.
TEST(SpreadModelValue, ANumberShowsWithoutTheBinaryTailOfAWidenedFloat)
{
    struct Case {
        const char *name;
        double value;
        const char *shown;
    };
    const Case cases[] = {
        {"widened_float", double(0.33f), "0.33"},
        {"widened_points", double(45.67f), "45.67"},
        {"widened_negative", double(-0.1f), "-0.1"},
        {"double", 0.33, "0.33"},
        {"double_to_ten_decimals", 1.0 / 3, "0.3333333333"},
        {"half", 0.5, "0.5"},
        {"whole", 1234567, "1234567"},
        {"whole_beyond_a_floats_digits", 123456789, "123456789"},
        {"zero", 0, "0"},
    };
    SpreadModel g(1, 1);
    for (const Case &c : cases) {
        g.setValue(1, 1, c.value);
        EXPECT_EQ(g.text(1, 1).toStdString(), c.shown) << c.name;
    }
}

TEST(SpreadModelMask, ATimeColumnKeepsItsDigits)
{
    struct Case {
        const char *typed, *kept, *shown;
    };
    const Case cases[] = {
        {"09:30", "0930", "09:30"}, {"0930", "0930", "09:30"}, {"09:3", "093", "09:3"},
        {"09:", "09", "09"},        {"", "", ""},              {" 1:2 ", "12", "12"},
    };
    SpreadModel g(1, 2);
    g.setColumnMask(2, QStringLiteral("99:99"));
    for (const Case &c : cases) {
        ASSERT_TRUE(g.setData(g.index(0, 1), QString::fromUtf8(c.typed), Qt::EditRole));
        EXPECT_EQ(g.text(1, 2), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(g.data(g.index(0, 1), Qt::DisplayRole).toString(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(g.data(g.index(0, 1), Qt::EditRole).toString(), QString::fromUtf8(c.shown)) << c.typed;
    }
    g.setData(g.index(0, 0), QStringLiteral("09:30"), Qt::EditRole);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("09:30")) << "a column without a mask keeps the text";
}

} // namespace
