#include "../files/temp_folder.h"
#include "blocks_support.h"
#include "core/blocks/map_folder_paths.h"
#include "core/blocks/map_names.h"
#include "core/blocks/sub_block_strip.h"
#include "core/files/number.h"
#include "core/files/tarvo_config.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

TEST(MapNames, NumbersHaveAtLeastThreeDigits)
{
    struct Case
    {
        int n;
        const char* text;
    };
    for (const Case c :
         {Case{0, "000"}, Case{7, "007"}, Case{42, "042"}, Case{255, "255"}, Case{256, "256"},
          Case{999, "999"}, Case{1000, "1000"}, Case{32767, "32767"}, Case{-7, "-007"}})
        EXPECT_EQ(fileNumber(c.n), c.text) << c.n;
}

TEST(MapNames, FileNamesCarryTheNumber)
{
    EXPECT_EQ(subBlockDataName(7), "subb007.asm");
    EXPECT_EQ(subBlockPictureName(7), "subb007.gif");
    EXPECT_EQ(blockDataName(12), "bloq012.asm");
    EXPECT_EQ(blockPictureName(1000), "bloq1000.gif");
}

TEST(MapNames, NumberFieldsReadAsSixteenBitWholeNumbers)
{
    struct Case
    {
        const char* text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"12", 12}, {" 7 ", 7},       {"-3", -3},         {"2.5", 2},    {"3.5", 4},
        {"0.5", 0}, {"32767", 32767}, {"-32768", -32768}, {"32768", {}}, {"-32769", {}},
        {"", {}},   {"doce", {}},     {"12a", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapNumberFromText(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(readInt16(c.text), c.number) << "the shared conversion, \"" << c.text << '"';
    }
}

TEST(MapFolderPaths, AnEmptyValueMeansOurOwnFolderBesideTheConfiguration)
{
    const MapFolderPaths paths(MapFolders{"", ""}, "/home/ana/tarvo");
    EXPECT_TRUE(paths.usesOwnFolder(MapFolder::Images));
    EXPECT_EQ(paths.file(MapFolder::Images, subBlockPictureName(0)),
              "/home/ana/tarvo/mapa/gif/subb000.gif");
    EXPECT_EQ(paths.file(MapFolder::Assembler, subBlockDataName(0)),
              "/home/ana/tarvo/mapa/asm/subb000.asm");
    EXPECT_EQ(paths.prefix(MapFolder::Images), "/home/ana/tarvo/mapa/gif/");
    EXPECT_EQ(paths.prefix(MapFolder::Assembler), "/home/ana/tarvo/mapa/asm/");
}

TEST(MapFolderPaths, AValueThatIsSetIsAPlainPrefix)
{
    struct Case
    {
        const char* value;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\mapa\\gif", "C:\\mapa\\gifsubb000.gif"},
        {"C:\\mapa\\gif\\", "C:\\mapa\\gif\\subb000.gif"},
        {"/srv/juego/gif/", "/srv/juego/gif/subb000.gif"},
        {"/srv/juego/gif", "/srv/juego/gifsubb000.gif"},
        {"pre_", "pre_subb000.gif"},
    };
    for (const Case& c : cases) {
        // The value goes to the image folder only: the other keeps our own folder.
        const MapFolderPaths paths(MapFolders{c.value, ""}, "/cfg");
        EXPECT_FALSE(paths.usesOwnFolder(MapFolder::Images));
        EXPECT_EQ(paths.file(MapFolder::Images, subBlockPictureName(0)), c.path);
        EXPECT_EQ(paths.prefix(MapFolder::Images), c.value);
        EXPECT_EQ(paths.file(MapFolder::Assembler, "x"), "/cfg/mapa/asm/x");
        const MapFolderPaths swapped(MapFolders{"", c.value}, "/cfg");
        EXPECT_EQ(swapped.file(MapFolder::Assembler, subBlockPictureName(0)), c.path);
        EXPECT_EQ(swapped.file(MapFolder::Images, "x"), "/cfg/mapa/gif/x");
    }
}

TEST(MapFolderPaths, TakesFieldTenForPicturesAndFieldTwelveForData)
{
    const testing::TempFolder temp;
    WorkingFolders folders;
    folders[WorkingFolder::MapaGif] = "/juego/gif/";
    folders[WorkingFolder::MapaAsm] = "/juego/asm/";
    folders[WorkingFolder::Asic] = "/juego/asic/";
    ASSERT_TRUE(actualizar_rutas(temp.file("tarvo.cfg"), folders).ok());
    const MapFolderPaths paths = MapFolderPaths::read(temp.path().string());
    EXPECT_EQ(paths.file(MapFolder::Images, "a"), "/juego/gif/a");
    EXPECT_EQ(paths.file(MapFolder::Assembler, "a"), "/juego/asm/a");

    // No configuration at all: both are our own folders there.
    const testing::TempFolder none;
    const MapFolderPaths own = MapFolderPaths::read(none.path().string());
    EXPECT_EQ(own.file(MapFolder::Images, "a"), none.file("mapa/gif/a"));
    EXPECT_EQ(own.file(MapFolder::Assembler, "a"), none.file("mapa/asm/a"));
}

TEST(MapFolderPaths, PrepareMakesOnlyOurOwnFolders)
{
    const testing::TempFolder temp;
    const std::string root = temp.path().string() + "/";
    const MapFolderPaths paths(MapFolders{root + "user/gif/", ""}, root);
    EXPECT_TRUE(paths.prepare(MapFolder::Images).ok()); // a value: nothing to make
    EXPECT_FALSE(fs::exists(temp.path() / "user"));
    EXPECT_FALSE(fs::exists(temp.path() / "mapa"));
    const Result<void> made = paths.prepare(MapFolder::Assembler);
    EXPECT_TRUE(made.ok()) << made.error;
    EXPECT_TRUE(fs::is_directory(temp.path() / "mapa/asm"));
    EXPECT_FALSE(fs::exists(temp.path() / "mapa/gif"));
    EXPECT_TRUE(paths.prepare(MapFolder::Assembler).ok()); // already there

    // A file where our folder should be: the error names the folder.
    const testing::TempFolder blocked;
    testing::spill(blocked.path() / "mapa", "not a folder");
    const MapFolderPaths in(blocked.path().string());
    const Result<void> refused = in.prepare(MapFolder::Images);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find(blocked.file("mapa/gif")), std::string::npos) << refused.error;
}

TEST(SubBlockStrip, SlotsShowSevenNumbersFromTheFirst)
{
    SubBlockStrip strip;
    EXPECT_EQ(strip.first(), 0);
    EXPECT_FALSE(strip.selected());
    for (int k = 0; k < SubBlockStrip::kSlots; ++k)
        EXPECT_EQ(strip.slotNumber(k), k);
    EXPECT_TRUE(strip.setFirst(250));
    EXPECT_EQ(strip.slotNumber(0), 250);
    EXPECT_EQ(strip.slotNumber(6), 256); // shown, but never stored
    EXPECT_FALSE(strip.setFirst(256));
    EXPECT_FALSE(strip.setFirst(-1));
    EXPECT_EQ(strip.first(), 250);

    EXPECT_TRUE(strip.select(3));
    EXPECT_TRUE(strip.setFirst(10));
    EXPECT_EQ(strip.selected(), 3); // scrolling keeps the slot, not the number
    EXPECT_EQ(strip.slotNumber(*strip.selected()), 13);
    EXPECT_FALSE(strip.select(7));
    EXPECT_EQ(strip.selected(), 3);
}

} // namespace
} // namespace tarvo
