// A C export as a header that declares and a source that defines.

#include "core/export/c_header.h"
#include "core/export/data_writer.h"

#include <array>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(CExport, TheHeaderDeclaresWhatTheSourceDefinesAndTheSourceIncludesIt)
{
    DataWriter w(Syntax::C);
    w.begin("nave");
    w.sizeLine(2, 1, "1");
    const std::array<std::uint8_t, 2> row = {0x80, 0x0A};
    w.bytes(row, DataUse::Sprite);
    w.comment("subb007");
    w.end();
    w.begin("vacio"); // a sprite of width 0: defines and no array
    w.sizeLine(0, 2, "2");
    w.end();
    w.begin("plus");
    const std::array<std::uint16_t, 1> word = {0x0123};
    w.words(word);
    const CExportFiles files = splitCExport(w.take(), "nave.h");
    EXPECT_EQ(files.header, "#ifndef NAVE_H_INCLUDED\r\n#define NAVE_H_INCLUDED\r\n\r\n"
                            "#define NAVE_W 2\r\n#define NAVE_H 1\r\n"
                            "extern const unsigned char nave[2];\r\n"
                            "#define VACIO_W 0\r\n#define VACIO_H 2\r\n"
                            "extern const unsigned char vacio[];\r\n"
                            "extern const unsigned short plus[1];\r\n"
                            "\r\n#endif\r\n");
    EXPECT_EQ(files.source, "#include \"nave.h\"\r\n"
                            "const unsigned char nave[2] = {\r\n    0x80, 0x0A,\r\n"
                            "    /* subb007 */\r\n};\r\n"
                            "const unsigned short plus[1] = {\r\n    0x0123,\r\n};\r\n");
}

TEST(CExport, TheGuardMeetsNoDefineAndIsAName)
{
    // A label nave_h gives NAVE_H_W and NAVE_H_H; a file nave.h the guard NAVE_H_INCLUDED,
    // never NAVE_H, which the label nave defines.
    const auto firstLine = [](const std::string& header) {
        return header.substr(0, header.find("\r\n"));
    };
    EXPECT_EQ(firstLine(splitCExport("", "nave.h").header), "#ifndef NAVE_H_INCLUDED");
    EXPECT_EQ(firstLine(splitCExport("", "2 naves.h").header), "#ifndef TARVO_2_NAVES_H_INCLUDED");
}

TEST(CExport, PathsOfTheSourceAndItsHeader)
{
    EXPECT_EQ(headerPathOf("dir/nave.c"), "dir/nave.h");
    EXPECT_EQ(headerPathOf("NAVE.C"), "NAVE.H");
    EXPECT_EQ(headerPathOf("nave.asm"), "nave.asm");
    for (const char* source : {"a.c", "dir/a.C"})
        EXPECT_TRUE(isCSourcePath(source)) << source;
    for (const char* other : {".c", "c", "a.cc", "a.h", "a.c.txt"})
        EXPECT_FALSE(isCSourcePath(other)) << other;
    EXPECT_TRUE(isCHeaderPath("dir/a.H"));
    EXPECT_FALSE(isCHeaderPath("a.hpp"));
}

} // namespace
} // namespace tarvo
