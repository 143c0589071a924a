#include "core/mapper/map_screen.h"
#include "mapper_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(MapScreen, PlacingChangesOnlyTheCellsPassed)
{
    const MapScreen before = testing::numberedScreen();
    const MapScreen after = withBlockPlaced(before, {4, 5, 13, 4, -1, 191, 190}, 13);
    std::vector<CellEdit> want;
    for (const int k : {4, 5, 13, 190})
        want.push_back({k, std::int16_t(1000 + k), 13});
    EXPECT_EQ(cellEdits(before, after), want);
}

TEST(MapScreen, AnEditIsUndoneAndRedoneExactly)
{
    const MapScreen loaded = testing::numberedScreen();
    MapScreen placed = withBlockPlaced(loaded, {0, 1, 2}, 7);
    const std::vector<CellEdit> edits = cellEdits(loaded, placed);
    // A later edit of another cell stays when this one is undone.
    placed.cells[50] = 99;
    MapScreen undone = placed;
    revertEdits(undone, edits);
    MapScreen want = loaded;
    want.cells[50] = 99;
    EXPECT_EQ(undone, want);
    applyEdits(undone, edits);
    EXPECT_EQ(undone, placed);
    EXPECT_TRUE(cellEdits(loaded, loaded).empty());
}

} // namespace
} // namespace tarvo
