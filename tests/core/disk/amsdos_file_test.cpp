/*
 * Checks the conversion between plain bytes and files as AMSDOS stores them, in 128-byte records.
 * On the way in, text gains &1A padding and binary data gains a 128-byte header; on the way out,
 * storedFile works out where the real content ends. It goes by the header's length when that is
 * believable and by the &1A padding when there is no header.
 */
#include "core/disk/amsdos_file.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvo::amsdos {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The length in the header and the bytes that follow it are chosen separately, so a header can be
// made to disagree with its file.
Bytes headed(std::uint32_t length, std::size_t dataBytes)
{
    const auto header = makeHeader({0, {"P", "BIN"}, FileType::Binary, 0x4000, 0x4010, length});
    Bytes bytes(header.begin(), header.end());
    bytes.resize(128 + dataBytes, 0x1A);
    return bytes;
}

TEST(AmsdosFile, AsciiFilesEndWithTheirMarkAndPadTheLastRecord)
{
    EXPECT_TRUE(isAsciiFileName("dir/LOADER.BAS"));
    EXPECT_TRUE(isAsciiFileName("notes.txt"));
    EXPECT_FALSE(isAsciiFileName("picture.scr"));
    EXPECT_FALSE(isAsciiFileName("bas"));
    // At least one &1A is added, so a text that fills its records grows by another: 127 bytes give
    // 128, but 128 give 256 and 300 give 384.
    for (std::size_t size : {0u, 1u, 127u, 128u, 300u}) {
        const Bytes text(size, 'A');
        const Bytes file = asciiFile(text);
        EXPECT_EQ(file.size(), (size / 128 + 1) * 128) << size;
        EXPECT_TRUE(std::equal(text.begin(), text.end(), file.begin())) << size;
        EXPECT_TRUE(std::all_of(file.begin() + std::ptrdiff_t(size), file.end(),
                                [](auto b) { return b == 0x1A; }));
    }
}

TEST(AmsdosFile, BinaryFilesGetAHeaderUnlessTheyHaveOne)
{
    const Bytes raw(1000, 0x55);
    const Bytes file = binaryFile(raw, {"TITLE", "SCR"}, 0xC000, 0xC100);
    ASSERT_EQ(file.size(), 1128u);
    const auto header = readHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->fileName.text(), "TITLE.SCR");
    EXPECT_EQ(header->type, FileType::Binary);
    EXPECT_EQ(header->load, 0xC000);
    EXPECT_EQ(header->exec, 0xC100);
    EXPECT_EQ(header->length, 1000u);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), file.begin() + 128));

    // Data that already has a header comes back unchanged, and the name and addresses passed with
    // it are ignored.
    const Bytes own = headed(5, 5);
    EXPECT_EQ(binaryFile(own, {"OTHER", ""}, 0, 0), own);
}

TEST(AmsdosFile, StoredFilesComeBackAsTheyWentIn)
{
    Bytes text(200, 'x');
    text.resize(256, 0x1A);
    Bytes markInside(300, 'y');
    markInside[100] = 0x1A; // an earlier record's &1A is the file's own
    markInside.resize(384, 0x1A);
    // wholeRecords says that the disk knows the size only in records, so the end has to be worked
    // out; when false the bytes are returned uncut.
    struct Case
    {
        const char* what;
        Bytes records;
        bool wholeRecords;
        std::size_t expected;
    } cases[] = {
        {"a headed file, to its header's length", headed(40, 128), true, 168},
        {"a header whose length fills the records", headed(128, 128), true, 256},
        {"a header that gives more than the records", headed(1000, 128), true, 256},
        {"a header that gives a record less", headed(0, 256), true, 384},
        {"text, before its padding", text, true, 200},
        {"text with &1A in an earlier record", markInside, true, 300},
        {"a whole last record of padding", Bytes(256, 0x1A), true, 128},
        {"a disk that counts the bytes", text, false, 256},
        {"nothing", {}, true, 0},
    };
    // Only sizes are compared. A length of 40 ends at 128 + 40 = 168, while 1000 is held to the
    // 256 bytes present. A length of 0 leaves two whole records unexplained, so all 384 bytes
    // stay, though they are &1A: padding is not trimmed behind a header. Without one, the cut is
    // at the first &1A of the last record, here 200 and 300.
    for (const Case& c : cases)
        EXPECT_EQ(storedFile(c.records, c.wholeRecords).size(), c.expected) << c.what;
}

} // namespace
} // namespace tarvo::amsdos
