// Pictures turned into pens: dithering in linear light, transparency, exact pictures,
// resampling that keeps the shape and the automatic palette.

#include "core/import/automatic_palette.h"
#include "core/import/conversion_quality.h"
#include "core/import/picture_conversion.h"
#include "core/import/picture_resample.h"
#include "core/sprite/pen_table.h"
#include "import_support.h"

#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <string>

namespace tarvo {
namespace {

using testing::filledPicture;

constexpr Dither kAllDithers[] = {Dither::None,       Dither::FloydSteinberg, Dither::Atkinson,
                                  Dither::SierraLite, Dither::Bayer2,         Dither::Bayer4,
                                  Dither::Bayer8};
constexpr Dither kDiffusing[] = {Dither::FloydSteinberg, Dither::Atkinson, Dither::SierraLite};
constexpr Dither kOrdered[] = {Dither::Bayer2, Dither::Bayer4, Dither::Bayer8};

std::vector<int> allInks()
{
    std::vector<int> inks(27);
    std::iota(inks.begin(), inks.end(), 0);
    return inks;
}

double share(const std::vector<int>& pens, int pen)
{
    return double(std::count(pens.begin(), pens.end(), pen)) / double(pens.size());
}

TEST(Dithering, NamesAreKnown)
{
    const std::pair<const char*, Dither> names[] = {
        {"none", Dither::None},         {"floyd-steinberg", Dither::FloydSteinberg},
        {"atkinson", Dither::Atkinson}, {"sierra-lite", Dither::SierraLite},
        {"bayer2", Dither::Bayer2},     {"bayer4", Dither::Bayer4},
        {"bayer8", Dither::Bayer8}};
    for (const auto& [name, dither] : names) {
        EXPECT_EQ(ditherFromName(name), dither) << name;
        EXPECT_EQ(ditherName(dither), name);
    }
    EXPECT_FALSE(ditherFromName("floyd"));
    EXPECT_FALSE(ditherFromName("bayer16"));
}

TEST(Dithering, ErrorIsCarriedInLinearLight)
{
    // Grey 0xB0B0B0 is 43 % of white's light but 69 % of its byte: carried on the
    // bytes, more than two dots in three would come out white.
    const Picture grey = filledPicture(64, 64, 0xB0B0B0);
    const int inks[] = {0, 26};
    for (Dither d : kDiffusing) {
        SCOPED_TRACE(std::string(ditherName(d)));
        const auto pens = convertToPens(grey, inks, {.dither = d});
        const double white = share(pens, 1);
        // Atkinson lets a quarter of each error go, so its grey leans to the nearer ink.
        EXPECT_NEAR(white, 0.434, d == Dither::Atkinson ? 0.12 : 0.02);
    }
    // The ordered patterns mix the inks by their light too, in steps of their cells.
    for (Dither d : kOrdered) {
        SCOPED_TRACE(std::string(ditherName(d)));
        EXPECT_NEAR(share(convertToPens(grey, inks, {.dither = d}), 1), 0.434, 0.07);
    }
    const auto plain = convertToPens(grey, inks, {});
    EXPECT_TRUE(share(plain, 0) == 1.0 || share(plain, 1) == 1.0);
}

TEST(Dithering, StrengthScalesTheEffect)
{
    const Picture grey = filledPicture(32, 32, 0x404040);
    const int inks[] = {0, 13, 26};
    const auto plain = convertToPens(grey, inks, {.dither = Dither::None});
    // A fine ramp of every grey level: at no strength each dither must give exactly the
    // plain match, also between the steps a coarser colour search would merge.
    Picture ramp = filledPicture(256, 1, 0);
    for (int x = 0; x < 256; ++x)
        testing::setPixel(ramp, x, 0, Colour(x * 0x010101));
    const auto plainRamp = convertToPens(ramp, inks, {.dither = Dither::None});
    for (Dither d : kAllDithers) {
        SCOPED_TRACE(std::string(ditherName(d)));
        EXPECT_EQ(convertToPens(grey, inks, {.dither = d, .strength = 0}), plain);
        EXPECT_EQ(convertToPens(ramp, inks, {.dither = d, .strength = 0}), plainRamp);
        if (d == Dither::None)
            continue;
        const auto full = convertToPens(grey, inks, {.dither = d, .strength = 100});
        EXPECT_NE(full, plain);
        EXPECT_GT(std::set<int>(full.begin(), full.end()).size(), 1u);
    }
}

TEST(Dithering, OrderedPatternsRepeatWithTheirSide)
{
    const Picture grey = filledPicture(16, 16, 0x404040);
    const int inks[] = {0, 13, 26};
    const int sides[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sides[i]);
        const auto pens = convertToPens(grey, inks, {.dither = kOrdered[i]});
        for (int y = 0; y + sides[i] < 16; ++y)
            for (int x = 0; x + sides[i] < 16; ++x) {
                EXPECT_EQ(pens[std::size_t(y * 16 + x)], pens[std::size_t(y * 16 + x + sides[i])]);
                EXPECT_EQ(pens[std::size_t(y * 16 + x)],
                          pens[std::size_t((y + sides[i]) * 16 + x)]);
            }
        // A pattern at all, and one of its own side: not a plain fill, nor the smaller
        // matrix repeated.
        EXPECT_GT(std::set<int>(pens.begin(), pens.end()).size(), 1u);
        const int half = sides[i] / 2;
        bool repeatsAtHalf = true;
        for (int y = 0; y + half < 16; ++y)
            for (int x = 0; x + half < 16; ++x)
                repeatsAtHalf =
                    repeatsAtHalf &&
                    pens[std::size_t(y * 16 + x)] == pens[std::size_t(y * 16 + x + half)] &&
                    pens[std::size_t(y * 16 + x)] == pens[std::size_t((y + half) * 16 + x)];
        EXPECT_FALSE(repeatsAtHalf);
    }
}

TEST(Dithering, GreyRampAndWarmGradientLookCloseToTheOriginal)
{
    const Picture ramp = quality::greyRamp(128, 32);
    const auto inks = allInks();
    for (Dither d :
         {Dither::FloydSteinberg, Dither::Atkinson, Dither::SierraLite, Dither::Bayer4}) {
        SCOPED_TRACE(std::string(ditherName(d)));
        const auto pens = convertToPens(ramp, inks, {.dither = d});
        EXPECT_LE(quality::blurredDifference(
                      ramp, quality::penPicture(128, 32, pens, inks, ColourTable::Tarvo)),
                  5.0);
    }

    const Picture warm = quality::warmGradient(96, 64);
    const auto warmInks = automaticInks(warm, 16, {});
    ASSERT_EQ(warmInks.size(), 16u);
    const auto plain = convertToPens(warm, warmInks, {});
    const auto floyd = convertToPens(warm, warmInks, {.dither = Dither::FloydSteinberg});
    const double plainError = quality::blurredDifference(
        warm, quality::penPicture(96, 64, plain, warmInks, ColourTable::Tarvo));
    const double floydError = quality::blurredDifference(
        warm, quality::penPicture(96, 64, floyd, warmInks, ColourTable::Tarvo));
    EXPECT_LE(floydError, 0.7 * plainError) << plainError << " " << floydError;
}

TEST(Conversion, TransparentPixelsTakeTheMaskOnlyWhenAsked)
{
    Picture p = filledPicture(3, 1, 0xF4F4F4);
    p.pixels[0] = 0x7F0000F4; // alpha 127: below half
    p.pixels[1] = 0x800000F4; // alpha 128: kept
    const int inks[] = {0, 6, 26};
    for (Dither d : {Dither::None, Dither::FloydSteinberg}) {
        EXPECT_EQ(convertToPens(p, inks, {.dither = d, .maskAlpha = true}),
                  (std::vector<int>{kMaskPixel, 1, 2}));
        EXPECT_EQ(convertToPens(p, inks, {.dither = d}), (std::vector<int>{1, 1, 2}));
    }
}

TEST(Conversion, PicturesInAnyTablesColoursComeThroughUnchanged)
{
    // All 27 inks of each table, each channel moved by up to 16, under every dithering
    // and every table used for matching.
    for (ColourTable drawn : allColourTables()) {
        Picture p{27, 3, {}};
        const int offsets[] = {0, 16, -16};
        for (int row = 0; row < 3; ++row)
            for (int n = 0; n < 27; ++n) {
                const Colour c = firmwareColours(drawn)[std::size_t(n)];
                auto moved = [&](int v) { return Colour(std::clamp(v + offsets[row], 0, 255)); };
                p.pixels.push_back(0xFF000000u | moved(red(c)) | moved(green(c)) << 8 |
                                   moved(blue(c)) << 16);
            }
        std::vector<int> expected;
        for (int row = 0; row < 3; ++row)
            for (int n = 0; n < 27; ++n)
                expected.push_back(26 - n); // pens in reverse ink order
        std::vector<int> inks = allInks();
        std::reverse(inks.begin(), inks.end());
        for (ColourTable matched : allColourTables())
            for (Dither d : kAllDithers) {
                SCOPED_TRACE(std::string(colourTableName(drawn)) + " " +
                             std::string(colourTableName(matched)) + " " +
                             std::string(ditherName(d)));
                EXPECT_EQ(convertToPens(p, inks, {.table = matched, .dither = d}), expected);
            }
    }
}

TEST(Conversion, AColourMoreThanSixteenAwayIsMatchedAfresh)
{
    // 0x848484 moved by 17 is no ink of any table any more: the dithering takes over.
    Picture p = filledPicture(8, 8, 0x959595);
    const int inks[] = {0, 13, 26};
    EXPECT_FALSE(exactInks(p, false));
    testing::setPixel(p, 0, 0, 0x848484);
    EXPECT_FALSE(exactInks(p, false));
    EXPECT_TRUE(exactInks(filledPicture(2, 2, 0x949494), false));
    const auto pens = convertToPens(p, inks, {.dither = Dither::FloydSteinberg});
    EXPECT_GT(std::set<int>(pens.begin(), pens.end()).size(), 1u);
}

struct FitCase
{
    int width, height, mode;
    std::optional<int> toWidth, toHeight;
    PixelSize expected;
};

TEST(Resampling, FittedSizeKeepsTheShape)
{
    const FitCase cases[] = {
        {200, 200, 0, {}, 40, {20, 40}},     {200, 200, 1, {}, 40, {40, 40}},
        {320, 200, 0, 160, 200, {160, 200}}, {100, 50, 1, 20, {}, {20, 10}},
        {100, 50, 0, 20, {}, {20, 20}},      {400, 100, 1, 40, 40, {40, 40}},
        {160, 200, 0, 160, 200, {160, 200}}, {64, 32, 0, {}, {}, {32, 32}},
        {1000, 1, 1, {}, 1, {1000, 1}},      {1, 1000, 0, 1, {}, {1, 2000}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " +
                     std::to_string(c.mode));
        EXPECT_EQ(fittedSize(c.width, c.height, c.mode, c.toWidth, c.toHeight), c.expected);
    }
}

TEST(Resampling, FiltersPickOrAverageInLinearLight)
{
    EXPECT_EQ(resampleFilterFromName("nearest"), ResampleFilter::Nearest);
    EXPECT_EQ(resampleFilterFromName("area"), ResampleFilter::Area);
    EXPECT_FALSE(resampleFilterFromName("bilinear"));

    const Picture blackWhite = testing::pictureOfRows({{0x000000, 0xFFFFFF}});
    // Half the light of white is byte 188, not the 128 of averaged bytes.
    EXPECT_EQ(resamplePicture(blackWhite, 1, 1, ResampleFilter::Area).pixels,
              (std::vector<std::uint32_t>{0xFFBCBCBC}));

    Picture four{4, 4, {}};
    for (std::uint32_t i = 0; i < 16; ++i)
        four.pixels.push_back(0xFF000000u | i);
    EXPECT_EQ(resamplePicture(four, 2, 2, ResampleFilter::Nearest).pixels,
              (std::vector<std::uint32_t>{0xFF000005, 0xFF000007, 0xFF00000D, 0xFF00000F}));

    // A transparent pixel lends its cell opacity, not its colour.
    Picture half = testing::pictureOfRows({{0x0000FF, 0x00FF00}});
    half.pixels[1] = 0x0000FF00;
    EXPECT_EQ(resamplePicture(half, 1, 1, ResampleFilter::Area).pixels,
              (std::vector<std::uint32_t>{0x800000FF}));
}

TEST(Resampling, ACircleStaysRoundOnTheModeZeroScreen)
{
    Picture circle = filledPicture(200, 200, 0xFFFFFF);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((x - 99.5) * (x - 99.5) + (y - 99.5) * (y - 99.5) <= 90.0 * 90.0)
                testing::setPixel(circle, x, y, 0x000000);
    for (ResampleFilter f : {ResampleFilter::Nearest, ResampleFilter::Area}) {
        const PixelSize size = fittedSize(200, 200, 0, {}, 40);
        const Picture small = resamplePicture(circle, size.width, size.height, f);
        const int inks[] = {26, 0};
        const auto pens = convertToPens(small, inks, {});
        int left = size.width, right = -1, top = size.height, bottom = -1;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (pens[std::size_t(y * size.width + x)] == 1) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Mode 0 pixels are two screen rows wide.
        const double wide = 2.0 * (right - left + 1), high = bottom - top + 1;
        EXPECT_NEAR(wide / high, 1.0, 0.03) << wide << " " << high;
    }
}

TEST(AutomaticPalette, APictureOfFewInksKeepsThem)
{
    Picture p = testing::pictureOfRows({{0x0000F4, 0xF48400, 0x848484}});
    // Red 6, sky blue 11, white 13, then the lowest unused.
    EXPECT_EQ(automaticInks(p, 4, {}), (std::vector<int>{0, 6, 11, 13}));
    // The ideal table's colours are known too.
    Picture ideal = testing::pictureOfRows({{0x0000FF, 0xFF8000, 0x808080, 0x000000}});
    EXPECT_EQ(automaticInks(ideal, 4, {}), (std::vector<int>{0, 6, 11, 13}));
}

TEST(AutomaticPalette, APictureOfFewColoursOffTheTablesKeepsEachItsInk)
{
    // Twelve colours some 24 off twelve different inks in every channel (too far to be
    // taken as drawn in CPC colours): with pens enough, each keeps the ink nearest to it.
    const int wanted[] = {0, 2, 3, 6, 9, 13, 15, 18, 20, 22, 24, 26};
    std::vector<Colour> colours;
    for (int n : wanted) {
        const Colour c = kFirmwareColours[std::size_t(n)];
        auto off = [](int v) { return Colour(v < 128 ? v + 24 : v - 24); };
        colours.push_back(off(red(c)) | off(green(c)) << 8 | off(blue(c)) << 16);
    }
    for (const auto& [count, used] : {std::pair{16, 12}, std::pair{4, 4}}) {
        SCOPED_TRACE(count);
        Picture p{used, 1, {}};
        for (int i = 0; i < used; ++i)
            p.pixels.push_back(0xFF000000u | colours[std::size_t(i)]);
        ASSERT_FALSE(exactInks(p, false));
        const auto inks = automaticInks(p, count, {});
        const auto pens = convertToPens(p, inks, {});
        for (int i = 0; i < used; ++i)
            EXPECT_EQ(inks[std::size_t(pens[std::size_t(i)])], wanted[i]) << i;
    }
}

TEST(AutomaticPalette, TransparentPixelsTakeNoInkWhenTheMaskIsAsked)
{
    // Four colours some 24 off their inks, and a wide see-through area of bright green:
    // with the mask the green is never drawn, so it must not cost one of the four pens.
    auto offInk = [](int n) {
        const Colour c = kFirmwareColours[std::size_t(n)];
        auto off = [](int v) { return Colour(v < 128 ? v + 24 : v - 24); };
        return off(red(c)) | off(green(c)) << 8 | off(blue(c)) << 16;
    };
    Picture p{12, 1, {}};
    for (const int n : {0, 6, 13, 26})
        p.pixels.push_back(0xFF000000u | offInk(n));
    for (int i = 0; i < 8; ++i)
        p.pixels.push_back(0x10000000u | offInk(18));
    ASSERT_FALSE(exactInks(p, true));
    const auto masked = automaticInks(p, 4, {.maskAlpha = true});
    EXPECT_EQ(std::set<int>(masked.begin(), masked.end()), (std::set<int>{0, 6, 13, 26}))
        << ::testing::PrintToString(masked);
    // Without the mask the same pixels are green, and the most of the picture.
    const auto opaque = automaticInks(p, 4, {});
    EXPECT_TRUE(std::count(opaque.begin(), opaque.end(), 18)) << ::testing::PrintToString(opaque);
}

TEST(AutomaticPalette, InksAreDistinctDeterministicAndKeepLockedPens)
{
    const Picture warm = quality::warmGradient(80, 50);
    for (int count : {16, 4}) {
        SCOPED_TRACE(count);
        const auto inks = automaticInks(warm, count, {});
        EXPECT_EQ(inks.size(), std::size_t(count));
        EXPECT_EQ(std::set<int>(inks.begin(), inks.end()).size(), std::size_t(count));
        EXPECT_EQ(automaticInks(warm, count, {}), inks);
        // A warm picture gets orange and bright red among its inks.
        EXPECT_TRUE(std::count(inks.begin(), inks.end(), 15)) << ::testing::PrintToString(inks);
        EXPECT_TRUE(std::count(inks.begin(), inks.end(), 6)) << ::testing::PrintToString(inks);

        const auto locked = automaticInks(warm, count, {}, {std::nullopt, 2, std::nullopt, 20});
        EXPECT_EQ(locked.size(), std::size_t(count));
        EXPECT_EQ(locked[1], 2);
        EXPECT_EQ(locked[3], 20);
        EXPECT_EQ(std::set<int>(locked.begin(), locked.end()).size(), std::size_t(count));
    }
}

// The area filter as first written: every result pixel sums the source pixels it
// covers, each weighed by both its shares at once, with the curve's own encoding.
Picture directAreaPicture(const Picture& picture, int width, int height)
{
    auto covers = [](int source, int target) {
        std::vector<std::pair<int, std::vector<double>>> result{std::size_t(target)};
        const double scale = double(source) / target;
        for (int t = 0; t < target; ++t) {
            const double begin = t * scale, end = (t + 1) * scale;
            auto& [first, weight] = result[std::size_t(t)];
            first = int(std::floor(begin));
            for (int s = first; s < source && s < end; ++s)
                weight.push_back(std::min(end, s + 1.0) - std::max(begin, double(s)));
        }
        return result;
    };
    const auto across = covers(picture.width, width);
    const auto down = covers(picture.height, height);
    Picture out{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& [fy, wy] = down[std::size_t(y)];
            const auto& [fx, wx] = across[std::size_t(x)];
            double r = 0, g = 0, b = 0, a = 0, total = 0;
            for (std::size_t j = 0; j < wy.size(); ++j)
                for (std::size_t i = 0; i < wx.size(); ++i) {
                    const std::uint32_t p = picture.rgba(fx + int(i), fy + int(j));
                    const double w = wx[i] * wy[j];
                    const double alpha = double(p >> 24) / 255 * w;
                    r += linearFromSrgb(int(p & 0xFF)) * alpha;
                    g += linearFromSrgb(int((p >> 8) & 0xFF)) * alpha;
                    b += linearFromSrgb(int((p >> 16) & 0xFF)) * alpha;
                    a += alpha;
                    total += w;
                }
            std::uint32_t pixel = 0;
            if (a > 0)
                pixel = std::uint32_t(srgbFromLinearCurve(r / a)) |
                        std::uint32_t(srgbFromLinearCurve(g / a)) << 8 |
                        std::uint32_t(srgbFromLinearCurve(b / a)) << 16;
            out.pixels.push_back(
                pixel | std::uint32_t(std::clamp(int(std::lround(a / total * 255)), 0, 255)) << 24);
        }
    return out;
}

// Summing each axis in its own pass, on threads for a large picture, is only quicker:
// on a photograph's grain, with opacity of every level, the pixels are the same.
TEST(Resampling, TheAreaFilterByAxesGivesTheDirectSumsPixelForPixel)
{
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{97, 61}}) {
        Picture photo = quality::photoLike(width, height);
        if (width < 100)
            for (std::size_t i = 0; i < photo.pixels.size(); ++i)
                photo.pixels[i] = (photo.pixels[i] & 0x00FFFFFF) | std::uint32_t(i * 37 % 256)
                                                                       << 24;
        for (const auto& [w, h] : {std::pair{64, 64}, std::pair{160, 200}, std::pair{33, 7},
                                   std::pair{width * 2 + 1, 3}}) {
            SCOPED_TRACE(std::to_string(width) + " to " + std::to_string(w) + " x " +
                         std::to_string(h));
            const Picture quick = resamplePicture(photo, w, h, ResampleFilter::Area);
            const Picture direct = directAreaPicture(photo, w, h);
            ASSERT_EQ(quick.pixels.size(), direct.pixels.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < quick.pixels.size(); ++i)
                differing += quick.pixels[i] != direct.pixels[i];
            EXPECT_EQ(differing, 0u);
        }
    }
}

// Undithered rows go side by side: every pen is still the one matcher gives that pixel.
TEST(Conversion, ManyColoursOnThreadsTakeTheNearestPenEach)
{
    const Picture photo = quality::photoLike(96, 80);
    const std::vector<int> inks(PenTable::kInitialInks.begin(), PenTable::kInitialInks.end());
    for (ColourDistance distance :
         {ColourDistance::Ciede2000, ColourDistance::OkLab, ColourDistance::Rgb}) {
        std::vector<Colour> colours;
        for (int ink : inks)
            colours.push_back(kFirmwareColours[std::size_t(ink)]);
        ColourMatcher matcher(colours, distance);
        const std::vector<int> pens = convertToPens(photo, inks, {.distance = distance});
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < pens.size(); ++i)
            wrong += pens[i] != matcher.nearest(photo.pixels[i]);
        EXPECT_EQ(wrong, 0u) << colourDistanceName(distance);
    }
}

} // namespace
} // namespace tarvo
