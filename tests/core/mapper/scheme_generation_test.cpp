/*
 * Runs generarEsquema against a scratch map folder and checks both the files on disk and the
 * SchemeGeneration it returns. A run checks the scheme's cells, writes esquema.asm, then takes the
 * filled cells in order, loading a screen when it is not the current one and writing the picture
 * that the given callback makes of it. A recording callback shows which cells reached each
 * picture, so no real drawing is needed. Failed writes are gathered in the result while the run
 * carries on, but a bad cell stops it before anything is written. The last test saves one picture
 * directly.
 */
#include "core/mapper/mapper_names.h"
#include "core/mapper/scheme_generation.h"
#include "core/mapper/screen_picture.h"
#include "mapper_support.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

// Records every picture asked for: the screen, and its first cells as the compose saw them.
struct Composer
{
    // One entry for each call, in call order, so a screen drawn twice appears twice. Cells 0 and 1
    // show the start of the list, and cell 44, the last of the 45 read, shows whether the last
    // value was repeated to the end.
    std::vector<std::pair<int, std::vector<int>>> calls;
    ComposeScreenPicture compose()
    {
        // The returned function holds this, so the Composer must outlive it; as a fixture member
        // it lasts for the whole test. The entry is added before the text is returned, so a
        // picture whose write fails later is still counted.
        return [this](int screen, const MapScreen& cells) -> std::optional<std::string> {
            calls.push_back({screen, {cells.cells[0], cells.cells[1], cells.cells[44]}});
            return "picture of " + std::to_string(screen);
        };
    }
};

// Googletest builds a new fixture for each test, so the folders and the call list start fresh
// every time.
class Generation : public ::testing::Test
{
protected:
    testing::MapFolder m_map;
    Composer m_composer;

    void SetUp() override
    {
        // Each list is shorter than the 45 cells read, so its last value fills the rest: map000
        // gives 10 in cell 0 and 11 in cells 1 to 44. No other screen has a file.
        testing::spill(m_map.asmFolder() / "map000.asm", "mapa000  db 10,11\r\n");
        testing::spill(m_map.asmFolder() / "map001.asm", "mapa001  db 20,21,22\r\n");
        testing::spill(m_map.asmFolder() / "map002.asm", "mapa002  db 30\r\n");
    }
    MapScheme zeroOneTwo() const
    {
        MapScheme scheme;
        // Cells run row by row, 20 to a row, so cell 20 opens the second row. The empty cells
        // between 1 and 20 are passed over without a picture.
        scheme.cells[0] = "0";
        scheme.cells[1] = "1";
        scheme.cells[20] = "2";
        return scheme;
    }
};

TEST_F(Generation, SelectsEachScreenInTurnAndWritesItsPicture)
{
    const MapScheme scheme = zeroOneTwo();
    // The current screen, 7, is not in the scheme, so even the first cell has to load its file.
    const SchemeGeneration run =
        generarEsquema(m_map.paths(), scheme, 7, testing::numberedScreen(), m_composer.compose());
    ASSERT_TRUE(run.result.ok()) << run.result.error;
    // The expected text comes from schemeFileText itself: this checks that the scheme reached the
    // disk whole, and leaves its format aside.
    EXPECT_EQ(testing::slurp(m_map.asmFolder() / "esquema.asm"), *schemeFileText(scheme).value);
    using Call = std::pair<int, std::vector<int>>;
    EXPECT_EQ(m_composer.calls,
              (std::vector<Call>{{0, {10, 11, 11}}, {1, {20, 21, 22}}, {2, {30, 30, 30}}}));
    EXPECT_EQ(testing::filesUnder(m_map.gifFolder()),
              (std::vector<std::string>{"pant000.gif", "pant001.gif", "pant002.gif"}));
    EXPECT_EQ(testing::slurp(m_map.gifFolder() / "pant001.gif"), "picture of 1");
    EXPECT_EQ(run.selected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.picturesWritten, 3);
    // The last screen stays loaded: 45 cells read, the rest as they were.
    EXPECT_EQ(run.currentScreen, 2);
    EXPECT_EQ(run.screen.cells[44], 30);
    EXPECT_EQ(run.screen.cells[45], 1045);
}

TEST_F(Generation, TheCurrentScreenIsNotReadAgain)
{
    MapScheme scheme;
    scheme.cells[0] = "5"; // the current screen: its unsaved cells are drawn
    scheme.cells[1] = "5";
    scheme.cells[2] = "1";
    scheme.cells[3] = "1";
    scheme.cells[4] = "9"; // no file: the 45 cells become 0
    const SchemeGeneration run =
        generarEsquema(m_map.paths(), scheme, 5, testing::numberedScreen(), m_composer.compose());
    ASSERT_TRUE(run.result.ok()) << run.result.error;
    using Call = std::pair<int, std::vector<int>>;
    EXPECT_EQ(m_composer.calls, (std::vector<Call>{{5, {1000, 1001, 1044}},
                                                   {5, {1000, 1001, 1044}},
                                                   {1, {20, 21, 22}},
                                                   {1, {20, 21, 22}},
                                                   {9, {0, 0, 0}}}));
    // Only screens that had to be loaded are listed: 5 was current from the start, and the second
    // 1 finds screen 1 already current. All five cells still write a picture, so pant005.gif and
    // pant001.gif are each written twice.
    EXPECT_EQ(run.selected, (std::vector<int>{1, 9}));
    EXPECT_EQ(run.picturesWritten, 5);
}

TEST_F(Generation, AnEmptySchemeWritesOnlyTheFile)
{
    const SchemeGeneration run = generarEsquema(m_map.paths(), MapScheme{}, 3,
                                                testing::numberedScreen(), m_composer.compose());
    ASSERT_TRUE(run.result.ok());
    const auto text = *testing::slurp(m_map.asmFolder() / "esquema.asm");
    // The 180 cells need 179 commas between them, and each empty cell is written as a single dash.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 179);
    EXPECT_EQ(std::count(text.begin(), text.end(), '-'), 180);
    EXPECT_TRUE(m_composer.calls.empty());
    EXPECT_TRUE(testing::filesUnder(m_map.gifFolder()).empty());
    EXPECT_EQ(run.screen, testing::numberedScreen());
    EXPECT_EQ(run.currentScreen, 3);
}

TEST_F(Generation, ABadCellWritesNothingAndSelectsNothing)
{
    testing::spill(m_map.asmFolder() / "esquema.asm", "old\r\n");
    MapScheme scheme = zeroOneTwo();
    // The bad cell stands after three good ones, so a run that checked each cell only on reaching
    // it would already have drawn screens 0, 1 and 2.
    scheme.cells[21] = "1,2";
    const SchemeGeneration run =
        generarEsquema(m_map.paths(), scheme, 7, testing::numberedScreen(), m_composer.compose());
    EXPECT_EQ(run.result.problem, MapperProblem::SchemeCell);
    EXPECT_EQ(run.result.cell, 21);
    // The message counts from 1: cell 21 is 1 x 20 + 1, hence row 2, column 2.
    EXPECT_NE(run.result.error.find("fila 2, columna 2"), std::string::npos) << run.result.error;
    EXPECT_EQ(testing::slurp(m_map.asmFolder() / "esquema.asm"), "old\r\n");
    EXPECT_TRUE(m_composer.calls.empty());
    EXPECT_TRUE(testing::filesUnder(m_map.gifFolder()).empty());
    EXPECT_TRUE(run.selected.empty());
    EXPECT_EQ(run.currentScreen, 7);
    EXPECT_EQ(run.screen, testing::numberedScreen());
}

TEST_F(Generation, FailedWritesAreToldTogetherAndTheRunGoesOn)
{
    // The image folder is a file: no picture can be written, the scheme file still is.
    fs::remove(m_map.gifFolder());
    testing::spill(m_map.gifFolder(), "not a folder");
    const SchemeGeneration run = generarEsquema(m_map.paths(), zeroOneTwo(), 7,
                                                testing::numberedScreen(), m_composer.compose());
    EXPECT_EQ(run.result.problem, MapperProblem::CannotWrite);
    const std::string gif = m_map.gifFolder().string() + "/";
    EXPECT_EQ(
        run.result.failedPaths,
        (std::vector<std::string>{gif + "pant000.gif", gif + "pant001.gif", gif + "pant002.gif"}));
    EXPECT_NE(run.result.error.find("pant000.gif"), std::string::npos) << run.result.error;
    // A failed picture does not stop the loop: all three screens were composed, and the last one
    // is left loaded as after a good run.
    EXPECT_EQ(m_composer.calls.size(), 3u);
    EXPECT_EQ(run.currentScreen, 2);
    EXPECT_TRUE(fs::exists(m_map.asmFolder() / "esquema.asm"));
}

TEST_F(Generation, ASchemeFileThatFailsStillLeavesThePictures)
{
    testing::spill(m_map.asmFolder() / "esquema.asm", "old\r\n");
    // Declared before the fault because the fault's function keeps a reference to it.
    int writes = 0;
    SchemeGeneration run;
    {
        // The first write of the run, the scheme file's, fails.
        ScopedWriteFault fault([&writes](WriteStage s) {
            // The stage is tested first, so only file creations are counted: the first fails with
            // ENOSPC, and the later ones, for the pictures, get 0 and go on.
            return s == WriteStage::CreateTemp && writes++ == 0 ? ENOSPC : 0;
        });
        run = generarEsquema(m_map.paths(), zeroOneTwo(), 7, testing::numberedScreen(),
                             m_composer.compose());
    }
    EXPECT_EQ(run.result.failedPaths,
              std::vector<std::string>{(m_map.asmFolder() / "esquema.asm").string()});
    EXPECT_EQ(testing::slurp(m_map.asmFolder() / "esquema.asm"), "old\r\n");
    EXPECT_EQ(run.picturesWritten, 3);
    EXPECT_EQ(testing::filesUnder(m_map.gifFolder()).size(), 3u);
}

TEST_F(Generation, APictureThatCannotBeMadeIsToldAsNotWritten)
{
    testing::spill(m_map.gifFolder() / "pant001.gif", "old picture");
    const ComposeScreenPicture failing = [](int screen,
                                            const MapScreen&) -> std::optional<std::string> {
        // Without a text nothing is written for screen 1, so its old file stays and its path is
        // reported just like a failed write.
        if (screen == 1)
            return std::nullopt;
        return "new picture";
    };
    const SchemeGeneration run =
        generarEsquema(m_map.paths(), zeroOneTwo(), 7, MapScreen{}, failing);
    EXPECT_EQ(run.result.failedPaths,
              std::vector<std::string>{(m_map.gifFolder() / "pant001.gif").string()});
    EXPECT_EQ(testing::slurp(m_map.gifFolder() / "pant001.gif"), "old picture");
    EXPECT_EQ(run.picturesWritten, 2);
}

TEST_F(Generation, EmptyFolderValuesMeanOurOwnFolders)
{
    const fs::path root = m_map.temp().path() / "own";
    // Only the asm folder is made here, so the mapa/gif folder in the list below has to come from
    // the run.
    fs::create_directories(root / "mapa" / "asm");
    testing::spill(root / "mapa" / "asm" / "map001.asm", "mapa001  db 5\r\n");
    MapScheme scheme;
    scheme.cells[3] = "1";
    const SchemeGeneration run =
        generarEsquema(MapFolderPaths(root.string()), scheme, 0, MapScreen{}, m_composer.compose());
    ASSERT_TRUE(run.result.ok()) << run.result.error;
    EXPECT_EQ(testing::filesUnder(root),
              (std::vector<std::string>{"mapa/asm/esquema.asm", "mapa/asm/map001.asm",
                                        "mapa/gif/pant001.gif"}));
    EXPECT_EQ(run.screen.cells[44], 5);
}

TEST(ScreenPicture, AFailedWriteNamesThePictureAndKeepsTheOldOne)
{
    const testing::MapFolder map;
    const fs::path file = map.gifFolder() / "pant004.gif";
    testing::spill(file, "old picture");
    MapperResult r;
    {
        // The fault ends with this block, so the second save below can succeed on the same file.
        // Failing at the flush shows that the old picture is not given up until the new one is
        // complete.
        ScopedWriteFault fault([](WriteStage s) { return s == WriteStage::Flush ? EIO : 0; });
        r = saveScreenPicture(map.paths(), 4, "new picture");
    }
    EXPECT_EQ(r.problem, MapperProblem::CannotWrite);
    EXPECT_EQ(r.failedPaths, std::vector<std::string>{file.string()});
    EXPECT_NE(r.error.find("pant004.gif"), std::string::npos) << r.error;
    EXPECT_EQ(testing::slurp(file), "old picture");
    ASSERT_TRUE(saveScreenPicture(map.paths(), 4, "new picture").ok());
    EXPECT_EQ(testing::slurp(file), "new picture");
}

} // namespace
} // namespace tarvo
