#include "../files/temp_folder.h"
#include "blocks_support.h"
#include "core/blocks/block_collection.h"
#include "core/blocks/map_names.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

SourceFiles none()
{
    return [](int) { return std::optional<std::string>(); };
}

TEST(BlockCollection, WithoutSourcesEveryEntryIsEmpty)
{
    const auto blocks = testing::crlfLines(collectedBlocksText(none()));
    EXPECT_EQ(blocks, std::vector<std::string>(256, ""));

    const auto subs = testing::crlfLines(collectedSubBlocksText(none()));
    ASSERT_EQ(subs.size(), 256u * 17u);
    for (int n = 0; n < 256; ++n) {
        EXPECT_EQ(subs[std::size_t(n) * 17], "; subb" + fileNumber(n));
        for (int i = 1; i <= 16; ++i)
            EXPECT_EQ(subs[std::size_t(n) * 17 + std::size_t(i)], "") << n << " " << i;
    }
}

TEST(BlockCollection, AsksForEachNumberOnceInOrder)
{
    for (const bool sub : {false, true}) {
        std::vector<int> asked;
        const SourceFiles source = [&](int n) {
            asked.push_back(n);
            return std::optional<std::string>("line " + std::to_string(n) + "\r\n");
        };
        const std::string text = sub ? collectedSubBlocksText(source) : collectedBlocksText(source);
        std::vector<int> expected(256);
        for (int n = 0; n < 256; ++n)
            expected[std::size_t(n)] = n;
        EXPECT_EQ(asked, expected);
        const auto lines = testing::crlfLines(text);
        EXPECT_EQ(lines[sub ? 17 * 200 + 16 : 200], "line 200");
    }
}

TEST(BlockCollection, FileNamesTakeTheSyntaxEnding)
{
    // The tarvo form is what the windows write and read.
    EXPECT_EQ(collectedFileName("bloques", Syntax::Tarvo), kCollectedBlocksName);
    EXPECT_EQ(collectedFileName("subbloques", Syntax::Tarvo), kCollectedSubBlocksName);
    EXPECT_EQ(collectedFileName("bloques", Syntax::Sdasz80), "bloques.s");
    EXPECT_EQ(collectedFileName("subbloques", Syntax::C), "subbloques.c");
    EXPECT_EQ(collectedFileName("bloques", Syntax::Bin), "bloques.bin");
}

class CollectionFolder : public ::testing::Test
{
protected:
    testing::TempFolder m_temp;
    fs::path m_asm = m_temp.path() / "asm";
    MapFolderPaths m_paths{MapFolders{"", m_asm.string() + "/"}, m_temp.path().string()};

    void SetUp() override { fs::create_directory(m_asm); }
};

TEST_F(CollectionFolder, ASourceThatCannotBeReadCountsAsMissing)
{
    fs::create_directory(m_asm / "subb003.asm"); // a folder where a file should be
    fs::create_directory(m_asm / "bloq003.asm");
    // A pipe nobody writes to: reading it would wait for ever.
    ASSERT_EQ(::mkfifo((m_asm / "subb005.asm").c_str(), 0600), 0);
    testing::spill(m_asm / "subb004.asm", "db &04\r\n");
    ASSERT_TRUE(writeCollectedSubBlocks(m_paths).ok());
    ASSERT_TRUE(writeCollectedBlocks(m_paths).ok());
    const auto subs = testing::crlfLines(*testing::slurp(m_asm / "subbloques.asm"));
    EXPECT_EQ(subs[3 * 17 + 1], "");
    EXPECT_EQ(subs[4 * 17 + 16], "db &04");
    EXPECT_EQ(subs[5 * 17 + 16], "");
    EXPECT_EQ(testing::crlfLines(*testing::slurp(m_asm / "bloques.asm"))[3], "");
}

TEST_F(CollectionFolder, OfABigFileOnlyTheStartIsReadInWholeLines)
{
    // 16 rows, then far more lines than any sprite has; the 64 KiB mark falls inside one.
    std::string big;
    for (int i = 0; i < 16; ++i)
        big += "db &" + std::to_string(10 + i) + "\r\n";
    while (big.size() < (std::size_t(64) << 10) + 100)
        big += "; " + std::string(97, 'x') + "\r\n";
    testing::spill(m_asm / "subb001.asm", big);
    testing::spill(m_asm / "bloq001.asm", "bloq001  db 1,2,3,4\r\n" + big);
    std::string one(std::size_t(70) << 10, 'y'); // a first line longer than the start
    testing::spill(m_asm / "bloq002.asm", one + "\r\n");
    ASSERT_TRUE(writeCollectedSubBlocks(m_paths).ok());
    ASSERT_TRUE(writeCollectedBlocks(m_paths).ok());
    const auto subs = testing::crlfLines(*testing::slurp(m_asm / "subbloques.asm"));
    EXPECT_EQ(subs[17 + 1], "db &10");
    EXPECT_EQ(subs[17 + 16], "db &25");
    const auto blocks = testing::crlfLines(*testing::slurp(m_asm / "bloques.asm"));
    EXPECT_EQ(blocks[1], "bloq001  db 1,2,3,4");
    EXPECT_EQ(blocks[2], ""); // never a line cut short
}

TEST_F(CollectionFolder, OurOwnFolderIsMadeForTheFirstCollection)
{
    const MapFolderPaths own(m_temp.path().string());
    ASSERT_TRUE(writeCollectedBlocks(own).ok());
    ASSERT_TRUE(writeCollectedSubBlocks(own).ok());
    EXPECT_EQ(testing::filesUnder(m_temp.path() / "mapa"),
              (std::vector<std::string>{"asm/bloques.asm", "asm/subbloques.asm"}));
}

TEST_F(CollectionFolder, AFailedWriteNamesTheFileAndKeepsTheOldOne)
{
    testing::spill(m_asm / "bloques.asm", "old blocks\r\n");
    testing::spill(m_asm / "subbloques.asm", "old subs\r\n");
    for (const bool sub : {false, true}) {
        MapResult r;
        {
            ScopedWriteFault fault(
                [](WriteStage s) { return s == WriteStage::Write ? ENOSPC : 0; });
            r = sub ? writeCollectedSubBlocks(m_paths) : writeCollectedBlocks(m_paths);
        }
        const std::string name = sub ? "subbloques.asm" : "bloques.asm";
        EXPECT_EQ(r.problem, MapProblem::CannotWrite);
        EXPECT_EQ(r.path, (m_asm / name).string());
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
    }
    EXPECT_EQ(testing::slurp(m_asm / "bloques.asm"), "old blocks\r\n");
    EXPECT_EQ(testing::slurp(m_asm / "subbloques.asm"), "old subs\r\n");

    // A prefix naming no folder: nothing is made, the file is named.
    const MapFolderPaths missing(MapFolders{"", m_temp.file("nowhere") + "/"},
                                 m_temp.path().string());
    const MapResult r = writeCollectedBlocks(missing);
    EXPECT_EQ(r.problem, MapProblem::CannotWrite);
    EXPECT_EQ(r.path, m_temp.file("nowhere") + "/bloques.asm");
    EXPECT_FALSE(fs::exists(m_temp.path() / "nowhere"));
}

} // namespace
} // namespace tarvo
