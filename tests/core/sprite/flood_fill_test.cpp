/*
 * Checks fillArea, which recolours the connected cells that share the start cell's colour, inside
 * a width x height rectangle at the grid's top left, and returns how many it changed. Each case
 * draws a small map as text, fills from one cell, and turns the result back into text for
 * comparison. The last test covers the full grid and the inputs that must change nothing.
 */
#include "core/sprite/flood_fill.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvo {
namespace {

constexpr Colour kPaper = 0x00840000;
constexpr Colour kWall = 0x00FFFFFF;
constexpr Colour kInk = 0x000000F4;

// Rows of text drawn into the top-left of a grid of paper: '#' a wall, '.' paper.
CellArray draw(const std::vector<std::string>& rows)
{
    CellArray cells;
    // The whole grid becomes paper first, so a fill that escapes the drawn corner has cells to
    // spill into and is noticed.
    cells.fill(kPaper);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#')
                cells[std::size_t(cellIndex(int(r), int(c)))] = kWall;
    return cells;
}

// The same, with '*' for the cells the fill must reach.
std::vector<std::string> filled(const CellArray& cells, int width, int height)
{
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c) {
            const Colour cell = cells[std::size_t(cellIndex(r, c))];
            // The three colours differ, so a reached cell cannot be mistaken for a wall.
            row += cell == kWall ? '#' : cell == kInk ? '*' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(FillArea, FillsTheFourConnectedAreaInsideTheSprite)
{
    // The count must agree with the stars: the walled room is 2 x 2, so 4, and the 4 x 3 rectangle
    // without walls gives 12. In the diagonal case (1, 1) is paper but touches the start only at a
    // corner, so just 1 cell changes. Starting on a wall makes the wall colour the one replaced,
    // and the other wall two rows below is not connected.
    const struct
    {
        const char* what;
        int width, height; // the sprite's rectangle
        int startRow, startColumn;
        std::vector<std::string> before, after; // drawn over 8 x 5 cells
        int changed;
    } cases[] = {
        {"walled room",
         8,
         5,
         1,
         1,
         {"########", "#..#...#", "#..#...#", "####...#", "........"},
         {"########", "#**#...#", "#**#...#", "####...#", "........"},
         4},
        {"diagonal gaps do not leak",
         8,
         5,
         0,
         0,
         {".#......", "#.......", "........", "........", "........"},
         {"*#......", "#.......", "........", "........", "........"},
         1},
        {"the rectangle stops it (mode 0 width)",
         4,
         3,
         0,
         0,
         {"........", "........", "........", "........", "........"},
         {"****....", "****....", "****....", "........", "........"},
         12},
        {"a mode 1 width of 8",
         8,
         2,
         1,
         7,
         {"...#....", "...#....", "........", "........", "........"},
         {"...#****", "...#****", "........", "........", "........"},
         8},
        {"a wall cell is filled alone",
         8,
         5,
         0,
         3,
         {"...#....", "........", "...#....", "........", "........"},
         {"...*....", "........", "...#....", "........", "........"},
         1},
        {"outside the rectangle",
         2,
         2,
         3,
         3,
         {"........", "........", "........", "........", "........"},
         {"........", "........", "........", "........", "........"},
         0},
        {"empty sprite",
         0,
         0,
         0,
         0,
         {"........", "........", "........", "........", "........"},
         {"........", "........", "........", "........", "........"},
         0},
    };
    for (const auto& c : cases) {
        CellArray cells = draw(c.before);
        const CellArray drawn = cells;
        EXPECT_EQ(fillArea(cells, cellIndex(c.startRow, c.startColumn), kInk, c.width, c.height),
                  c.changed)
            << c.what;
        EXPECT_EQ(filled(cells, 8, 5), c.after) << c.what;
        // Nothing beyond the drawn corner changes.
        for (int i = 0; i < kGridCells; ++i) {
            // The 8 x 5 corner was compared as text above, so only cells to its right or below are
            // checked here.
            if (i % kGridColumns >= 8 || i / kGridColumns >= 5) {
                ASSERT_EQ(cells[std::size_t(i)], drawn[std::size_t(i)]) << c.what << " cell " << i;
            }
        }
    }
}

TEST(FillArea, TheWholeGridFillsAndTheSameColourChangesNothing)
{
    CellArray cells;
    cells.fill(kPaper);
    // The start is the last cell of the grid, so the fill has to spread up and left to reach the
    // rest.
    EXPECT_EQ(fillArea(cells, cellIndex(39, 69), kInk, kGridColumns, kGridRows), kGridCells);
    for (Colour c : cells)
        ASSERT_EQ(c, kInk);
    // The grid is already kInk, so filling with kInk again reports 0.
    EXPECT_EQ(fillArea(cells, 0, kInk, kGridColumns, kGridRows), 0);
    // These indexes lie just before and just after the grid. The colour is kPaper, which differs
    // from the grid's, so the 0 comes from the index and not from an equal colour.
    EXPECT_EQ(fillArea(cells, -1, kPaper, kGridColumns, kGridRows), 0);
    EXPECT_EQ(fillArea(cells, kGridCells, kPaper, kGridColumns, kGridRows), 0);
}

} // namespace
} // namespace tarvo
