/*
 * Checks the 16-entry map that ties picture colours to pen numbers: exact lookup, the two searches
 * that fill it from a palette picture, and the copy from a pen table. An entry has an optional
 * colour and a caption, and the tests compare the two separately because a search can reset a
 * caption while its colour stays. Several tests reuse a map on purpose, since a search looks at
 * the colours already there.
 */
#include "core/import/colour_map.h"
#include "import_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tarvo {
namespace {

using testing::filledPicture;
using testing::pictureOfRows;

std::vector<std::optional<PixelValue>> colours(const ColourMap& map)
{
    std::vector<std::optional<PixelValue>> out;
    for (int i = 0; i < ColourMap::kEntries; ++i)
        out.push_back(map.entry(i).colour);
    return out;
}

// Pads the list with empty optionals up to the full map, so a case names just its leading entries
// and the comparison still proves the rest empty.
std::vector<std::optional<PixelValue>> expectedColours(std::vector<std::optional<PixelValue>> first)
{
    first.resize(ColourMap::kEntries);
    return first;
}

TEST(ColourMap, ANewMapHasNoColoursAndNoCaptions)
{
    const ColourMap map;
    EXPECT_EQ(map.count(), 0);
    for (int i = 0; i < ColourMap::kEntries; ++i) {
        EXPECT_FALSE(map.entry(i).colour) << i;
        EXPECT_EQ(map.entry(i).caption, "") << i;
    }
    // An entry without a colour matches nothing, black included.
    EXPECT_EQ(map.index(0), ColourMap::kNoEntry);
}

TEST(ColourMap, MapIndexIsTheFirstExactEntry)
{
    ColourMap map;
    map.setEntry(0, 0x00112233);
    map.setEntry(1, 0x00445566);
    map.setEntry(2, 0x00112233);
    map.setEntry(3, kOutside);
    // Captions are the colour value in decimal: 0x112233 is 17 * 65536 + 34 * 256 + 51 = 1122867.
    EXPECT_EQ(map.entry(0).caption, "1122867");
    EXPECT_EQ(map.entry(3).caption, "-1");
    EXPECT_EQ(map.index(0x00112233), 0);
    EXPECT_EQ(map.index(0x00445566), 1);
    EXPECT_EQ(map.index(0x00445567), ColourMap::kNoEntry); // one unit off is no match
    // A point outside the picture is never a map colour, though entry 3 holds -1.
    EXPECT_EQ(map.index(kOutside), ColourMap::kNoEntry);
}

struct PaletteCase
{
    const char* what;
    Picture palette;
    std::vector<std::optional<PixelValue>> colours; // entries from 0; the rest stay empty
    // How many colours the search itself takes; a -1 read past the edge counts as one.
    int count;
};

TEST(ColourMap, RowSearchReadsTheFirst16PixelsOfTheTopRow)
{
    const Colour A = 0x000000F4, B = 0x0000F400, C = 0x00F40000;
    std::vector<Colour> sixteen;
    // Holds 20 colours despite its name: the last four show that the search stops after 16 pixels.
    for (int i = 0; i < 20; ++i)
        sixteen.push_back(Colour(0x00010101 * (i + 1)));
    const PaletteCase cases[] = {
        {"three colours, repeats passed over",
         pictureOfRows({{A, B, A, C, B, C, A, B, C, A, B, C, A, B, C, A}}),
         {A, B, C},
         3},
        {"only the top row is read", pictureOfRows({{A, A}, {B, C}}), {A, kOutside}, 2},
        {"a narrow palette reads -1 past its edge, once",
         pictureOfRows({{A, B}}),
         {A, B, kOutside},
         3},
        {"20 colours: the first 16", Picture{20, 1, {}}, {}, 16},
        {"black is a colour like any other", filledPicture(16, 1, 0), {0}, 1},
    };
    for (const PaletteCase& c : cases) {
        Picture palette = c.palette;
        std::vector<std::optional<PixelValue>> expected = c.colours;
        // The case without pixels is filled in here. Its pixels carry a set top byte and the
        // expected colours do not, so the search has to drop that byte.
        if (palette.pixels.empty()) {
            for (Colour v : sixteen)
                palette.pixels.push_back(0xFF000000u | v);
            expected.assign(sixteen.begin(), sixteen.begin() + 16);
        }
        ColourMap map;
        map.searchRow(pixelSource(palette));
        EXPECT_EQ(colours(map), expectedColours(expected)) << c.what;
        EXPECT_EQ(map.count(), c.count) << c.what;
        for (int i = 0; i < ColourMap::kEntries; ++i) {
            // After a search the unused entries read "0", unlike the empty captions of a new map.
            const std::string caption = i < c.count ? std::to_string(*map.entry(i).colour) : "0";
            EXPECT_EQ(map.entry(i).caption, caption) << c.what << ", entry " << i;
        }
    }
}

TEST(ColourMap, AColourKeptFromBeforeIsNotTakenAgain)
{
    const Colour A = 0x000000F4, B = 0x0000F400, C = 0x00F40000;
    ColourMap map;
    map.searchRow(pixelSource(pictureOfRows({{A, B, A, A, A, A, A, A, A, A, A, A, A, A, A, A}})));
    // B is still in entry 1, so the new row gives one new colour, C, into entry 0.
    map.searchRow(pixelSource(pictureOfRows({{B, C, B, C, B, C, B, C, B, C, B, C, B, C, B, C}})));
    EXPECT_EQ(colours(map), expectedColours({C, B}));
    // Only the newly taken C is counted, although two entries hold a colour.
    EXPECT_EQ(map.count(), 1);
    EXPECT_EQ(map.entry(0).caption, std::to_string(C));
    EXPECT_EQ(map.entry(1).caption, "0"); // the kept colour's caption is reset all the same
}

TEST(ColourMap, SquareSearchReadsRowByRowAndStopsAt16)
{
    // 16 x 16 of distinct colours numbered row by row: the first row fills the map.
    Picture square{16, 16, {}};
    // The values step by 3 from 1, so all 256 differ and row 0 ends at 46.
    for (int i = 0; i < 256; ++i)
        square.pixels.push_back(0xFF000000u | Colour(i * 3 + 1));
    ColourMap map;
    map.searchSquare(pixelSource(square));
    std::vector<std::optional<PixelValue>> expected;
    for (int x = 0; x < 16; ++x)
        expected.push_back(PixelValue(x * 3 + 1));
    EXPECT_EQ(colours(map), expected);
    EXPECT_EQ(map.count(), 16);

    // A colour found only in the last row and column still counts.
    Picture plain = filledPicture(16, 16, 0x00AAAAAA);
    testing::setPixel(plain, 15, 15, 0x00BBBBBB);
    // A fresh map is needed each time, because colours left from the last search would be passed
    // over and the old entries would remain.
    map = ColourMap();
    map.searchSquare(pixelSource(plain));
    EXPECT_EQ(colours(map), expectedColours({0x00AAAAAA, 0x00BBBBBB}));

    // Column by column would meet the first column's colours first.
    const Colour A = 1, B = 2, C = 3;
    map = ColourMap();
    // Row 0 gives A, B and then -1 from x = 2 on; C is met only in row 1, so it follows the
    // outside value. Going down the columns would put C second.
    map.searchSquare(pixelSource(pictureOfRows({{A, B}, {C, A}})));
    EXPECT_EQ(colours(map), expectedColours({A, B, kOutside, C}));
}

TEST(ColourMap, CopyPensFillsFourEntriesInMode1AndSixteenInMode0)
{
    PenTable pens;
    for (int mode : {0, 1}) {
        ColourMap map;
        // Entry 4 is the first one that mode 1 leaves alone, so a value set beforehand tells the
        // modes apart: mode 0 replaces it with pen 4, mode 1 keeps it.
        map.setEntry(4, 0x00123456);
        map.copyPens(pens, mode);
        const int copied = mode == 1 ? 4 : 16;
        for (int i = 0; i < ColourMap::kEntries; ++i) {
            if (i < copied) {
                EXPECT_EQ(map.entry(i).colour, PixelValue(pens.colour(i))) << mode << " " << i;
                EXPECT_EQ(map.entry(i).caption, std::to_string(pens.colour(i)));
            } else if (i == 4) {
                EXPECT_EQ(map.entry(i).colour, 0x00123456) << "mode 1 keeps entry 4";
            } else {
                EXPECT_FALSE(map.entry(i).colour) << mode << " " << i;
            }
        }
    }
}

} // namespace
} // namespace tarvo
