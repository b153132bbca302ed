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

// A masked column keeps the digits typed and shows them in the mask, as
// far as they go.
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
