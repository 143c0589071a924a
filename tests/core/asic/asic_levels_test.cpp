#include "core/asic/asic_levels.h"

#include <gtest/gtest.h>
#include <optional>

namespace tarvo {
namespace {

TEST(AsicLevels, ColourOfLevels)
{
    EXPECT_EQ(asicLevelsColour(15, 0, 0), 0x000000FFu);
    EXPECT_EQ(asicLevelsColour(0, 0, 15), 0x00FF0000u);
    EXPECT_EQ(asicLevelsColour(0, 15, 0), 0x0000FF00u);
    EXPECT_EQ(asicLevelsColour(1, 8, 14), 0x00EE8811u);
}

TEST(AsicLevels, WhatALevelFieldAccepts)
{
    const struct
    {
        const char* text;
        std::optional<int> level;
    } cases[] = {
        {"0", 0},   {"15", 15},   {" 7 ", 7}, {"+3", 3},   {"7.0", 7},  {"16", {}},
        {"-1", {}}, {"rojo", {}}, {"", {}},   {"7.5", {}}, {"1e1", {}}, {"99999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asicNibble(c.text), c.level) << '"' << c.text << '"';
}

TEST(AsicLevels, FileLevelsAreLimitedForTheirColourOnly)
{
    EXPECT_EQ(asicWholeNumber("+07"), "7");
    EXPECT_EQ(asicWholeNumber("-3"), "-3");
    EXPECT_EQ(asicWholeNumber("20"), "20");
    EXPECT_EQ(asicWholeNumber("2.5"), std::nullopt);
    EXPECT_EQ(asicWholeNumber("verde"), std::nullopt);

    const Colour blank = 0x00C0C0C0;
    EXPECT_EQ(asicPenColour({"20", "-3", "7"}, blank), asicLevelsColour(15, 0, 7));
    EXPECT_EQ(asicPenColour({"", "", ""}, blank), blank) << "a pen without levels";
    EXPECT_EQ(asicPenColour({"5", "", ""}, blank), asicLevelsColour(5, 0, 0));
}

TEST(AsicLevels, PaletteWordIsGreenRedBlue)
{
    const struct
    {
        AsicLevels levels;
        const char* word;
        std::uint16_t value;
    } cases[] = {
        {{"15", "0", "0"}, "dw #00F0", 0x00F0}, {{"0", "15", "0"}, "dw #0F00", 0x0F00},
        {{"0", "0", "15"}, "dw #000F", 0x000F}, {{"1", "2", "3"}, "dw #0213", 0x0213},
        {{"", "", ""}, "dw #0000", 0x0000},     {{"99", "-4", "10"}, "dw #00FA", 0x00FA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(asicPaletteWord(c.levels), c.word)
            << c.levels[0] << "," << c.levels[1] << "," << c.levels[2];
        EXPECT_EQ(asicPaletteValue(c.levels), c.value)
            << c.levels[0] << "," << c.levels[1] << "," << c.levels[2];
    }
}

} // namespace
} // namespace tarvo
