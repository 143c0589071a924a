#pragma once
// The mapper's layout is given in units of 1/1440 inch (twips); this is the one place
// that turns them into pixels, at 96 dots per inch.

namespace tarvo {

inline constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel: a cell of 444 is 30 pixels.
constexpr int pixelsFromTwips(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;

    // Each edge rounded to the nearest pixel, so that the items of a grid meet without a
    // gap or an overlap (a size may then be a pixel less than pixelsFromTwips(width)).
    constexpr PixelRect pixels() const
    {
        const int x = pixelsFromTwips(left);
        const int y = pixelsFromTwips(top);
        return {x, y, pixelsFromTwips(left + width) - x, pixelsFromTwips(top + height) - y};
    }
};

} // namespace tarvo
