// Golden folders under fixtures/mapper, one per case; adding a case is adding a folder:
// - screen.txt (the screen number, width and height, then the cells) and the screen file
//   the save button writes for it, named by its number;
// - map.asm, an optional before.txt (the cells before the read) and selected.txt and/or
//   loaded.txt: the cells after selecting the screen (45 reads) or loading it (141);
// - cells.txt (lines "index,text" of the scheme cells that are not "-") and the scheme
//   file esquema.asm written for it, which also reads back as the same scheme;
// - asm/ (the sources of a map collection) with mapas.asm, bloques.asm and/or
//   subbloques.asm: collected from a copy of asm/, the written files are exactly these.

#include "core/mapper/map_collection.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/screen_file.h"
#include "mapper_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using testing::slurp;

class MapperGolden : public ::testing::TestWithParam<fs::path>
{
};

TEST_P(MapperGolden, WritesAndReadsTheExpectedFiles)
{
    const fs::path& folder = GetParam();
    int compared = 0;

    if (const auto input = slurp(folder / "screen.txt")) {
        const std::vector<int> numbers = testing::numbersIn(*input);
        ASSERT_GE(numbers.size(), 3u);
        const int number = numbers[0];
        const std::vector<int> cells(numbers.begin() + 3, numbers.end());
        const auto want = slurp(folder / screenDataName(number));
        ASSERT_TRUE(want) << "no " << screenDataName(number) << " beside screen.txt";
        const testing::MapFolder map;
        const MapperResult saved =
            saveScreen(map.paths(), std::to_string(number), std::to_string(numbers[1]),
                       std::to_string(numbers[2]), testing::screenOf(cells));
        ASSERT_TRUE(saved.ok()) << saved.error;
        EXPECT_EQ(slurp(map.asmFolder() / screenDataName(number)), *want);
        // Read back, the saved cells come first and the last one fills the selection.
        const ScreenRead read = readScreenCells(MapScreen{}, *want, kSelectionReads);
        for (int k = 0; k < kSelectionReads; ++k)
            EXPECT_EQ(read.screen.cells[std::size_t(k)],
                      cells[std::min(std::size_t(k), cells.size() - 1)])
                << "cell " << k;
        ++compared;
    }

    if (const auto bytes = slurp(folder / "map.asm")) {
        MapScreen before;
        if (const auto b = slurp(folder / "before.txt"))
            before = testing::screenOf(testing::numbersIn(*b));
        for (const auto& [name, reads] :
             {std::pair{"selected.txt", kSelectionReads}, std::pair{"loaded.txt", kLoadReads}}) {
            const auto want = slurp(folder / name);
            if (!want)
                continue;
            const std::vector<int> cells = testing::numbersIn(*want);
            ASSERT_EQ(cells.size(), std::size_t(reads)) << name;
            const ScreenRead read = readScreenCells(before, *bytes, reads);
            for (int k = 0; k < kScreenCells; ++k) {
                const auto i = std::size_t(k);
                EXPECT_EQ(read.screen.cells[i], k < reads ? cells[i] : before.cells[i])
                    << name << ", cell " << k;
            }
            ++compared;
        }
    }

    if (const auto input = slurp(folder / "cells.txt")) {
        MapScheme scheme;
        FieldReader fields(*input);
        while (const auto index = fields.next()) {
            if (index->empty())
                continue;
            const auto text = fields.next();
            ASSERT_TRUE(text);
            scheme.cells.at(std::size_t(*readInt16(*index))) = *text;
        }
        const auto want = slurp(folder / kSchemeFileName);
        ASSERT_TRUE(want) << "no esquema.asm beside cells.txt";
        const Result<std::string> text = schemeFileText(scheme);
        ASSERT_TRUE(text.ok()) << text.error;
        EXPECT_EQ(*text.value, *want);
        MapScheme other;
        other.cells.fill("x");
        const SchemeRead read = readSchemeText(other, *want);
        EXPECT_EQ(read.itemsRead, kSchemeCells);
        EXPECT_EQ(read.scheme, scheme);
        ++compared;
    }

    if (fs::is_directory(folder / "asm")) {
        const auto collect = [](const MapFolderPaths& paths) {
            const MapperResult r = writeMapCollection(paths);
            return r.ok() ? ::testing::AssertionSuccess()
                          : ::testing::AssertionFailure() << r.error;
        };
        ASSERT_NO_FATAL_FAILURE(testing::compareCollection(
            folder, {"mapas.asm", "bloques.asm", "subbloques.asm"}, collect, compared));
    }
    EXPECT_GT(compared, 0) << "the folder holds no expected file";
}

INSTANTIATE_TEST_SUITE_P(Mapper, MapperGolden,
                         ::testing::ValuesIn(testing::goldenCases(testing::mapperCases())),
                         testing::goldenCaseName);

// The worked examples, checked by their shape as well, so that a wrong fixture cannot
// pass unnoticed.
TEST(MapperGoldenShape, TheWorkedExamplesHaveTheirShapes)
{
    const fs::path cases = testing::mapperCases();
    EXPECT_EQ(slurp(cases / "screen-5-3x2" / "map005.asm"), "mapa005  db 1,2,3,0,0,12\r\n");
    EXPECT_EQ(slurp(cases / "screen-7-2x1" / "map007.asm"), "mapa007  db 4,255\r\n");

    const auto selected = testing::numbersIn(*slurp(cases / "read-6-values" / "selected.txt"));
    ASSERT_EQ(selected.size(), 45u);
    EXPECT_EQ(std::count(selected.begin() + 5, selected.end(), 10), 40);

    const auto scheme = *slurp(cases / "scheme-3-at-row-0-column-2" / "esquema.asm");
    EXPECT_EQ(scheme.rfind("-,-,3,-,", 0), 0u);
    EXPECT_EQ(std::count(scheme.begin(), scheme.end(), ','), 179);
    EXPECT_EQ(scheme.substr(scheme.size() - 4), ",-\r\n");
    const auto items = testing::crlfLines(*slurp(cases / "scheme-0-1-2" / "esquema.asm"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].rfind("0,1,-,", 0), 0u);
    FieldReader fields(items[0]);
    std::vector<std::string> all;
    while (const auto f = fields.next())
        all.push_back(*f);
    ASSERT_EQ(all.size(), 180u);
    EXPECT_EQ(all[20], "2");

    // 16 rows after each comment, each comment naming the rows that follow.
    const auto subs01 =
        testing::crlfLines(*slurp(cases / "collect-sub-blocks-0-and-1" / "subbloques.asm"));
    ASSERT_EQ(subs01.size(), 34u);
    EXPECT_EQ(subs01[0], "; subb000");
    EXPECT_EQ(subs01[17], "; subb001");
    EXPECT_EQ(subs01[18].rfind("db &01,", 0), 0u);
    const auto subs02 =
        testing::crlfLines(*slurp(cases / "collect-sub-blocks-0-and-2" / "subbloques.asm"));
    ASSERT_EQ(subs02.size(), 34u);
    EXPECT_EQ(subs02[17], "; subb002");
    EXPECT_EQ(subs02[18].rfind("db &02,", 0), 0u);
    const auto ten =
        testing::crlfLines(*slurp(cases / "collect-sub-block-10-lines" / "subbloques.asm"));
    ASSERT_EQ(ten.size(), 17u);
    EXPECT_EQ(std::count(ten.begin() + 10, ten.end(), ten[10]), 7);
    EXPECT_EQ(slurp(cases / "collect-none" / "subbloques.asm"), "");
    EXPECT_EQ(slurp(cases / "collect-none" / "mapas.asm"), "");
    EXPECT_EQ(testing::crlfLines(*slurp(cases / "collect-screens-0-and-3" / "mapas.asm")),
              (std::vector<std::string>{"mapa000  db 1,2,3", "mapa003  db 4,5,6"}));
}

} // namespace
} // namespace tarvo
