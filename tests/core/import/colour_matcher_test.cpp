// The colour tables by name and the nearest colour in each distance.

#include "core/import/cielab.h"
#include "core/import/colour_matcher.h"
#include "core/import/colour_tables.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tarvo {
namespace {

constexpr Colour rgb(std::uint32_t hex)
{
    return ((hex >> 16) & 0xFF) | (hex & 0xFF00) | ((hex & 0xFF) << 16);
}

struct TableCase
{
    const char* name;
    ColourTable table;
    int firmware;
    Colour expected;
};

TEST(ColourTables, NamesGiveTheirColumns)
{
    // One middle level, one top level and one odd colour of each column, so a table read
    // from the neighbouring column or with red and blue swapped shows.
    const TableCase cases[] = {
        {"tarvo", ColourTable::Tarvo, 13, rgb(0x848484)},
        {"tarvo", ColourTable::Tarvo, 26, rgb(0xFFFFFF)},
        {"tarvo", ColourTable::Tarvo, 3, rgb(0x840000)},
        {"ideal", ColourTable::Ideal, 13, rgb(0x808080)},
        {"ideal", ColourTable::Ideal, 15, rgb(0xFF8000)},
        {"ideal", ColourTable::Ideal, 26, rgb(0xFFFFFF)},
        {"plus", ColourTable::Plus, 13, rgb(0x666666)},
        {"plus", ColourTable::Plus, 11, rgb(0x0066FF)},
        {"plus", ColourTable::Plus, 1, rgb(0x000066)},
        {"measured", ColourTable::Measured, 1, rgb(0x00026B)},
        {"measured", ColourTable::Measured, 15, rgb(0xF37D0D)},
        {"measured", ColourTable::Measured, 26, rgb(0xFFF3F9)},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.firmware));
        const auto table = colourTableFromName(c.name);
        ASSERT_TRUE(table);
        EXPECT_EQ(*table, c.table);
        EXPECT_EQ(colourTableName(c.table), c.name);
        EXPECT_EQ(firmwareColours(c.table)[std::size_t(c.firmware)], c.expected);
    }
    EXPECT_EQ(firmwareColours(ColourTable::Tarvo), kFirmwareColours);
}

TEST(ColourTables, UnknownNamesAreRefused)
{
    for (const char* name : {"", "Tarvo", "ideal ", "measure", "rgb"})
        EXPECT_FALSE(colourTableFromName(name)) << name;
}

TEST(ColourTables, EveryTableHoldsTwentySevenDistinctColours)
{
    for (ColourTable t : allColourTables()) {
        const auto& colours = firmwareColours(t);
        EXPECT_EQ(std::set<Colour>(colours.begin(), colours.end()).size(), 27u)
            << colourTableName(t);
        EXPECT_EQ(colours[0] & 0xF0F0F0, 0u) << colourTableName(t); // black first
    }
}

TEST(ColourDistances, NamesAreKnown)
{
    EXPECT_EQ(colourDistanceFromName("ciede2000"), ColourDistance::Ciede2000);
    EXPECT_EQ(colourDistanceFromName("oklab"), ColourDistance::OkLab);
    EXPECT_EQ(colourDistanceFromName("rgb"), ColourDistance::Rgb);
    EXPECT_FALSE(colourDistanceFromName("CIEDE2000"));
    EXPECT_FALSE(colourDistanceFromName("lab"));
    for (ColourDistance d : {ColourDistance::Ciede2000, ColourDistance::OkLab, ColourDistance::Rgb})
        EXPECT_EQ(colourDistanceFromName(colourDistanceName(d)), d);
}

struct MatchCase
{
    Colour colour;
    ColourDistance distance;
    int expected;
};

TEST(ColourMatcher, EachDistanceFindsItsOwnNearest)
{
    // Dark teal and olive, where the three measures part ways over the program's colours.
    const MatchCase cases[] = {
        {rgb(0x004455), ColourDistance::Ciede2000, 2},
        {rgb(0x004455), ColourDistance::OkLab, 1},
        {rgb(0x004455), ColourDistance::Rgb, 10},
        {rgb(0x00BBAA), ColourDistance::Ciede2000, 20},
        {rgb(0x00BBAA), ColourDistance::OkLab, 13},
        {rgb(0x00BBAA), ColourDistance::Rgb, 10},
        // A colour of the table is itself in every measure.
        {rgb(0xF48484), ColourDistance::Ciede2000, 16},
        {rgb(0xF48484), ColourDistance::OkLab, 16},
        {rgb(0xF48484), ColourDistance::Rgb, 16},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string(colourDistanceName(c.distance)) + " " + std::to_string(c.colour));
        ColourMatcher matcher(kFirmwareColours, c.distance);
        EXPECT_EQ(matcher.nearest(c.colour), c.expected);
        EXPECT_EQ(matcher.nearest(c.colour | 0xFF000000u), c.expected); // remembered, top byte off
    }
}

TEST(ColourMatcher, TheLowestIndexWinsATieInEveryDistance)
{
    // A dark grey is as far from both copies of black in every measure.
    const Colour candidates[] = {rgb(0xFFFFFF), rgb(0x000000), rgb(0x000000)};
    const Colour rgbTie[] = {rgb(0xFFFFFF), rgb(0x100000), rgb(0x000010), rgb(0x000000)};
    for (ColourDistance d :
         {ColourDistance::Ciede2000, ColourDistance::OkLab, ColourDistance::Rgb}) {
        SCOPED_TRACE(std::string(colourDistanceName(d)));
        ColourMatcher matcher(candidates, d);
        EXPECT_EQ(matcher.nearest(rgb(0x202020)), 1);
        ColourMatcher none(std::span<const Colour>{}, d);
        EXPECT_EQ(none.nearest(0), -1);
    }
    ColourMatcher plain(rgbTie, ColourDistance::Rgb);
    EXPECT_EQ(plain.nearest(rgb(0x100010)), 1); // 1 and 2 equally far, 1 first
}

TEST(ColourMatcher, TwelveBitColoursMatchTheProgramsTableClosely)
{
    // Every 12-bit colour against the 27 display colours: the mean and the worst
    // CIEDE2000 difference of the chosen ink.
    ColourMatcher matcher(kFirmwareColours, ColourDistance::Ciede2000);
    double sum = 0, worst = 0;
    for (int i = 0; i < 4096; ++i) {
        const Colour c =
            Colour((i >> 8) * 17) | Colour(((i >> 4) & 15) * 17) << 8 | Colour((i & 15) * 17) << 16;
        const double e = colourDistance(c, kFirmwareColours[std::size_t(matcher.nearest(c))]);
        sum += e;
        worst = std::max(worst, e);
    }
    EXPECT_LE(sum / 4096, 10.3);
    EXPECT_LE(worst, 25.0);
}

} // namespace
} // namespace tarvo
