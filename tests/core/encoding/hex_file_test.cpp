/*
 * Checks the .sph text in both directions: what an editor writes for its sprite in modes 0 and 1,
 * and what reading such a text does to an editor. The reading tests go in two steps: parseHexFile
 * turns text into a result or an error without an editor at hand, and applyHexFile then puts the
 * result into one. Damaged texts also go through the loaders from a real file, with a snapshot of
 * the editor compared before and after. The format has no mask, so mask pixels come back as pen 0.
 */
#include "../files/temp_folder.h"
#include "core/encoding/hex_file.h"
#include "core/files/field_reader.h"
#include "encoding_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::loadedEditor;
using testing::paintRow;
using testing::setSize;
using testing::stateOf;

TEST(HexFile, WritesTheWorkedExample)
{
    auto m = loadedEditor();
    setSize(m, 4, 2);
    paintRow(m, 0, {1, 0, 2, 0});
    paintRow(m, 1, {15, 15, 0, 0});
    EXPECT_EQ(GeneraHex(m), "2,2\r\ndb &80,&08\r\ndb &FF,&00\r\n");
}

TEST(HexFile, LineOneCountsTheBytesARowHolds)
{
    struct Case
    {
        int mode, width, height;
        const char* first;
        int rowLines;
        std::size_t bytesPerRow;
    };
    const Case cases[] = {
        {0, 16, 16, "8,16", 16, 8},   {1, 16, 16, "4,16", 16, 4}, {1, 70, 40, "17,40", 40, 17},
        {0, 70, 40, "35,40", 40, 35}, {0, 0, 3, "0,3", 0, 0},     {1, 2, 3, "0,3", 0, 0},
    };
    for (const auto& c : cases) {
        auto m = loadedEditor(c.mode);
        setSize(m, c.width, c.height);
        const std::string text = c.mode == 0 ? GeneraHex(m) : GeneraHexModo1(m);
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.first);
        int rowLines = 0;
        for (std::size_t at = text.find("\r\n") + 2; at < text.size();
             at = text.find("\r\n", at) + 2) {
            const std::string line = text.substr(at, text.find("\r\n", at) - at);
            EXPECT_EQ(line.rfind("db &", 0), 0u) << line;
            EXPECT_EQ(std::size_t(std::count(line.begin(), line.end(), '&')), c.bytesPerRow)
                << line;
            ++rowLines;
        }
        EXPECT_EQ(rowLines, c.rowLines) << c.first;
    }
}

// Pen 16 is the mask pen. It leaves its half of the byte at 0, and pen 1 in the right pixel sets
// bit 6, which gives &40.
TEST(HexFile, WritesMaskPixelsAsPenZero)
{
    auto m = loadedEditor();
    setSize(m, 2, 1);
    paintRow(m, 0, {16, 1});
    EXPECT_EQ(GeneraHex(m), "1,1\r\ndb &40\r\n");
}

// Reading a text in a mode: the size fields and the cells of row 0 as pens.
struct ReadCase
{
    const char* name;
    int mode;
    std::string text;
    const char* widthText;
    const char* heightText;
    std::vector<int> row0; // pens of the first cells of row 0
};

class HexRead : public ::testing::TestWithParam<ReadCase>
{
};

// A row of one byte followed by zero bytes, to make up a count.
std::string rowOf(const char* first, int zeros)
{
    std::string row = std::string("db &") + first;
    for (int i = 0; i < zeros; ++i)
        row += ",&00";
    return row + "\r\n";
}

TEST_P(HexRead, PutsTheSizeAndPixelsIntoTheEditor)
{
    const ReadCase& c = GetParam();
    auto m = loadedEditor(c.mode);
    const auto parsed = parseHexFile(c.text, c.mode);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    applyHexFile(*parsed.value, m);
    EXPECT_EQ(m.sprite.size().widthText(), c.widthText);
    EXPECT_EQ(m.sprite.size().heightText(), c.heightText);
    for (std::size_t i = 0; i < c.row0.size(); ++i)
        EXPECT_EQ(m.pens.findPen(m.sprite.cell(int(i))), c.row0[i]) << "cell " << i;
}

// In the upper case row, "B" and the blank after it read as &B0, which is pens 5 and 4 in mode 0.
// A field with one digit, "&8", gives 0 and not 8. The names at the front become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexRead,
    ::testing::Values(
        ReadCase{
            "worked_example", 0, "2,2\r\ndb &80,&08\r\ndb &FF,&00\r\n", "4", "2", {1, 0, 2, 0}},
        ReadCase{"lower_case_digits", 0, "1,1\r\ndb &ff\r\n", "2", "1", {15, 15}},
        ReadCase{"mode_one", 1, "1,1\r\ndb &80\r\n", "4", "1", {1, 0, 0, 0}},
        ReadCase{
            "old_count_with_a_point", 1, "17.5,1\r\n" + rowOf("01", 16), "70", "1", {0, 0, 0, 2}},
        // 35 in mode 1 is 140 pixels, which the width field cuts to 70.
        ReadCase{"width_cut_to_the_grid", 1, "35,1\r\n" + rowOf("FF", 34), "70", "1", {3, 3, 3, 3}},
        // Upper case DB does not start with "d": the digits are taken from "B " instead.
        ReadCase{"upper_case_db", 0, "1,1\r\nDB &80\r\n", "2", "1", {5, 4}},
        // Line ends play no part: the bytes are taken by position.
        ReadCase{"rows_read_by_position", 0, "1,2\r\ndb &80,&40\r\n", "2", "2", {1, 0}},
        ReadCase{"blanks_and_bare_line_ends", 0, "  1 ,  1\ndb &08\n", "2", "1", {2, 0}},
        ReadCase{"field_too_short", 0, "1,1\r\ndb &8\r\n", "2", "1", {0, 0}},
        ReadCase{"no_rows", 0, "0,0\r\n", "0", "0", {}},
        // No rows: the count reads no byte, however big, and the width field cuts it.
        ReadCase{"huge_count_without_rows", 0, "6666666666617.5,0\r\n", "70", "0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A count of 1.5 bytes at 2 pixels each makes a width of 3, while only the one whole byte is read.
// The height is taken on its own, so it becomes 1 although the width is not accepted.
TEST(HexRead, AnOddWidthFallsBackAndTheRowsAreStillRead)
{
    auto m = loadedEditor();
    setSize(m, 8, 8);
    const auto parsed = parseHexFile("1.5,1\r\ndb &80\r\n", 0);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    applyHexFile(*parsed.value, m);
    EXPECT_EQ(m.sprite.size().widthText(), "8"); // 3 is odd: the scroll bar's 8 stays
    EXPECT_EQ(m.sprite.size().heightText(), "1");
    EXPECT_EQ(m.pens.findPen(m.sprite.cell(0)), 1);
}

// Two bytes in mode 0 paint cells 0 to 3, so cell 5 must keep its colour. Pen 1 gets another ink
// first because the text carries no inks: a pixel has to take the colour its pen has in the editor
// now.
TEST(HexRead, LeavesPensNameAndOtherCellsAlone)
{
    auto m = loadedEditor();
    ASSERT_TRUE(m.pens.setInk(1, 3));
    m.sprite.setName("Mio");
    m.sprite.setCell(5, 0x00123456);
    const auto pens = m.pens;
    const auto parsed = parseHexFile("2,1\r\ndb &80,&08\r\n", 0);
    ASSERT_TRUE(parsed.ok());
    applyHexFile(*parsed.value, m);
    EXPECT_EQ(m.pens, pens);
    EXPECT_EQ(m.sprite.name(), "Mio");
    EXPECT_EQ(m.sprite.cell(0), m.pens.colour(1)); // the pen's current colour
    EXPECT_EQ(m.sprite.cell(5), 0x00123456u);
}

struct DamagedCase
{
    const char* name;
    int mode;
    const char* text;
};

class HexDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

// The editor gets a size and a painted row first, so that a partly applied load would show against
// the snapshot. The parser is tried on the text alone, then the loader on a file holding the same
// text.
TEST_P(HexDamaged, IsRefusedAndChangesNothing)
{
    const DamagedCase& c = GetParam();
    const testing::TempFolder folder;
    const std::string path = folder.file("bad.sph");
    ASSERT_TRUE(writeFileAtomically(path, c.text).ok());

    auto m = loadedEditor(c.mode);
    setSize(m, 8, 8);
    paintRow(m, 0, {3, 3, 3, 3});
    const auto before = stateOf(m);
    EXPECT_FALSE(parseHexFile(c.text, c.mode).ok());
    const auto result = (c.mode == 0 ? CargaHex : CargaHexModo1)(path, m);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(stateOf(m), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexDamaged,
    ::testing::Values(
        DamagedCase{"empty", 0, ""}, DamagedCase{"count_alone", 0, "2\r\n"},
        DamagedCase{"count_not_a_number", 0, "dos,2\r\ndb &80,&08\r\ndb &FF,&00\r\n"},
        DamagedCase{"rows_not_a_number", 0, "2,x\r\ndb &80,&08\r\n"},
        DamagedCase{"negative_count", 0, "-2,1\r\n"},
        DamagedCase{"ends_inside_a_row", 0, "2,2\r\ndb &80,&08\r\ndb &FF\r\n"},
        DamagedCase{"ends_before_the_rows", 1, "1,3\r\ndb &80\r\n"},
        // 35 bytes of 4 pixels a row run into the next row; the last row passes cell 2799.
        DamagedCase{"beyond_the_grid_in_mode_one", 1, "35,40\r\n"},
        DamagedCase{"too_many_rows", 0, "1,41\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HexLoad, AFileThatCannotBeOpenedChangesNothing)
{
    const testing::TempFolder folder;
    auto m = loadedEditor();
    const auto before = stateOf(m);
    EXPECT_FALSE(CargaHex(folder.file("missing.sph"), m).ok());
    EXPECT_FALSE(CargaHexModo1(folder.path().string(), m).ok()); // a folder
    EXPECT_EQ(stateOf(m), before);
}

TEST(HexFile, RoundTripsInBothModesWithMaskPixelsComingBackAsPenZero)
{
    for (const int mode : {0, 1}) {
        const int pens = mode == 0 ? 16 : 4;
        auto m = loadedEditor(mode);
        setSize(m, 68, 40); // a multiple of 4: every pixel is written in both modes
        for (int i = 0; i < kGridCells; ++i) {
            // Runs through the mode's pens and one value more, which becomes the mask pen: in mode
            // 1, cell 2 gives 14 % 5 = 4, a mask pixel. The row number i / 70 is added because 70
            // * 7 is a multiple of 5, and without it all rows would be alike in mode 1.
            const int pen = (i * 7 + i / 70) % (pens + 1);
            m.sprite.setCell(i, m.pens.colour(pen == pens ? PenTable::kMaskPen : pen));
        }
        const testing::TempFolder folder;
        const std::string path = folder.file("s.sph");
        const auto saved = saveHexFile(path, m, mode);
        ASSERT_TRUE(saved.ok()) << saved.error;

        auto back = loadedEditor(mode);
        const auto loaded = (mode == 0 ? CargaHex : CargaHexModo1)(path, back);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(back.sprite.size().widthText(), "68");
        EXPECT_EQ(back.sprite.size().heightText(), "40");
        // Columns 68 and 69 are painted but not written, so the comparison stops at the saved
        // width.
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 68; ++c) {
                const int i = cellIndex(r, c);
                const Colour want =
                    m.sprite.cell(i) == kMaskColour ? m.pens.colour(0) : m.sprite.cell(i);
                ASSERT_EQ(back.sprite.cell(i), want) << "mode " << mode << " cell " << i;
            }
        }
        EXPECT_EQ(mode == 0 ? GeneraHex(back) : GeneraHexModo1(back),
                  mode == 0 ? GeneraHex(m) : GeneraHexModo1(m));
    }
}

TEST(HexFile, ASaveThatFailsKeepsTheOldFile)
{
    const testing::TempFolder folder;
    const std::string path = folder.file("s.sph");
    ASSERT_TRUE(writeFileAtomically(path, "old").ok());
    auto m = loadedEditor();
    // Must come after the old file is written, since it makes writes fail while it is in scope.
    // The function returns a non-zero value for the Write stage and 0 for the others.
    detail::ScopedWriteFault fault(
        [](detail::WriteStage s) { return s == detail::WriteStage::Write ? 28 : 0; });
    EXPECT_FALSE(saveHexFile(path, m, 0).ok());
    EXPECT_EQ(readFileBytes(path, 100), "old");
}

} // namespace
} // namespace tarvo
