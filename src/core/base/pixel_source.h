#pragma once
// What the searches and transfers read: a picture's pixels by position, as the import
// window's picture boxes give them.

#include <cstdint>
#include <functional>

namespace tarvo {

// A pixel value: a colour 0x00BBGGRR, or -1 for a point outside the picture.
using PixelValue = std::int64_t;
constexpr PixelValue kOutside = -1;

struct PixelSource
{
    int width = 0;
    int height = 0;
    std::function<PixelValue(int x, int y)> pixel;

    // The pixel at (x, y); -1 outside width x height, whatever pixel would say there.
    PixelValue at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height || !pixel)
            return kOutside;
        return pixel(x, y);
    }
};

// A value that is a colour at all (a source might give anything).
constexpr bool isColourValue(PixelValue v)
{
    return v >= 0 && v <= 0x00FFFFFF;
}

} // namespace tarvo
