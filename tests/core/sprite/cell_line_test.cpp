/*
 * Checks the two line helpers of the grid: cellsOnSegment lists in order the cells a line crosses,
 * and clipSegment cuts a line down to a rectangle. Points are (x, y) in doubles while cells are
 * (column, row), and the two pitches are a cell's width and height. Fixed cases pin exact lists,
 * then a joined drag and a fan of long lines check that the walk leaves no gap.
 */
#include "core/sprite/cell_line.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace tarvo {
namespace {

using Cells = std::vector<LatticeCell>;

// The middle of cell (column, row) on an 8 x 8 grid.
LatticePoint middle(int column, int row)
{
    return {column * 8 + 4.0, row * 8 + 4.0};
}

TEST(CellsOnSegment, WalksEveryCellTheLineCrosses)
{
    // Whole vectors are compared, so the order from a to b counts too. A point exactly on a
    // boundary belongs to the cell after it: with pitch 8, x = 8.0 is column 1. In the shallow
    // slope y = 4 + (x - 4) / 4 reaches 8 at x = 20, inside column 2, so that column appears in
    // both rows.
    const struct
    {
        const char* what;
        LatticePoint a, b;
        double pitchX, pitchY;
        Cells cells;
    } cases[] = {
        {"one cell", {3, 3}, {5, 6}, 8, 8, {{0, 0}}},
        {"along a row", middle(2, 1), middle(6, 1), 8, 8, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {"along a row, leftwards",
         middle(3, 0),
         middle(0, 0),
         8,
         8,
         {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {"down a column", middle(1, 0), middle(1, 3), 8, 8, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"up a column in mode 0 rows", {4, 14}, {4, 1}, 8, 4, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        // x + y = 17 cuts a triangle of one pixel off cell (1, 1)'s top-left corner.
        {"clips a corner by one pixel", {5, 12}, {13, 4}, 8, 8, {{0, 1}, {1, 1}, {1, 0}}},
        // Through the very corner point: the two cells beside it are only touched.
        {"through a corner", {4, 4}, {12, 12}, 8, 8, {{0, 0}, {1, 1}}},
        {"shallow slope", {4, 4}, {36, 12}, 8, 8, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {"half pixels", {7.5, 3.5}, {8.0, 3.5}, 8, 4, {{0, 0}, {1, 0}}},
        {"ends on a boundary", {4, 4}, {8, 4}, 8, 8, {{0, 0}, {1, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellsOnSegment(c.a, c.b, c.pitchX, c.pitchY), c.cells) << c.what;
}

TEST(CellsOnSegment, TheCornersOfAUDragPaintItsThreeSidesAndNothingElse)
{
    // (row, column) (10,10) -> (10,40) -> (30,40) -> (30,10), each move one segment.
    const std::pair<int, int> corners[] = {{10, 10}, {10, 40}, {30, 40}, {30, 10}};
    for (double pitchY : {4.0, 8.0}) {
        std::set<std::pair<int, int>> painted;
        for (int k = 1; k < 4; ++k) {
            // The pairs are (row, column), so second gives x and first gives y. Adding 2 stays
            // inside the row at both pitches, where 4 would already be the next row at pitch 4.
            const LatticePoint a{corners[k - 1].second * 8 + 4.0,
                                 corners[k - 1].first * pitchY + 2};
            const LatticePoint b{corners[k].second * 8 + 4.0, corners[k].first * pitchY + 2};
            for (const LatticeCell& cell : cellsOnSegment(a, b, 8, pitchY))
                painted.insert({cell.row, cell.column});
        }
        // Two rows of 31 columns and one column of 21 rows share two corner cells, so 81 cells are
        // expected.
        std::set<std::pair<int, int>> u;
        for (int c = 10; c <= 40; ++c) {
            u.insert({10, c});
            u.insert({30, c});
        }
        for (int r = 10; r <= 30; ++r)
            u.insert({r, 40});
        EXPECT_EQ(painted, u) << "row pitch " << pitchY;
    }
}

TEST(CellsOnSegment, EveryStepGoesToANeighbourAndTheWalkEndsInTheLastCell)
{
    // Long lines at many slopes: no cell skipped, no cell twice, the end reached.
    for (int k = 0; k < 64; ++k) {
        const LatticePoint a{3.25 + k, 2.5};
        const LatticePoint b{560.0 - 7 * k, 150.75 + k};
        const Cells cells = cellsOnSegment(a, b, 8, 4);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), (LatticeCell{int(a.x / 8), int(a.y / 4)}));
        EXPECT_EQ(cells.back(), (LatticeCell{int(b.x / 8), int(b.y / 4)}));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const int dc = std::abs(cells[i].column - cells[i - 1].column);
            const int dr = std::abs(cells[i].row - cells[i - 1].row);
            // A diagonal step is allowed, as through a corner, but staying in the same cell is
            // not.
            EXPECT_TRUE(dc <= 1 && dr <= 1 && dc + dr > 0) << "step " << i << " of line " << k;
        }
    }
}

TEST(ClipSegment, KeepsThePartInsideTheRectangle)
{
    const struct
    {
        const char* what;
        LatticePoint a, b;
        bool inside;
        LatticePoint clippedA, clippedB;
    } cases[] = {
        {"inside", {1, 2}, {3, 4}, true, {1, 2}, {3, 4}},
        {"leaves to the right", {50, 10}, {150, 10}, true, {50, 10}, {100, 10}},
        {"comes from above", {20, -20}, {20, 20}, true, {20, 0}, {20, 20}},
        {"crosses diagonally", {-10, -10}, {110, 110}, true, {0, 0}, {50, 50}},
        {"wholly left", {-5, 1}, {-1, 40}, false, {-5, 1}, {-1, 40}},
        {"wholly below", {1, 60}, {90, 70}, false, {1, 60}, {90, 70}},
    };
    for (const auto& c : cases) {
        // clipSegment changes its points in place, so it gets copies. The diagonal case meets y =
        // 50 before x = 100 and so ends at (50, 50). A line wholly outside must keep both ends as
        // they were.
        LatticePoint a = c.a;
        LatticePoint b = c.b;
        EXPECT_EQ(clipSegment(a, b, 100, 50), c.inside) << c.what;
        EXPECT_DOUBLE_EQ(a.x, c.clippedA.x) << c.what;
        EXPECT_DOUBLE_EQ(a.y, c.clippedA.y) << c.what;
        EXPECT_DOUBLE_EQ(b.x, c.clippedB.x) << c.what;
        EXPECT_DOUBLE_EQ(b.y, c.clippedB.y) << c.what;
    }
}

} // namespace
} // namespace tarvo
