#include "core/files/line_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvo {
namespace {

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    LineReader reader(text);
    while (const auto line = reader.next())
        lines.emplace_back(*line);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next()); // and stays used up
    return lines;
}

TEST(LineReader, EveryLineEndEndsOneLine)
{
    using V = std::vector<std::string>;
    struct Case
    {
        std::string text;
        V lines;
    };
    const Case cases[] = {
        {"", V{}},
        {"a", V{"a"}},
        {"a\r\n", V{"a"}},
        {"a\n", V{"a"}},
        {"a\r", V{"a"}},
        {"\r\n", V{""}},
        {"a\r\nb\nc\rd", V{"a", "b", "c", "d"}},
        {"a\r\n\r\nb", V{"a", "", "b"}},
        {"a\n\rb", V{"a", "", "b"}}, // LF CR is two marks, not one
        {"a\r\rb", V{"a", "", "b"}},
        {"\n\n", V{"", ""}},
        {"db ,x, y\r\n", V{"db ,x, y"}}, // commas and blanks are part of the line
        {std::string("a\0b\r\n", 5), V{std::string("a\0b", 3)}},
        {"a\xf1o\r\n", V{"a\xf1o"}}, // bytes as they stand, not recoded
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << ::testing::PrintToString(c.text);
}

} // namespace
} // namespace tarvo
