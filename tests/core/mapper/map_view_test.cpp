#include "core/mapper/map_view.h"
#include "core/mapper/screen_picture.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(MapView, ThumbnailsShowTheSchemeCellsOfTheOffsets)
{
    const struct
    {
        int thumbnail;
        MapViewOffsets offsets;
        std::optional<int> cell;
    } cases[] = {
        {0, {0, 0}, 0},
        {9, {0, 0}, 9},
        {10, {0, 0}, 20}, // the second row of thumbnails is the second row of the scheme
        {69, {0, 0}, 129},
        {12, {4, 1}, 46},           // row 1, column 2: (2 + 4) + 20 * (1 + 1)
        {12, {1, 4}, std::nullopt}, // offsets the other way round: no such vertical offset
        {0, {10, 0}, 10},
        {9, {10, 0}, 19}, // the last column, never the next row
        {69, {10, 3}, std::nullopt},
        {59, {10, 3}, 179},
        {60, {0, 3}, std::nullopt}, // the bottom row falls beyond cell 179
        {50, {0, 3}, 160},
        {5, {11, 0}, std::nullopt},
        {5, {-1, 0}, std::nullopt},
        {5, {0, -1}, std::nullopt},
        {70, {0, 0}, std::nullopt},
        {-1, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schemeCellOfThumbnail(c.thumbnail, c.offsets), c.cell)
            << "thumbnail " << c.thumbnail << ", offsets " << c.offsets.horizontal << ", "
            << c.offsets.vertical;
}

TEST(MapView, AThumbnailShowsAndEditsTheScreenOfItsCell)
{
    MapScheme scheme;
    scheme.cells[46] = "9";
    scheme.cells[47] = "x";
    scheme.cells[26] = "8";
    EXPECT_EQ(thumbnailScreen(scheme, 12, {4, 1}), 9);
    EXPECT_EQ(thumbnailScreen(scheme, 13, {4, 1}), std::nullopt); // "x"
    EXPECT_EQ(thumbnailScreen(scheme, 14, {4, 1}), std::nullopt); // "-"
    EXPECT_EQ(thumbnailScreen(scheme, 12, {4, 0}), 8);
    EXPECT_EQ(thumbnailScreen(scheme, 60, {0, 3}), std::nullopt);
}

TEST(MapView, ThumbnailsLieInTenColumns)
{
    EXPECT_EQ(thumbnailRect(0), (TwipsRect{240, 360, 855, 735}));
    EXPECT_EQ(thumbnailRect(12), (TwipsRect{240 + 2 * 840, 360 + 720, 855, 735}));
    EXPECT_EQ(thumbnailRect(69), (TwipsRect{240 + 9 * 840, 360 + 6 * 720, 855, 735}));
}

TEST(ScreenPicture, EachBlockKeepsItsPictureUnscaled)
{
    EXPECT_EQ(kScreenPictureWidth, 252);
    EXPECT_EQ(kScreenPictureHeight, 140);
    EXPECT_EQ(screenPictureTile(0), (PixelRect{0, 0, 28, 28}));
    EXPECT_EQ(screenPictureTile(8), (PixelRect{224, 0, 28, 28}));
    EXPECT_EQ(screenPictureTile(9), (PixelRect{0, 28, 28, 28})); // 9 across, always
    EXPECT_EQ(screenPictureTile(44), (PixelRect{224, 112, 28, 28}));
    EXPECT_EQ(screenPictureTile(45), PixelRect{});
    EXPECT_EQ(screenPictureTile(-1), PixelRect{});
}

TEST(CoordinateReadout, IsHexadecimalSteps)
{
    const struct
    {
        double x, y, w, h;
        const char* across;
        const char* down;
    } cases[] = {
        {44, 26.5, 88, 53, "24", "50"}, // the middle
        {0.5, 0.5, 1, 1, "24", "50"},
        {0, 0, 88, 53, "0", "0"},
        {87.99, 52.99, 88, 53, "47", "9F"},
        {88, 53, 88, 53, "47", "9F"}, // on the far edge: the last step
        {-3, -1, 88, 53, "0", "0"},
        {88.0 / 9 + 0.01, 53.0 / 5 + 0.01, 88, 53, "8",
         "20"}, // the second block: 8 across, 32 down
        {88.0 * 15 / 72 + 0.01, 53.0 * 10 / 160 + 0.01, 88, 53, "F", "A"}, // upper case
        {5, 5, 0, 0, "0", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coordinateReadout(c.x, c.y, c.w, c.h), (CoordinateReadout{c.across, c.down}))
            << c.x << ", " << c.y << " of " << c.w << " x " << c.h;
}

} // namespace
} // namespace tarvo
