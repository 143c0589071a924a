// The db lines of the files the windows write, read back, and the collected files written
// again in another syntax from them.

#include "core/blocks/block_collection.h"
#include "core/export/data_line.h"
#include "core/mapper/map_collection.h"

#include <gtest/gtest.h>
#include <map>

namespace tarvo {
namespace {

TEST(DataLine, TheLinesTheWindowsWriteReadBack)
{
    const struct
    {
        const char* line;
        DataLineRead read;
    } cases[] = {
        {"bloq007  db 12,14,13,15", {"bloq007", {12, 14, 13, 15}, false}},
        {"mapa005  db 1,2,3,0,0,255", {"mapa005", {1, 2, 3, 0, 0, 255}, false}},
        {"db &80,&0A,&ff", {"", {0x80, 0x0A, 0xFF}, true}},
        {"defb $80, #0a ,0x1F", {"", {0x80, 0x0A, 0x1F}, true}},
        {"\tDB 1 ; a comment", {"", {1}, false}},
        {"Nave:: .db 0x55", {"Nave", {0x55}, true}},
        {"nave:", {"nave", {}, false}},
        {"", {}},
        {"  \t", {}},
        {"; only a comment", {}},
    };
    for (const auto& c : cases) {
        const auto read = readDataLine(c.line);
        ASSERT_TRUE(read.ok()) << c.line << ": " << read.error;
        EXPECT_EQ(*read.value, c.read) << c.line;
    }
}

TEST(DataLine, AnythingElseIsRefusedSayingWhy)
{
    const struct
    {
        const char* line;
        const char* reason;
    } cases[] = {
        {"bloq007  dw 12", "is no db line"},
        {"  ld a,1", "is no db line"},
        {"db 256", "no byte value"},
        {"db 1,,2", "no byte value"},
        {"db &G0", "no byte value"},
        {"db -1", "no byte value"},
        {"db", "has no value"},
        {"1bloq db 1", "must start with a letter"},
        {"hl: db 1", "keep for themselves"},
    };
    for (const auto& c : cases) {
        const auto read = readDataLine(c.line);
        ASSERT_FALSE(read.ok()) << c.line;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.line << ": " << read.error;
    }
}

SourceFiles files(std::map<int, std::string> bytes)
{
    return [bytes = std::move(bytes)](int n) -> std::optional<std::string> {
        const auto it = bytes.find(n);
        return it == bytes.end() ? std::nullopt : std::optional(it->second);
    };
}

TEST(CollectedExport, BlocksKeepTheirLabelsMadeUniqueWithoutRegardToCase)
{
    const SourceFiles blocks = files({{0, "bloq000  db 0,2,1,3\r\n"},
                                      {1, "\r\nbloq001  db 9,9,9,9\r\n"}, // an empty first line
                                      {2, "Bloq000  db 255,5,1,0\r\n"}});
    const auto rasm = collectedBlocksText(blocks, Syntax::Rasm);
    ASSERT_TRUE(rasm.ok()) << rasm.error;
    EXPECT_EQ(*rasm.value, "bloq000\r\n\tdefb 0,2,1,3\r\nBloq000_2\r\n\tdefb 255,5,1,0\r\n");
    const auto c = collectedBlocksText(blocks, Syntax::C);
    ASSERT_TRUE(c.ok()) << c.error;
    EXPECT_EQ(*c.value, "const unsigned char bloq000[4] = {\r\n    0, 2, 1, 3,\r\n};\r\n"
                        "const unsigned char Bloq000_2[4] = {\r\n    255, 5, 1, 0,\r\n};\r\n");
    // The tarvo form is the block editor's file, line for line.
    EXPECT_EQ(*collectedBlocksText(blocks, Syntax::Tarvo).value, collectedBlocksText(blocks));
}

TEST(CollectedExport, SubBlocksAreOnePieceWithACommentBeforeEach)
{
    // Sub-block 0 of two rows: the collection takes 16, the last one repeated.
    const SourceFiles subBlocks = files({{0, "db &80,&08\r\ndb &FF,&00\r\n"}});
    const auto sjasm = mapSubBlocksText(subBlocks, Syntax::Sjasmplus, "subbloques");
    ASSERT_TRUE(sjasm.ok()) << sjasm.error;
    std::string want = "subbloques:\r\n; subb000\r\n\tdb #80,#08\r\n";
    for (int i = 1; i < 16; ++i)
        want += "\tdb #FF,#00\r\n";
    EXPECT_EQ(*sjasm.value, want);

    // The block editor's collection has an entry for every number; only sub-block 0
    // holds bytes.
    const auto bin = collectedSubBlocksText(subBlocks, Syntax::Bin, "subbloques");
    ASSERT_TRUE(bin.ok()) << bin.error;
    std::string bytes = "\x80\x08";
    for (int i = 1; i < 16; ++i)
        bytes += std::string("\xFF\x00", 2);
    EXPECT_EQ(*bin.value, bytes);
}

TEST(CollectedExport, ALineThatIsNoDataLineNamesItsFileAndNothingIsMade)
{
    const SourceFiles subBlocks = files({{0, "db &80\r\n"}, {7, "db &80\r\nld a,1\r\n"}});
    const auto made = mapSubBlocksText(subBlocks, Syntax::Pasmo, "subbloques");
    ASSERT_FALSE(made.ok());
    EXPECT_NE(made.error.find("subb007.asm"), std::string::npos) << made.error;
    EXPECT_NE(made.error.find("ld a,1"), std::string::npos) << made.error;
}

} // namespace
} // namespace tarvo
