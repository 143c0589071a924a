/*
 * Tests both directions of a screen's map file: cells to a db line, and a db line back to cells. A
 * read starts from the cells held before and a number of reads, and gives new cells, a mark for
 * each cell assigned, and whether there was a file; unassigned cells keep their earlier value. A
 * save checks the screen number, then the width, then the height, and only then writes, so a
 * refusal or a failed write leaves the old file whole. Several tests start with 1000 + k in cell
 * k, which tells an untouched cell from a read one.
 */
#include "core/mapper/mapper_names.h"
#include "core/mapper/screen_file.h"
#include "mapper_support.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

TEST(ScreenFile, WritesTheCellsOfTheSizeGiven)
{
    const MapScreen screen = testing::screenOf({1, 2, 3, 0, 0, 12, 77, 88});
    // Only the product of the size counts: 3 x 2 and 2 x 3 both take the first six cells and give
    // the same line, so the file does not keep the screen's shape.
    EXPECT_EQ(screenFileText(5, screen, {3, 2}), "mapa005  db 1,2,3,0,0,12\r\n");
    EXPECT_EQ(screenFileText(5, screen, {2, 3}), "mapa005  db 1,2,3,0,0,12\r\n");
    EXPECT_EQ(screenFileText(255, screen, {1, 1}), "mapa255  db 1\r\n");
    EXPECT_EQ(screenFileText(0, screen, {4, 2}), "mapa000  db 1,2,3,0,0,12,77,88\r\n");
    MapScreen negative;
    negative.cells[0] = -5;
    negative.cells[1] = 32767;
    EXPECT_EQ(screenFileText(9, negative, {2, 1}), "mapa009  db -5,32767\r\n");
    // 17 x 8 takes 136 cells, more than the 119 views.
    const MapScreen numbered = testing::numberedScreen();
    // The last cell written is 135, holding 1000 + 135, and 136 values need 135 commas.
    const std::string big = screenFileText(1, numbered, {17, 8});
    EXPECT_NE(big.find(",1135\r\n"), std::string::npos);
    EXPECT_EQ(std::count(big.begin(), big.end(), ','), 135);
}

// A cell the read leaves as it was.
constexpr int kKept = -100000;

// A map text and the cells it should give. For "7,8" cell 0 is 7, cell 1 is 8, and every later
// cell in the range repeats the 8.
struct ReadCase
{
    const char* file;
    // May hold kKept, which lies outside 16 bits and so can never be mistaken for a value read.
    std::vector<int> first; // cells 0, 1, ...
    int rest;               // every later cell of the range
};

TEST(ScreenFile, ReadsValuesTheOldWay)
{
    // The cases fix one rule for labels: a field of up to three characters is taken whole, a
    // longer one loses its first 12. A field that gives no number still uses up its cell. With
    // "6,x" cell 0 becomes 6, cell 1 keeps 1001, and from cell 2 on the text has ended, so the
    // last number, 6, is repeated up to the number of reads.
    const ReadCase cases[] = {
        {"mapa000  db 255\r\n", {255}, 255},
        {"mapa000  db 7\r\n", {7}, 7},
        {"mapa000  db 7,8\r\n", {7, 8}, 8},
        {"mapa000  db 2.5,3.5,-4\r\n", {2, 4, -4}, -4},     // half to even
        {"mapa000  db  9 , 8 \r\n", {9, 8}, 8},             // blanks around values
        {"mapa000  db 1\r\n2,3\n4\r5", {1, 2, 3, 4, 5}, 5}, // fields go on across lines
        {"mapa000 db 1,2\r\n", {kKept, 2}, 2},              // one blank short: "1" is label
        {"1,2,3", {1, 2, 3}, 3},                            // no label at all
        {"xxxxxxxxxxxx4,5", {4, 5}, 5},                     // the label is any first 12
        {"mapa000  db 1,1000,3\r\n", {1, kKept, 3}, 3},     // 4 characters: all label
        {"mapa000  db 1,40000,3\r\n", {1, kKept, 3}, 3},    // beyond 16 bits: no number
        {"mapa000  db 1,,3\r\n", {1, kKept, 3}, 3},         // an empty field: no number
        {"mapa000  db 6,x\r\n", {6, kKept}, 6},             // the last number read repeats
        {"mapa000  db \"4\",5\r\n", {kKept, 5}, 5},         // a quote after the label
        {"\"mapa000  db 4\",5\r\n", {4, 5}, 5},             // a quoted field loses its quotes
        {"mapa000  db 1\r\n\r\n", {1, kKept}, 1},           // an empty line, an empty field
        {"", {}, 0},                                        // nothing read at all: zeros
    };
    const MapScreen before = testing::numberedScreen();
    for (const ReadCase& c : cases) {
        for (const int reads : {kSelectionReads, kLoadReads}) {
            const ScreenRead r = readScreenCells(before, std::string_view(c.file), reads);
            // Even the empty text counts as an opened file; only nullopt, in the next test, stands
            // for no file.
            EXPECT_TRUE(r.opened);
            for (int k = 0; k < kScreenCells; ++k) {
                const auto i = std::size_t(k);
                // The range is tested first: a cell at or past the number of reads is kept
                // whatever the case lists.
                int want = k >= reads ? kKept : i < c.first.size() ? c.first[i] : c.rest;
                // Has to come before want is replaced below, since kKept is what marks a cell as
                // not assigned.
                EXPECT_EQ(r.assigned.test(i), want != kKept)
                    << "\"" << c.file << "\", " << reads << " reads, cell " << k;
                if (want == kKept)
                    want = 1000 + k;
                EXPECT_EQ(r.screen.cells[i], want)
                    << "\"" << c.file << "\", " << reads << " reads, cell " << k;
            }
        }
    }
}

TEST(ScreenFile, WithoutAFileTheRangeBecomesZero)
{
    const MapScreen before = testing::numberedScreen();
    for (const int reads : {kSelectionReads, kLoadReads}) {
        const ScreenRead r = readScreenCells(before, std::nullopt, reads);
        EXPECT_FALSE(r.opened);
        // The zeros count as assigned, unlike a field that gives no number, which leaves its cell
        // unmarked.
        EXPECT_EQ(int(r.assigned.count()), reads);
        for (int k = 0; k < kScreenCells; ++k)
            EXPECT_EQ(r.screen.cells[std::size_t(k)], k < reads ? 0 : 1000 + k) << k;
    }
}

TEST(ScreenFile, ReadsTheScreenFileOfItsNumber)
{
    const testing::MapFolder map;
    testing::spill(map.asmFolder() / "map012.asm", "mapa012  db 12,13\r\n");
    testing::spill(map.asmFolder() / "map003.asm", "mapa003  db 3\r\n");
    const ScreenRead twelve = readScreen(map.paths(), 12, MapScreen{}, kSelectionReads);
    EXPECT_TRUE(twelve.opened);
    EXPECT_EQ(twelve.screen.cells[0], 12);
    // The list has two values, so cell 44 shows the second one repeated to the end of the range.
    EXPECT_EQ(twelve.screen.cells[44], 13);
    EXPECT_EQ(readScreen(map.paths(), 3, MapScreen{}, kSelectionReads).screen.cells[1], 3);
    EXPECT_FALSE(readScreen(map.paths(), 4, MapScreen{}, kSelectionReads).opened);
    // A folder in the file's place is no file.
    fs::create_directory(map.asmFolder() / "map005.asm");
    EXPECT_FALSE(readScreen(map.paths(), 5, MapScreen{}, kSelectionReads).opened);
}

TEST(ScreenFile, OfAHugeFileOnlyWholeFieldsAreRead)
{
    const testing::MapFolder map;
    // 101 values padded with blanks, then one that the 64 KiB mark cuts: "1234" must not
    // be read as "12", and the read stops before it.
    std::string text = "mapa001  db 7";
    // Each turn adds 602 characters but only one value, which brings the text near the mark with
    // few cells used.
    for (int i = 0; i < 100; ++i)
        text += "," + std::string(600, ' ') + "7";
    const std::size_t cut = std::size_t(64) << 10;
    // The text is now 13 + 100 x 602 = 60213 characters long. A comma and 65536 - 2 - 60213 - 1 =
    // 5320 blanks bring it to 65534, so "12" falls just before the mark and "34" just after it.
    text += "," + std::string(cut - 2 - text.size() - 1, ' ') + "1234,5,6\r\n";
    ASSERT_EQ(text.substr(cut - 2, 4), "1234");
    testing::spill(map.asmFolder() / "map001.asm", text);
    const ScreenRead r = readScreen(map.paths(), 1, testing::numberedScreen(), kLoadReads);
    EXPECT_TRUE(r.opened);
    // Stopping before the cut field leaves 7 as the last number read, so reads past the 101 whole
    // values would repeat it.
    for (int k = 0; k < kLoadReads; ++k)
        EXPECT_EQ(r.screen.cells[std::size_t(k)], 7) << k;
}

TEST(ScreenNumber, IsANumberZeroTo255)
{
    EXPECT_EQ(screenNumberFromText("0"), 0);
    EXPECT_EQ(screenNumberFromText("255"), 255);
    EXPECT_EQ(screenNumberFromText(" 12 "), 12);
    // Fractions are rounded half to even before use, so 2.5 names screen 2.
    EXPECT_EQ(screenNumberFromText("2.5"), 2);
    for (const char* bad : {"", "-1", "256", "x", "1,2", "-"})
        EXPECT_FALSE(screenNumberFromText(bad)) << bad;
}

// The three fields as typed, and the refusal they should bring.
struct RefusalCase
{
    const char* number;
    const char* width;
    const char* height;
    MapperProblem problem;
    const char* says; // a piece of the message
};

TEST(SaveScreen, RefusesWhatGivesNoScreenAndKeepsTheFile)
{
    // Where two fields are wrong the first one checked is told: "-3" by "-2" names the width. A
    // size too large is refused here, whereas layoutFor caps it: height 9 is an error when saving,
    // not an 8.
    const RefusalCase cases[] = {
        {"x", "9", "5", MapperProblem::ScreenNumber, "«x»"},
        {"", "9", "5", MapperProblem::ScreenNumber, "del 0 al 255"},
        {"256", "9", "5", MapperProblem::ScreenNumber, "«256»"},
        {"-1", "9", "5", MapperProblem::ScreenNumber, "«-1»"},
        {"7", "a", "5", MapperProblem::ScreenSize, "ancho «a» no es un número"},
        {"7", "", "5", MapperProblem::ScreenSize, "ancho «» no es un número"},
        {"7", "9", "b", MapperProblem::ScreenSize, "alto «b» no es un número"},
        {"7", "0", "5", MapperProblem::ScreenSize, "ancho 0"},
        {"7", "-3", "-2", MapperProblem::ScreenSize, "ancho -3"},
        {"7", "9", "0", MapperProblem::ScreenSize, "alto 0"},
        {"7", "18", "5", MapperProblem::ScreenSize, "del 1 al 17"},
        {"7", "9", "9", MapperProblem::ScreenSize, "del 1 al 8"},
    };
    const testing::MapFolder map;
    const fs::path file = map.asmFolder() / "map007.asm";
    testing::spill(file, "mapa007  db 1,2\r\n");
    for (const RefusalCase& c : cases) {
        const MapperResult r =
            saveScreen(map.paths(), c.number, c.width, c.height, testing::numberedScreen());
        const std::string what = std::string(c.number) + " " + c.width + " x " + c.height;
        EXPECT_EQ(r.problem, c.problem) << what;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << what << ": " << r.error;
        EXPECT_TRUE(r.failedPaths.empty()) << what;
    }
    EXPECT_EQ(testing::slurp(file), "mapa007  db 1,2\r\n");
    // A refusal leaves no new file behind either, neither for another screen nor a temporary one.
    EXPECT_EQ(testing::filesUnder(map.asmFolder()), std::vector<std::string>{"map007.asm"});
}

TEST(SaveScreen, WritesTheNumberedFileWithTheSizeOfTheFields)
{
    const testing::MapFolder map;
    const MapScreen screen = testing::screenOf({4, 255, 9});
    ASSERT_TRUE(saveScreen(map.paths(), "7", "2", "1", screen).ok());
    EXPECT_EQ(testing::slurp(map.asmFolder() / "map007.asm"), "mapa007  db 4,255\r\n");
    // Typed fields are rounded as numbers: " 7.4" is screen 7 and "1.5" is width 2, half to even,
    // so the same two cells are written.
    ASSERT_TRUE(saveScreen(map.paths(), " 7.4", "1.5", "1", screen).ok());
    EXPECT_EQ(testing::slurp(map.asmFolder() / "map007.asm"), "mapa007  db 4,255\r\n");
    ASSERT_TRUE(saveScreen(map.paths(), 8, ScreenSize{3, 1}, screen).ok());
    EXPECT_EQ(testing::slurp(map.asmFolder() / "map008.asm"), "mapa008  db 4,255,9\r\n");
    // The overload taking numbers applies the same limits as the one taking texts, so a caller
    // cannot get past them by skipping the fields.
    EXPECT_EQ(saveScreen(map.paths(), 256, ScreenSize{3, 1}, screen).problem,
              MapperProblem::ScreenNumber);
    EXPECT_EQ(saveScreen(map.paths(), 9, ScreenSize{18, 1}, screen).problem,
              MapperProblem::ScreenSize);
    // Each size is checked, the width first, with the message the fields get.
    for (const auto& [size, says] : {std::pair{ScreenSize{0, 9}, "ancho 0"},
                                     std::pair{ScreenSize{3, 9}, "alto 9 no vale: va del 1 al 8"},
                                     std::pair{ScreenSize{3, 0}, "alto 0"}}) {
        // Size 0 x 9 is wrong on both sides and must name the width; 3 x 9 has a good width, so
        // the height is told with its range.
        const MapperResult r = saveScreen(map.paths(), 9, size, screen);
        EXPECT_EQ(r.problem, MapperProblem::ScreenSize) << says;
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
    }
    EXPECT_FALSE(fs::exists(map.asmFolder() / "map009.asm"));

    // Our own folder is made for the first save.
    const MapFolderPaths own(map.temp().path().string());
    // Neither mapa nor mapa/asm exists under this root yet, so the save has to make both before it
    // can write.
    ASSERT_TRUE(saveScreen(own, 0, ScreenSize{1, 1}, screen).ok());
    EXPECT_EQ(testing::slurp(map.temp().path() / "mapa" / "asm" / "map000.asm"),
              "mapa000  db 4\r\n");
}

TEST(SaveScreen, AFailedWriteNamesTheFileAndKeepsTheOldOne)
{
    const testing::MapFolder map;
    const fs::path file = map.asmFolder() / "map003.asm";
    testing::spill(file, "old\r\n");
    for (const WriteStage stage :
         {WriteStage::CreateTemp, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
        MapperResult r;
        {
            // One stage fails per turn, from creating the temporary file to renaming it. The old
            // text must survive each of them, as the new one takes its place only at the rename.
            ScopedWriteFault fault([stage](WriteStage s) { return s == stage ? ENOSPC : 0; });
            r = saveScreen(map.paths(), "3", "9", "5", testing::numberedScreen());
        }
        EXPECT_EQ(r.problem, MapperProblem::CannotWrite);
        EXPECT_EQ(r.failedPaths, std::vector<std::string>{file.string()});
        EXPECT_NE(r.error.find("map003.asm"), std::string::npos) << r.error;
        EXPECT_EQ(testing::slurp(file), "old\r\n");
    }
    // Four failed saves leave just the old file, so a temporary file is removed whichever stage
    // failed.
    EXPECT_EQ(testing::filesUnder(map.asmFolder()), std::vector<std::string>{"map003.asm"});

    // A folder value naming no folder: nothing is made, the file is named.
    const MapFolderPaths missing(MapFolders{"", map.temp().file("nowhere") + "/"},
                                 map.temp().path().string());
    const MapperResult r = saveScreen(missing, 3, ScreenSize{9, 5}, testing::numberedScreen());
    // A folder that was named explicitly is not created when it is absent, unlike our own folder
    // in the test above; the result still gives the full path that was tried.
    EXPECT_EQ(r.path, map.temp().file("nowhere") + "/map003.asm");
    EXPECT_FALSE(fs::exists(map.temp().path() / "nowhere"));
}

} // namespace
} // namespace tarvo
