#pragma once
// How good a conversion is: pictures made in code to convert, and how far a converted
// picture looks from its original once both are softened as the eye softens a dither.
// The quality figures of the benchmarks and the tests both come from here.

#include "core/import/cielab.h"
#include "core/import/colour_tables.h"
#include "core/import/picture.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace tarvo::quality {

// Red through orange to yellow, darker towards the bottom.
inline Picture warmGradient(int width, int height)
{
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dark = 1.0 - 0.6 * y / std::max(1, height - 1);
            const int r = int(std::lround(255 * dark));
            const int g = int(std::lround((40 + 200.0 * x / std::max(1, width - 1)) * dark));
            const int b = int(std::lround(30 * dark));
            p.pixels.push_back(0xFF000000u | Colour(r) | Colour(g) << 8 | Colour(b) << 16);
        }
    return p;
}

// Black on the left to white on the right.
inline Picture greyRamp(int width, int height)
{
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto v = Colour(std::lround(255.0 * x / std::max(1, width - 1)));
            p.pixels.push_back(0xFF000000u | v | v << 8 | v << 16);
        }
    return p;
}

// The pens' colours in the table, as a picture (a masked pixel black).
inline Picture penPicture(int width, int height, std::span<const int> pens,
                          std::span<const int> inks, ColourTable table)
{
    Picture p{width, height, {}};
    for (int pen : pens)
        p.pixels.push_back(
            0xFF000000u |
            (pen < 0 ? 0 : firmwareColours(table)[std::size_t(inks[std::size_t(pen)])]));
    return p;
}

// The mean CIEDE2000 difference of the two pictures after a 5 x 5 box blur in linear
// light: a fine dither counts by the colour it makes, not by its dots.
inline double blurredDifference(const Picture& first, const Picture& second)
{
    auto blurred = [](const Picture& p, int x, int y) {
        std::array<double, 3> sum{};
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                if (!p.contains(x + dx, y + dy))
                    continue;
                const Colour c = p.colour(x + dx, y + dy);
                sum[0] += linearFromSrgb(red(c));
                sum[1] += linearFromSrgb(green(c));
                sum[2] += linearFromSrgb(blue(c));
                ++n;
            }
        // XYZ straight from linear light, as cielab.h does for a colour.
        const double r = sum[0] / n, g = sum[1] / n, b = sum[2] / n;
        return labFromXyz(
            {0.41239079926595948 * r + 0.35758433938387796 * g + 0.18048078840183429 * b,
             0.21263900587151036 * r + 0.71516867876775593 * g + 0.07219231536073371 * b,
             0.01933081871559185 * r + 0.11919477979462599 * g + 0.95053215224966059 * b});
    };
    double total = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            total += ciede2000(blurred(first, x, y), blurred(second, x, y));
    return total / (double(first.width) * first.height);
}

} // namespace tarvo::quality
