/*
 * Checks the replaceable lab setup reader from both sides: with none installed the call answers 1
 * and leaves one blank row, and an installed one gets the grid and both arguments, its return
 * value becoming the answer.
 */
#include "masterdata/masterdatatest.h"

#include "app/grid/spreadmodel.h"
#include "masterdata/usage/labsetupread.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

TEST(LabSetupRead, WithoutAReaderTheCatalogueIsEmpty)
{
    SpreadModel grid(40, 7);
    grid.setText(3, 4, QStringLiteral("old"));
    EXPECT_EQ(Lab_Setup_Read(grid, 2, false), 1);
    EXPECT_EQ(grid.MaxRows(), 1);
    EXPECT_EQ(grid.text(1, 4), QString());
}

TEST(LabSetupRead, TheInstalledReaderFillsTheGrid)
{
    short kindSeen = 0;
    // Starts as the opposite of the value passed, so a reader that is not called fails the check.
    bool setupSeen = true;
    setLabSetupReader([&](SpreadModel &grid, short kind, bool setup) -> short {
        kindSeen = kind;
        setupSeen = setup;
        grid.setMaxRows(2);
        grid.setText(1, 1, QStringLiteral("G1"));
        return 2;
    });
    SpreadModel grid(0, 7);
    EXPECT_EQ(Lab_Setup_Read(grid, 2, false), 2);
    EXPECT_EQ(kindSeen, 2);
    EXPECT_FALSE(setupSeen);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("G1"));
}

} // namespace
