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

} // namespace
