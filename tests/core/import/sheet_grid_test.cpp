// Cutting a sprite sheet: the grids refused, the cells a margin and spacing leave, which
// cells become sprites, and each sprite's pens.

#include "core/import/sheet_grid.h"
#include "import_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::filledPicture;
using testing::setPixel;

constexpr Colour kBlack = kFirmwareColours[0];
constexpr Colour kRed = kFirmwareColours[6];
constexpr Colour kGreen = kFirmwareColours[18];
constexpr Colour kWhite = kFirmwareColours[26];
// Pen i is the ink inks[i].
const std::vector<int> kInks = {0, 6, 18, 26};

// The import takes every pen of the mode: mode 0's others get inks no cell is drawn in.
PictureImport given(int mode, const ConversionSettings& settings)
{
    std::vector<int> inks = kInks;
    if (mode == 0)
        inks.insert(inks.end(), {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13});
    return {mode, settings, InkChoice::of(std::move(inks))};
}

TEST(SheetGridTest, GridsThatHoldNoSpriteAreRefused)
{
    struct Case
    {
        SheetGrid grid;
        int mode;
        const char* says; // part of the message; nullptr when the grid is fine
    };
    const Case cases[] = {
        {{8, 8}, 0, nullptr},
        {{70, 40}, 1, nullptr},
        {{140, 40, 0, 0, true}, 0, nullptr},
        {{0, 8}, 0, "at least 1 x 1"},
        {{8, -1}, 0, "at least 1 x 1"},
        {{71, 8}, 0, "71 x 8 CPC pixels is larger"},
        {{8, 41}, 1, "larger than a sprite's 70 x 40"},
        {{142, 40, 0, 0, true}, 0, "71 x 40 CPC pixels"},
        {{9, 8, 0, 0, true}, 0, "must be even"},
        {{8, 8, 0, 0, true}, 1, "mode 0's shape"},
        {{8, 8, -1, 0}, 0, "cannot be negative"},
        {{8, 8, 0, -2}, 0, "cannot be negative"},
    };
    for (const Case& c : cases) {
        const auto problem = sheetGridProblem(c.grid, c.mode);
        if (!c.says) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem) << c.says;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}

TEST(SheetGridTest, OnlyWholeCellsInsideTheMarginCount)
{
    // 2 + 3 x 8 + 2 x 1 + 2 = 30: three columns exactly, one pixel less two.
    const SheetGrid grid{8, 6, 2, 1};
    struct Case
    {
        int width, height, columns, rows;
    };
    for (const Case& c : {Case{30, 10, 3, 1}, Case{29, 17, 2, 2}, Case{12, 10, 1, 1}}) {
        const auto layout = sheetLayout(grid, c.width, c.height);
        ASSERT_TRUE(layout.ok()) << layout.error;
        EXPECT_EQ(layout.value->columns, c.columns) << c.width;
        EXPECT_EQ(layout.value->rows, c.rows) << c.height;
    }
    for (const auto& [width, height] : {std::pair{11, 10}, std::pair{30, 9}, std::pair{4, 4}}) {
        const auto layout = sheetLayout(grid, width, height);
        EXPECT_FALSE(layout.ok());
        EXPECT_NE(layout.error.find("fits inside the margin"), std::string::npos) << layout.error;
    }
}

// Three cells of 2 x 2 on a row, margin 1, spacing 1, on a white ground that no cell shows:
// cell 0 red with a green pixel at its top right, cell 1 see-through, cell 2 green.
Picture threeCells()
{
    Picture p = filledPicture(1 + 3 * 2 + 2 * 1 + 1, 4, kWhite);
    const auto fill = [&](int cell, Colour c) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                setPixel(p, 1 + cell * 3 + x, 1 + y, c);
    };
    fill(0, kRed);
    setPixel(p, 2, 1, kGreen);
    fill(2, kGreen);
    for (int y = 1; y < 3; ++y)
        for (int x = 4; x < 6; ++x)
            p.pixels[std::size_t(y * p.width + x)] = 0x00000000u;
    return p;
}

std::vector<int> cellsOf(const std::vector<SheetSprite>& sprites)
{
    std::vector<int> cells;
    for (const SheetSprite& s : sprites)
        cells.push_back(s.cell);
    return cells;
}

TEST(SheetGridTest, CellsAreCutInsideTheMarginAndSpacingAndEmptyOnesLeftOut)
{
    const SheetGrid grid{2, 2, 1, 1};
    ConversionSettings settings;
    settings.maskAlpha = true;
    const auto sprites = cutSheet(threeCells(), grid, {}, given(1, settings), 100);
    ASSERT_TRUE(sprites.ok()) << sprites.error;
    EXPECT_EQ(cellsOf(sprites.value->sprites), (std::vector<int>{0, 2}));
    // No white: the margin and the spacing are not in any cell.
    EXPECT_EQ(sprites.value->sprites.at(0).pens.pens, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(sprites.value->sprites.at(1).pens.pens, (std::vector<int>{2, 2, 2, 2}));

    struct Case
    {
        SheetSelection selection;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {{0, std::nullopt, true}, {0, 1, 2}},
        {{1, std::nullopt, false}, {2}},
        {{0, 2, false}, {0}},
        {{1, 1, true}, {1}},
        {{0, 99, false}, {0, 2}},
    };
    for (const Case& c : cases) {
        const auto cut = cutSheet(threeCells(), grid, c.selection, given(1, settings), 100);
        ASSERT_TRUE(cut.ok()) << cut.error;
        EXPECT_EQ(cellsOf(cut.value->sprites), c.cells) << c.selection.first;
    }
    // A kept empty cell is all mask pens.
    const auto kept = cutSheet(threeCells(), grid, {1, 1, true}, given(1, settings), 100);
    EXPECT_EQ(kept.value->sprites.at(0).pens.pens, (std::vector<int>(4, kMaskPixel)));
}

TEST(SheetGridTest, AutomaticInksAreChosenOnceForTheWholeSheet)
{
    ConversionSettings settings;
    settings.maskAlpha = true;
    const auto cut =
        cutSheet(threeCells(), {2, 2, 1, 1}, {}, {1, settings, InkChoice::automaticKeeping()}, 100);
    ASSERT_TRUE(cut.ok()) << cut.error;
    ASSERT_EQ(cut.value->inks.size(), 4u);
    // Inks chosen cell by cell would put red and green both in the first free pen.
    const std::vector<std::vector<int>> drawn = {{6, 18, 6, 6}, {18, 18, 18, 18}};
    ASSERT_EQ(cut.value->sprites.size(), drawn.size());
    for (std::size_t s = 0; s < drawn.size(); ++s)
        for (std::size_t i = 0; i < drawn[s].size(); ++i) {
            const int pen = cut.value->sprites[s].pens.pens[i];
            ASSERT_GE(pen, 0);
            EXPECT_EQ(cut.value->inks[std::size_t(pen)], drawn[s][i]) << "sprite " << s;
        }
}

TEST(SheetGridTest, SelectionsAndBanksTooSmallAreRefused)
{
    const SheetGrid grid{2, 2, 1, 1};
    const ConversionSettings settings;
    struct Case
    {
        SheetSelection selection;
        int max;
        const char* says;
    };
    const Case cases[] = {
        {{3, std::nullopt}, 100, "no cell 3"},
        {{-1, std::nullopt}, 100, "no cell -1"},
        {{0, 0}, 100, "at least 1"},
        {{0, std::nullopt, true}, 2, "gives 3 sprites, more than the 2"},
        {{1, 1, false}, 100, "wholly transparent"},
    };
    for (const Case& c : cases) {
        const auto cut = cutSheet(threeCells(), grid, c.selection, given(0, settings), c.max);
        ASSERT_FALSE(cut.ok()) << c.says;
        EXPECT_NE(cut.error.find(c.says), std::string::npos) << cut.error;
    }
}

TEST(SheetGridTest, WidePixelsAreHalvedAndAnOddWidthWidenedOnTheRight)
{
    // Five CPC pixels drawn ten wide: black, red, green, white, red.
    const Colour row[] = {kBlack, kRed, kGreen, kWhite, kRed};
    Picture p = filledPicture(10, 1, kBlack);
    for (int x = 0; x < 10; ++x)
        setPixel(p, x, 0, row[x / 2]);
    for (const bool mask : {false, true}) {
        ConversionSettings settings;
        settings.maskAlpha = mask;
        const auto cut = cutSheet(p, {10, 1, 0, 0, true}, {}, given(0, settings), 100);
        ASSERT_TRUE(cut.ok()) << cut.error;
        const PenRows& pens = cut.value->sprites.at(0).pens;
        EXPECT_EQ(pens.width, 6);
        EXPECT_EQ(pens.pens, (std::vector<int>{0, 1, 2, 3, 1, mask ? kMaskPixel : 0}));
    }
}

} // namespace
} // namespace tarvo
