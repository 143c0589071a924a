#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_names.h"
#include "mapper_support.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

std::string allEmpty()
{
    std::string text = "-";
    for (int i = 1; i < kSchemeCells; ++i)
        text += ",-";
    return text + "\r\n";
}

TEST(MapScheme, StartsEmptyAndWritesEveryCellInOrder)
{
    MapScheme scheme;
    EXPECT_EQ(*schemeFileText(scheme).value, allEmpty());
    scheme.cells[179] = "255";
    scheme.cells[0] = "007"; // digits are written as they stand
    const std::string text = *schemeFileText(scheme).value;
    EXPECT_EQ(text.rfind("007,-,", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 6), ",255\r\n");
}

TEST(MapScheme, ACellNeitherEmptyNorAScreenIsRefusedByItsPlace)
{
    const struct
    {
        int cell;
        const char* text;
        const char* place;
    } cases[] = {
        {47, "x", "fila 3, columna 8"},    {0, "", "fila 1, columna 1"},
        {19, "1,2", "fila 1, columna 20"}, // a comma would shift every later cell
        {20, "256", "fila 2, columna 1"},  {179, "-1", "fila 9, columna 20"},
        {5, "2.5", "fila 1, columna 6"},   {6, " 5", "fila 1, columna 7"},
        {7, "5 ", "fila 1, columna 8"},    {8, "--", "fila 1, columna 9"},
        {9, "+5", "fila 1, columna 10"},   {10, "\"3\"", "fila 1, columna 11"},
    };
    const testing::MapFolder map;
    const fs::path file = map.asmFolder() / "esquema.asm";
    testing::spill(file, "old\r\n");
    for (const auto& c : cases) {
        MapScheme scheme;
        scheme.cells[3] = "12";
        scheme.cells[std::size_t(c.cell)] = c.text;
        const MapperResult r = checkScheme(scheme);
        EXPECT_EQ(r.problem, MapperProblem::SchemeCell) << c.text;
        EXPECT_EQ(r.cell, c.cell) << c.text;
        EXPECT_NE(r.error.find(c.place), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(std::string("«") + c.text + "»"), std::string::npos) << r.error;
        EXPECT_FALSE(schemeFileText(scheme).ok()) << c.text;
        EXPECT_EQ(writeSchemeFile(map.paths(), scheme).cell, c.cell);
    }
    EXPECT_EQ(testing::slurp(file), "old\r\n");
    // The first cell refused is told.
    MapScheme two;
    two.cells[30] = "a";
    two.cells[10] = "b";
    EXPECT_EQ(checkScheme(two).cell, 10);
}

TEST(MapScheme, CellScreens)
{
    for (const char* good : {"0", "5", "255", "007", "0000000255"})
        EXPECT_TRUE(schemeCellScreen(good)) << good;
    EXPECT_EQ(schemeCellScreen("007"), 7);
    EXPECT_EQ(schemeCellScreen("0000000255"), 255);
    for (const char* bad : {"", "-", "256", "99999999999999999999", "2.0", " 1", "a", "-0"})
        EXPECT_FALSE(schemeCellScreen(bad)) << bad;

    // Typing selects by the one number conversion; "-" or "x" selects nothing.
    EXPECT_EQ(schemeCellSelection("5"), 5);
    EXPECT_EQ(schemeCellSelection(" 5 "), 5);
    EXPECT_EQ(schemeCellSelection("2.5"), 2);
    EXPECT_EQ(schemeCellSelection("3.5"), 4);
    for (const char* none : {"-", "x", "", "256", "-1", "1,2"})
        EXPECT_FALSE(schemeCellSelection(none)) << none;
}

TEST(MapScheme, ReadingFillsTheCellsItReachesAndKeepsTheRest)
{
    MapScheme before;
    before.cells[150] = "9";
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += (i ? "," : "") + std::to_string(i);
    const SchemeRead r = readSchemeText(before, hundred + "\r\n");
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.itemsRead, 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(r.scheme.cells[std::size_t(i)], std::to_string(i));
    for (int i = 100; i < kSchemeCells; ++i)
        EXPECT_EQ(r.scheme.cells[std::size_t(i)], i == 150 ? "9" : "-") << i;
}

TEST(MapScheme, ReadsFieldsAsTheFieldReaderDoes)
{
    MapScheme written;
    written.cells[2] = "1,2"; // written as it stood, it reads back as two cells
    written.cells[4] = "7";
    std::string text;
    for (int i = 0; i < kSchemeCells; ++i)
        text += (i ? "," : "") + written.cells[std::size_t(i)];
    const SchemeRead r = readSchemeText(MapScheme{}, text);
    EXPECT_EQ(r.itemsRead, kSchemeCells);
    EXPECT_EQ(r.scheme.cells[2], "1");
    EXPECT_EQ(r.scheme.cells[3], "2");
    EXPECT_EQ(r.scheme.cells[5], "7"); // shifted by one
    EXPECT_EQ(r.scheme.cells[179], "-");

    const SchemeRead q = readSchemeText(MapScheme{}, "  3,\"4,5\",x\r\n6\n,caf\xe9");
    EXPECT_EQ(q.itemsRead, 6);
    EXPECT_EQ((std::vector<std::string>(q.scheme.cells.begin(), q.scheme.cells.begin() + 7)),
              (std::vector<std::string>{"3", "4,5", "x", "6", "", "café", "-"}));
}

TEST(MapScheme, OnlyChangedCellsSelectAndTheSameScreenIsNotReadAgain)
{
    MapScheme before;
    before.cells[1] = "4"; // already there: setting it again runs nothing
    const SchemeRead r = readSchemeText(before, "5,4,x,-,6,6,2.5,4,300,5\r\n");
    EXPECT_EQ(r.changedCells, (std::vector<int>{0, 2, 4, 5, 6, 7, 8, 9}));
    // 5; 4 unchanged; x and - select nothing; 6; 6 again is the current screen; 2.5 is 2;
    // 4; 300 is no screen; 5.
    EXPECT_EQ(screensSelected(r, 0), (std::vector<int>{5, 6, 2, 4, 5}));
    EXPECT_EQ(screensSelected(r, 5), (std::vector<int>{6, 2, 4, 5}));
}

TEST(MapScheme, TheFileOfTheFolder)
{
    const testing::MapFolder map;
    MapScheme scheme;
    scheme.cells[2] = "3";
    ASSERT_TRUE(writeSchemeFile(map.paths(), scheme).ok());
    EXPECT_EQ(testing::slurp(map.asmFolder() / "esquema.asm"), *schemeFileText(scheme).value);

    MapScheme other;
    other.cells[0] = "1";
    const SchemeRead r = recuperar_esquema(map.paths(), other);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.scheme, scheme);
    EXPECT_EQ(r.changedCells, (std::vector<int>{0, 2}));

    // No file: nothing read, nothing changed.
    fs::remove(map.asmFolder() / "esquema.asm");
    const SchemeRead none = recuperar_esquema(map.paths(), other);
    EXPECT_FALSE(none.opened);
    EXPECT_EQ(none.itemsRead, 0);
    EXPECT_EQ(none.scheme, other);
}

TEST(MapScheme, AFailedWriteNamesTheFileAndKeepsTheOldOne)
{
    const testing::MapFolder map;
    const fs::path file = map.asmFolder() / "esquema.asm";
    testing::spill(file, "old\r\n");
    MapperResult r;
    {
        ScopedWriteFault fault([](WriteStage s) { return s == WriteStage::Rename ? EIO : 0; });
        r = writeSchemeFile(map.paths(), MapScheme{});
    }
    EXPECT_EQ(r.problem, MapperProblem::CannotWrite);
    EXPECT_EQ(r.failedPaths, std::vector<std::string>{file.string()});
    EXPECT_NE(r.error.find("esquema.asm"), std::string::npos) << r.error;
    EXPECT_EQ(testing::slurp(file), "old\r\n");
}

TEST(MapScheme, CellsLieInTwentyColumns)
{
    EXPECT_EQ(schemeCellRect(0), (TwipsRect{360, 240, 285, 195}));
    EXPECT_EQ(schemeCellRect(19), (TwipsRect{360 + 19 * 240, 240, 285, 195}));
    EXPECT_EQ(schemeCellRect(20), (TwipsRect{360, 480, 285, 195}));
    EXPECT_EQ(schemeCellRect(179), (TwipsRect{360 + 19 * 240, 240 + 8 * 240, 285, 195}));
}

} // namespace
} // namespace tarvo
