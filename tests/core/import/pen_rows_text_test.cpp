// A converted picture's listing and hexadecimal file are the editor's own, byte for byte,
// and go on past the editor's 70 x 40.

#include "core/encoding/hex_file.h"
#include "core/encoding/listing.h"
#include "core/import/pen_rows_text.h"
#include "core/palette/palette_file.h"

#include <gtest/gtest.h>
#include <string>

namespace tarvo {
namespace {

// A pattern of every pen and some mask pixels, different in each row.
PenRows patterned(int width, int height, int penCount)
{
    PenRows rows{width, height, {}};
    // Mask pixels fall at x = 0, 11, 22 in row 0 and at 9, 20, 31 in row 1, and each row starts
    // two pens further on, so swapped or shifted rows cannot match.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows.pens.push_back((x * 7 + y * 3) % 11 == 0 ? -1 : (x + 2 * y) % penCount);
    return rows;
}

TEST(PenRowsText, MatchesTheEditorsListingAndHexFile)
{
    struct Case
    {
        int mode, width, height;
    };
    // Widths are whole bytes, of two pixels in mode 0 and four in mode 1: 70 makes 35 bytes, while
    // mode 1 stops at 68, which makes 17.
    for (const Case c : {Case{0, 70, 40}, Case{1, 68, 40}, Case{0, 10, 3}, Case{1, 8, 2}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.width));
        EditorModel model;
        model.start();
        if (c.mode)
            model.sprite.selectMode(1);
        PaletteInks inks{};
        // As 5 and 27 share no factor, the 16 inks all differ. They must, because the cells below
        // are set by colour, and two pens of one colour would be the same cell.
        for (int i = 0; i < 16; ++i)
            inks[std::size_t(i)] = (i * 5) % 27;
        const auto pens = pensForInks(inks);
        for (int i = 0; i < 16; ++i)
            model.pens.setPen(i, pens[std::size_t(i)]);
        model.sprite.size().setWidthText(std::to_string(c.width));
        model.sprite.size().setHeightText(std::to_string(c.height));
        const PenRows rows = patterned(c.width, c.height, c.mode ? 4 : 16);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int p = rows.pens[std::size_t(y * c.width + x)];
                // The sprite takes colours, not pens, so a mask pixel is drawn in the mask pen's
                // colour.
                model.sprite.setCell(cellIndex(y, x),
                                     model.pens.colour(p < 0 ? PenTable::kMaskPen : p));
            }
        for (bool mask : {false, true})
            EXPECT_EQ(penListingText(rows, c.mode, mask),
                      listingText(model.sprite, model.pens, c.mode, mask));
        EXPECT_EQ(penHexText(rows, c.mode), hexFileText(model.sprite, model.pens, c.mode));
    }
}

TEST(PenRowsText, AFullScreenIsWrittenWhole)
{
    // Larger than the editor's grid, so there is no editor text to compare with; the lengths are
    // worked out by hand instead.
    const PenRows screen = patterned(160, 200, 16);
    const std::string listing = penListingText(screen, 0, true);
    // Fourteen characters take in the header, its line end and the start of the first row.
    EXPECT_EQ(listing.substr(0, 14), "defb 80,200\r\n" + std::string("d"));
    // Header and 200 rows of 80 mask and data pairs.
    EXPECT_EQ(listing.size(), 13 + 200 * (5 + 80 * 8 - 1 + 2));
    const std::string hex = penHexText(screen, 0);
    // A row is 3 characters, 80 bytes of 4 less the last separator, and a line end of 2, which
    // makes 324; 200 rows and the 8 in front come to 64808.
    EXPECT_EQ(hex.size(), 8 + 200 * (3 + 80 * 4 - 1 + 2));
}

} // namespace
} // namespace tarvo
