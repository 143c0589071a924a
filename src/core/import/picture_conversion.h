#pragma once
// A picture turned into pens: each pixel takes the pen whose ink, as the chosen table
// shows it, is nearest by the chosen distance, with the chosen dithering. Errors are
// carried in linear light, so a dithered area keeps the brightness the eye sees.

#include "core/import/colour_matcher.h"
#include "core/import/colour_tables.h"
#include "core/base/picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvo {

enum class Dither
{
    None,
    FloydSteinberg,
    Atkinson,
    SierraLite,
    Bayer2,
    Bayer4,
    Bayer8,
};

// "none", "floyd-steinberg", "atkinson", "sierra-lite", "bayer2", "bayer4", "bayer8".
std::optional<Dither> ditherFromName(std::string_view name);
std::string_view ditherName(Dither dither);

struct ConversionSettings
{
    ColourTable table = ColourTable::Tarvo;
    ColourDistance distance = ColourDistance::Ciede2000;
    Dither dither = Dither::None;
    int strength = 100; // percent of the error (or of the pattern) applied, 0..100
    bool maskAlpha = false;
    bool operator==(const ConversionSettings&) const = default;
};

// A pixel that takes the mask pen.
constexpr int kMaskPixel = -1;

// Pixels whose alpha is below this are transparent when the mask is asked for.
constexpr int kHalfAlpha = 128;

// Whether a pixel 0xAABBGGRR takes the mask pen: the automatic palette leaves out the
// same pixels that the conversion masks.
constexpr bool maskedPixel(std::uint32_t rgba, bool maskAlpha)
{
    return maskAlpha && int(rgba >> 24) < kHalfAlpha;
}

// Each pixel's pen, row by row: an index into inks (firmware colours 0..26), or
// kMaskPixel. A picture drawn throughout in one table's colours (each channel within
// 16) whose inks are all among the pens is taken as it is, whatever the dithering.
std::vector<int> convertToPens(const Picture& picture, std::span<const int> inks,
                               const ConversionSettings& settings);
// The same, with error diffusion shared out between at most threads threads (rows
// staggered, the pens the same for any number): for a caller that runs several
// conversions side by side.
std::vector<int> convertToPens(const Picture& picture, std::span<const int> inks,
                               const ConversionSettings& settings, int threads);
// How many threads convertToPens gives the error diffusion of a picture.
int diffusionThreads(const Picture& picture);

// The pens a conversion of this picture, inks and settings gave (the automatic inks
// convert with each ink set they try), taken by the next convertToPens of the same three
// instead of converting again; one is kept, the last.
void rememberConversion(const Picture& picture, std::span<const int> inks,
                        const ConversionSettings& settings, std::vector<int> pens);

// Each pixel's firmware colour when the whole picture is drawn in the colours of one
// table (the transparent pixels aside, kMaskPixel then); nothing otherwise.
std::optional<std::vector<int>> exactInks(const Picture& picture, bool maskAlpha);

} // namespace tarvo
