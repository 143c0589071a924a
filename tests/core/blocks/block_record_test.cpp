#include "../files/temp_folder.h"
#include "blocks_support.h"
#include "core/blocks/block_record.h"
#include "core/blocks/map_names.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

BlockRecord filled(int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    BlockRecord b;
    b.quarters = {topLeft, topRight, bottomLeft, bottomRight};
    return b;
}

TEST(BlockLine, ListsTheQuartersColumnByColumn)
{
    struct Case
    {
        int number;
        BlockRecord block;
        const char* line;
    };
    const Case cases[] = {
        {7, filled(12, 13, 14, 15), "bloq007  db 12,14,13,15\r\n"},
        {0, filled(0, 1, 2, 3), "bloq000  db 0,2,1,3\r\n"},
        {255, filled(255, 200, 9, 100), "bloq255  db 255,9,200,100\r\n"},
        {42, filled(5, 5, 5, 5), "bloq042  db 5,5,5,5\r\n"},
    };
    for (const Case& c : cases) {
        const auto text = blockFileText(c.number, c.block);
        ASSERT_TRUE(text.ok()) << text.error;
        EXPECT_EQ(*text.value, c.line);
    }
}

TEST(BlockLine, AnUnfilledQuarterIsRefusedByItsPlace)
{
    const char* names[] = {"arriba a la izquierda", "arriba a la derecha", "abajo a la izquierda",
                           "abajo a la derecha"};
    for (int q = 0; q < kQuarterCount; ++q) {
        BlockRecord b = filled(1, 2, 3, 4);
        b.quarters[std::size_t(q)].reset();
        const MapResult r = checkBlock(7, b);
        EXPECT_EQ(r.problem, MapProblem::EmptyQuarter) << q;
        EXPECT_EQ(r.quarter, q);
        EXPECT_NE(r.error.find(names[q]), std::string::npos) << r.error;
        for (int other = 0; other < kQuarterCount; ++other) {
            if (other != q) {
                EXPECT_EQ(r.error.find(names[other]), std::string::npos) << r.error;
            }
        }
        const auto text = blockFileText(7, b);
        EXPECT_FALSE(text.ok());
        EXPECT_EQ(text.error, r.error);
    }
    // A block never filled names its first quarter.
    EXPECT_EQ(checkBlock(0, BlockRecord{}).quarter, kTopLeft);
}

TEST(BlockLine, NumbersOutsideTheCollectionAreRefused)
{
    struct Case
    {
        int number;
        BlockRecord block;
        int quarter; // -1: the block number is refused
        int refused;
    };
    const Case cases[] = {
        {256, filled(1, 2, 3, 4), -1, 256},       {1000, filled(1, 2, 3, 4), -1, 1000},
        {-1, filled(1, 2, 3, 4), -1, -1},         {7, filled(1, 2, 3, 256), kBottomRight, 256},
        {7, filled(261, 2, 3, 4), kTopLeft, 261}, {7, filled(1, -3, 3, 4), kTopRight, -3},
    };
    for (const Case& c : cases) {
        const MapResult r = checkBlock(c.number, c.block);
        EXPECT_EQ(r.problem, MapProblem::NumberOutOfRange) << c.number << " " << c.refused;
        EXPECT_EQ(r.quarter, c.quarter);
        EXPECT_EQ(r.number, c.refused);
        EXPECT_NE(r.error.find(std::to_string(c.refused)), std::string::npos) << r.error;
        if (c.quarter >= 0) {
            EXPECT_NE(r.error.find(std::string(quarterName(c.quarter))), std::string::npos)
                << r.error;
        }
    }
}

class BlockStore : public ::testing::Test
{
protected:
    testing::TempFolder m_temp;
    MapFolderPaths m_own{m_temp.path().string()};
    std::vector<std::string> files() const { return testing::filesUnder(m_temp.path()); }
};

TEST_F(BlockStore, WritesTheLineAndThePicture)
{
    ASSERT_TRUE(saveBlock(m_own, 7, filled(12, 13, 14, 15), "BM block").ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"mapa/asm/bloq007.asm", "mapa/gif/bloq007.gif"}));
    EXPECT_EQ(testing::slurp(m_temp.path() / "mapa/asm/bloq007.asm"),
              "bloq007  db 12,14,13,15\r\n");
    EXPECT_EQ(testing::slurp(m_temp.path() / "mapa/gif/bloq007.gif"), "BM block");
}

TEST_F(BlockStore, ARefusedBlockWritesNothing)
{
    BlockRecord b = filled(1, 2, 3, 4);
    b.quarters[kBottomLeft].reset();
    EXPECT_EQ(saveBlock(m_own, 7, b, "BM").problem, MapProblem::EmptyQuarter);
    EXPECT_EQ(saveBlock(m_own, 300, filled(1, 2, 3, 4), "BM").problem,
              MapProblem::NumberOutOfRange);
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(BlockStore, WritesBothFilesOrNeither)
{
    ASSERT_TRUE(saveBlock(m_own, 3, filled(1, 2, 3, 4), "old").ok());
    int creates = 0;
    MapResult r;
    {
        ScopedWriteFault fault([&](WriteStage s) {
            if (s == WriteStage::CreateTemp)
                ++creates;
            return creates == 2 && s == WriteStage::Rename ? ENOSPC : 0;
        });
        r = saveBlock(m_own, 3, filled(9, 9, 9, 9), "new");
    }
    EXPECT_EQ(r.problem, MapProblem::CannotWrite);
    EXPECT_EQ(r.path, m_temp.file("mapa/gif/bloq003.gif"));
    EXPECT_EQ(testing::slurp(m_temp.path() / "mapa/asm/bloq003.asm"), "bloq003  db 1,3,2,4\r\n");
    EXPECT_EQ(testing::slurp(m_temp.path() / "mapa/gif/bloq003.gif"), "old");
}

} // namespace
} // namespace tarvo
