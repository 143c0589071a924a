// What the PNG export draws: a sprite's pixels in both modes and at every scale, the
// palette of the colours used, the bank sheet's layout and numbers, and the screen and
// scheme pictures composed from block pictures.

#include "../encoding/encoding_support.h"
#include "core/bank/bank_file.h"
#include "core/sheets/png_picture.h"
#include "core/sheets/png_sheets.h"
#include "core/mapper/screen_picture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using testing::loadedEditor;
using testing::paintRow;
using testing::setSize;

constexpr std::uint32_t kClear = kSeeThrough;

// The colour a picture shows at (x, y): kClear for the see-through entry.
std::uint32_t shown(const IndexedPicture& p, int x, int y)
{
    const int i = p.pixels.at(std::size_t(y) * std::size_t(p.width) + std::size_t(x));
    if (p.transparent && i == *p.transparent)
        return kClear;
    return p.palette.at(std::size_t(i));
}

// Every colour the picture shows, see-through included.
std::set<std::uint32_t> coloursShown(const IndexedPicture& p)
{
    std::set<std::uint32_t> colours;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            colours.insert(shown(p, x, y));
    return colours;
}

// ---- sprites

struct SpriteCase
{
    int mode;
    int scale;
};

class SpritePng : public ::testing::TestWithParam<SpriteCase>
{
};

TEST_P(SpritePng, EachCellIsItsPensColourAtTheModesShapeTimesTheScale)
{
    const auto [mode, scale] = GetParam();
    // Pen 15 and pen 6 are no mode 1 pens: mode 1 encodes them as pen 0. Pen 16 is the mask.
    const std::vector<std::vector<int>> pens = {
        {1, 0, 2, 3, 15, 16, 6, 1},
        {16, 16, 3, 2, 1, 0, 0, 2},
        {2, 3, 16, 1, 1, 1, 15, 0},
    };
    EditorModel m = loadedEditor(mode);
    setSize(m, 8, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            m.sprite.setCell(cellIndex(r, c), m.pens.colour(pens[r][c]));
    // A colour of no pen is encoded as pen 0.
    m.sprite.setCell(cellIndex(1, 6), 0x00123456);

    const auto png = spritePng(m.sprite, m.pens, mode, scale);
    ASSERT_TRUE(png.ok()) << png.error;
    const int pixelWidth = (mode == 0 ? 2 : 1) * scale;
    ASSERT_EQ(png.value->width, 8 * pixelWidth);
    ASSERT_EQ(png.value->height, 3 * scale);
    std::set<std::uint32_t> expected;
    for (int y = 0; y < png.value->height; ++y)
        for (int x = 0; x < png.value->width; ++x) {
            int pen = pens[y / scale][x / pixelWidth];
            if (y / scale == 1 && x / pixelWidth == 6)
                pen = 0;
            if (mode == 1 && pen > 3 && pen != PenTable::kMaskPen)
                pen = 0;
            const std::uint32_t want =
                pen == PenTable::kMaskPen ? kClear : std::uint32_t(m.pens.colour(pen));
            expected.insert(want);
            ASSERT_EQ(shown(*png.value, x, y), want) << "at " << x << ", " << y;
        }
    // The palette holds the colours used, each once, and nothing else.
    EXPECT_EQ(coloursShown(*png.value), expected);
    EXPECT_EQ(png.value->palette.size(), expected.size());
    ASSERT_TRUE(png.value->transparent);
    EXPECT_EQ(*png.value->transparent, 0);
    EXPECT_EQ(png.value->palette[0], kMaskColour);
}

INSTANTIATE_TEST_SUITE_P(ModesAndScales, SpritePng,
                         ::testing::Values(SpriteCase{0, 1}, SpriteCase{1, 1}, SpriteCase{0, 3},
                                           SpriteCase{1, 2}, SpriteCase{0, 16}),
                         [](const auto& info) {
                             return "mode" + std::to_string(info.param.mode) + "scale" +
                                    std::to_string(info.param.scale);
                         });

TEST(SpritePng, ThePaletteFollowsTheFirmwareOrderAndHasNoSeeThroughEntryWithoutTheMask)
{
    EditorModel m = loadedEditor(0);
    setSize(m, 4, 1);
    // Initial inks: pen 1 is 24, pen 0 is 1, pen 4 is 26, pen 5 is 0.
    paintRow(m, 0, {1, 0, 4, 5});
    const auto png = spritePng(m.sprite, m.pens, 0, 1);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_FALSE(png.value->transparent);
    EXPECT_EQ(png.value->palette,
              (std::vector<Colour>{kFirmwareColours[0], kFirmwareColours[1], kFirmwareColours[24],
                                   kFirmwareColours[26]}));
    // Two pens of one ink are one colour.
    m.pens.setInk(7, 24);
    paintRow(m, 0, {1, 7, 1, 7});
    const auto same = spritePng(m.sprite, m.pens, 0, 1);
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(same.value->palette, std::vector<Colour>{kFirmwareColours[24]});
}

TEST(SpritePng, RefusesAScaleOutsideItsRangeAndASpriteOfNoPixel)
{
    EditorModel m = loadedEditor(0);
    setSize(m, 4, 2);
    for (const int scale : {0, -1, 17})
        EXPECT_NE(spritePng(m.sprite, m.pens, 0, scale).error.find("scale"), std::string::npos)
            << scale;
    EXPECT_TRUE(spritePng(m.sprite, m.pens, 0, 16).ok());
    setSize(m, 0, 2);
    const auto none = spritePng(m.sprite, m.pens, 0, 1);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error.find("no pixels"), std::string::npos) << none.error;
}

// ---- the canvas's palette

TEST(IndexedPicture, SeeThroughFirstThenFirmwareOrderThenOtherColoursByValue)
{
    PngCanvas canvas(6, 1);
    const std::uint32_t colours[] = {0x00ABCDEF,  kFirmwareColours[26],
                                     0x00010203,  kFirmwareColours[3],
                                     kSeeThrough, kFirmwareColours[0]};
    for (int x = 0; x < 6; ++x)
        canvas.fill(x, 0, 1, 1, colours[x]);
    const auto picture = indexedPicture(canvas);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.value->palette,
              (std::vector<Colour>{kMaskColour, kFirmwareColours[0], kFirmwareColours[3],
                                   kFirmwareColours[26], 0x00010203, 0x00ABCDEF}));
    EXPECT_EQ(picture.value->transparent, 0);
    EXPECT_EQ(picture.value->pixels, (std::vector<std::uint8_t>{5, 3, 4, 2, 0, 1}));
}

TEST(IndexedPicture, MoreThan256ColoursAreRefused)
{
    PngCanvas canvas(257, 1);
    for (int x = 0; x < 256; ++x)
        canvas.fill(x, 0, 1, 1, std::uint32_t(0x00100000 + x));
    // 256 colours fit; one more does not.
    canvas.fill(256, 0, 1, 1, 0x00100000);
    EXPECT_TRUE(indexedPicture(canvas).ok());
    canvas.fill(256, 0, 1, 1, 0x00200000);
    const auto refused = indexedPicture(canvas);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("256"), std::string::npos);
}

// ---- the bank sheet

// A bank file of count entries: entry 3 is 6 x 4 cells, entry 5 is empty, the others
// 2 x 1 cells of pen j % 16 and the mask pen.
std::string bankText(int count)
{
    std::string text = std::to_string(count) + "\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    for (int j = 1; j <= count; ++j) {
        text += "e" + std::to_string(j) + "\r\n";
        if (j == 3)
            text += "6,4\r\n1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n13,14,15,16,0,1\r\n2,3,4,5,6,7\r\n";
        else if (j == 5)
            text += "0,0\r\n";
        else
            text += "2,1\r\n" + std::to_string(j % 16) + ",16\r\n";
    }
    return text;
}

BankFile bankOf(const std::string& text)
{
    const auto file = readBankFile(text);
    EXPECT_TRUE(file.ok()) << file.error;
    return file.value.value_or(BankFile{});
}

TEST(BankSheetPng, EntriesTenToARowInSlotsOfTheLargestSpriteUnderTheirNumbers)
{
    const BankFile bank = bankOf(bankText(12));
    const PenTable pens = [&] {
        PenTable p;
        applyInks(bank, p);
        return p;
    }();
    const auto sheet = bankSheetPng(bank, 0, 1);
    ASSERT_TRUE(sheet.ok()) << sheet.error;
    const IndexedPicture& p = *sheet.value;
    // Slots 12 wide (entry 3: 6 cells of 2) and 7 + 4 high, 2 apart: 10 across, 2 down.
    ASSERT_EQ(p.width, 10 * 14 - 2);
    ASSERT_EQ(p.height, 2 * 13 - 2);
    const std::uint32_t black = kFirmwareColours[0];
    const std::uint32_t white = kFirmwareColours[26];

    // Entry 1's strip: a black band the slot's width with a white "1" (.X. / XX. / .X. /
    // .X. / XXX) one pixel in.
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(shown(p, x, 0), black) << x;
        EXPECT_EQ(shown(p, x, 6), black) << x;
    }
    EXPECT_EQ(shown(p, 1, 1), black);
    EXPECT_EQ(shown(p, 2, 1), white);
    EXPECT_EQ(shown(p, 1, 2), white);
    EXPECT_EQ(shown(p, 3, 4), black);
    for (int x = 1; x <= 3; ++x)
        EXPECT_EQ(shown(p, x, 5), white) << x;
    // Between slots, see-through.
    EXPECT_EQ(shown(p, 12, 0), kClear);
    EXPECT_EQ(shown(p, 13, 3), kClear);

    // Entry 1's sprite under its strip: pen 1 then the mask pen, each 2 wide; the rest of
    // the slot is see-through.
    EXPECT_EQ(shown(p, 0, 7), pens.colour(1));
    EXPECT_EQ(shown(p, 1, 7), pens.colour(1));
    EXPECT_EQ(shown(p, 2, 7), kClear);
    EXPECT_EQ(shown(p, 0, 8), kClear);

    // Entry 3 in the third slot: row 2 is pens 13, 14, 15, mask, 0, 1.
    const int left3 = 2 * 14;
    const int row2[] = {13, 14, 15, 16, 0, 1};
    for (int c = 0; c < 6; ++c)
        for (int half = 0; half < 2; ++half)
            EXPECT_EQ(shown(p, left3 + 2 * c + half, 7 + 2),
                      row2[c] == 16 ? kClear : std::uint32_t(pens.colour(row2[c])))
                << c;

    // Entry 5 is empty: its strip and number, then nothing.
    const int left5 = 4 * 14;
    EXPECT_EQ(shown(p, left5 + 1, 1), white); // "5" starts with a full top row
    for (int y = 7; y < 11; ++y)
        EXPECT_EQ(shown(p, left5, y), kClear) << y;

    // Entry 11 starts the second row, entry 12 beside it: "12", the "2" 4 pixels after
    // the "1", its second row (..X) white only on the right.
    const int top = 13;
    const int left12 = 14;
    EXPECT_EQ(shown(p, 0, top + 7), pens.colour(11));
    EXPECT_EQ(shown(p, left12 + 2, top + 1), white);
    EXPECT_EQ(shown(p, left12 + 5, top + 2), black);
    EXPECT_EQ(shown(p, left12 + 7, top + 2), white);
    EXPECT_EQ(shown(p, left12, top + 7), pens.colour(12));
    // Entry 13 does not exist: the rest of the second row is see-through.
    EXPECT_EQ(shown(p, 2 * 14, top), kClear);
}

TEST(BankSheetPng, ScaleAndModeShapeTheWholeSheet)
{
    const BankFile bank = bankOf(bankText(3));
    for (const auto& [mode, scale, width, height] :
         {std::tuple{0, 1, 3 * 14 - 2, 11}, std::tuple{1, 1, 3 * 8 - 2, 11},
          std::tuple{0, 2, (3 * 14 - 2) * 2, 22}, std::tuple{1, 3, (3 * 8 - 2) * 3, 33}}) {
        const auto sheet = bankSheetPng(bank, mode, scale);
        ASSERT_TRUE(sheet.ok()) << sheet.error;
        EXPECT_EQ(sheet.value->width, width) << mode << " " << scale;
        EXPECT_EQ(sheet.value->height, height) << mode << " " << scale;
    }
    // Mode 1, scale 3: entry 3's first cell (pen 1) under the strip, 3 x 3.
    const auto sheet = bankSheetPng(bank, 1, 3);
    PenTable pens;
    applyInks(bank, pens);
    const int left3 = 2 * 8 * 3;
    EXPECT_EQ(shown(*sheet.value, left3 + 2, 7 * 3 + 2), pens.colour(1));
    EXPECT_EQ(shown(*sheet.value, left3 + 3, 7 * 3), pens.colour(2));
    // Pen 4 is no mode 1 pen: pen 0.
    EXPECT_EQ(shown(*sheet.value, left3 + 3 * 3, 7 * 3), pens.colour(0));
}

TEST(BankSheetPng, RefusesWhatTheListingRefusesAndABankOfNoEntry)
{
    const std::string inks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    std::string wide = "1";
    for (int c = 1; c < 72; ++c)
        wide += ",1";
    const struct
    {
        std::string text;
        const char* error;
    } cases[] = {
        {"0\r\n" + inks, "no entries"},
        {"2\r\n" + inks + "a\r\n2,1\r\n1,1\r\nb\r\n3,1\r\n1,1,1\r\n", "entry 2 has an odd width"},
        {"1\r\n" + inks + "a\r\n72,1\r\n" + wide + "\r\n", "more than the editor's 70 x 40"},
    };
    for (const auto& c : cases) {
        const auto sheet = bankSheetPng(bankOf(c.text), 0, 1);
        ASSERT_FALSE(sheet.ok()) << c.error;
        EXPECT_NE(sheet.error.find(c.error), std::string::npos) << sheet.error;
    }
}

// ---- screens and the scheme

Picture filled(int width, int height, std::uint32_t rgba)
{
    return Picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, rgba)};
}

constexpr Colour kRed = 0x000000F4;
constexpr Colour kBlue = 0x00F40000;
constexpr Colour kGrey = 0x00808080; // no CPC colour: block pictures may hold any

struct Blocks
{
    std::map<int, Picture> pictures;
    BlockPictureSource source()
    {
        return [this](int n) -> const Picture* {
            const auto it = pictures.find(n);
            return it == pictures.end() ? nullptr : &it->second;
        };
    }
};

Blocks sampleBlocks()
{
    Blocks b;
    b.pictures[1] = filled(28, 28, 0xFF000000 | kRed);
    b.pictures[1].pixels[0] = 0xFF000000 | kBlue;       // its top left pixel
    b.pictures[2] = filled(30, 31, 0xFF000000 | kGrey); // cut at its tile
    b.pictures[3] = filled(10, 12, 0xFF000000 | kBlue); // the rest of its tile stays black
    b.pictures[4] = filled(28, 28, 0x7F000000 | kRed);  // less than half opaque: not drawn
    return b;
}

TEST(ScreenPng, CellsZeroTo44AsNineByFiveBlockPicturesOnBlack)
{
    Blocks blocks = sampleBlocks();
    MapScreen screen;
    screen.cells.fill(99); // a block without a picture
    screen.cells[0] = 1;
    screen.cells[10] = 2; // row 1, column 1
    screen.cells[44] = 3; // the last cell shown
    screen.cells[43] = 4;
    screen.cells[45] = 1; // beyond the picture
    for (const int scale : {1, 2}) {
        const auto png = screenPng(screen, blocks.source(), scale);
        ASSERT_TRUE(png.ok()) << png.error;
        const IndexedPicture& p = *png.value;
        ASSERT_EQ(p.width, 252 * scale);
        ASSERT_EQ(p.height, 140 * scale);
        auto at = [&](int x, int y) { return shown(p, x * scale, y * scale); };
        auto last = [&](int x, int y) {
            return shown(p, x * scale + scale - 1, y * scale + scale - 1);
        };
        EXPECT_EQ(at(0, 0), kBlue);
        EXPECT_EQ(last(0, 0), kBlue);
        EXPECT_EQ(at(1, 0), kRed);
        EXPECT_EQ(at(27, 27), kRed);
        EXPECT_EQ(at(28, 0), 0u); // cell 1: no picture, black
        EXPECT_EQ(at(28, 28), kGrey);
        EXPECT_EQ(at(55, 55), kGrey);
        EXPECT_EQ(at(56, 28), 0u); // block 2's 30 columns stop at its tile
        EXPECT_EQ(at(28, 56), 0u);
        EXPECT_EQ(at(8 * 28, 4 * 28), kBlue);
        EXPECT_EQ(at(8 * 28 + 9, 4 * 28 + 11), kBlue);
        EXPECT_EQ(at(8 * 28 + 10, 4 * 28), 0u);
        EXPECT_EQ(at(8 * 28, 4 * 28 + 12), 0u);
        EXPECT_EQ(at(7 * 28 + 5, 4 * 28 + 5), 0u);
        EXPECT_EQ(coloursShown(p), (std::set<std::uint32_t>{0u, kRed, kBlue, kGrey}));
        EXPECT_FALSE(p.transparent);
    }
}

TEST(ScreenPng, BlockPicturesOfMoreThan256ColoursAreRefused)
{
    Blocks blocks;
    blocks.pictures[1] = filled(28, 28, 0xFF000000);
    for (std::size_t i = 0; i < 28 * 28; ++i)
        blocks.pictures[1].pixels[i] = 0xFF000000 | std::uint32_t(i * 16);
    MapScreen screen;
    screen.cells[0] = 1;
    const auto png = screenPng(screen, blocks.source(), 1);
    ASSERT_FALSE(png.ok());
    EXPECT_NE(png.error.find("256"), std::string::npos) << png.error;
}

TEST(SchemePng, EachPlaceShowsItsScreenAndTheOthersAreSeeThrough)
{
    Blocks blocks = sampleBlocks();
    MapScreen three;
    three.cells.fill(1);
    MapScreen zero;
    zero.cells.fill(2);
    MapScheme scheme;
    scheme.cells[2] = "3";  // row 0, column 2
    scheme.cells[21] = "0"; // row 1, column 1
    scheme.cells[5] = "7";  // a screen without a file
    scheme.cells[6] = "x";
    scheme.cells[179] = "3"; // the last place
    std::vector<int> asked;
    const ScreenSource screens = [&](int n) -> std::optional<MapScreen> {
        asked.push_back(n);
        if (n == 3)
            return three;
        if (n == 0)
            return zero;
        return std::nullopt;
    };
    const auto png = schemePng(scheme, screens, blocks.source(), 1);
    ASSERT_TRUE(png.ok()) << png.error;
    const IndexedPicture& p = *png.value;
    ASSERT_EQ(p.width, 20 * 252);
    ASSERT_EQ(p.height, 9 * 140);
    EXPECT_EQ(shown(p, 2 * 252, 0), kBlue);
    EXPECT_EQ(shown(p, 2 * 252 + 1, 0), kRed);
    EXPECT_EQ(shown(p, 3 * 252 - 1, 139), kRed);
    EXPECT_EQ(shown(p, 252 + 28, 140 + 28), kGrey);
    EXPECT_EQ(shown(p, 19 * 252, 8 * 140), kBlue);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {5 * 252, 0}, {6 * 252 + 3, 3}, {3 * 252, 0}, {2 * 252, 140}})
        EXPECT_EQ(shown(p, x, y), kClear) << x << ", " << y;
    EXPECT_EQ(asked, (std::vector<int>{3, 7, 0, 3}));

    // Twice the size no longer fits the pictures the program reads.
    const auto large = schemePng(scheme, screens, blocks.source(), 2);
    ASSERT_FALSE(large.ok());
    EXPECT_NE(large.error.find("more than 8192 x 8192"), std::string::npos) << large.error;
}

} // namespace
} // namespace tarvo
