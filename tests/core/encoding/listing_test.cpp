#include "core/encoding/hex_file.h"
#include "core/encoding/listing.h"
#include "encoding_support.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tarvo {
namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

std::size_t items(const std::string& line)
{
    return std::size_t(std::count(line.begin(), line.end(), ',')) + 1;
}

TEST(Listing, HeaderAndRowsForEachModeAndSize)
{
    struct Case
    {
        int mode, width, height;
        bool mask;
        const char* header;
        std::size_t rowItems; // 0: no row lines at all
    };
    const Case cases[] = {
        {0, 70, 40, false, "defb 35,40", 35},
        {0, 70, 40, true, "defb 35,40", 70},
        // The last 2 pixels of a row get a whole byte of their own, not 17.5 nor 17.
        {1, 70, 40, false, "defb 18,40", 18},
        {1, 70, 40, true, "defb 18,40", 36},
        {1, 16, 16, false, "defb 4,16", 4},
        {1, 16, 16, true, "defb 4,16", 8},
        {1, 6, 3, false, "defb 2,3", 2},
        {0, 0, 5, false, "defb 0,5", 0},
        {1, 2, 5, true, "defb 1,5", 2},
        {0, 8, 0, false, "defb 4,0", 0},
    };
    for (const auto& c : cases) {
        auto m = testing::loadedEditor(c.mode);
        testing::setSize(m, c.width, c.height);
        const auto text =
            c.mode == 0 ? GeneraHex_a_pantalla(m, c.mask) : GeneraHex_a_pantalla_modo1(m, c.mask);
        const auto got = lines(text);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0], c.header);
        const std::size_t rows = c.rowItems == 0 ? 0 : std::size_t(c.height);
        ASSERT_EQ(got.size(), rows + 1) << c.header;
        for (std::size_t r = 1; r < got.size(); ++r) {
            EXPECT_EQ(got[r].rfind("defb $", 0), 0u) << got[r];
            EXPECT_EQ(items(got[r]), c.rowItems) << got[r];
        }
    }
}

TEST(Listing, MaskBytesComeBeforeEveryDataByteEvenWithoutTransparentPixels)
{
    auto m = testing::loadedEditor();
    testing::setSize(m, 4, 1);
    testing::paintRow(m, 0, {15, 15, 1, 0});
    EXPECT_EQ(GeneraHex_a_pantalla(m, false), "defb 2,1\r\ndefb $FF,$80\r\n");
    EXPECT_EQ(GeneraHex_a_pantalla(m, true), "defb 2,1\r\ndefb $00,$FF,$00,$80\r\n");
}

TEST(Listing, ModeOneWritesPensFourToFifteenAsPenZero)
{
    auto m = testing::loadedEditor(1);
    testing::setSize(m, 4, 1);
    testing::paintRow(m, 0, {3, 7, 16, 1});
    EXPECT_EQ(GeneraHex_a_pantalla_modo1(m, true), "defb 1,1\r\ndefb $22,$98\r\n");
}

TEST(Listing, AModeOneRowEndingInsideAByteKeepsItsLastPixelsTheHexFileDoesNot)
{
    // Width 6: the second byte holds columns 4 and 5 (pen 3 and the mask pen) and two
    // transparent pen 0 pixels; columns 6 and 7, past the sprite, are pen 3 and stay out.
    auto m = testing::loadedEditor(1);
    testing::setSize(m, 6, 1);
    testing::paintRow(m, 0, {1, 2, 3, 0, 3, 16, 3, 3});
    EXPECT_EQ(GeneraHex_a_pantalla_modo1(m, false), "defb 2,1\r\ndefb $A6,$88\r\n");
    EXPECT_EQ(GeneraHex_a_pantalla_modo1(m, true), "defb 2,1\r\ndefb $00,$A6,$77,$88\r\n");
    EXPECT_EQ(listingText(m.sprite, m.pens, 1, false, Syntax::C, "nave"),
              "#define NAVE_W 2\r\n#define NAVE_H 1\r\n"
              "const unsigned char nave[2] = {\r\n    0xA6, 0x88,\r\n};\r\n");
    // Its readers take the byte count times 4 as the width: the file keeps whole bytes.
    EXPECT_EQ(GeneraHexModo1(m), "1,1\r\ndb &A6\r\n");
    EXPECT_EQ(hexRowsText(m.sprite, m.pens, 1, Syntax::Pasmo, "nave"),
              "nave:\r\n\tdefb #A6,#88\r\n");
}

TEST(Listing, HoldsNoNameAndNoInksAndLeavesTheEditorAlone)
{
    for (const int mode : {0, 1}) {
        auto m = testing::loadedEditor(mode);
        testing::setSize(m, 8, 2);
        testing::paintRow(m, 0, {1, 2, 3, 0, 1, 16, 2, 3}); // the mask pen too
        testing::paintRow(m, 1, {3, 3, 1, 1, 0, 2, 2, 16});
        m.sprite.setName("Nave77");
        const auto before = testing::stateOf(m);
        const auto text =
            mode == 0 ? GeneraHex_a_pantalla(m, true) : GeneraHex_a_pantalla_modo1(m, true);
        // Building the listing changed nothing in the editor, compared before anything else
        // is touched.
        EXPECT_EQ(testing::stateOf(m), before) << mode;
        EXPECT_EQ(text.find("Nave77"), std::string::npos) << text;
        // The pens' inks are not in it: no "1,24,20" line, no ink of a pen the rows leave out.
        EXPECT_EQ(text.find(m.pens.firmware(1) + "," + m.pens.firmware(2)), std::string::npos)
            << text;
        EXPECT_EQ(lines(text).size(), 3u) << text;

        // A new name and a new ink for a pen no cell uses give the same listing.
        m.sprite.setName("Otro");
        ASSERT_TRUE(m.pens.setInk(5, 3));
        EXPECT_EQ(mode == 0 ? GeneraHex_a_pantalla(m, true) : GeneraHex_a_pantalla_modo1(m, true),
                  text)
            << mode;
    }
}

} // namespace
} // namespace tarvo
