/*
 * Checks the search that collects a picture's distinct colours and offers them as pens.
 * searchColours scans the top left 70 x 40 points and returns entries of a colour with its
 * firmware number, plus a closing black entry while a pen is left for it. The two forms of
 * applyColourSearch then write that one result to a pen table or a colour map. Entries past the
 * end of the result keep what they had.
 */
#include "core/import/colour_search.h"
#include "import_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::filledPicture;
using testing::setPixel;

// Reads the first r.found entries, not the whole list, so the closing black entry that the search
// adds is left out.
std::vector<Colour> foundColours(const ColourSearchResult& r)
{
    std::vector<Colour> out;
    for (int k = 0; k < r.found; ++k)
        out.push_back(r.entries[std::size_t(k)].colour);
    return out;
}

TEST(ColourSearch, BlackAndOneColourGivePenZeroItsMatchAndPenOneBlack)
{
    Picture p = filledPicture(70, 40, 0);
    setPixel(p, 10, 10, 0x0000FF00);
    const ColourSearchResult r = searchColours(pixelSource(p));
    EXPECT_EQ(r.found, 1);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0], (ColourSearchEntry{0x0000FF00, 18})) << "green is firmware 18";
    EXPECT_EQ(r.entries[1], (ColourSearchEntry{0, 0}));

    PenTable pens;
    ColourMap map;
    map.setEntry(2, 0x00ABCDEF);
    applyColourSearch(r, pens);
    applyColourSearch(r, map);
    // The pen takes the firmware colour, 0x0000F400 for number 18, while the map below keeps the
    // picture's own 0x0000FF00, so that exact lookup still finds those pixels.
    EXPECT_EQ(pens.pen(0), (Pen{0x0000F400, "18"}));
    EXPECT_EQ(pens.pen(1), (Pen{0x00000000, "0"}));
    const PenTable initial;
    for (int i = 2; i < PenTable::kCount; ++i)
        EXPECT_EQ(pens.pen(i), initial.pen(i)) << "pen " << i << " keeps its ink";
    EXPECT_EQ(map.entry(0), (MapEntry{0x0000FF00, "65280"}));
    EXPECT_EQ(map.entry(1), (MapEntry{0, "0"}));
    EXPECT_EQ(map.entry(2).colour, 0x00ABCDEF);
}

TEST(ColourSearch, WhiteIsOfferedBrightWhite)
{
    const ColourSearchResult r = searchColours(pixelSource(filledPicture(4, 4, 0x00FFFFFF)));
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.entries[0].firmware, 26);
    PenTable pens;
    applyColourSearch(r, pens);
    EXPECT_EQ(pens.pen(0), (Pen{0x00FFFFFF, "26"}));
}

TEST(ColourSearch, ReadsTheWorkingAreaFromTheTopLeftColumnByColumn)
{
    struct Case
    {
        const char* what;
        // The position in this list is the colour's number: colour n is n times 0x00101010, so
        // none of them is black.
        std::vector<std::pair<int, int>> points; // where colours 1, 2, 3 ... are put
        std::vector<int> found;                  // which of them are found, in order
    };
    const Case cases[] = {
        {"column 0 and row 0 are read", {{0, 0}, {0, 5}, {5, 0}}, {1, 2, 3}},
        {"the last column and row are read", {{69, 39}, {69, 0}, {0, 39}}, {3, 2, 1}},
        {"column 70 and row 40 are not", {{70, 3}, {3, 40}, {70, 40}, {1, 1}}, {4}},
        {"column by column: down a column before the next", {{1, 0}, {0, 39}, {0, 1}}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        // Larger than the 70 x 40 area on both sides, so that points just past its edge exist and
        // can be shown to be ignored.
        Picture p = filledPicture(80, 50, 0);
        for (std::size_t i = 0; i < c.points.size(); ++i)
            setPixel(p, c.points[i].first, c.points[i].second, Colour(0x00101010 * (i + 1)));
        std::vector<Colour> expected;
        for (int n : c.found)
            expected.push_back(Colour(0x00101010 * n));
        EXPECT_EQ(foundColours(searchColours(pixelSource(p))), expected) << c.what;
    }
}

TEST(ColourSearch, PassesOverBlackTheReservedColourAndPointsOutside)
{
    // A 3 x 2 picture: most of the 70 x 40 area is outside it.
    Picture p = filledPicture(3, 2, 0);
    // Three kinds of point must not be counted: this one, the black background, and everything
    // beyond the 3 x 2 picture. That leaves the single colour set next.
    setPixel(p, 0, 0, kReservedColour);
    setPixel(p, 2, 1, 0x00F4F4F4);
    const ColourSearchResult r = searchColours(pixelSource(p));
    EXPECT_EQ(foundColours(r), std::vector<Colour>{0x00F4F4F4});
    // Only black: nothing found, and the first pen becomes black.
    const ColourSearchResult black = searchColours(pixelSource(filledPicture(70, 40, 0)));
    EXPECT_EQ(black.found, 0);
    EXPECT_EQ(black.entries, (std::vector<ColourSearchEntry>{{0, 0}}));
}

TEST(ColourSearch, MoreThanSixteenColoursFillAllPensWithNoBlackEntry)
{
    // 20 colours down column 0, then more in column 1: the first 16 met are taken.
    Picture p = filledPicture(70, 40, 0);
    // Rows 0 to 19 hold firmware colours 1 to 20, so pen k should end up with number k + 1 and
    // colours 17 to 20 are dropped. The white in column 1 comes after the limit is reached.
    for (int y = 0; y < 20; ++y)
        setPixel(p, 0, y, kFirmwareColours[std::size_t(y + 1)]);
    for (int y = 0; y < 40; ++y)
        setPixel(p, 1, y, 0x00FFFFFF);
    const ColourSearchResult r = searchColours(pixelSource(p));
    ASSERT_EQ(r.found, 16);
    ASSERT_EQ(r.entries.size(), 16u);
    PenTable pens;
    ColourMap map;
    applyColourSearch(r, pens);
    applyColourSearch(r, map);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(r.entries[std::size_t(k)].colour, kFirmwareColours[std::size_t(k + 1)]);
        EXPECT_EQ(pens.firmware(k), std::to_string(k + 1)) << "pen " << k;
        EXPECT_EQ(map.entry(k).colour, PixelValue(kFirmwareColours[std::size_t(k + 1)]));
    }
    // Even a full set of 16 entries stops short of the mask pen, which keeps its own colour and
    // number.
    EXPECT_EQ(pens.pen(PenTable::kMaskPen), (Pen{kMaskColour, "99"}));
}

TEST(ColourSearch, FifteenColoursAreFollowedByBlackInTheLastPen)
{
    Picture p = filledPicture(70, 40, 0);
    // Rows 0 to 14 hold firmware colours 5 to 19, so pen 14 gets "19". With 15 found there is
    // exactly one pen left for black; one colour more and the black entry would not fit.
    for (int y = 0; y < 15; ++y)
        setPixel(p, 3, y, kFirmwareColours[std::size_t(y + 5)]);
    const ColourSearchResult r = searchColours(pixelSource(p));
    ASSERT_EQ(r.found, 15);
    ASSERT_EQ(r.entries.size(), 16u);
    EXPECT_EQ(r.entries[15], (ColourSearchEntry{0, 0}));
    PenTable pens;
    applyColourSearch(r, pens);
    EXPECT_EQ(pens.firmware(14), "19");
    EXPECT_EQ(pens.pen(15), (Pen{0, "0"}));
    EXPECT_EQ(pens.pen(PenTable::kMaskPen), (Pen{kMaskColour, "99"}));
}

} // namespace
} // namespace tarvo
