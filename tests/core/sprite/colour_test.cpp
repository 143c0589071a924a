/*
 * Checks the colour tables behind the pens: the 27 firmware colours, the inks a new PenTable
 * starts with, the rules for changing an ink, and the pens each mode shows. The last test goes the
 * other way, from a colour written as decimal text back to a pen number.
 */
#include "core/sprite/pen_table.h"

#include <gtest/gtest.h>
#include <string>

namespace tarvo {
namespace {

TEST(FirmwareColours, TableMatchesLevelsAndBrightWhite)
{
    // Each colour holds blue, green and red from the high byte down, at level 0x00, 0x84 or 0xF4.
    // Blue's level is n % 3, red's n / 3 % 3 and green's n / 9: 11 gives 2, 0 and 1, hence
    // 0x00F48400. Only 26 departs from this, with 0xFF throughout.
    const Colour expected[kFirmwareColourCount] = {
        0x00000000, 0x00840000, 0x00F40000, 0x00000084, 0x00840084, 0x00F40084, 0x000000F4,
        0x008400F4, 0x00F400F4, 0x00008400, 0x00848400, 0x00F48400, 0x00008484, 0x00848484,
        0x00F48484, 0x000084F4, 0x008484F4, 0x00F484F4, 0x0000F400, 0x0084F400, 0x00F4F400,
        0x0000F484, 0x0084F484, 0x00F4F484, 0x0000F4F4, 0x0084F4F4, 0x00FFFFFF};
    for (int n = 0; n < kFirmwareColourCount; ++n)
        EXPECT_EQ(kFirmwareColours[std::size_t(n)], expected[n]) << "firmware colour " << n;
    EXPECT_FALSE(firmwareColour(-1));
    EXPECT_FALSE(firmwareColour(27));
}

TEST(PenTable, InitialInksAndMaskPen)
{
    const PenTable pens;
    const char* firmware[] = {"1",  "24", "20", "6",  "26", "0",  "2",  "8", "10",
                              "12", "14", "16", "18", "22", "25", "11", "99"};
    // Pen by pen these are the firmware colours numbered above, except the mask pen, whose "99" is
    // outside the table.
    const Colour colours[] = {0x00840000, 0x0000F4F4, 0x00F4F400, 0x000000F4, 0x00FFFFFF,
                              0x00000000, 0x00F40000, 0x00F400F4, 0x00848400, 0x00008484,
                              0x00F48484, 0x008484F4, 0x0000F400, 0x0084F484, 0x0084F4F4,
                              0x00F48400, 0x00C38BBE};
    for (int i = 0; i < PenTable::kCount; ++i) {
        EXPECT_EQ(pens.firmware(i), firmware[i]) << "pen " << i;
        EXPECT_EQ(pens.colour(i), colours[i]) << "pen " << i;
    }
}

TEST(PenTable, SetInkKeepsBothValuesTogetherAndNeverTouchesTheMaskPen)
{
    PenTable pens;
    EXPECT_TRUE(pens.setInk(3, 13));
    EXPECT_EQ(pens.colour(3), 0x00848484u);
    EXPECT_EQ(pens.firmware(3), "13");
    // Ink 0 is valid, so this refusal is due to the pen; the next is due to the ink.
    EXPECT_FALSE(pens.setInk(16, 0));
    EXPECT_FALSE(pens.setInk(2, 27));
    EXPECT_EQ(pens.colour(16), kMaskColour);
    EXPECT_EQ(pens.colour(2), 0x00F4F400u);
}

TEST(PenTable, ShownPensPerMode)
{
    for (int pen = 0; pen < PenTable::kCount; ++pen) {
        EXPECT_TRUE(PenTable::shownInMode(pen, 0));
        EXPECT_EQ(PenTable::shownInMode(pen, 1), pen < 4 || pen == 16) << pen;
    }
}

struct BuscaCase
{
    const char* what;
    std::string text;
    int pen;
};

TEST(BuscaColor, FindsTheFirstPenOfAColour)
{
    PenTable shared;
    shared.setInk(7, 24); // pen 7 now shares pen 1's colour
    // Pen 0 is also the answer for unknown colours and unreadable text, so a result of 0 does not
    // prove a match.
    const BuscaCase cases[] = {
        {"a pen 14 colour", "8713460", 14},
        {"the mask colour", "12815294", 16},
        {"pen 0's colour", std::to_string(0x00840000), 0},
        {"a colour of no pen", std::to_string(0x00123456), 0},
        {"black, pen 5", "0", 5},
        {"text that is no number", "abc", 0},
        {"a negative value", "-1", 0},
    };
    const PenTable pens;
    for (const auto& c : cases)
        EXPECT_EQ(BuscaColor(c.text, pens), c.pen) << c.what;
    EXPECT_EQ(BuscaColor(std::to_string(0x0000F4F4), shared), 1) << "the lower index wins";
}

} // namespace
} // namespace tarvo
