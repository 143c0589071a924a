// Golden folders under fixtures/blocks, one per case; adding a case is adding a folder:
// - sprite.spt and subb.asm: the sprite loaded into the editor, in either mode, stores
//   exactly subb.asm as its sub-block data;
// - block.txt (the block number, then the sub-blocks of the quarters top left, top right,
//   bottom left, bottom right) and the block's own file, named by its number;
// - asm/ (the sources of a collection) with bloques.asm and/or subbloques.asm: collected
//   from a copy of asm/, the written files are exactly these.

#include "../encoding/encoding_support.h"
#include "blocks_support.h"
#include "core/blocks/block_collection.h"
#include "core/blocks/block_record.h"
#include "core/blocks/map_names.h"
#include "core/blocks/sub_block.h"
#include "core/encoding/sprite_file.h"
#include "core/files/field_reader.h"
#include "core/files/number.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using testing::slurp;

class BlocksGolden : public ::testing::TestWithParam<fs::path>
{
};

TEST_P(BlocksGolden, WritesTheExpectedFiles)
{
    const fs::path& folder = GetParam();
    int compared = 0;

    if (const auto want = slurp(folder / "subb.asm")) {
        for (const int mode : {0, 1}) {
            EditorModel m = testing::loadedEditor(mode);
            const Result<void> loaded = CargaSprite((folder / "sprite.spt").string(), m);
            ASSERT_TRUE(loaded.ok()) << loaded.error;
            ASSERT_EQ(m.sprite.mode(), mode);
            const auto text = GeneraHex_Mapeado(m);
            ASSERT_TRUE(text.ok()) << text.error;
            EXPECT_EQ(*text.value, *want) << "editor in mode " << mode;
            ++compared;
        }
    }

    if (const auto input = slurp(folder / "block.txt")) {
        FieldReader fields(*input);
        const int number = int(*readNumber(*fields.next()));
        BlockRecord block;
        for (auto& quarter : block.quarters)
            quarter = int(*readNumber(*fields.next()));
        const auto want = slurp(folder / blockDataName(number));
        ASSERT_TRUE(want) << "no " << blockDataName(number) << " beside block.txt";
        const auto text = blockFileText(number, block);
        ASSERT_TRUE(text.ok()) << text.error;
        EXPECT_EQ(*text.value, *want);
        ++compared;
    }

    if (fs::is_directory(folder / "asm")) {
        const auto collect = [](const MapFolderPaths& paths) {
            for (const MapResult& r : {writeCollectedBlocks(paths), writeCollectedSubBlocks(paths)})
                if (!r.ok())
                    return ::testing::AssertionFailure() << r.error;
            return ::testing::AssertionSuccess();
        };
        ASSERT_NO_FATAL_FAILURE(testing::compareCollection(
            folder, {"bloques.asm", "subbloques.asm"}, collect, compared));
    }
    EXPECT_GT(compared, 0) << "the folder holds no expected file";
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlocksGolden,
                         ::testing::ValuesIn(testing::goldenCases(testing::blockCases())),
                         testing::goldenCaseName);

// The worked examples, checked by their shape as well, so that a wrong fixture cannot
// pass unnoticed.
TEST(BlocksGoldenShape, TheWorkedExamplesHaveTheirSizes)
{
    const auto sub = slurp(testing::blockCases() / "sub-block-8x16" / "subb.asm");
    ASSERT_TRUE(sub);
    const auto rows = testing::crlfLines(*sub);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "db &C0,&0C,&FF,&00");
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), std::string("db &00,&00,&00,&00").size()) << row;

    EXPECT_EQ(slurp(testing::blockCases() / "block-7" / "bloq007.asm"),
              "bloq007  db 12,14,13,15\r\n");

    const auto blocks = slurp(testing::blockCases() / "collect-blocks-0-and-2" / "bloques.asm");
    ASSERT_TRUE(blocks);
    const auto lines = testing::crlfLines(*blocks);
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0].rfind("bloq000  db ", 0), 0u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].rfind("bloq002  db ", 0), 0u);
    EXPECT_EQ(std::count(lines.begin() + 3, lines.end(), ""), 253);

    const auto subs = slurp(testing::blockCases() / "collect-sub-blocks" / "subbloques.asm");
    ASSERT_TRUE(subs);
    EXPECT_EQ(testing::crlfLines(*subs).size(), 4352u);
}

} // namespace
} // namespace tarvo
