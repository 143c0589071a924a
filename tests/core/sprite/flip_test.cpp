// Turning a rectangle over: each way on its own, the rectangle's neighbours untouched, hv
// as h then v, and the editor's mirrors the same turn.

#include "core/sprite/flip.h"
#include "core/sprite/sprite.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace tarvo {
namespace {

// A 5-column area holding values 0..19 (4 rows), whose top-left 3 x 3 is turned over.
std::vector<int> flipped(Flip flip)
{
    std::vector<int> cells(20);
    std::iota(cells.begin(), cells.end(), 0);
    // The 5 is the length of a full row and the two 3s are the rectangle's width and height, so
    // cell (r, c) sits at r * 5 + c.
    flipRect(std::span<int>(cells), 5, 3, 3, flip);
    return cells;
}

TEST(FlipTest, EachWayMovesTheRectangleAloneAndHvIsHThenV)
{
    struct Case
    {
        Flip flip;
        std::vector<int> want;
    };
    // With three columns and three rows the middle one stays put: a horizontal turn swaps 0 with 2
    // and keeps 1, a vertical turn swaps 0 with 10 and keeps 5.
    const Case cases[] = {
        {Flip::None, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {Flip::Horizontal, {2, 1, 0, 3, 4, 7, 6, 5, 8, 9, 12, 11, 10, 13, 14, 15, 16, 17, 18, 19}},
        {Flip::Vertical, {10, 11, 12, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 13, 14, 15, 16, 17, 18, 19}},
        {Flip::Both, {12, 11, 10, 3, 4, 7, 6, 5, 8, 9, 2, 1, 0, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flipped(c.flip), c.want) << flipName(c.flip);

    std::vector<int> twice = flipped(Flip::Horizontal);
    flipRect(std::span<int>(twice), 5, 3, 3, Flip::Vertical);
    EXPECT_EQ(twice, flipped(Flip::Both));
}

TEST(FlipTest, AnEvenHeightSwapsEveryRowAndAnEmptyRectangleNothing)
{
    std::vector<int> cells = {1, 2, 3, 4, 5, 6, 7, 8};
    flipRect(std::span<int>(cells), 2, 2, 4, Flip::Vertical);
    EXPECT_EQ(cells, (std::vector<int>{7, 8, 5, 6, 3, 4, 1, 2}));
    // A side of 0 must stop all access: at width 0 the height of 4 would need 8 cells, and only 4
    // exist.
    for (const auto& [width, height] : {std::pair{0, 4}, std::pair{2, 0}}) {
        std::vector<int> same = {1, 2, 3, 4};
        flipRect(std::span<int>(same), 2, width, height, Flip::Both);
        EXPECT_EQ(same, (std::vector<int>{1, 2, 3, 4}));
    }
}

TEST(FlipTest, NamesReadBackAndOthersAreRefused)
{
    // Flip::None is left out because the empty name is refused below. Both can be read from two
    // spellings, and case matters.
    for (const Flip f : {Flip::Horizontal, Flip::Vertical, Flip::Both})
        EXPECT_EQ(flipFromName(flipName(f)), f);
    EXPECT_EQ(flipFromName("vh"), Flip::Both);
    for (const char* bad : {"", "x", "H", "hh", "h,v"})
        EXPECT_FALSE(flipFromName(bad)) << bad;
}

TEST(FlipTest, TheSpritesRectangleTurnsAsTheMirrorsTurnIt)
{
    Sprite sprite;
    // Each cell holds its own index, so a value found later tells where it came from.
    for (int i = 0; i < kGridCells; ++i)
        sprite.setCell(i, Colour(i));
    sprite.size().setWidthText("4");
    sprite.size().setHeightText("3");
    // The copy has to be taken before flipSprite changes the sprite.
    CellArray mirrored = sprite.cells();
    mirrorLeftRight(mirrored, 4, 3);
    mirrorTopBottom(mirrored, 4, 3);
    flipSprite(sprite, Flip::Both);
    EXPECT_EQ(sprite.cells(), mirrored);
    // In a 4 x 3 rectangle column c moves to 3 - c and row r to 2 - r, so the top left cell
    // receives (2, 3).
    EXPECT_EQ(sprite.cell(cellIndex(0, 0)), Colour(cellIndex(2, 3)));
    EXPECT_EQ(sprite.cell(cellIndex(0, 4)), Colour(cellIndex(0, 4))); // beside it: kept
}

} // namespace
} // namespace tarvo
