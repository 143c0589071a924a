// Cells a mode 1 byte cannot hold: counted over the sprite's rectangle, the first found
// row by row.

#include "core/encoding/listing.h"
#include "core/encoding/mode1_pens.h"
#include "encoding_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(PensBeyondMode1, CountsTheCellsMode1WritesAsPenZeroAndFindsTheFirst)
{
    auto m = testing::loadedEditor(1);
    testing::setSize(m, 8, 3);
    testing::paintRow(m, 0, {0, 1, 2, 3, 16, 0, 0, 0}); // pens mode 1 holds, and the mask
    testing::paintRow(m, 1, {0, 0, 0, 9, 0, 4, 0, 15});
    testing::paintRow(m, 2, {5});
    m.sprite.setCell(cellIndex(0, 8), m.pens.colour(7)); // past the width
    m.sprite.setCell(cellIndex(3, 0), m.pens.colour(7)); // past the height
    m.sprite.setCell(cellIndex(2, 1), 0x00123456);       // no pen's colour at all
    EXPECT_EQ(pensBeyondMode1(m.sprite, m.pens), (PensBeyondMode1{4, 3, 1}));

    // A pen 4 to 15 of the same colour as pen 0 to 3 is found as that pen first.
    ASSERT_TRUE(m.pens.setInk(9, std::stoi(m.pens.firmware(2))));
    m.sprite.setCell(cellIndex(1, 3), m.pens.colour(9));
    EXPECT_EQ(pensBeyondMode1(m.sprite, m.pens), (PensBeyondMode1{3, 5, 1}));

    testing::setSize(m, 4, 1);
    EXPECT_EQ(pensBeyondMode1(m.sprite, m.pens).count, 0);
}

TEST(PensBeyondMode1, AWhiteSpriteIsAllPenFour)
{
    // The initial pen 4 is white: the listing is all $00, and every cell is told.
    auto m = testing::loadedEditor(1);
    testing::setSize(m, 4, 2);
    m.sprite.cells().fill(m.pens.colour(4));
    EXPECT_EQ(GeneraHex_a_pantalla_modo1(m, false), "defb 1,2\r\ndefb $00\r\ndefb $00\r\n");
    EXPECT_EQ(pensBeyondMode1(m.sprite, m.pens), (PensBeyondMode1{8, 0, 0}));
}

} // namespace
} // namespace tarvo
