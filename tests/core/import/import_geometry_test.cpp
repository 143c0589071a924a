/*
 * Checks the import window's arithmetic against tables of worked values: the box drawn for a
 * transfer size, the picture point under the pointer, and the view after magnifying.
 */
#include "core/import/import_geometry.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ResizeGeometry, TheBoxScalesTheTransferSize)
{
    struct Case
    {
        int w, h;
        ResizeGeometry geometry;
    };
    // The notes beside the rows give sizes before rounding. Across, the factor is 1.65: 30 gives
    // 49.5, a tie that goes to the even 50. The last two numbers repeat the transfer size.
    const Case cases[] = {
        {16, 16, {26, 25, 16, 16}},  // 26.4, 25.37
        {8, 16, {13, 25, 8, 16}},    // 13.2
        {70, 40, {116, 63, 70, 40}}, // 115.5 is rounded to even, 63.43
        {10, 35, {16, 56, 10, 35}},  // 16.5 and 55.5 go to the even side
        {30, 5, {50, 8, 30, 5}},     // 49.5, 7.93
    };
    for (const Case& c : cases)
        EXPECT_EQ(resizeGeometry(*TransferSize::of(c.w, c.h)), c.geometry) << c.w << " x " << c.h;
}

TEST(PickedCell, IsThePointUnderThePointerInTheUnmagnifiedPicture)
{
    struct Case
    {
        int x, y;
        const char* scale;
        std::optional<PicturePoint> origin;
    };
    // Positions are divided by the scale and rounded down: 30 / 4 is 7.5 and gives 7, where
    // rounding to even would give 8. Text that is no positive number finds no point, nor does a
    // scale so small that 17 divided by it, 1.7e14, is past an int.
    const Case cases[] = {
        {17, 33, "1", PicturePoint{17, 33}},
        {17, 33, "2", PicturePoint{8, 16}}, // after "x2": half the pointer's position
        {16, 32, "2", PicturePoint{8, 16}},
        {0, 0, "2", PicturePoint{0, 0}},
        {30, 30, "4", PicturePoint{7, 7}},
        {17, 33, " 2 ", PicturePoint{8, 16}},
        {17, 33, "Text1", std::nullopt},
        {17, 33, "0", std::nullopt},
        {17, 33, "-2", std::nullopt},
        {17, 33, "", std::nullopt},
        {17, 33, "0.0000000000001", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickedCellOrigin(c.x, c.y, c.scale), c.origin)
            << c.x << "," << c.y << " at " << c.scale;
}

TEST(MagnifiedView, DoublesTheBoxAndDrawsTheOldAreaSlightlyLarger)
{
    // The excess follows the side and is no fixed pixel: 320 is drawn as 641, but 640 as 1282.
    EXPECT_EQ(magnifiedView(320, 200), (MagnifiedView{640, 400, 320, 200, 641, 400}));
    // Pressed again, the box doubles again.
    EXPECT_EQ(magnifiedView(640, 400), (MagnifiedView{1280, 800, 640, 400, 1282, 801}));
}

} // namespace
} // namespace tarvo
