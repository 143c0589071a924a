/*
 * Tests the path from bytes on disk to separate values and back. readFile, readFileStart and
 * readFileBytes fetch a regular file within a size limit, decodeText turns the bytes into UTF-8,
 * and FieldReader splits the text at commas and line ends while counting lines. fieldText goes the
 * other way and has to produce text that FieldReader returns unchanged, or refuse the value, with
 * fieldTextProblem giving the reason. The tests are mostly tables of cases, and those for writing
 * a field read the result back with the real reader.
 */
#include "core/files/field_reader.h"
#include "fifo.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace tarvo {
namespace {

// Collects fields until next() gives nothing, then checks that the end is stable: atEnd() agrees
// and one more call still gives nothing. An empty field is a value and doesn't stop the loop.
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
    // A line end closes a field without promising another, but a comma does promise one: "a\r\n"
    // is one field and "a," is two. Quotes protect commas, line ends and leading blanks, and an
    // unclosed quote runs to the end of the text.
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
    // The extra "next" line catches a value that reads back correctly but takes too much or too
    // little of the text after it.
    for (const char* value : values) {
        const auto text = fieldText(value);
        ASSERT_TRUE(text) << value;
        FieldReader reader(*text + "\r\nnext\r\n");
        EXPECT_EQ(reader.next(), value);
        EXPECT_EQ(reader.next(), "next");
    }
    // Quotes are added only where the bare text would read back differently, so plain values stay
    // as they are.
    EXPECT_EQ(fieldText("plain"), "plain");
    EXPECT_EQ(fieldText("a,b"), "\"a,b\"");
    EXPECT_EQ(fieldText(" a"), "\" a\"");
}

TEST(FieldText, KeepsADoubleQuoteWhereAFieldCanHoldIt)
{
    struct Case
    {
        const char* value;
        const char* text;    // nullptr: no field holds it
        const char* problem; // the words that say why
    };
    // Inside quotes the next double quote ends the field, and doubling it is no escape. A value
    // that contains one can therefore only be written bare. That fails if it starts with the quote
    // or also needs quoting for a comma, a leading blank or a line end. A trailing blank needs no
    // quotes, so that case passes.
    const Case cases[] = {
        {"say \"hi\"", "say \"hi\"", ""},
        {"end\"", "end\"", ""},
        {"a\"\"b", "a\"\"b", ""},
        {"trail \" ", "trail \" ", ""},
        {"\"", nullptr, "starts with a double quote"},
        {"\"x\"", nullptr, "starts with a double quote"},
        {"a,\"b", nullptr, "a comma"},
        {" \"b", nullptr, "leading blank"},
        {"a\"\r\nb", nullptr, "line end"},
    };
    for (const auto& c : cases) {
        const auto text = fieldText(c.value);
        const std::string problem = fieldTextProblem(c.value);
        // The null entries are handled first and skip the rest, because there is no text to
        // dereference or read back.
        if (!c.text) {
            EXPECT_FALSE(text.has_value()) << c.value;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.value << ": " << problem;
            EXPECT_NE(problem.find("(\")"), std::string::npos) << problem; // names the character
            continue;
        }
        ASSERT_EQ(text, c.text) << c.value;
        EXPECT_EQ(problem, "") << c.value;
        // Read back through the one field reader, followed by another field on its line.
        FieldReader reader(*text + ",next\r\n");
        EXPECT_EQ(reader.next(), c.value);
        EXPECT_EQ(reader.next(), "next");
    }
}

TEST(DecodeText, KeepsUtf8AndReadsOtherBytesAsLatin1)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    // Some literals are split because "a" is a hex digit and would be taken into the escape before
    // it. One invalid byte changes the reading of the whole text: in 61 C3 B1 FA the last byte is
    // wrong, so C3 and B1, a valid pair by themselves, become two Latin-1 characters of two bytes
    // each.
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
        // The inner block closes the stream, so the bytes are in the file before it is read.
        std::ofstream out(file, std::ios::binary);
        out << std::string("a\0b\r\n", 5);
    }
    EXPECT_EQ(readFileBytes(file, 100), std::string("a\0b\r\n", 5));
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4, not cut.
    EXPECT_EQ(readFileBytes(file, 5), std::string("a\0b\r\n", 5));
    EXPECT_FALSE(readFileBytes(file, 4)); // too big
    EXPECT_FALSE(readFileBytes((dir / "missing").string(), 100));
    EXPECT_FALSE(readFileBytes(dir.string(), 100)); // a folder is no file
}

TEST(ReadFile, OnlyRegularFilesAreReadAndNothingWaits)
{
    const testing::TempFolder folder;
    const auto& dir = folder.path();
    const std::string pipe = (dir / "pipe").string();
    ASSERT_TRUE(testing::makeFifo(pipe));
    // A writer waits on the pipe: a reader that opened it would get a whole bank file.
    const testing::FifoWriter writer(pipe, "0\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n");
    const std::string big = (dir / "big.txt").string();
    // One byte over the 4096 allowed below, the smallest size that must be refused.
    std::ofstream(big, std::ios::binary) << std::string(4097, 'x');

    using F = FileRead::Failure;
    // A missing parent folder counts as Missing, just like a missing file. The pipe and the device
    // must be recognised by their type, since opening the pipe would take the waiting writer's
    // bytes and could block.
    const struct
    {
        std::string path;
        F failure;
        const char* says;
    } cases[] = {
        {(dir / "missing").string(), F::Missing, "cannot be read: it does not exist"},
        {(dir / "missing" / "x").string(), F::Missing, "does not exist"},
        {dir.string(), F::NotAFile, "is a folder"},
        {pipe, F::NotAFile, "not a regular file"},
        {"/dev/null", F::NotAFile, "not a regular file"},
        {big, F::TooLarge, "is too large: the limit is 4 KiB"},
    };
    for (const auto& c : cases) {
        const FileRead read = readFile(c.path, 4096);
        EXPECT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.failure, c.failure) << c.path;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.path << ": " << read.error;
    }
    EXPECT_TRUE(testing::isFifo(pipe));
    // The same file with a limit of exactly its size is read whole, so the refusal above came from
    // the limit alone.
    const FileRead whole = readFile(big, 4097);
    ASSERT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(whole.value->size(), 4097u);
    EXPECT_FALSE(whole.cutShort);
}

TEST(ReadFile, TheStartOfABigFileIsItsFirstBytes)
{
    const testing::TempFolder folder;
    const std::string path = folder.file("big.txt");
    std::ofstream(path, std::ios::binary) << "0123456789";
    // A limit equal to the size isn't a cut: with 10 bytes and a limit of 10, cutShort stays
    // false. The reader therefore has to find out whether anything follows, not just whether it
    // filled the limit.
    const struct
    {
        std::size_t limit;
        const char* bytes;
        bool cut;
    } cases[] = {{4, "0123", true},
                 {9, "012345678", true},
                 {10, "0123456789", false},
                 {100, "0123456789", false}};
    for (const auto& c : cases) {
        const FileRead read = readFileStart(path, c.limit);
        ASSERT_TRUE(read.ok()) << c.limit << ": " << read.error;
        EXPECT_EQ(*read.value, c.bytes) << c.limit;
        EXPECT_EQ(read.cutShort, c.cut) << c.limit;
    }
    EXPECT_EQ(readFileStart(folder.path().string(), 4).failure, FileRead::Failure::NotAFile);
}

TEST(SizeLimitText, SaysTheLimitAsPeopleReadIt)
{
    // A larger unit is used only when it divides the limit evenly. 1536 is one and a half KiB, so
    // it is given in bytes, and 1 takes the singular.
    EXPECT_EQ(sizeLimitText(std::size_t(4) << 20), "4 MiB");
    EXPECT_EQ(sizeLimitText(64 * 1024), "64 KiB");
    EXPECT_EQ(sizeLimitText(1536), "1536 bytes");
    EXPECT_EQ(sizeLimitText(1), "1 byte");
}

TEST(FieldReader, SaysWhichLineAFieldBeginsOn)
{
    // Every kind of line end, a quoted field over two lines, an empty line.
    FieldReader reader("a,b\r\nc\nd\re\r\n\r\n\"f\r\ng\",h\ni");
    const std::pair<const char*, int> fields[] = {{"a", 1},      {"b", 1}, {"c", 2},
                                                  {"d", 3},      {"e", 4}, {"", 5},
                                                  {"f\r\ng", 6}, {"h", 7}, {"i", 8}};
    for (const auto& [text, line] : fields) {
        // next() has to come first, as line() speaks of the field just returned. For the quoted
        // field that is the line where it begins, not the one where it ends.
        EXPECT_EQ(reader.next(), text);
        EXPECT_EQ(reader.line(), line) << text;
    }
}

} // namespace
} // namespace tarvo
