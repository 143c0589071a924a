// Blocks in true pixels: the sub-blocks' bytes decoded here bit by bit, apart from the
// program's tables, and each quarter found at its place.
#include "core/mapper/true_blocks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace tarvo {
namespace {

// A mode 0 byte's two pens, straight from the bit layout: the left pixel's pen bits 0, 2,
// 1, 3 stand in byte bits 7, 5, 3, 1, the right pixel's in 6, 4, 2, 0.
int leftPen(int b)
{
    return ((b >> 7) & 1) | ((b >> 3) & 1) << 1 | ((b >> 5) & 1) << 2 | ((b >> 1) & 1) << 3;
}
int rightPen(int b)
{
    return ((b >> 6) & 1) | ((b >> 2) & 1) << 1 | ((b >> 4) & 1) << 2 | (b & 1) << 3;
}

std::string dbLine(const std::vector<int>& bytes)
{
    std::string line = "db ";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s&%02X", i ? "," : "", bytes[i]);
        line += hex;
    }
    return line + "\r\n";
}

// A pen colour no firmware colour has, so a wrong pen is never right by chance.
PenColours testPens()
{
    PenColours pens{};
    for (int p = 0; p < 16; ++p)
        pens[std::size_t(p)] = 0x00100000u * std::uint32_t(p + 1) + 0x11u;
    return pens;
}

TEST(TrueBlocks, EveryByteDecodesToItsTwoPensEachTwoPixelsWide)
{
    // 16 rows of 16 bytes: every byte value once.
    std::string file;
    for (int r = 0; r < 16; ++r) {
        std::vector<int> row;
        for (int c = 0; c < 16; ++c)
            row.push_back(r * 16 + c);
        file += dbLine(row);
    }
    const PenColours pens = testPens();
    const Result<TruePicture> picture = subBlockPicture(file, pens);
    ASSERT_TRUE(picture.ok()) << picture.error;
    ASSERT_EQ(picture.value->width, 16 * 2 * 2);
    ASSERT_EQ(picture.value->height, 16);
    for (int b = 0; b < 256; ++b) {
        const int x = (b % 16) * 4;
        const int y = b / 16;
        for (int dx = 0; dx < 2; ++dx) {
            EXPECT_EQ(picture.value->at(x + dx, y), pens[std::size_t(leftPen(b))]) << "byte " << b;
            EXPECT_EQ(picture.value->at(x + 2 + dx, y), pens[std::size_t(rightPen(b))])
                << "byte " << b;
        }
    }
}

TEST(TrueBlocks, SubBlocksAreTheSixteenRowsACollectionReads)
{
    const PenColours pens = testPens();
    // Three lines: the third is read again for rows 3 to 16, as the collection does.
    const Result<TruePicture> shortFile =
        subBlockPicture(dbLine({0x00}) + dbLine({0xC0}) + dbLine({0x0C, 0xFF}), pens);
    ASSERT_TRUE(shortFile.ok()) << shortFile.error;
    EXPECT_EQ(shortFile.value->width, 8);
    EXPECT_EQ(shortFile.value->height, 16);
    EXPECT_EQ(shortFile.value->at(0, 1), pens[1]);     // &C0: both pixels pen 1
    EXPECT_EQ(shortFile.value->at(4, 0), kNoPixel);    // a row shorter than the widest
    EXPECT_EQ(shortFile.value->at(6, 15), pens[15]);   // &FF repeated to the last row
    EXPECT_EQ(shortFile.value->at(0, 15), pens[2]);    // &0C: both pixels pen 2

    // Lines after the 16th are not drawn.
    std::string tall;
    for (int r = 0; r < 20; ++r)
        tall += dbLine({r});
    EXPECT_EQ(subBlockPicture(tall, pens).value->height, 16);

    const Result<TruePicture> damaged = subBlockPicture(dbLine({1}) + "ld a,1\r\n", pens);
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error.find("line 2"), std::string::npos) << damaged.error;
}

// A solid sub-block of pen p, w bytes by h lines.
std::string solid(int pen, int bytes, int lines)
{
    int value = 0;
    for (int v = 0; v < 256; ++v)
        if (leftPen(v) == pen && rightPen(v) == pen)
            value = v;
    std::string file;
    for (int l = 0; l < lines; ++l)
        file += dbLine(std::vector<int>(std::size_t(bytes), value));
    return file;
}

// Files by number, as a map folder gives them.
SourceFiles source(const std::map<int, std::string>& files)
{
    return [&files](int n) -> std::optional<std::string> {
        const auto it = files.find(n);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    };
}

TEST(TrueBlocks, QuartersStandAtTheirPlacesAndTheTileIsTheLargestBlock)
{
    // Block 7's line lists top left, bottom left, top right, bottom right: 10, 12, 11, 13.
    std::map<int, std::string> subBlocks = {
        {10, solid(1, 4, 16)}, {11, solid(2, 2, 16)}, {12, solid(3, 4, 16)}, {13, solid(4, 1, 16)},
        {20, solid(5, 1, 16)}};
    std::map<int, std::string> blockFiles = {{7, "bloq007  db 10,12,11,13\r\n"},
                                             {0, "bloq000  db 20,20,20,20\r\n"},
                                             {255, "bloq255  db 20,99,20,20\r\n"}};
    const PenColours pens = testPens();
    const TrueBlockSet set = readTrueBlocks(source(blockFiles), source(subBlocks), pens);
    const TruePicture* block = set.block(7);
    ASSERT_NE(block, nullptr);
    // Left column 16 wide (4 bytes), right 8; two rows of 16.
    EXPECT_EQ(block->width, 24);
    EXPECT_EQ(block->height, 32);
    EXPECT_EQ(block->at(0, 0), pens[1]);   // top left
    EXPECT_EQ(block->at(16, 0), pens[2]);  // top right
    EXPECT_EQ(block->at(0, 16), pens[3]);  // bottom left
    EXPECT_EQ(block->at(16, 16), pens[4]); // bottom right
    EXPECT_EQ(block->at(20, 16), kNoPixel); // beyond the narrower bottom right
    EXPECT_EQ(set.tileWidth, 24);
    EXPECT_EQ(set.tileHeight, 32);

    // Block 0 is a block like any other; 255 lacks a quarter and says which.
    ASSERT_NE(set.block(0), nullptr);
    EXPECT_EQ(set.block(0)->at(0, 0), pens[5]);
    ASSERT_NE(set.block(255), nullptr);
    EXPECT_EQ(set.block(255)->at(0, 16), kNoPixel);
    ASSERT_EQ(set.warnings.size(), 1u);
    EXPECT_NE(set.warnings[0].find("bloq255.asm: drawn without the sub-blocks subb099.asm"),
              std::string::npos)
        << set.warnings[0];
    EXPECT_EQ(set.block(1), nullptr);
    EXPECT_EQ(set.block(256), nullptr);
}

TEST(TrueBlocks, PensComeFromTheInksOrTheEditorsStartingPens)
{
    const PenColours start = startingPenColours();
    EXPECT_EQ(start[0], kFirmwareColours[1]);  // the starting ink of pen 0 is blue
    EXPECT_EQ(start[1], kFirmwareColours[24]); // pen 1 bright yellow
    std::array<int, 16> inks{};
    inks.fill(6);
    inks[15] = 26;
    const PenColours red = penColoursOfInks(inks);
    EXPECT_EQ(red[0], kFirmwareColours[6]);
    EXPECT_EQ(red[15], kFirmwareColours[26]);
}

TEST(TrueBlocks, CellsAreDrawnRowByRowEachAtTheTopLeftOfItsTile)
{
    std::map<int, std::string> subBlocks = {{1, solid(1, 1, 16)}, {2, solid(2, 2, 16)}};
    std::map<int, std::string> blockFiles = {{1, "bloq001  db 1,1,1,1\r\n"},
                                             {2, "bloq002  db 2,2,2,2\r\n"}};
    const PenColours pens = testPens();
    const TrueBlockSet set = readTrueBlocks(source(blockFiles), source(subBlocks), pens);
    ASSERT_EQ(set.tileWidth, 16);
    TruePicture into;
    into.width = 32;
    into.height = 64;
    into.pixels.assign(32 * 64, kNoPixel);
    // Two across: cell 2 starts the second row; block 9 has no file.
    drawTrueCells(into, 0, 0, {2, 1, 1, 9}, 2, set);
    EXPECT_EQ(into.at(0, 0), pens[2]);
    EXPECT_EQ(into.at(16, 0), pens[1]);
    EXPECT_EQ(into.at(24, 0), kNoPixel); // block 1 is 8 wide in a tile of 16
    EXPECT_EQ(into.at(0, 32), pens[1]);
    EXPECT_EQ(into.at(16, 32), kNoPixel);
}

} // namespace
} // namespace tarvo
