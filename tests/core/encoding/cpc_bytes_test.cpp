/*
 * Checks pixel encoding by comparing two independent routes. One builds and splits strings of
 * binary digits; the other gives bytes directly through functions such as mode0Byte, mode1Byte and
 * their decoders. A few worked examples fix the absolute values, then loops over complete input
 * sets require both routes to agree. The later tests go one level up: PenSearch turns a cell's
 * colour into a pen or the mask, and encodeRow uses it to make a row of data and mask bytes.
 */
#include "core/encoding/cpc_bytes.h"
#include "core/encoding/text_patterns.h"
#include "encoding_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// The byte through the text procedures: patterns, interleaving, two Bin2Hex digits.
std::string textMode0(int left, bool leftMask, int right, bool rightMask, bool maskByte)
{
    // A masked pixel counts as pen 0 in the data byte; that it is masked shows only in the mask
    // byte.
    const std::string l =
        maskByte ? maskPatternMode0(leftMask) : pixelPatternMode0(leftMask ? 0 : left);
    const std::string r =
        maskByte ? maskPatternMode0(rightMask) : pixelPatternMode0(rightMask ? 0 : right);
    return byteHexText(bytePatternMode0(l, r));
}

std::string tableHex(std::uint8_t b)
{
    const HexPair h = hexPair(b);
    return {h.high, h.low};
}

TEST(CpcBytes, WorkedExamplesOfModeZero)
{
    struct Case
    {
        int left, right;
        const char* hex;
    };
    // The left pixel owns bits 7, 5, 3 and 1 and the right pixel the others. Pen bit 0 is the
    // topmost, so left pen 14, which lacks it, turns &FF into &7F, and right pen 14 gives &BF.
    // Masking one pixel sets its four bits: &AA or &55.
    const Case cases[] = {{1, 0, "80"},   {2, 0, "08"},   {0, 1, "40"}, {15, 15, "FF"},
                          {14, 15, "7F"}, {15, 14, "BF"}, {0, 0, "00"}};
    for (const auto& c : cases)
        EXPECT_EQ(tableHex(mode0Byte(c.left, c.right)), c.hex) << c.left << "," << c.right;
    EXPECT_EQ(tableHex(mode0Mask(true, false)), "AA");
    EXPECT_EQ(tableHex(mode0Mask(false, true)), "55");
}

TEST(CpcBytes, WorkedExamplesOfModeOne)
{
    struct Case
    {
        std::array<int, 4> pens;
        const char* hex;
    };
    // Pixel n, from the left, keeps pen bit 0 in bit 7 - n and pen bit 1 in bit 3 - n. Its mask
    // sets both, so the first pixel's is &88.
    const Case cases[] = {{{1, 0, 0, 0}, "80"}, {{0, 1, 0, 0}, "40"}, {{0, 0, 1, 0}, "20"},
                          {{0, 0, 0, 1}, "10"}, {{2, 0, 0, 0}, "08"}, {{0, 2, 0, 0}, "04"},
                          {{0, 0, 2, 0}, "02"}, {{0, 0, 0, 2}, "01"}, {{3, 3, 3, 3}, "FF"}};
    for (const auto& c : cases)
        EXPECT_EQ(tableHex(mode1Byte(c.pens)), c.hex);
    EXPECT_EQ(tableHex(mode1Mask({true, false, false, false})), "88");
}

TEST(CpcBytes, DecodesWorkedExamples)
{
    EXPECT_EQ(decodeMode0(0x80), (std::array<int, 2>{1, 0}));
    EXPECT_EQ(decodeMode0(std::uint8_t(hexDigitValue('f') * 16 + hexDigitValue('f'))),
              (std::array<int, 2>{15, 15}));
    EXPECT_EQ(decodeMode1(0x80), (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(decodeMode1(0x01), (std::array<int, 4>{0, 0, 0, 2}));
}

TEST(TextPatterns, WorkedExamples)
{
    EXPECT_EQ(Bin2Hex("1010"), "A");
    EXPECT_EQ(Bin2Hex(""), "0");
    EXPECT_EQ(Bin2Hex("0000"), "0");
    EXPECT_EQ(Bin2Hex("1x11"), "B"); // any character but "1" counts as "0"
    // Leading zeros are dropped, though at least one digit remains, so Bin2Hex alone does not
    // guarantee two digits for a byte.
    EXPECT_EQ(Bin2Hex("000100000000"), "100");
    EXPECT_EQ(Hex2Bin("3c"), "00111100");
    EXPECT_EQ(Hex2Bin("G"), "0000");
    // A pattern of the wrong length is read as pen 0, not as an error.
    EXPECT_EQ(ColorBin2Colordec("10"), 0);
    EXPECT_EQ(ColorBin2Colordec("1111"), 15);
    EXPECT_EQ(ColorBin2Colordec("0010"), 1);
    EXPECT_EQ(ColorBin2ColordecModo1("11"), 3);
    EXPECT_EQ(ColorBin2ColordecModo1("10"), 2);
    EXPECT_EQ(ColorBin2ColordecModo1("01"), 1);
    EXPECT_EQ(ColorBin2ColordecModo1("1"), 0);
    // Mode 0 patterns are not plain binary: pen bit 0 is in the third place and bit 3 in the
    // second, with bits 1 and 2 at the two ends. Mode 1 patterns are ordinary two-digit binary.
    EXPECT_EQ(pixelPatternMode0(1), "0010");
    EXPECT_EQ(pixelPatternMode0(8), "0100");
    EXPECT_EQ(pixelPatternMode0(6), "1001");
    EXPECT_EQ(pixelPatternMode1(2), "10");
}

TEST(TextPatterns, ModeZeroAgreesWithTheTablesForEveryPairOfPixels)
{
    // Pens 0..15 and the mask pen (16) on both sides, data and mask byte.
    for (int l = 0; l <= 16; ++l) {
        for (int r = 0; r <= 16; ++r) {
            const bool lm = l == 16, rm = r == 16;
            const std::uint8_t data = mode0Byte(lm ? 0 : l, rm ? 0 : r);
            const std::uint8_t mask = mode0Mask(lm, rm);
            ASSERT_EQ(textMode0(l, lm, r, rm, false), tableHex(data)) << l << "," << r;
            ASSERT_EQ(textMode0(l, lm, r, rm, true), tableHex(mask)) << l << "," << r;
        }
    }
}

TEST(TextPatterns, ModeOneAgreesWithTheTablesForEveryFourPixels)
{
    // code is read as four base 5 digits, one for each pixel, the first being the lowest. Code 9
    // is 4 + 1 * 5: pixel 0 is masked, pixel 1 is pen 1 and the others are pen 0.
    for (int code = 0; code < 5 * 5 * 5 * 5; ++code) {
        std::array<int, 4> pens{};
        std::array<bool, 4> masked{};
        std::string patterns[4], masks[4];
        int rest = code;
        for (int n = 0; n < 4; ++n, rest /= 5) {
            const int p = rest % 5; // 4 stands for the mask pen
            masked[std::size_t(n)] = p == 4;
            pens[std::size_t(n)] = p == 4 ? 0 : p;
            patterns[n] = pixelPatternMode1(pens[std::size_t(n)]);
            masks[n] = maskPatternMode1(masked[std::size_t(n)]);
        }
        ASSERT_EQ(byteHexText(bytePatternMode1(patterns[0], patterns[1], patterns[2], patterns[3])),
                  tableHex(mode1Byte(pens)));
        ASSERT_EQ(byteHexText(bytePatternMode1(masks[0], masks[1], masks[2], masks[3])),
                  tableHex(mode1Mask(masked)));
    }
}

TEST(TextPatterns, DecodingAgreesWithTheTablesForEveryPairOfDigits)
{
    // Every pair of characters a file can hold in the two digit places, cases and
    // non-digits included (they count as 0).
    const std::string chars = "0123456789ABCDEFabcdefGz &";
    for (const char x : chars) {
        for (const char y : chars) {
            const std::string digits{x, y};
            const std::string pattern = bytePatternOfDigits(digits);
            // A character that is no digit adds 0 to its half, so "G8" is &08 and decodes in mode
            // 0 to pens 2 and 0.
            const auto byte = std::uint8_t(hexDigitValue(x) * 16 + hexDigitValue(y));
            const auto m0 = decodeMode0(byte);
            ASSERT_EQ(ColorBin2Colordec(leftPatternMode0(pattern)), m0[0]) << digits;
            ASSERT_EQ(ColorBin2Colordec(rightPatternMode0(pattern)), m0[1]) << digits;
            const auto m1 = decodeMode1(byte);
            for (int n = 0; n < 4; ++n)
                ASSERT_EQ(ColorBin2ColordecModo1(pixelPatternOfByteMode1(pattern, n)),
                          m1[std::size_t(n)])
                    << digits;
        }
    }
    // Too few digits: the patterns come out short, which no pen has.
    for (const std::string digits : {"", "8", "F"}) {
        const std::string pattern = bytePatternOfDigits(digits);
        EXPECT_EQ(ColorBin2Colordec(leftPatternMode0(pattern)), 0);
        EXPECT_EQ(ColorBin2Colordec(rightPatternMode0(pattern)), 0);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(ColorBin2ColordecModo1(pixelPatternOfByteMode1(pattern, n)), 0);
    }
}

// Getting the same byte back for all 256 values also shows that no two bytes decode to the same
// pens.
TEST(TextPatterns, EncodingAndDecodingRoundTripEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        const auto m0 = decodeMode0(std::uint8_t(b));
        EXPECT_EQ(mode0Byte(m0[0], m0[1]), b);
        EXPECT_EQ(mode1Byte(decodeMode1(std::uint8_t(b))), b);
    }
}

TEST(PenSearch, FindsTheFirstPenAndTheMaskAndFallsBackToPenZero)
{
    PenTable pens;
    // With the colour shared, the search must answer 1, the lower pen number.
    ASSERT_TRUE(pens.setInk(7, 24)); // pen 7 shares pen 1's colour
    struct Case
    {
        int mode;
        Colour colour;
        PixelCode code;
    };
    const Case cases[] = {
        {0, pens.colour(1), {1, false}},
        {0, pens.colour(15), {15, false}},
        {0, kMaskColour, {0, true}},
        {0, 0x00123456, {0, false}}, // no pen has it
        {1, pens.colour(3), {3, false}},
        {1, pens.colour(4), {0, false}}, // pens 4..15 are not searched in mode 1
        {1, kMaskColour, {0, true}},
    };
    for (const auto& c : cases) {
        const PenSearch search(pens, c.mode);
        EXPECT_EQ(search.find(c.colour), c.code) << std::hex << c.colour;
        // A second call must not be swayed by anything the search kept from the first.
        EXPECT_EQ(search.find(c.colour), c.code) << "asked twice";
    }
}

TEST(PenSearch, AgreesWithASearchOverThePensInOrder)
{
    // Many ink choices, shared colours included, against every colour a cell can hold.
    for (int seed = 0; seed < 200; ++seed) {
        PenTable pens;
        // The step between inks runs from 1 to 5. With the CPC's 27 colours a step of 3 comes
        // round after nine pens, so pen 9 shares pen 0's colour and the order of the search
        // matters.
        for (int i = 0; i < PenTable::kDrawingPens; ++i)
            ASSERT_TRUE(pens.setInk(i, (seed * 13 + i * (seed % 5 + 1)) % kFirmwareColourCount));
        for (const int mode : {0, 1}) {
            const PenSearch search(pens, mode);
            std::vector<Colour> colours(kFirmwareColours.begin(), kFirmwareColours.end());
            colours.push_back(kMaskColour);
            colours.push_back(0x00123456);
            for (const Colour c : colours) {
                // The reference answer starts as pen 0 without mask and stays so if no pen
                // matches. The mask colour is tested before the pens, and mode 1 looks at the
                // first four only.
                PixelCode want{};
                if (c == kMaskColour) {
                    want = {0, true};
                } else {
                    for (int i = 0; i < (mode == 0 ? 16 : 4); ++i) {
                        if (pens.colour(i) == c) {
                            want = {std::uint8_t(i), false};
                            break;
                        }
                    }
                }
                ASSERT_EQ(search.find(c), want)
                    << "seed " << seed << " mode " << mode << " colour " << c;
            }
        }
    }
}

TEST(EncodeRow, AColourOfNoPenIsPenZeroAndLeavesTheRestOfTheRowAlone)
{
    auto m = testing::loadedEditor();
    testing::paintRow(m, 0, {1, 0, 2, 0, 15, 15});
    m.sprite.setCell(cellIndex(0, 1), 0x00123456); // right pixel of byte 0
    m.sprite.setCell(cellIndex(0, 2), 0x00654321); // left pixel of byte 1
    EncodedRow row{};
    const PenSearch search(m.pens, 0);
    ASSERT_EQ(encodeRow(m.sprite.cells(), 0, 6, 0, search, row), 3);
    // Byte 0 keeps its left pen 1 although its right pixel has an unknown colour. Byte 1 loses its
    // pen 2 and becomes &00. The mask bytes stay 0, so an unknown colour is drawn as pen 0, not
    // made transparent.
    EXPECT_EQ(row[0], (EncodedByte{0x80, 0}));
    EXPECT_EQ(row[1], (EncodedByte{0x00, 0}));
    EXPECT_EQ(row[2], (EncodedByte{0xFF, 0}));
}

TEST(RowByteCount, TheHexFileDropsAPartByteEveryExportWritesIt)
{
    struct Case
    {
        int width, mode, hexBytes, exportBytes;
    };
    // Mode 0 packs two pixels in a byte and mode 1 four. 70 columns in mode 1 are 17 full bytes
    // and two pixels over: rowByteCount rounds down to 17 and exportRowByteCount up to 18. A
    // negative width gives 0.
    const Case cases[] = {{70, 0, 35, 35}, {70, 1, 17, 18}, {16, 1, 4, 4}, {2, 1, 0, 1},
                          {3, 1, 0, 1},    {4, 1, 1, 1},    {6, 1, 1, 2},  {0, 0, 0, 0},
                          {0, 1, 0, 0},    {-2, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(rowByteCount(c.width, c.mode), c.hexBytes) << c.width << " mode " << c.mode;
        EXPECT_EQ(exportRowByteCount(c.width, c.mode), c.exportBytes)
            << c.width << " mode " << c.mode;
    }
}

TEST(EncodeRow, APartByteIsWrittenWholeItsExtraPixelsTransparentPenZero)
{
    // Width 6 in mode 1: the second byte holds columns 4 and 5; columns 6 and 7 are past the
    // sprite, painted in pen 3 so that reading them would show.
    auto m = testing::loadedEditor(1);
    testing::paintRow(m, 0, {1, 2, 3, 0, 3, 1, 3, 3});
    EncodedRow row{};
    const PenSearch search(m.pens, 1);
    ASSERT_EQ(encodeRow(m.sprite.cells(), 0, 6, 1, search, row), 2);
    EXPECT_EQ(row[0], (EncodedByte{mode1Byte({1, 2, 3, 0}), 0x00}));
    // Mask bits are &88 shifted right by the pixel's position, so the two missing pixels give &22
    // and &11, together &33.
    EXPECT_EQ(row[1], (EncodedByte{mode1Byte({3, 1, 0, 0}), 0x33}));

    // At the grid's last column the pixels past it would be the next row's first cells.
    testing::paintRow(m, 1, {3, 3, 3, 3});
    for (int c = 66; c < kGridColumns; ++c)
        m.sprite.setCell(cellIndex(0, c), m.pens.colour(1));
    ASSERT_EQ(encodeRow(m.sprite.cells(), 0, 70, 1, search, row), 18);
    // Byte 17 holds columns 68 and 69 in pen 1. Pen 3 from row 1 in its other half would mean that
    // the encoder had run on into the next row.
    EXPECT_EQ(row[17], (EncodedByte{mode1Byte({1, 1, 0, 0}), 0x33}));
}

} // namespace
} // namespace tarvo
