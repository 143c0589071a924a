#include "core/files/field_reader.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace tarvo {
namespace {

std::vector<std::string> allFields(const std::string& text)
{
    FieldReader reader(text);
    std::vector<std::string> fields;
    while (auto field = reader.next())
        fields.push_back(*field);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next().has_value());
    return fields;
}

struct FieldCase
{
    const char* text;
    std::vector<std::string> fields;
};

TEST(FieldReader, SplitsTextIntoFields)
{
    const FieldCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a,b,c\r\n", {"a", "b", "c"}},
        {"4,2\r\n1,0\r\n", {"4", "2", "1", "0"}},
        {"4,2\n1,0\n", {"4", "2", "1", "0"}},
        {"4,2\r1,0\r", {"4", "2", "1", "0"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}}, // an empty line is one empty field
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a,\r\nb", {"a", "", "b"}}, // a trailing comma leaves one empty field
        {"a,", {"a", ""}},
        {"   x,  y \r\n", {"x", "y "}}, // only blanks before a field go
        {"\t x", {"x"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"  lead\"\r\nnext", {"  lead", "next"}},
        {"\"q\" junk,next", {"q", "next"}}, // after the closing quote, discarded
        {"  \"q\"\r\n", {"q"}},
        {"\"two\r\nlines\",x", {"two\r\nlines", "x"}},
        {"\"unclosed,to end", {"unclosed,to end"}},
        {"db &80,&08\r\ndb &FF,&00\r\n", {"db &80", "&08", "db &FF", "&00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allFields(c.text), c.fields) << "text: " << c.text;
}

TEST(FieldReader, AtEndOnlyWhenNothingIsLeft)
{
    FieldReader reader("a,");
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.next(), "a");
    EXPECT_FALSE(reader.atEnd()); // the comma promises one more field
    EXPECT_EQ(reader.next(), "");
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldText, ReadsBackUnchanged)
{
    const char* values[] = {"Nombre", "",    "a,b",   " lead", "\tlead",
                            "trail ", "123", "ñandú", "x\r\ny"};
    for (const char* value : values) {
        const auto text = fieldText(value);
        ASSERT_TRUE(text) << value;
        FieldReader reader(*text + "\r\nnext\r\n");
        EXPECT_EQ(reader.next(), value);
        EXPECT_EQ(reader.next(), "next");
    }
    EXPECT_EQ(fieldText("plain"), "plain");
    EXPECT_EQ(fieldText("a,b"), "\"a,b\"");
    EXPECT_EQ(fieldText(" a"), "\" a\"");
}

TEST(FieldText, RefusesADoubleQuote)
{
    EXPECT_FALSE(fieldText("say \"hi\"").has_value());
    EXPECT_FALSE(fieldText("\"").has_value());
}

TEST(DecodeText, KeepsUtf8AndReadsOtherBytesAsLatin1)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xB1"
         "and\xC3\xBA",
         "ñandú"}, // valid UTF-8 stays
        {"\xF1"
         "and\xFA",
         "ñandú"},                                      // Latin-1
        {"a\xC3\xB1\xFA", "a\xC3\x83\xC2\xB1\xC3\xBA"}, // one bad byte: all of it is Latin-1
        {"\xC0\x80", "\xC3\x80\xC2\x80"},               // an overlong form is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},   // nor a surrogate
        {"\xE2\x82", "\xC3\xA2\xC2\x82"},               // nor a cut sequence
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text);
}

TEST(ReadFileBytes, ReadsWholeFilesAndRefusesTheRest)
{
    const testing::TempFolder folder;
    const auto& dir = folder.path();
    const auto file = (dir / "f.txt").string();
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string("a\0b\r\n", 5);
    }
    EXPECT_EQ(readFileBytes(file, 100), std::string("a\0b\r\n", 5));
    EXPECT_EQ(readFileBytes(file, 5), std::string("a\0b\r\n", 5));
    EXPECT_FALSE(readFileBytes(file, 4)); // too big
    EXPECT_FALSE(readFileBytes((dir / "missing").string(), 100));
    EXPECT_FALSE(readFileBytes(dir.string(), 100)); // a folder is no file
}

} // namespace
} // namespace tarvo
