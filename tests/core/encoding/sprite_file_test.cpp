/*
 * Checks the .spt text that an editor saves and loads: a name, the size in pixels, the pens of the
 * rows and the inks of the 16 pens. Saving goes through GuardaSprite for the text and
 * saveSpriteFile for the file; loading parses the whole text first and changes the editor only if
 * that succeeds. A load also replaces the pens' colours, so cells outside the sprite are
 * recoloured from the old colours to the new ones before or apart from the painting of its own
 * pixels. Unlike the .sph text, this one keeps mask pixels, as pen 16.
 */
#include "../files/temp_folder.h"
#include "core/encoding/sprite_file.h"
#include "core/files/field_reader.h"
#include "encoding_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::loadedEditor;
using testing::paintRow;
using testing::setSize;
using testing::stateOf;

// The inks of pens 0 to 15, in that order, in an editor that has just loaded. They form the last
// line of a saved file as long as no test changes an ink.
constexpr const char* kInitialInks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11";

// Loads from text without a file. Returns the parser's error, with the editor untouched, or an
// empty string once the result has been applied.
std::string load(EditorModel& m, const std::string& text)
{
    const auto parsed = parseSpriteFile(text);
    if (!parsed.ok())
        return parsed.error;
    applySpriteFile(*parsed.value, m);
    return {};
}

// The size line counts pixels, not bytes, so a width of 4 is written as 4, and the mask pixel at
// the end of row 1 keeps its own number, 16.
TEST(SpriteFile, WritesTheWorkedExample)
{
    auto m = loadedEditor();
    setSize(m, 4, 2);
    paintRow(m, 0, {1, 0, 2, 0});
    paintRow(m, 1, {15, 15, 0, 16});
    const auto saved = GuardaSprite(m);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*saved.value,
              std::string("Nombre\r\n4,2\r\n1,0,2,0\r\n15,15,0,16\r\n") + kInitialInks + "\r\n");
}

// Cells hold colours, not pens, so the pen is looked up from the colour when saving. With pens 1
// and 9 both on ink 24, a cell painted with pen 9 is written as 1. The ink line still lists pen 9
// on its own, with 24 in place of 12.
TEST(SpriteFile, WritesTheLowerPenForASharedColourAndPenZeroForAColourOfNoPen)
{
    auto m = loadedEditor();
    ASSERT_TRUE(m.pens.setInk(9, 24)); // pen 9 now has pen 1's colour
    setSize(m, 4, 1);
    paintRow(m, 0, {9, 1, 16, 0});
    m.sprite.setCell(3, 0x00123456);
    const auto saved = GuardaSprite(m);
    ASSERT_TRUE(saved.ok());
    EXPECT_NE(saved.value->find("\r\n1,1,16,0\r\n"), std::string::npos) << *saved.value;
    EXPECT_NE(saved.value->find("\r\n1,24,20,6,26,0,2,8,10,24,14,"), std::string::npos)
        << *saved.value;
}

// A comma or a leading blank calls for quotes around the name. A double quote at the start, or
// together with either of those, leaves no way to write it, so the save is refused. Each accepted
// name is also loaded back, to show that the quotes do not become part of it.
TEST(SpriteFile, NamesAreQuotedWhenTheyWouldNotReadBackAndRefusedWhenNoFieldHoldsThem)
{
    struct Case
    {
        const char* name;
        const char* line; // nullptr: refused
    };
    const Case cases[] = {
        {"Nombre", "Nombre"}, {"a,b", "\"a,b\""},           {" lead", "\" lead\""}, {"", ""},
        {"123", "123"},       {"say \"hi\"", "say \"hi\""}, // a quote inside needs no quotes around
                                                            // it
        {"end\"", "end\""},   {"ñandú", "ñandú"},           {"\"hi\"", nullptr}, // read as a quoted
                                                                                 // field, "hi"
        {"a, \"b", nullptr}, // needs quotes, which cannot hold one
        {" \"b", nullptr},
    };
    for (const auto& c : cases) {
        auto m = loadedEditor();
        setSize(m, 2, 1);
        m.sprite.setName(c.name);
        const auto saved = GuardaSprite(m);
        if (!c.line) {
            EXPECT_FALSE(saved.ok()) << c.name;
            EXPECT_NE(saved.error.find("double quote (\")"), std::string::npos) << saved.error;
            continue;
        }
        ASSERT_TRUE(saved.ok()) << c.name;
        EXPECT_EQ(saved.value->substr(0, saved.value->find("\r\n")), c.line);
        auto back = loadedEditor();
        ASSERT_EQ(load(back, *saved.value), "");
        EXPECT_EQ(back.sprite.name(), c.name);
    }
}

TEST(SpriteFile, ARefusedNameWritesNoFile)
{
    const testing::TempFolder folder;
    auto m = loadedEditor();
    m.sprite.setName("\"a\"b");
    const auto path = folder.file("s.spt");
    ASSERT_TRUE(writeFileAtomically(path, "old").ok());
    EXPECT_FALSE(saveSpriteFile(path, m).ok());
    EXPECT_EQ(readFileBytes(path, 100), "old");
}

// With no pixels in a row there are no row lines, not even blank ones, so the inks follow the size
// directly. The loader expects 0 * 3 = 0 pens and reads the next field as the first ink.
TEST(SpriteFile, WidthZeroWritesNoRowLines)
{
    auto m = loadedEditor();
    setSize(m, 0, 3);
    const auto saved = GuardaSprite(m);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*saved.value, std::string("Nombre\r\n0,3\r\n") + kInitialInks + "\r\n");
    auto back = loadedEditor();
    EXPECT_EQ(load(back, *saved.value), "");
    EXPECT_EQ(back.sprite.size().widthText(), "0");
    EXPECT_EQ(back.sprite.size().heightText(), "3");
}

// The inks of pens 0 and 15 differ from the initial ones, so the cells show that pixels are
// painted in the colours the file brings: pen 15 at the start of row 1 must have the colour of ink
// 9.
TEST(SpriteFile, LoadsNameSizePensAndInks)
{
    auto m = loadedEditor();
    ASSERT_EQ(load(m, "Nave\r\n4,2\r\n1,0,2,0\r\n15,15,0,16\r\n3,24,20,6,26,0,2,8,10,12,14,16,18,"
                      "22,25,9\r\n"),
              "");
    EXPECT_EQ(m.sprite.name(), "Nave");
    EXPECT_EQ(m.sprite.size().widthText(), "4");
    EXPECT_EQ(m.sprite.size().heightText(), "2");
    EXPECT_EQ(m.sprite.size().shownWidth(), 4);
    EXPECT_EQ(m.pens.firmware(0), "3");
    EXPECT_EQ(m.pens.colour(0), kFirmwareColours[3]);
    EXPECT_EQ(m.pens.firmware(15), "9");
    const std::vector<Colour> want = {m.pens.colour(1), m.pens.colour(0), m.pens.colour(2),
                                      m.pens.colour(0)};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m.sprite.cell(c), want[std::size_t(c)]);
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 3)), kMaskColour);
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 0)), kFirmwareColours[9]);
}

TEST(SpriteFile, RecolouringGoesOnceByTheColourBeforeTheLoad)
{
    // Pens 0 and 1 exchange colours. Outside the sprite, a cell of pen 0's old colour
    // must take pen 0's new colour, and must not then be taken on by pen 1.
    auto m = loadedEditor();
    // Kept from before the load, because afterwards the pens hold the exchanged colours.
    const Colour pen0 = m.pens.colour(0), pen1 = m.pens.colour(1);
    m.sprite.setCell(cellIndex(10, 10), pen0);
    m.sprite.setCell(cellIndex(10, 11), pen1);
    m.sprite.setCell(cellIndex(10, 12), 0x00123456); // no pen's colour: left alone
    m.sprite.setCell(cellIndex(10, 13), kMaskColour);
    ASSERT_EQ(load(m, "S\r\n2,1\r\n0,1\r\n24,1,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"), "");
    EXPECT_EQ(m.pens.colour(0), pen1);
    EXPECT_EQ(m.pens.colour(1), pen0);
    EXPECT_EQ(m.sprite.cell(cellIndex(10, 10)), pen1);
    EXPECT_EQ(m.sprite.cell(cellIndex(10, 11)), pen0);
    EXPECT_EQ(m.sprite.cell(cellIndex(10, 12)), 0x00123456u);
    EXPECT_EQ(m.sprite.cell(cellIndex(10, 13)), kMaskColour);
    // The sprite itself is painted from its pens in the new colours.
    EXPECT_EQ(m.sprite.cell(0), pen1);
    EXPECT_EQ(m.sprite.cell(1), pen0);
}

// Pens 1 and 3 start on ink 24 and the file parts them, pen 1 to ink 2 and pen 3 to ink 5. The
// cell's colour fits both, and the lower pen decides. The size 0,0 keeps the load from painting
// any pixels.
TEST(SpriteFile, TwoPensOfOneOldColourGoTheFirstPensWay)
{
    auto m = loadedEditor();
    ASSERT_TRUE(m.pens.setInk(3, 24)); // pens 1 and 3 share a colour
    m.sprite.setCell(cellIndex(20, 0), m.pens.colour(1));
    ASSERT_EQ(load(m, "S\r\n0,0\r\n1,2,20,5,26,0,2,8,10,12,14,16,18,22,25,11\r\n"), "");
    EXPECT_EQ(m.sprite.cell(cellIndex(20, 0)), kFirmwareColours[2]);
}

// The width field stays at 8, but all 13 pens of the row are painted, so the pen 2 in column 12
// lands past the width shown.
TEST(SpriteFile, AnOddWidthFallsBackButItsPixelsArePainted)
{
    auto m = loadedEditor();
    setSize(m, 8, 8);
    std::string text = "S\r\n13,1\r\n1,1,1,1,1,1,1,1,1,1,1,1,2\r\n";
    text += kInitialInks;
    ASSERT_EQ(load(m, text), "");
    EXPECT_EQ(m.sprite.size().widthText(), "8");
    EXPECT_EQ(m.sprite.size().heightText(), "1");
    EXPECT_EQ(m.sprite.cell(12), m.pens.colour(2));
}

// The width field is cut to 70, but painting goes on by cell number: pens 3 and 2 in columns 70
// and 71 land in cells 70 and 71, the first two of row 1. This is accepted because those cells are
// still inside the grid.
TEST(SpriteFile, AWidthOverTheGridRunsIntoTheNextRow)
{
    auto m = loadedEditor();
    std::string text = "S\r\n72,1\r\n";
    for (int c = 0; c < 72; ++c)
        text += c < 70 ? "0," : (c == 70 ? "3," : "2\r\n");
    text += kInitialInks;
    ASSERT_EQ(load(m, text), "");
    EXPECT_EQ(m.sprite.size().widthText(), "70");
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 0)), m.pens.colour(3));
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 1)), m.pens.colour(2));
}

// The first row line holds three pens for a width of 2. The third one is taken as the start of row
// 1, and the 4 on the next line completes it.
TEST(SpriteFile, ReadsFieldsByPositionWithAnyLineEnds)
{
    auto m = loadedEditor();
    std::string text = "S\n2,2\n1,2,3\n4\n";
    text += kInitialInks;
    ASSERT_EQ(load(m, text), "");
    for (int i : {0, 1})
        EXPECT_EQ(m.sprite.cell(i), m.pens.colour(i + 1));
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 0)), m.pens.colour(3));
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 1)), m.pens.colour(4));
}

struct DamagedCase
{
    const char* name;
    std::string text;
};

// Adds a sound ink line, so that a case about the name, size or pens is not refused merely for
// lacking inks.
std::string withInks(const std::string& head)
{
    return head + kInitialInks + "\r\n";
}

class SpriteDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(SpriteDamaged, IsRefusedAndChangesNothing)
{
    const DamagedCase& c = GetParam();
    const testing::TempFolder folder;
    const std::string path = folder.file("bad.spt");
    ASSERT_TRUE(writeFileAtomically(path, c.text).ok());

    // A size, a painted row with a mask pixel and a name are set first, so that a load applied in
    // part would differ from the snapshot.
    auto m = loadedEditor();
    setSize(m, 8, 8);
    paintRow(m, 0, {3, 3, 5, 16});
    m.sprite.setName("Antes");
    const auto before = stateOf(m);
    const auto parsed = parseSpriteFile(c.text);
    EXPECT_FALSE(parsed.ok());
    EXPECT_FALSE(parsed.error.empty());
    const auto result = CargaSprite(path, m);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(stateOf(m), before);
}

// Pen 17 is the first number past the mask pen, 16, and ink 27 the first one refused. A size of
// 71,40 would put the end of its last row in cell 39 * 70 + 70 = 2800, one past the last cell,
// 2799.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteDamaged,
    ::testing::Values(
        DamagedCase{"empty", ""}, DamagedCase{"name_alone", "S\r\n"},
        DamagedCase{"size_not_a_number", withInks("S\r\nancho,1\r\n0,0\r\n")},
        DamagedCase{"height_not_a_number", withInks("S\r\n2,alto\r\n0,0\r\n")},
        DamagedCase{"negative_size", withInks("S\r\n-2,1\r\n")},
        DamagedCase{"ends_inside_the_rows", "S\r\n4,2\r\n1,0,2,0\r\n15,15\r\n"},
        DamagedCase{"inks_missing", "S\r\n2,1\r\n1,0\r\n"},
        DamagedCase{"inks_short", "S\r\n2,1\r\n1,0\r\n1,24,20\r\n"},
        DamagedCase{"pen_not_a_number", withInks("S\r\n2,1\r\n1,x\r\n")},
        DamagedCase{"pen_too_high", withInks("S\r\n2,1\r\n1,17\r\n")},
        DamagedCase{"pen_negative", withInks("S\r\n2,1\r\n-1,0\r\n")},
        DamagedCase{"pen_not_whole", withInks("S\r\n2,1\r\n1.5,0\r\n")},
        DamagedCase{"ink_too_high",
                    "S\r\n2,1\r\n1,0\r\n27,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"},
        DamagedCase{"ink_not_a_number",
                    "S\r\n2,1\r\n1,0\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,x\r\n"},
        DamagedCase{"beyond_the_grid", withInks("S\r\n2,41\r\n")},
        DamagedCase{"row_beyond_the_grid", withInks("S\r\n71,40\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteLoad, AFileThatCannotBeOpenedChangesNothing)
{
    const testing::TempFolder folder;
    auto m = loadedEditor();
    const auto before = stateOf(m);
    EXPECT_FALSE(CargaSprite(folder.file("missing.spt"), m).ok());
    EXPECT_EQ(stateOf(m), before);
}

TEST(SpriteFile, RoundTripsInBothModesWithMaskPixelsAndTheHiddenCellsRecoloured)
{
    for (const int mode : {0, 1}) {
        auto m = loadedEditor(mode);
        ASSERT_TRUE(m.pens.setInk(2, 7));
        ASSERT_TRUE(m.pens.setInk(14, 3));
        // The sprite covers the whole grid, so the full cell arrays can be compared afterwards.
        setSize(m, 70, 40);
        // Goes through 17 values, the 16 pens and the mask pen: cell 10 gives 50 % 17 = 16, a mask
        // pixel. The row number i / 70 changes the pattern from row to row.
        for (int i = 0; i < kGridCells; ++i)
            m.sprite.setCell(i, m.pens.colour((i * 5 + i / 70) % 17));
        // Both names need quotes in the file, one for its comma and the other for its leading
        // blank.
        m.sprite.setName(mode == 0 ? "Modo, cero" : " uno");
        const testing::TempFolder folder;
        const std::string path = folder.file("s.spt");
        const auto saved = saveSpriteFile(path, m);
        ASSERT_TRUE(saved.ok()) << saved.error;

        // Starts with the initial inks, so equal pens at the end show that inks 7 and 3 came from
        // the file.
        auto back = loadedEditor(mode);
        const auto loaded = CargaSprite(path, back);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(back.sprite.cells(), m.sprite.cells());
        EXPECT_EQ(back.pens, m.pens);
        EXPECT_EQ(back.sprite.name(), m.sprite.name());
        EXPECT_EQ(*GuardaSprite(back).value, *GuardaSprite(m).value);
    }
}

} // namespace
} // namespace tarvo
