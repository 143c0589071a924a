// What the palette file writer writes, the reader gives back: the same 16 inks, and from
// them the same working pens.

#include "core/palette/palette_file.h"
#include "roundtrip_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace roundtrip;

TEST(PaletteFileRoundTrip, RandomPalettesComeBackUnchanged)
{
    std::mt19937 rng(kSeed + 20);
    for (int n = 0; n < 300; ++n) {
        // The pens as the editor holds them, set ink by ink; all 0 and all 26 first.
        PenTable table;
        for (int i = 0; i < PenTable::kDrawingPens; ++i)
            table.setInk(i, n == 0   ? 0
                            : n == 1 ? kFirmwareColourCount - 1
                                     : uniform(rng, 0, kFirmwareColourCount - 1));
        std::array<Pen, PenTable::kDrawingPens> pens{};
        for (int i = 0; i < PenTable::kDrawingPens; ++i)
            pens[std::size_t(i)] = table.pen(i);

        const std::string text = savePalette(pens);
        const auto read = loadPalette(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(pensForInks(*read), pens) << text;
        EXPECT_EQ(savePalette(pensForInks(*read)), text);
    }
}

} // namespace
} // namespace tarvo
