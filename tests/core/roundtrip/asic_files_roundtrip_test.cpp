// What the ASIC sprite and palette writers write, the readers give back: every pen's
// levels (a pen never given levels stays so) and every pixel's pen and colour.

#include "core/asic/asic_files.h"
#include "roundtrip_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace roundtrip;

constexpr Colour kBlank = 0x00C0C0C0;

std::string randomLevel(std::mt19937& rng)
{
    return chance(rng, 10) ? std::string() : std::to_string(uniform(rng, 0, kMaxAsicLevel));
}

TEST(AsicFilesRoundTrip, RandomSpritesAndPalettesComeBackUnchanged)
{
    std::mt19937 rng(kSeed + 50);
    for (int n = 0; n < 200; ++n) {
        AsicEditorModel m(kBlank); // case 0: nothing given levels, every pixel pen 0
        if (n > 0) {
            for (int p = 0; p < AsicEditorModel::kPenCount; ++p)
                if (!chance(rng, 15))
                    m.setPenLevels(p, {randomLevel(rng), randomLevel(rng), randomLevel(rng)});
            for (int px = 0; px < AsicEditorModel::kPixelCount; ++px) {
                const AsicButton button = chance(rng, 50) ? AsicButton::Front : AsicButton::Back;
                m.choosePen(n == 1 ? AsicEditorModel::kPenCount - 1
                                   : uniform(rng, 0, AsicEditorModel::kPenCount - 1),
                            button);
                m.paint(px, button);
            }
        }
        const std::string where = "case " + std::to_string(n);
        const std::string palette = formatAsicPalette(m);
        const std::string sprite = formatAsicSprite(m);

        const AsicPaletteRead levels = readAsicPalette(palette);
        ASSERT_FALSE(levels.notANumber) << where << ": " << levels.badValue;
        ASSERT_EQ(levels.pens.size(), std::size_t(AsicEditorModel::kPenCount)) << where;
        const std::vector<std::string> pens = readAsicSprite(sprite);
        ASSERT_EQ(pens.size(), std::size_t(AsicEditorModel::kPixelCount)) << where;

        // The palette first, as a person loads the two, so each pixel finds its pen's colour.
        AsicEditorModel back(kBlank);
        back.loadPenLevels(levels.pens);
        back.loadPixelPens(pens);
        for (int p = 0; p < AsicEditorModel::kPenCount; ++p)
            ASSERT_EQ(back.pen(p), m.pen(p)) << where << " pen " << p;
        for (int px = 0; px < AsicEditorModel::kPixelCount; ++px)
            ASSERT_EQ(back.pixel(px), m.pixel(px)) << where << " pixel " << px;
        EXPECT_EQ(formatAsicPalette(back), palette);
        EXPECT_EQ(formatAsicSprite(back), sprite);
    }
}

} // namespace
} // namespace tarvo
