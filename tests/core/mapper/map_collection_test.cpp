#include "core/blocks/map_names.h"
#include "core/mapper/map_collection.h"
#include "core/mapper/mapper_names.h"
#include "mapper_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

SourceFiles filesOf(const std::map<int, std::string>& files)
{
    return [files](int n) -> std::optional<std::string> {
        const auto it = files.find(n);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    };
}

std::string rows(const std::string& tag, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "db &" + tag + std::to_string(i) + "\r\n";
    return text;
}

TEST(MapCollection, SubBlockCommentsNameTheRowsThatFollow)
{
    const struct
    {
        const char* what;
        std::map<int, std::string> files;
        std::string want;
    } cases[] = {
        {"none", {}, ""},
        {"a gap: the comment of 5 comes with its rows, none for 1 .. 4",
         {{0, rows("A", 16)}, {5, rows("B", 16)}},
         "; subb000\r\n" + rows("A", 16) + "; subb005\r\n" + rows("B", 16)},
        {"the last sub-block gets no comment after it",
         {{255, rows("C", 16)}},
         "; subb255\r\n" + rows("C", 16)},
        {"an empty file, and one of empty lines, give no comment",
         {{1, ""}, {2, "\r\n\r\n"}, {3, "db 3\r\n"}},
         "; subb003\r\n" + std::string(16, '\0')},
        {"empty lines are left out; the last line read repeats",
         {{4, "db 1\r\n\r\ndb 2\r\n"}},
         "; subb004\r\ndb 1\r\n" + std::string(14, '\1')},
        {"a last empty line repeats as nothing",
         {{6, "db 1\r\ndb 2\r\n\r\n"}},
         "; subb006\r\ndb 1\r\ndb 2\r\n"},
        {"an empty first line", {{7, "\r\ndb 7"}}, "; subb007\r\n" + std::string(15, '\2')},
        {"lines after the 16th are not used",
         {{8, rows("D", 16) + "db &FF\r\n"}},
         "; subb008\r\n" + rows("D", 16)},
        {"numbers beyond 255 are never asked for", {{256, rows("E", 16)}, {-1, rows("F", 16)}}, ""},
    };
    for (auto c : cases) {
        // Runs of one marker byte stand for a line repeated that many times.
        std::string want;
        for (const char ch : c.want) {
            if (ch == '\0')
                want += "db 3\r\n";
            else if (ch == '\1')
                want += "db 2\r\n";
            else if (ch == '\2')
                want += "db 7\r\n";
            else
                want += ch;
        }
        EXPECT_EQ(mapSubBlocksText(filesOf(c.files)), want) << c.what;
    }
}

TEST(MapCollection, FirstLinesOfWhatExists)
{
    const std::map<int, std::string> files = {
        {0, "mapa000  db 1\r\n"},
        {1, "\r\nmapa001  db 2\r\n"}, // an empty first line
        {2, ""},
        {3, "mapa003  db 3"}, // no line end: a line too
        {4, "mapa004  db 4\nx\n"},
        {5, "mapa005  db 5\rx\r"},
        {256, "mapa256  db 6\r\n"},
        {-1, "never\r\n"},
    };
    const std::string want = "mapa000  db 1\r\nmapa003  db 3\r\nmapa004  db 4\r\nmapa005  db 5\r\n";
    EXPECT_EQ(collectedScreensText(filesOf(files)), want);
    EXPECT_EQ(mapBlocksText(filesOf(files)), want);
    EXPECT_EQ(collectedScreensText(filesOf({})), "");
}

class MapCollectionFolder : public ::testing::Test
{
protected:
    testing::MapFolder m_map;
    fs::path m_asm = m_map.asmFolder();

    void SetUp() override
    {
        testing::spill(m_asm / "map000.asm", "mapa000  db 1\r\n");
        testing::spill(m_asm / "map003.asm", "mapa003  db 3\r\n");
        testing::spill(m_asm / "bloq002.asm", "bloq002  db 0,1,2,3\r\n");
        testing::spill(m_asm / "subb001.asm", rows("A", 16));
    }
};

TEST_F(MapCollectionFolder, WritesTheThreeFiles)
{
    ASSERT_TRUE(writeMapCollection(m_map.paths()).ok());
    EXPECT_EQ(testing::slurp(m_asm / "mapas.asm"), "mapa000  db 1\r\nmapa003  db 3\r\n");
    EXPECT_EQ(testing::slurp(m_asm / "bloques.asm"), "bloq002  db 0,1,2,3\r\n");
    EXPECT_EQ(testing::slurp(m_asm / "subbloques.asm"), "; subb001\r\n" + rows("A", 16));
    // The image folder is not touched.
    EXPECT_TRUE(testing::filesUnder(m_map.gifFolder()).empty());
}

TEST_F(MapCollectionFolder, EachFileIsNamedAfterWhatItHolds)
{
    const auto tarvo = mapCollectionFiles(m_map.paths(), Syntax::Tarvo);
    ASSERT_TRUE(tarvo.ok()) << tarvo.error;
    EXPECT_EQ(tarvo.value->names,
              (std::array<std::string, 3>{std::string(kCollectedScreensName),
                                          std::string(kCollectedBlocksName),
                                          std::string(kCollectedSubBlocksName)}));
    EXPECT_EQ(tarvo.value->texts[0], "mapa000  db 1\r\nmapa003  db 3\r\n");
    EXPECT_EQ(tarvo.value->texts[1], "bloq002  db 0,1,2,3\r\n");
    // Rows of bytes, which the other syntaxes can write.
    testing::spill(m_asm / "subb001.asm", rows("0", 10));
    const auto c = mapCollectionFiles(m_map.paths(), Syntax::C);
    ASSERT_TRUE(c.ok()) << c.error;
    EXPECT_EQ(c.value->names, (std::array<std::string, 3>{"mapas.c", "bloques.c", "subbloques.c"}));
}

TEST_F(MapCollectionFolder, AFileThatFailsKeepsItsOldTextAndTheOthersAreWritten)
{
    for (const auto& name : {"mapas.asm", "bloques.asm", "subbloques.asm"})
        testing::spill(m_asm / name, "old\r\n");
    for (int failing = 0; failing < 3; ++failing) {
        int write = 0;
        MapperResult r;
        {
            ScopedWriteFault fault([&](WriteStage s) {
                return s == WriteStage::Write && write++ == failing ? ENOSPC : 0;
            });
            r = writeMapCollection(m_map.paths());
        }
        const char* names[] = {"mapas.asm", "bloques.asm", "subbloques.asm"};
        EXPECT_EQ(r.problem, MapperProblem::CannotWrite);
        EXPECT_EQ(r.failedPaths, std::vector<std::string>{(m_asm / names[failing]).string()});
        EXPECT_NE(r.error.find(names[failing]), std::string::npos) << r.error;
        EXPECT_EQ(testing::slurp(m_asm / names[failing]), "old\r\n");
        for (int other = 0; other < 3; ++other) {
            if (other != failing) {
                EXPECT_NE(testing::slurp(m_asm / names[other]), "old\r\n") << names[other];
            }
        }
        for (const auto& name : names)
            testing::spill(m_asm / name, "old\r\n");
    }
}

TEST_F(MapCollectionFolder, AFolderThatCannotBeMadeIsToldOnceForAllThree)
{
    // Our own assembler folder, with a file where the folder "mapa" should be.
    const fs::path root = m_map.temp().path() / "own";
    fs::create_directory(root);
    testing::spill(root / "mapa", "a file");
    const MapperResult r = writeMapCollection(MapFolderPaths(root.string()));
    EXPECT_EQ(r.problem, MapperProblem::CannotWrite);
    const std::string own = (root / "mapa" / "asm").string() + "/";
    EXPECT_EQ(r.failedPaths, (std::vector<std::string>{own + "mapas.asm", own + "bloques.asm",
                                                       own + "subbloques.asm"}));
    EXPECT_NE(r.error.find("mapa"), std::string::npos) << r.error;

    // And made when it can be.
    const fs::path fresh = m_map.temp().path() / "fresh";
    fs::create_directory(fresh);
    ASSERT_TRUE(writeMapCollection(MapFolderPaths(fresh.string())).ok());
    EXPECT_EQ(testing::filesUnder(fresh),
              (std::vector<std::string>{"mapa/asm/bloques.asm", "mapa/asm/mapas.asm",
                                        "mapa/asm/subbloques.asm"}));
}

} // namespace
} // namespace tarvo
