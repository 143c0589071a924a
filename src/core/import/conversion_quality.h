#pragma once
// How good a conversion is: pictures made in code to convert, and how far a converted
// picture looks from its original once both are softened as the eye softens a dither.
// The quality figures of the benchmarks and the tests both come from here.

#include "core/import/cielab.h"
#include "core/import/colour_tables.h"
#include "core/base/picture.h"
#include "core/import/picture_conversion.h"
#include "core/import/shares.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Every colour of levels steps a channel (0 to 255, black and white among them), each
// as a patch x patch square, red across, green down, blue in blocks of levels patches.
inline Picture colourCube(int levels = 6, int patch = 4)
{
    const int side = levels * patch;
    Picture p{side * levels, side, {}};
    p.pixels.resize(std::size_t(p.width) * std::size_t(p.height));
    auto level = [&](int i) { return Colour(std::lround(255.0 * i / (levels - 1))); };
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int b = x / side, r = (x % side) / patch, g = y / patch;
            p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] =
                0xFF000000u | level(r) | level(g) << 8 | level(b) << 16;
        }
    return p;
}

// Smooth colour fields with a fine grain over them, as a photograph has: few colours
// repeat and a PNG of it packs no better than a photograph's.
inline Picture photoLike(int width, int height)
{
    Picture p{width, height, {}};
    p.pixels.reserve(std::size_t(width) * std::size_t(height));
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            auto channel = [&](double value) {
                return Colour(std::clamp(int(std::lround(value)) + grain, 0, 255));
            };
            const Colour r = channel(128 + 110 * std::sin(6.0 * u + 2.0 * v));
            const Colour g = channel(128 + 100 * std::sin(4.0 * v - 3.0 * u + 1.0));
            const Colour b = channel(110 + 90 * std::cos(5.0 * u * v + 3.0 * u));
            p.pixels.push_back(0xFF000000u | r | g << 8 | b << 16);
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

// Each pixel's colour after a 5 x 5 box blur in linear light, in CIELAB, handed to
// use(index, lab) on a few threads, each pixel once.
template <class Use>
void blurredLabEach(const Picture& p, const Use& use)
{
    // Each channel with a border of two zeros: every pixel adds its 25 neighbours in the
    // same order, those outside as zeros, which leave a sum of light as it was.
    const std::size_t width = std::size_t(std::max(0, p.width));
    const std::size_t stride = width + 4;
    std::array<std::vector<double>, 3> linear;
    for (auto& channel : linear)
        channel.assign(stride * (std::size_t(std::max(0, p.height)) + 4), 0.0);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        const Colour c = p.pixels[i];
        const std::size_t at = (i / width + 2) * stride + i % width + 2;
        linear[0][at] = linearFromSrgb(red(c));
        linear[1][at] = linearFromSrgb(green(c));
        linear[2][at] = linearFromSrgb(blue(c));
    }
    inShares(std::size_t(p.height), 4096 / (width + 1) + 1, [&](std::size_t top, std::size_t bottom) {
        std::array<std::vector<double>, 3> sum;
        for (int y = int(top); y < int(bottom); ++y) {
            for (auto& s : sum)
                s.assign(width, 0.0);
            for (int dy = -2; dy <= 2; ++dy) {
                if (y + dy < 0 || y + dy >= p.height)
                    continue;
                for (int dx = -2; dx <= 2; ++dx)
                    for (std::size_t k = 0; k < 3; ++k) {
                        const double* row = linear[k].data() + std::size_t(y + dy + 2) * stride +
                                            std::size_t(dx + 2);
                        double* total = sum[k].data();
                        for (std::size_t x = 0; x < width; ++x)
                            total[x] += row[x];
                    }
            }
            const int rows = std::min(p.height - 1, y + 2) - std::max(0, y - 2) + 1;
            for (int x = 0; x < p.width; ++x) {
                const int n = rows * (std::min(p.width - 1, x + 2) - std::max(0, x - 2) + 1);
                // XYZ straight from linear light, as cielab.h does for a colour.
                const double r = sum[0][std::size_t(x)] / n, g = sum[1][std::size_t(x)] / n,
                             b = sum[2][std::size_t(x)] / n;
                use(std::size_t(y) * width + std::size_t(x),
                    labFromXyz({0.41239079926595948 * r + 0.35758433938387796 * g +
                                    0.18048078840183429 * b,
                                0.21263900587151036 * r + 0.71516867876775593 * g +
                                    0.07219231536073371 * b,
                                0.01933081871559185 * r + 0.11919477979462599 * g +
                                    0.95053215224966059 * b}));
            }
        }
    });
}

inline std::vector<Lab> blurredLab(const Picture& p)
{
    std::vector<Lab> result(p.pixels.size());
    blurredLabEach(p, [&](std::size_t i, const Lab& lab) { result[i] = lab; });
    return result;
}

// The mean CIEDE2000 difference of the two pictures after a 5 x 5 box blur in linear
// light: a fine dither counts by the colour it makes, not by its dots.
inline double blurredDifference(const Picture& first, const Picture& second)
{
    const std::vector<Lab> a = blurredLab(first), b = blurredLab(second);
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += ciede2000(a[i], b[i]);
    return total / (double(first.width) * first.height);
}

// The mean CIEDE2000 difference of the two pictures, pixel by pixel.
inline double meanDifference(const Picture& first, const Picture& second)
{
    double total = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        total += colourDistance(first.pixels[i] & 0x00FFFFFF, second.pixels[i] & 0x00FFFFFF);
    return total / double(std::max<std::size_t>(1, first.pixels.size()));
}

// Whether the settings spread errors or patterns, so that a result is judged blurred.
inline bool dithers(const ConversionSettings& settings)
{
    return settings.dither != Dither::None && settings.strength > 0;
}

// How far the picture converted with some inks looks from itself: the mean difference,
// or when dithered the blurred one; the automatic inks are chosen by it. What does not
// hang on the inks is worked out once, for measuring many choices: each figure is the
// one meanDifference or blurredDifference gives, to the last bit.
class ConversionMeasure
{
public:
    ConversionMeasure(const Picture& picture, const ConversionSettings& settings)
        : m_picture(picture), m_settings(settings)
    {
        m_lab.resize(picture.pixels.size());
        if (dithers(settings)) {
            const std::vector<Lab> labs = blurredLab(picture);
            for (std::size_t i = 0; i < labs.size(); ++i)
                m_lab[i] = prepareLab(labs[i]);
        } else {
            inShares(m_lab.size(), 4096, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i)
                    m_lab[i] = prepareLab(labFromColour(picture.pixels[i] & 0x00FFFFFF));
            });
        }
        for (int n = 0; n < kFirmwareColourCount; ++n)
            m_inkLab[std::size_t(n)] =
                prepareLab(labFromColour(firmwareColours(settings.table)[std::size_t(n)]));
    }

    double operator()(std::span<const int> inks) const
    {
        return figure(inks, convertToPens(m_picture, inks, m_settings));
    }

    // The figure of a conversion already made: the pens convertToPens gives for inks.
    double figure(std::span<const int> inks, const std::vector<int>& pens) const
    {
        // The differences side by side, added up in order: the same sum as one loop's.
        std::vector<double> difference(pens.size());
        if (dithers(m_settings)) {
            // Each pixel measured as soon as its blurred colour is known, on the same thread.
            blurredLabEach(
                penPicture(m_picture.width, m_picture.height, pens, inks, m_settings.table),
                [&](std::size_t i, const Lab& lab) {
                    difference[i] = ciede2000(m_lab[i], prepareLab(lab));
                });
            double total = 0;
            for (double d : difference)
                total += d;
            return total / (double(m_picture.width) * m_picture.height);
        }
        const PreparedLab black = prepareLab(labFromColour(0));
        inShares(pens.size(), 4096, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                difference[i] = ciede2000(
                    m_lab[i],
                    pens[i] < 0 ? black : m_inkLab[std::size_t(inks[std::size_t(pens[i])])]);
        });
        double total = 0;
        for (double d : difference)
            total += d;
        return total / double(std::max<std::size_t>(1, pens.size()));
    }

private:
    const Picture& m_picture;
    ConversionSettings m_settings;
    std::vector<PreparedLab> m_lab;
    std::array<PreparedLab, kFirmwareColourCount> m_inkLab;
};

inline double conversionDifference(const Picture& picture, std::span<const int> inks,
                                   const ConversionSettings& settings)
{
    return ConversionMeasure(picture, settings)(inks);
}

} // namespace tarvo::quality
