/*
 * Checks how a palette of 16 inks is written and read as comma-separated text, how it is read from
 * a path on disk, and how it becomes an assembler db line. Saving starts from pens that
 * pensForInks builds, while loading gives back bare inks, so the load tests compare directly with
 * PenTable::kInitialInks. The recolouring test works on a cell grid instead and needs only the
 * colours before and after a change.
 */
#include "core/palette/palette_file.h"
#include "core/files/field_reader.h"
#include "../files/temp_folder.h"
#include "core/sprite/recolour.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvo {
namespace {

TEST(PaletteFile, SavesTheInitialInksIn44Bytes)
{
    const std::string line = savePalette(pensForInks(PenTable::kInitialInks));
    EXPECT_EQ(line, "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n");
    // Five inks of one digit and eleven of two make 27 digits; 15 commas and the CR LF bring that
    // to 44.
    EXPECT_EQ(line.size(), 44u);
}

TEST(PaletteFile, ReadsOneLineOrOneNumberALine)
{
    const PaletteInks expected = PenTable::kInitialInks;
    // The third form has 18 numbers and a further line: reading stops caring after the 16th. The
    // fourth breaks its line with a bare CR and has no line end at the close.
    const char* forms[] = {
        "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n",
        "1\r\n24\r\n20\r\n6\r\n26\r\n0\r\n2\r\n8\r\n10\r\n12\r\n14\r\n16\r\n18\r\n22\r\n25\r\n11\r"
        "\n",
        "1, 24, 20,6,26,0,2,8,10,12,14,16,18,22,25,11,3,4\nanything after\n",
        "1,24,20,6,26,0,2,8\r10,12,14,16,18,22,25,11",
    };
    for (const char* form : forms) {
        const auto inks = loadPalette(form);
        ASSERT_TRUE(inks) << form;
        EXPECT_EQ(*inks, expected) << form;
    }
}

TEST(PaletteFile, RefusesDamagedFiles)
{
    // The third entry has ink 27, one past the highest, 26; the others fail by count, sign or
    // number format.
    const char* damaged[] = {
        "",
        "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25\r\n", // 15 fields
        "1,24,20,6,27,0,2,8,10,12,14,16,18,22,25,11\r\n",
        "-1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n",
        "1,24,x,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n",
        "1.5,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n",
    };
    for (const char* file : damaged)
        EXPECT_FALSE(loadPalette(file)) << file;
}

// Every reader of palette files goes through readPaletteFile: what fails names the file,
// and a file that reads but is no palette says so rather than the reader's reason.
TEST(PaletteFile, ReadFromItsPathOrWhyNot)
{
    const tarvo::testing::TempFolder folder;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed out for reading.
        std::ofstream(folder.file(name), std::ios::binary) << bytes;
        return folder.file(name);
    };
    struct Case
    {
        std::string path;
        std::string error; // empty: read
    };
    const Case cases[] = {
        {write("buena.pal", "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"), ""},
        {write("corta.pal", "1,24,20\r\n"), kNotAPaletteFile},
        {write("grande.pal", std::string(kMaxPaletteFileBytes + 1, '1')),
         tooLargeText(kMaxPaletteFileBytes)},
        {folder.file("ninguna.pal"), "cannot be read: it does not exist"},
        {folder.path().string(), readFile(folder.path().string(), 1).error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Result<PaletteInks> read = readPaletteFile(c.path);
        EXPECT_EQ(read.ok(), c.error.empty());
        EXPECT_EQ(read.error, c.error);
        if (read.ok())
            EXPECT_EQ(*read.value, PenTable::kInitialInks);
        else
            EXPECT_EQ(read.path, c.path);
    }
}

TEST(Recolour, EachCellOnceByItsOldColour)
{
    CellArray cells{};
    cells.fill(0x00123456); // a colour of no pen
    cells[0] = 0x000000AA;  // pen 0's old colour
    cells[1] = 0x000000BB;  // pen 1's old colour
    cells[3] = 0x000000CC;  // pen 2's old colour: the last pen is recoloured too
    // Pens 0 and 1 exchange colours; pen 2 takes pen 0's old one too.
    const std::array<Colour, 3> before = {0x000000AA, 0x000000BB, 0x000000CC};
    const std::array<Colour, 3> after = {0x000000BB, 0x000000AA, 0x000000AA};
    // Each cell must be matched against the old colours once. Going over the grid pen by pen would
    // turn cell 0 from AA to BB for pen 0, then back to AA for pen 1, and the exchange would be
    // lost.
    recolourCells(cells, before, after);
    EXPECT_EQ(cells[0], 0x000000BBu);
    EXPECT_EQ(cells[1], 0x000000AAu);
    EXPECT_EQ(cells[2], 0x00123456u);
    EXPECT_EQ(cells[3], 0x000000AAu);
}

} // namespace
} // namespace tarvo

#include "core/palette/palette_asm.h"

namespace tarvo {
namespace {

TEST(PaletteAsm, FirmwareAndHardwareForms)
{
    EXPECT_EQ(paletteAsmLine(PenTable::kInitialInks, false),
              "db 1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n");
    PaletteInks inks{};
    inks[1] = 13;
    inks[2] = 26;
    inks[15] = 3;
    EXPECT_EQ(paletteAsmLine(inks, true),
              "db $54,$40,$4B,$54,$54,$54,$54,$54,$54,$54,$54,$54,$54,$54,$54,$5C\r\n");
}

TEST(PaletteAsm, HardwareNumbersAreTheTwentySevenDistinctColours)
{
    std::array<bool, 32> seen{};
    for (int hw : kHardwareColours) {
        // These two must stop the test rather than just record a failure, since hw - 0x40 indexes
        // the 32 flags below.
        ASSERT_GE(hw, 0x40);
        ASSERT_LT(hw, 0x60);
        EXPECT_FALSE(seen[std::size_t(hw - 0x40)]) << hw;
        seen[std::size_t(hw - 0x40)] = true;
    }
}

} // namespace
} // namespace tarvo
