#include "core/files/message_text.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(MessageText, ControlCharactersAreEscapedAndNothingElse)
{
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain, text", "plain, text"},
        {"ñandú €", "ñandú €"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tline\r\n", "tab\\x09line\\x0d\\x0a"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"},              // the one-byte CSI, as UTF-8
        {"\xff\xfe", "\\xff\\xfe"}, // not UTF-8
        {"\xe2\x82", "\\xe2\\x82"}, // a cut sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
}

TEST(MessageText, AFieldIsQuotedAndShortened)
{
    EXPECT_EQ(quotedField("4x"), "\"4x\"");
    EXPECT_EQ(quotedField(""), "\"\"");
    EXPECT_EQ(quotedField(std::string(40, 'a')), "\"" + std::string(40, 'a') + "\"");
    EXPECT_EQ(quotedField(std::string(41, 'a')), "\"" + std::string(40, 'a') + "…\"");
    // Sixteen megabytes of field give a message line of a few dozen bytes.
    EXPECT_EQ(quotedField(std::string(16 << 20, '7')).size(), 2 + 40 + std::string("…").size());
    // Characters, not bytes, are counted, and an escape is one of them.
    EXPECT_EQ(quotedField("ñññ", 2), "\"ññ…\"");
    EXPECT_EQ(quotedField("\x1b\x1b\x1b", 2), "\"\\x1b\\x1b…\"");
    EXPECT_EQ(printableText(std::string(50, '\0'), 3), "\\x00\\x00\\x00…");
}

} // namespace
} // namespace tarvo
