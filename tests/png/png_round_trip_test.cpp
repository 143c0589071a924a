// A sprite exported as PNG and imported again by the import's exact path gives back the
// same pens for every cell, in both modes, at every scale, mask pen included; and the
// golden pictures of one sprite in each mode, byte for byte.

#include "../core/support/golden_support.h"
#include "core/encoding/sprite_file.h"
#include "core/sheets/png_sheets.h"
#include "core/import/automatic_palette.h"
#include "core/import/picture_conversion.h"
#include "core/import/picture_resample.h"
#include "png/png_reader.h"
#include "png/png_writer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// A started editor in the mode, a width x height sprite of every pen the mode has and the
// mask pen, each pixel's pen kept in pens.
EditorModel drawnSprite(int mode, int width, int height, std::vector<int>& pens)
{
    EditorModel m;
    m.start();
    if (mode != 0)
        m.sprite.selectMode(mode);
    m.sprite.size().setWidthText(std::to_string(width));
    m.sprite.size().setHeightText(std::to_string(height));
    const int count = mode == 0 ? 16 : 4;
    pens.clear();
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int k = (r * 5 + c * 3 + r / 2) % (count + 1);
            const int pen = k == count ? PenTable::kMaskPen : k;
            pens.push_back(pen);
            m.sprite.setCell(cellIndex(r, c), m.pens.colour(pen));
        }
    return m;
}

int inkOf(const EditorModel& m, int pen)
{
    return pen == PenTable::kMaskPen ? kMaskPixel : std::stoi(m.pens.firmware(pen));
}

// The PNG as tarvo-convert import reads it: decoded, brought to the sprite's size (the
// picture's own at scale 1, the size given otherwise) by the default filter.
Picture imported(const std::string& png, int mode, int scale, int width, int height)
{
    const PictureRead read = readPngBytes(png);
    EXPECT_TRUE(read.ok()) << read.error;
    const PixelSize size =
        scale == 1 ? fittedSize(read.value.value().width, read.value.value().height, mode, {}, {})
                   : fittedSize(read.value.value().width, read.value.value().height, mode, width, height);
    EXPECT_EQ(size, (PixelSize{width, height}));
    return resamplePicture(read.value.value(), size.width, size.height, ResampleFilter::Area);
}

struct RoundTrip
{
    int mode;
    int scale;
};

class PngRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(PngRoundTrip, ImportGivesBackThePensOfEveryCell)
{
    const auto [mode, scale] = GetParam();
    const int width = 14;
    const int height = 9;
    std::vector<int> pens;
    const EditorModel m = drawnSprite(mode, width, height, pens);
    const auto png = spritePng(m.sprite, m.pens, mode, scale);
    ASSERT_TRUE(png.ok()) << png.error;
    const auto bytes = pngFileBytes(*png.value);
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    const Picture picture = imported(*bytes.value, mode, scale, width, height);

    // The exact path: every pixel a colour of the display table, the mask transparent.
    const auto inks = exactInks(picture, true);
    ASSERT_TRUE(inks);
    for (std::size_t i = 0; i < pens.size(); ++i)
        ASSERT_EQ((*inks)[i], inkOf(m, pens[i])) << "cell " << i;

    // With the sprite's own inks, each cell takes its own pen.
    const int count = mode == 0 ? 16 : 4;
    std::vector<int> spriteInks;
    for (int p = 0; p < count; ++p)
        spriteInks.push_back(inkOf(m, p));
    ConversionSettings settings;
    settings.maskAlpha = true;
    const std::vector<int> back = convertToPens(picture, spriteInks, settings);
    for (std::size_t i = 0; i < pens.size(); ++i)
        ASSERT_EQ(back[i], pens[i] == PenTable::kMaskPen ? kMaskPixel : pens[i]) << "cell " << i;

    // With the automatic palette, each cell takes a pen of its own ink.
    const std::vector<int> chosen = automaticInks(picture, count, settings);
    const std::vector<int> autoPens = convertToPens(picture, chosen, settings);
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const int ink = autoPens[i] == kMaskPixel ? kMaskPixel : chosen[std::size_t(autoPens[i])];
        ASSERT_EQ(ink, inkOf(m, pens[i])) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ModesAndScales, PngRoundTrip,
                         ::testing::Values(RoundTrip{0, 1}, RoundTrip{1, 1}, RoundTrip{0, 3},
                                           RoundTrip{1, 4}),
                         [](const auto& info) {
                             return "mode" + std::to_string(info.param.mode) + "scale" +
                                    std::to_string(info.param.scale);
                         });

// ---- golden pictures: a folder a case, holding sprite.spt, its options and sprite.png

std::filesystem::path goldenRoot()
{
    return std::filesystem::path(TARVO_FIXTURES_DIR) / "export" / "png";
}

class PngGolden : public ::testing::TestWithParam<std::filesystem::path>
{
};

TEST_P(PngGolden, TheSpriteGivesThePictureByteForByte)
{
    const std::filesystem::path folder = GetParam();
    const auto options = testing::slurp(folder / "options");
    ASSERT_TRUE(options);
    std::istringstream words(*options);
    int mode = 0;
    int scale = 1;
    for (std::string word; words >> word;) {
        std::string value;
        ASSERT_TRUE(words >> value) << word;
        if (word == "--mode")
            mode = std::stoi(value);
        else if (word == "--scale")
            scale = std::stoi(value);
        else
            FAIL() << "unknown option " << word;
    }
    EditorModel m;
    m.start();
    if (mode != 0)
        m.sprite.selectMode(mode);
    const Result<void> loaded = CargaSprite((folder / "sprite.spt").string(), m);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto png = spritePng(m.sprite, m.pens, mode, scale);
    ASSERT_TRUE(png.ok()) << png.error;
    const auto bytes = pngFileBytes(*png.value);
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    const auto golden = testing::slurp(folder / "sprite.png");
    ASSERT_TRUE(golden);
    EXPECT_EQ(*bytes.value, *golden);
}

INSTANTIATE_TEST_SUITE_P(Folders, PngGolden,
                         ::testing::ValuesIn(testing::goldenCases(goldenRoot())),
                         testing::goldenCaseName);

} // namespace
} // namespace tarvo
