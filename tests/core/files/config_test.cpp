/*
 * Checks how the working folders are kept in tarvo.cfg, a text of eight keys with a value after
 * each. The readers go by position alone: lee_path takes the even fields up to the 16th, and
 * leerRutaMapa takes just fields 10 and 12. actualizar_rutas writes the whole file anew through
 * the atomic writer, so a failed save leaves the old one. The tests mostly fill the structures
 * with marker values first, so that a value left alone can be told from one read as empty.
 */
#include "core/files/tarvo_config.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tarvo {
namespace {

using testing::TempFolder;
using F = WorkingFolder;

// Binary mode keeps the line ends exactly as given. The unnamed stream is closed at the end of the
// statement, so the bytes are in the file before anything reads it.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads without the code under test, so the raw line ends and quotes can be compared. A missing
// file comes back as an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every value set, so that a test sees which ones a read leaves alone.
WorkingFolders held()
{
    WorkingFolders f;
    // The number makes each marker different, so a value that lands in the wrong place shows as
    // well. The cast relies on the enumerators running from 0 without gaps.
    for (std::size_t i = 0; i < kWorkingFolderCount; ++i)
        f[static_cast<F>(i)] = "held" + std::to_string(i);
    return f;
}

TEST(ConfigFile, FirstRunTextIsTheEightKeysWithEmptyValues)
{
    // An empty value still takes a line of its own. Without it the later values would move up,
    // since the reader counts fields and ignores the keys.
    EXPECT_EQ(configText(WorkingFolders{}),
              "sprite\r\n\r\nbanco\r\n\r\nasm\r\n\r\npaleta\r\n\r\nmapa_gif\r\n\r\n"
              "mapa_asm\r\n\r\nasic\r\n\r\nimagenes\r\n\r\n");
}

TEST(ConfigFile, ValuesReadBackAsTheyWereWritten)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    WorkingFolders written;
    written[F::Sprite] = "/home/ana/sprites";
    written[F::Banco] = "/datos/a,b";      // a comma
    written[F::Asm] = "  asm con blancos"; // leading blanks
    written[F::Paleta] = "/carpeta/añoñ";  // beyond ASCII
    written[F::MapaGif] = "gif/";          // a prefix, trailing separator kept
    written[F::MapaAsm] = "C:\\mapas\\";
    written[F::Imagenes] = "/a\"b"; // a quote inside cannot be quoted, reads as is
    ASSERT_TRUE(actualizar_rutas(path, written).ok());

    // Asic was not set above, so it must come back empty over its marker text. A reader that
    // skipped empty values would fail the comparison.
    WorkingFolders read = held();
    ASSERT_TRUE(lee_path(path, read));
    EXPECT_EQ(read, written);
    // The comma would split the value in two on reading, so the writer must have put quotes around
    // it.
    EXPECT_NE(readBytes(path).find("banco\r\n\"/datos/a,b\"\r\n"), std::string::npos);
}

TEST(ConfigFile, MissingFileChangesNothing)
{
    TempFolder dir;
    WorkingFolders folders = held();
    EXPECT_FALSE(lee_path(dir.file("tarvo.cfg"), folders));
    EXPECT_EQ(folders, held());
}

TEST(ConfigFile, ShortFileKeepsWhatItReached)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    // Five fields: two whole pairs and a key without its value. The two values count although the
    // call returns false, so a caller may not take false to mean that nothing changed.
    writeBytes(path, "sprite\r\n/s\r\nbanco\r\n/b\r\nasm\r\n");
    WorkingFolders folders = held();
    EXPECT_FALSE(lee_path(path, folders));
    WorkingFolders expected = held();
    expected[F::Sprite] = "/s";
    expected[F::Banco] = "/b";
    EXPECT_EQ(folders, expected);
}

TEST(ConfigFile, ReadsByPositionOnly)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    // Other keys, LF line ends, lines after the 16th.
    writeBytes(path, "a\n1\nb\n2\nc\n3\nd\n4\ne\n5\nf\n6\ng\n7\nh\n8\nmas\nlineas\n");
    WorkingFolders folders;
    ASSERT_TRUE(lee_path(path, folders));
    // Value n is field 2n: "1" is the second field, "7" the 14th and "8" the 16th.
    EXPECT_EQ(folders[F::Sprite], "1");
    EXPECT_EQ(folders[F::Asic], "7");
    EXPECT_EQ(folders[F::Imagenes], "8");
    // Lines after the 16th field aren't kept, so the next save drops them.
    EXPECT_EQ(configText(folders).find("mas"), std::string::npos);
}

TEST(ConfigFile, HandWrittenCommaShiftsEveryLaterValue)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    // The comma makes "/a" and "b" fields 2 and 3, and all that follows moves by one. Field 4 is
    // then the key "banco" instead of "/bank", and field 16 is "imagenes" instead of its value.
    writeBytes(path, "sprite\r\n/a,b\r\nbanco\r\n/bank\r\nasm\r\n/asm\r\npaleta\r\n/pal\r\n"
                     "mapa_gif\r\n/g/\r\nmapa_asm\r\n/m/\r\nasic\r\n/as\r\nimagenes\r\n/img\r\n");
    WorkingFolders folders;
    ASSERT_TRUE(lee_path(path, folders));
    EXPECT_EQ(folders[F::Sprite], "/a");
    EXPECT_EQ(folders[F::Banco], "banco");
    EXPECT_EQ(folders[F::Asm], "asm");
    EXPECT_EQ(folders[F::Imagenes], "imagenes");

    // The map reader counts in the same way, so it is off by one too: fields 10 and 12 are now
    // keys.
    MapFolders map;
    leerRutaMapa(path, map);
    EXPECT_EQ(map.images, "mapa_gif");
    EXPECT_EQ(map.assembler, "mapa_asm");
}

TEST(ConfigFile, ABigFileGivesItsFirstSixteenFields)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    std::string folders;
    for (int i = 1; i <= 8; ++i)
        folders += "k" + std::to_string(i) + "\r\n/carpeta" + std::to_string(i) + "\r\n";
    // 3 MiB of one letter without a line end. After the 16th field it does no harm, but ahead of
    // the first it makes a field that the read limit cuts.
    const std::string junk(3 << 20, 'x'); // far over the size a file of folders has
    const struct
    {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"lines after the 16th", folders + junk + "\r\nmore\r\n", true},
        {"one long line after the 16th", folders + junk, true},
        {"no line end in its first megabyte", junk + "\r\n" + folders, false},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.text);
        // Marker values in both structures show, for the refused file, that neither reader stored
        // part of the cut line.
        WorkingFolders read = held();
        EXPECT_EQ(lee_path(path, read), c.read) << c.what;
        MapFolders map{"held", "held"};
        leerRutaMapa(path, map);
        if (c.read) {
            EXPECT_EQ(read[F::Sprite], "/carpeta1") << c.what;
            EXPECT_EQ(read[F::Imagenes], "/carpeta8") << c.what;
            EXPECT_EQ(map.images, "/carpeta5") << c.what;
            EXPECT_EQ(map.assembler, "/carpeta6") << c.what;
        } else {
            // A line cut at the limit is no value: nothing is taken from it.
            EXPECT_EQ(read, held()) << c.what;
            EXPECT_EQ(map.images, "held") << c.what;
        }
        EXPECT_EQ(readBytes(path), c.text) << c.what; // reading never writes
    }
}

TEST(ConfigFile, OldEightBitFileReadsAsLatin1)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    // The byte F1 followed by "o" isn't valid UTF-8, so the text is taken as Latin-1 and the value
    // comes back in UTF-8. The "o" also ends the hex escape, as it is no hex digit.
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "k\r\n/a\xf1o\r\n"; // "año" in Latin-1
    writeBytes(path, text);
    WorkingFolders folders;
    ASSERT_TRUE(lee_path(path, folders));
    EXPECT_EQ(folders[F::Paleta], "/año");
}

// One file and the two map folders expected after reading it. An expected "old gif" or "old asm"
// means that the earlier value has to survive.
struct MapCase
{
    const char* what;
    const char* file; // nullptr: no file
    const char* images;
    const char* assembler;
};

TEST(ConfigFile, MapFoldersAreFieldsTenAndTwelve)
{
    // The two fields are taken independently: a file ending after field 11 changes the images
    // folder and leaves the assembler folder as it was.
    const MapCase cases[] = {
        {"whole file", "1\n2\n3\n4\n5\n6\n7\n8\n9\ngif/\n11\nasm/\n13\n14\n15\n16\n", "gif/",
         "asm/"},
        {"ends after field 11", "1\n2\n3\n4\n5\n6\n7\n8\n9\ngif/\n11\n", "gif/", "old asm"},
        {"ends after field 9", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "old gif", "old asm"},
        {"empty file", "", "old gif", "old asm"},
        {"no file", nullptr, "old gif", "old asm"},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir.file("tarvo.cfg");
        if (c.file)
            writeBytes(path, c.file);
        MapFolders map{"old gif", "old asm"};
        leerRutaMapa(path, map);
        EXPECT_EQ(map.images, c.images);
        EXPECT_EQ(map.assembler, c.assembler);
    }
}

TEST(ConfigFile, FailedWriteLeavesTheOldFile)
{
    TempFolder dir;
    const std::string path = dir.file("tarvo.cfg");
    const std::string before = configText(held());
    // Written directly and not through the program, so the old content doesn't depend on the save
    // being tested.
    writeBytes(path, before);
    // Failing at the rename is the latest point possible: the new text is already in the
    // temporary, yet the file under the real name must not have changed.
    const detail::ScopedWriteFault fault(
        [](detail::WriteStage stage) { return stage == detail::WriteStage::Rename ? EACCES : 0; });
    const Result<void> result = actualizar_rutas(path, WorkingFolders{});
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(readBytes(path), before);
}

} // namespace
} // namespace tarvo
