// The one writer of byte data: what each syntax makes of the same export.

#include "core/export/basic_line.h"
#include "core/export/data_writer.h"

#include <array>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

// A sprite of two rows, a comment, a table of decimals and a word: one of every call.
std::string everyKindOfLine(Syntax syntax)
{
    DataWriter w(syntax);
    w.begin("nave");
    w.sizeLine(2, 2, "2");
    const std::array<std::uint8_t, 2> row0 = {0x80, 0x0A}, row1 = {0xFF, 0x00};
    w.bytes(row0, DataUse::Sprite);
    w.bytes(row1, DataUse::Sprite);
    w.end();
    w.comment("subb007");
    w.begin("pal");
    const std::array<int, 2> inks = {1, 24};
    w.decimals(inks, DataUse::Table);
    w.end();
    w.begin("plus");
    const std::array<std::uint16_t, 1> word = {0x0123};
    w.words(word);
    return w.take();
}

TEST(DataWriter, EachSyntaxWritesItsDirectivesNumbersLabelsAndComments)
{
    const struct
    {
        Syntax syntax;
        std::string expected;
    } cases[] = {
        {Syntax::Tarvo, "nave:\r\ndefb 2,2\r\ndefb $80,$0A\r\ndefb $FF,$00\r\n; subb007\r\n"
                        "pal:\r\ndb 1,24\r\nplus:\r\ndw #0123\r\n"},
        {Syntax::Pasmo, "nave:\r\n\tdefb 2,2\r\n\tdefb #80,#0A\r\n\tdefb #FF,#00\r\n; subb007\r\n"
                        "pal:\r\n\tdefb 1,24\r\nplus:\r\n\tdefw #0123\r\n"},
        {Syntax::Rasm, "nave\r\n\tdefb 2,2\r\n\tdefb #80,#0A\r\n\tdefb #FF,#00\r\n; subb007\r\n"
                       "pal\r\n\tdefb 1,24\r\nplus\r\n\tdefw #0123\r\n"},
        {Syntax::Sjasmplus, "nave:\r\n\tdb 2,2\r\n\tdb #80,#0A\r\n\tdb #FF,#00\r\n; subb007\r\n"
                            "pal:\r\n\tdb 1,24\r\nplus:\r\n\tdw #0123\r\n"},
        {Syntax::Sdasz80,
         "_nave::\r\n\t.db 2,2\r\n\t.db 0x80,0x0A\r\n\t.db 0xFF,0x00\r\n; subb007\r\n"
         "_pal::\r\n\t.db 1,24\r\n_plus::\r\n\t.dw 0x0123\r\n"},
        {Syntax::C,
         "#define NAVE_W 2\r\n#define NAVE_H 2\r\n"
         "const unsigned char nave[4] = {\r\n    0x80, 0x0A,\r\n    0xFF, 0x00,\r\n};\r\n"
         "/* subb007 */\r\n"
         "const unsigned char pal[2] = {\r\n    1, 24,\r\n};\r\n"
         "const unsigned short plus[1] = {\r\n    0x0123,\r\n};\r\n"},
        // The size bytes, the rows, the decimals, the word low byte first.
        {Syntax::Bin, std::string("\x02\x02\x80\x0A\xFF\x00\x01\x18\x23\x01", 10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(everyKindOfLine(c.syntax), c.expected) << syntaxName(c.syntax);
}

TEST(DataWriter, OnlyTheTarvoFormWritesTheRowCountAsTheSizeFieldHoldsIt)
{
    for (const Syntax syntax : {Syntax::Tarvo, Syntax::Pasmo, Syntax::C}) {
        DataWriter w(syntax);
        w.begin({});
        w.sizeLine(3, 2, "2.4");
        const std::string text = w.take();
        if (syntax == Syntax::Tarvo)
            EXPECT_EQ(text, "defb 3,2.4\r\n");
        else if (syntax == Syntax::Pasmo)
            EXPECT_EQ(text, "\tdefb 3,2\r\n");
        else
            EXPECT_EQ(text, "#define DATA_W 3\r\n#define DATA_H 2\r\n"
                            "extern const unsigned char data[];\r\n");
    }
}

TEST(DataWriter, WithoutALabelTheAssemblerFormsWriteNoLabelLineAndCNamesItsArray)
{
    const std::array<std::uint8_t, 1> b = {0x55};
    for (const Syntax syntax : {Syntax::Tarvo, Syntax::Sdasz80, Syntax::C}) {
        DataWriter w(syntax);
        w.begin({});
        w.bytes(b, DataUse::Table);
        const std::string text = w.take();
        if (syntax == Syntax::Tarvo)
            EXPECT_EQ(text, "db $55\r\n");
        else if (syntax == Syntax::Sdasz80)
            EXPECT_EQ(text, "\t.db 0x55\r\n");
        else
            EXPECT_EQ(text, "const unsigned char data[1] = {\r\n    0x55,\r\n};\r\n");
    }
}

TEST(DataWriter, CHasNoEmptyArrayAndCountsEveryValueOfThePiece)
{
    DataWriter w(Syntax::C);
    w.begin("vacio");
    w.sizeLine(0, 5, "5");
    w.bytes({}, DataUse::Sprite);
    w.end();
    w.begin("tres");
    const std::array<std::uint8_t, 2> two = {1, 2};
    const std::array<std::uint8_t, 1> one = {3};
    w.bytes(two, DataUse::Sprite);
    w.comment("a */ b");
    w.bytes(one, DataUse::Sprite);
    EXPECT_EQ(w.take(), "#define VACIO_W 0\r\n#define VACIO_H 5\r\n"
                        "extern const unsigned char vacio[];\r\n"
                        "const unsigned char tres[3] = {\r\n    0x01, 0x02,\r\n"
                        "    /* a * / b */\r\n    0x03,\r\n};\r\n");
}

TEST(DataWriter, TakeEmptiesTheWriter)
{
    DataWriter w(Syntax::Pasmo);
    w.comment("uno");
    EXPECT_EQ(w.take(), "; uno\r\n");
    EXPECT_EQ(w.take(), "");
}

TEST(BasicLine, OneInkStatementPerPenOnLineTen)
{
    const std::array<int, 3> inks = {1, 24, 0};
    EXPECT_EQ(basicInkLine(inks), "10 INK 0,1:INK 1,24:INK 2,0\r\n");
}

TEST(Syntax, NamesReadBackAndNothingElseReads)
{
    for (const Syntax s : allSyntaxes())
        EXPECT_EQ(syntaxFromName(syntaxName(s)), s);
    for (const char* name : {"", "Tarvo", "PASMO", "asm", "c ", "sdcc"})
        EXPECT_FALSE(syntaxFromName(name)) << name;
    EXPECT_EQ(syntaxNameList(false), "tarvo, pasmo, rasm, sjasmplus, sdasz80, c, bin");
    EXPECT_EQ(syntaxNameList(true), "tarvo, pasmo, rasm, sjasmplus, sdasz80, c, bin, basic");
}

} // namespace
} // namespace tarvo
