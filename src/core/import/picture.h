#pragma once
// A picture as read from a file: its pixels with their opacity, ready for the searches.

#include "core/import/pixel_source.h"
#include "core/sprite/colour.h"

#include <cstdint>
#include <vector>

namespace tarvo {

// Pictures wider or taller than this are refused before they are decoded: 8192 x 8192
// already takes 256 MiB.
constexpr int kMaxPictureSide = 8192;

struct Picture
{
    int width = 0;
    int height = 0;
    // Row by row from the top left, each 0xAABBGGRR: the display colour and its alpha
    // (255 opaque), the colour not multiplied by the alpha.
    std::vector<std::uint32_t> pixels;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t rgba(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    Colour colour(int x, int y) const { return rgba(x, y) & 0x00FFFFFF; }
    int alpha(int x, int y) const { return int(rgba(x, y) >> 24); }
};

// The picture's colours (alpha left aside) for the searches. It reads picture where it
// is: the picture must outlive the source.
PixelSource pixelSource(const Picture& picture);

} // namespace tarvo
