// The size a picture is converted to: rounded up to whole bytes or an even grid width,
// refused beyond its target's limit, and fitted into the import window's box.

#include "core/import/conversion_size.h"
#include "core/import/picture_conversion.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ConversionSize, WidthsAreRoundedUpToWholeBytesOrAnEvenGridWidth)
{
    struct Case
    {
        PixelSize drawn;
        int mode;
        ConversionTarget target;
        std::optional<PixelSize> whole;
    };
    const Case cases[] = {
        {{5, 3}, 0, ConversionTarget::Bytes, PixelSize{6, 3}},
        {{6, 3}, 0, ConversionTarget::Bytes, PixelSize{6, 3}},
        {{7, 3}, 1, ConversionTarget::Bytes, PixelSize{8, 3}},
        {{5, 3}, 1, ConversionTarget::Bytes, PixelSize{8, 3}},
        {{6, 3}, 1, ConversionTarget::Bytes, PixelSize{8, 3}},
        {{8, 3}, 1, ConversionTarget::Bytes, PixelSize{8, 3}},
        {{1, 1}, 1, ConversionTarget::Bytes, PixelSize{4, 1}},
        // The grid takes even widths in both modes.
        {{7, 3}, 1, ConversionTarget::Grid, PixelSize{8, 3}},
        {{5, 3}, 1, ConversionTarget::Grid, PixelSize{6, 3}},
        {{69, 40}, 0, ConversionTarget::Grid, PixelSize{70, 40}},
        {{70, 40}, 1, ConversionTarget::Grid, PixelSize{70, 40}},
        // Beyond the limits: nothing, however far (no overflow on the way).
        {{71, 40}, 0, ConversionTarget::Grid, std::nullopt},
        {{70, 41}, 0, ConversionTarget::Grid, std::nullopt},
        {{8192, 8192}, 1, ConversionTarget::Bytes, PixelSize{8192, 8192}},
        {{8191, 8192}, 1, ConversionTarget::Bytes, PixelSize{8192, 8192}},
        {{8193, 1}, 0, ConversionTarget::Bytes, std::nullopt},
        {{8192, 32768000}, 0, ConversionTarget::Bytes, std::nullopt},
        {{2147483647, 1}, 1, ConversionTarget::Bytes, std::nullopt},
        {{0, 1}, 1, ConversionTarget::Bytes, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = conversionSize(c.drawn, c.mode, c.target);
        ASSERT_EQ(size.has_value(), c.whole.has_value())
            << c.drawn.width << " x " << c.drawn.height;
        if (!size)
            continue;
        EXPECT_EQ(size->drawn, c.drawn);
        EXPECT_EQ(size->whole, *c.whole) << c.drawn.width << " mode " << c.mode;
        EXPECT_EQ(size->widened(), c.whole->width != c.drawn.width);
    }
}

TEST(ConversionSize, APictureFitsInsideABoxKeepingItsShape)
{
    struct Case
    {
        int width, height, mode, boxWidth, boxHeight;
        PixelSize fitted;
    };
    const Case cases[] = {
        // A mode 0 pixel is twice as wide as high.
        {100, 100, 0, 70, 40, {20, 40}},
        {100, 100, 1, 70, 40, {40, 40}},
        {140, 40, 0, 70, 40, {70, 40}},
        {140, 40, 1, 70, 40, {70, 20}},
        {1000, 10, 1, 70, 40, {70, 1}},
        {1, 1000, 1, 70, 40, {1, 40}},
        {64, 64, 0, 16, 16, {8, 16}},
        // A picture smaller than the box grows to fill it.
        {7, 4, 1, 70, 40, {70, 40}},
        {7, 40, 1, 70, 40, {7, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedInside(c.width, c.height, c.mode, c.boxWidth, c.boxHeight), c.fitted)
            << c.width << " x " << c.height << " mode " << c.mode;
}

TEST(ConversionSize, WidenedRowsKeepEveryPenAndFillTheAddedColumns)
{
    const ConversionSize size = *conversionSize({3, 2}, 1, ConversionTarget::Bytes);
    EXPECT_EQ(widenRows({1, 2, 3, 4, 5, 6}, size, kMaskPixel),
              (std::vector<int>{1, 2, 3, -1, 4, 5, 6, -1}));
    const ConversionSize same = *conversionSize({4, 1}, 1, ConversionTarget::Bytes);
    EXPECT_EQ(widenRows({1, 2, 3, 0}, same, 7), (std::vector<int>{1, 2, 3, 0}));
}

} // namespace
} // namespace tarvo
