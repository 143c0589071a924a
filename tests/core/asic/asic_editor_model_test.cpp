/*
 * Checks the ASIC editor's model without any window: its opening state, painting, loading pen
 * numbers and building the assembler listing. The painting and loading tests turn on one rule,
 * that pixels and the current pens hold their own copy of a colour, so changing a pen's levels
 * does not recolour them.
 */
#include "core/asic/asic_editor_model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tarvo {
namespace {

constexpr Colour kBlank = 0x00D4D0C8;
// Levels run to 15 for each of red, green and blue, so these are the full primaries.
constexpr Colour kRed = asicLevelsColour(15, 0, 0);
constexpr Colour kBlue = asicLevelsColour(0, 0, 15);

int lineCount(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

TEST(AsicEditorModel, OpensWithEveryPixelOnPenZeroInTheBlankColour)
{
    const AsicEditorModel m(kBlank);
    // ASSERT stops at the first wrong pixel, and the streamed n names it, instead of one message
    // for each pixel.
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        ASSERT_EQ(m.pixel(n), (AsicPixel{"0", kBlank})) << n;
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        ASSERT_EQ(m.pen(i), (AsicPen{{}, kBlank})) << i;
    EXPECT_EQ(m.current(AsicButton::Front), (AsicCurrentPen{0, kBlank}));
    EXPECT_EQ(m.current(AsicButton::Back), (AsicCurrentPen{0, kBlank}));
}

TEST(AsicEditorModel, PaintedPixelsKeepTheColourOfTheirMoment)
{
    AsicEditorModel m(kBlank);
    m.setPenLevels(3, {"15", "0", "0"});
    m.choosePen(3, AsicButton::Front);
    m.choosePen(0, AsicButton::Back);
    m.paint(17, AsicButton::Front);
    m.paint(18, AsicButton::Back);
    EXPECT_EQ(m.pixel(17), (AsicPixel{"3", kRed}));
    EXPECT_EQ(m.pixel(18), (AsicPixel{"0", kBlank}));

    // The double click: its press chose the pen first, so the front pen keeps red.
    m.choosePen(3, AsicButton::Front);
    // Changes pen 3 itself but not the front colour copied from it by choosePen; pixel 19
    // therefore still comes out red, and pixel 20 turns blue only after the pen is chosen again.
    m.setPenLevels(3, {"0", "0", "15"});
    EXPECT_EQ(m.pen(3).colour, kBlue);
    EXPECT_EQ(m.current(AsicButton::Front), (AsicCurrentPen{3, kRed}));
    m.paint(19, AsicButton::Front);
    EXPECT_EQ(m.pixel(19).colour, kRed);
    EXPECT_EQ(m.pixel(17).colour, kRed) << "painted before the change";
    m.choosePen(3, AsicButton::Front);
    m.paint(20, AsicButton::Front);
    EXPECT_EQ(m.pixel(20).colour, kBlue);
}

TEST(AsicEditorModel, LoadedPixelsTakeTheirPensColourOfNowAndReachOnlyWhatTheFileGave)
{
    AsicEditorModel m(kBlank);
    m.setPenLevels(2, {"0", "0", "15"});
    m.setPenLevels(5, {"15", "0", "0"});
    m.choosePen(5, AsicButton::Front);
    m.paint(1, AsicButton::Front);
    m.paint(3, AsicButton::Front);
    m.paint(4, AsicButton::Front);

    // Four entries reach pixels 0 to 3 and leave pixel 4 alone. Pixels 1 and 3 were painted red
    // first, to tell a colour that is replaced from one that is kept: "02" is pen 2 and turns
    // blue, "16" is past the last pen and stays red.
    m.loadPixelPens({"2", "02", "x", "16"});
    EXPECT_EQ(m.pixel(0), (AsicPixel{"2", kBlue}));
    EXPECT_EQ(m.pixel(1), (AsicPixel{"2", kBlue})) << "a pen number is kept as decimal";
    EXPECT_EQ(m.pixel(2), (AsicPixel{"x", kBlank})) << "not a pen: keeps its colour";
    EXPECT_EQ(m.pixel(3), (AsicPixel{"16", kRed})) << "not a pen: keeps its colour";
    EXPECT_EQ(m.pixel(4), (AsicPixel{"5", kRed})) << "beyond the file";
}

TEST(AsicEditorModel, ListingGrowsBySixteenLinesAPress)
{
    AsicEditorModel m(kBlank);
    m.setPixel(0, "7", kRed);
    // With 16 pixels to a line, pixel 31 is the last value of the second line.
    m.setPixel(31, "15", kRed);
    m.appendSpriteLines();
    const std::string once = m.listing();
    ASSERT_EQ(lineCount(once), 16);
    EXPECT_EQ(once.substr(0, once.find('\n') + 1), "db  7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_NE(once.find("\r\ndb  0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,15\r\n"), std::string::npos);
    m.appendSpriteLines();
    EXPECT_EQ(lineCount(m.listing()), 32);
    // A second press appends the same lines again rather than replacing them.
    EXPECT_EQ(m.listing(), once + once);

    m.setPenLevels(0, {"15", "0", "0"});
    m.setPenLevels(15, {"1", "2", "3"});
    m.appendPaletteWords();
    EXPECT_EQ(lineCount(m.listing()), 48);
    // The digits after the leading 0 are green, red, blue: levels 15, 0, 0 give #00F0 and levels
    // 1, 2, 3 give #0213. Pens 1 to 14 were given no levels and are written as #0000.
    std::string words = "dw #00F0\r\n";
    for (int i = 1; i < 15; ++i)
        words += "dw #0000\r\n";
    words += "dw #0213\r\n";
    EXPECT_EQ(m.listing().substr(once.size() * 2), words);
    m.clearListing();
    EXPECT_EQ(m.listing(), "");
}

} // namespace
} // namespace tarvo
