/*
 * Pins down the byte layout of the 128-byte AMSDOS header and the rules for names that go in it.
 * makeHeader's output is checked by offset, then read back through readHeader, which accepts a
 * header only if its checksum agrees. parseFileName turns typed text into the upper-case name and
 * extension that the header stores.
 */
#include "core/disk/amsdos_header.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvo::amsdos {
namespace {

TEST(AmsdosHeader, FieldsSitWhereTheCpcReadsThem)
{
    // Words are stored low byte first, so load &C000 is 00 C0 at 21. The length 16384, &4000,
    // appears twice: as two bytes at 24 and as three at 64.
    const auto bytes = makeHeader({0, {"TITLE", "SCR"}, FileType::Binary, 0xC000, 0x1234, 16384});
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 12), "TITLE   SCR");
    EXPECT_EQ(bytes[18], 2);
    EXPECT_EQ(bytes[21], 0x00);
    EXPECT_EQ(bytes[22], 0xC0);
    EXPECT_EQ(bytes[24], 0x00);
    EXPECT_EQ(bytes[25], 0x40);
    EXPECT_EQ(bytes[26], 0x34);
    EXPECT_EQ(bytes[27], 0x12);
    EXPECT_EQ(bytes[64], 0x00);
    EXPECT_EQ(bytes[65], 0x40);
    EXPECT_EQ(bytes[66], 0x00);
    unsigned sum = 0;
    // The checksum covers bytes 0 to 66 and is itself stored at 67 and 68, low byte first.
    for (int i = 0; i < 67; ++i)
        sum += bytes[i];
    EXPECT_EQ(bytes[67] | (bytes[68] << 8), sum & 0xFFFF);
}

TEST(AmsdosHeader, ReadsBackWhatItWroteAndRefusesADamagedOne)
{
    // &12345 needs 17 bits, so it survives only if the length is read from the three-byte field.
    const Header header{0, {"A", ""}, FileType::Binary, 0x4000, 0x4000, 0x12345};
    auto bytes = makeHeader(header);
    const auto read = readHeader(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fileName.text(), "A");
    EXPECT_EQ(read->load, 0x4000);
    EXPECT_EQ(read->length, 0x12345u);
    bytes[70] ^= 1; // past the checksummed bytes: still good
    EXPECT_TRUE(hasHeader(bytes));
    bytes[21] ^= 1;
    EXPECT_FALSE(readHeader(bytes));
    // In a block of zeros the sum and the stored checksum are both 0, so the checksum alone would
    // accept it; it must be refused on other grounds.
    EXPECT_FALSE(hasHeader(std::vector<std::uint8_t>(128, 0)));
    EXPECT_FALSE(hasHeader(std::span(bytes).first(127)));
}

TEST(AmsdosHeader, FileNames)
{
    // At most eight characters, then at most three after a single dot. The extension may be left
    // out along with its dot, but "A." is refused.
    struct Case
    {
        const char* text;
        const char* expected; // nullptr: refused
    } cases[] = {
        {"title.scr", "TITLE.SCR"}, {"LOADER", "LOADER"}, {"ABCDEFGH.BIN", "ABCDEFGH.BIN"},
        {"ABCDEFGHI.BIN", nullptr}, {"A.BINX", nullptr}, {".BIN", nullptr}, {"A.", nullptr},
        {"A B.BIN", nullptr}, {"A*.BIN", nullptr}, {"A.B.C", nullptr}, {"", nullptr}, {"A\"B", nullptr},
    };
    for (const auto& c : cases) {
        const auto name = parseFileName(c.text);
        if (c.expected) {
            ASSERT_TRUE(name) << c.text;
            EXPECT_EQ(name->text(), c.expected);
        } else {
            EXPECT_FALSE(name) << c.text;
        }
    }
}

} // namespace
} // namespace tarvo::amsdos
