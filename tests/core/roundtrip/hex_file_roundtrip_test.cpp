// What the hexadecimal sprite file writer writes, the reader puts back: the whole bytes of
// each row, mask pixels as pen 0 (the file has no mask), in an editor with the same pens.

#include "core/encoding/cpc_bytes.h"
#include "core/encoding/hex_file.h"
#include "roundtrip_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace roundtrip;

TEST(HexFileRoundTrip, RandomSpritesComeBackInBothModes)
{
    struct Size
    {
        int width;
        int height;
    };
    // Width 2 in mode 1 and 70 (not a multiple of 4) hold part of a byte the file drops.
    const Size fixed[] = {{0, 0}, {0, 40}, {70, 0}, {70, 40}, {2, 40}, {4, 1}, {68, 40}};
    std::mt19937 rng(kSeed + 10);
    for (const int mode : {0, 1}) {
        const int lastPen = mode == 0 ? PenTable::kDrawingPens - 1 : 3;
        for (int n = 0; n < 200; ++n) {
            const std::string where = "mode " + std::to_string(mode) + " case " + std::to_string(n);
            EditorModel m = loadedEditor(mode);
            randomInks(rng, m.pens);
            const Size size = n < int(std::size(fixed))
                                  ? fixed[n]
                                  : Size{2 * uniform(rng, 0, 35), uniform(rng, 0, 40)};
            setSize(m, size.width, size.height);
            paintRandomly(rng, m, lastPen);
            const std::string text = mode == 0 ? GeneraHex(m) : GeneraHexModo1(m);

            const auto parsed = parseHexFile(text, mode);
            ASSERT_TRUE(parsed.ok()) << where << ": " << parsed.error;
            EditorModel back = loadedEditor(mode);
            back.pens = m.pens; // the file keeps no inks
            applyHexFile(*parsed.value, back);

            const int width = rowByteCount(size.width, mode) * pixelsPerByte(mode);
            ASSERT_EQ(back.sprite.size().widthText(), std::to_string(width)) << where;
            ASSERT_EQ(back.sprite.size().heightText(), std::to_string(size.height)) << where;
            EXPECT_EQ(back.sprite.size().shownWidth(), width) << where;
            EXPECT_EQ(back.sprite.size().shownHeight(), size.height) << where;
            for (int r = 0; r < size.height; ++r) {
                for (int c = 0; c < width; ++c) {
                    const Colour painted = m.sprite.cell(cellIndex(r, c));
                    const Colour want = painted == kMaskColour ? m.pens.colour(0) : painted;
                    ASSERT_EQ(back.sprite.cell(cellIndex(r, c)), want)
                        << where << " row " << r << " column " << c;
                }
            }
            EXPECT_EQ(mode == 0 ? GeneraHex(back) : GeneraHexModo1(back), text) << where;
        }
    }
}

} // namespace
} // namespace tarvo
