/*
 * Builds, fills, reads and damages CPC data disks held in memory as extended DSK images.
 * DataDisk::blank lays out 40 tracks of nine 512-byte sectors, add places files in 1 KiB blocks
 * and 32-byte directory entries, and readDataDisk checks an image before giving access to its
 * files. Many tests start from goodDisk, whose fixed layout the expected block and entry numbers
 * depend on. Offsets found in one image are applied to copies of its bytes, which works because
 * the copies keep the same layout.
 */
#include "core/disk/data_disk.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>

namespace tarvo::dsk {
namespace {

std::vector<std::uint8_t> counting(std::size_t size, int seed = 0)
{
    std::vector<std::uint8_t> bytes(size);
    // i * 7 alone repeats every 256 bytes, so sectors would look alike; i / 251 shifts them apart.
    // With seed 0, byte 0 is 0 and byte 512 is 2, so a sector put in the wrong place is noticed.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + std::size_t(seed) + i / 251);
    return bytes;
}

NewFile file(const char* name, const char* extension, std::vector<std::uint8_t> bytes)
{
    return {{name, extension}, std::move(bytes)};
}

// Where a sector's bytes sit in the image file.
std::size_t sectorAt(const DiskImage& image, int track, int id)
{
    // sector() gives a view into bytes(), so the pointer difference is an offset that can also be
    // used on a copy of the image.
    return std::size_t(image.sector(track, id).data() - image.bytes().data());
}

std::size_t entryAt(const DiskImage& image, int entry)
{
    // A 512-byte sector holds 16 entries. Entry 5 is at byte 160 of sector &C1 and entry 16 opens
    // &C2. Going by id matters because the sectors do not lie in id order in the image.
    return sectorAt(image, 0, kFirstSectorId + entry / 16) + std::size_t(entry % 16) * 32;
}

// A.BIN of two directory entries (17 KiB and a record), then B.TXT of 1000 bytes.
DataDisk goodDisk()
{
    // A.BIN takes blocks 2 to 19 and entries 0 and 1; B.TXT takes block 20 and entry 2. That
    // leaves 159 blocks and 61 entries. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    DataDisk disk = DataDisk::blank();
    EXPECT_EQ(disk.add({file("A", "BIN", counting(17 * 1024 + 128)),
                        file("B", "TXT", counting(1000, 3))}),
              "");
    return disk;
}

TEST(DataDisk, BlankDiskIsLaidOutAsTheCpcFormatsIt)
{
    const DataDisk disk = DataDisk::blank();
    const auto& bytes = disk.image().bytes();
    ASSERT_EQ(bytes.size(), 256u + 40 * (256 + 9 * 512));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 34),
              "EXTENDED CPC DSK File\r\nDisk-Info\r\n");
    EXPECT_EQ(bytes[0x30], 40);
    EXPECT_EQ(bytes[0x31], 1);
    // The table holds the high byte of each track's size: 256 + 9 * 512 is 4864, or &1300. The
    // slot after the fortieth track stays 0.
    for (int t = 0; t < 40; ++t)
        EXPECT_EQ(bytes[0x34 + std::size_t(t)], 0x13) << t;
    EXPECT_EQ(bytes[0x34 + 40], 0);
    // Track 5's block: its number, 512-byte sectors, and the interleaved ids.
    const std::size_t track = 256 + 5 * (256 + 9 * 512);
    EXPECT_EQ(std::string(bytes.begin() + std::ptrdiff_t(track),
                          bytes.begin() + std::ptrdiff_t(track) + 12),
              "Track-Info\r\n");
    EXPECT_EQ(bytes[track + 0x10], 5);
    EXPECT_EQ(bytes[track + 0x14], 2);
    EXPECT_EQ(bytes[track + 0x15], 9);
    // Consecutive ids sit two slots apart. The data areas follow this same order, so slot s starts
    // s * 512 bytes after the track's 256-byte block.
    const std::uint8_t order[] = {0xC1, 0xC6, 0xC2, 0xC7, 0xC3, 0xC8, 0xC4, 0xC9, 0xC5};
    for (std::size_t s = 0; s < 9; ++s) {
        const std::size_t info = track + 0x18 + s * 8;
        EXPECT_EQ(bytes[info], 5);
        EXPECT_EQ(bytes[info + 2], order[s]);
        EXPECT_EQ(bytes[info + 3], 2);
        EXPECT_EQ(bytes[info + 6] | (bytes[info + 7] << 8), 512);
        EXPECT_EQ(sectorAt(disk.image(), 5, order[s]), track + 256 + s * 512);
    }
    EXPECT_TRUE(std::all_of(bytes.begin() + 256 + 256, bytes.begin() + 256 + 256 + 9 * 512,
                            [](std::uint8_t b) { return b == 0xE5; }));
    // 40 tracks of nine sectors are 180 KiB, or 180 blocks, of which the directory takes the first
    // two. Its 2 KiB hold 64 entries, all free because the &E5 filler in an entry's first byte
    // marks it unused.
    EXPECT_EQ(disk.freeBlocks(), 178);
    EXPECT_EQ(disk.freeEntries(), 64);

    const auto read = readDataDisk(bytes);
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_TRUE(read.value->files().empty());
}

TEST(DataDisk, FilesGoIntoBlocksAndEntriesAsCpmCountsThem)
{
    const DataDisk disk = goodDisk();
    const auto& image = disk.image();
    const auto& bytes = image.bytes();
    // Block 2, the first after the directory, is logical sectors 4 and 5: ids &C5 and &C6.
    const auto a = counting(17 * 1024 + 128);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 512,
                           bytes.begin() + std::ptrdiff_t(sectorAt(image, 0, 0xC5))));
    EXPECT_TRUE(std::equal(a.begin() + 512, a.begin() + 1024,
                           bytes.begin() + std::ptrdiff_t(sectorAt(image, 0, 0xC6))));
    // Block 4 goes on into track 1: logical sectors 8 and 9.
    EXPECT_TRUE(std::equal(a.begin() + 2560, a.begin() + 3072,
                           bytes.begin() + std::ptrdiff_t(sectorAt(image, 1, 0xC1))));

    // One entry covers 16 blocks, that is 16 KiB or 128 records. A.BIN's remaining 1152 bytes are
    // 9 records and spill into a second block; B.TXT's 1000 bytes round up to 8 records.
    struct Expected
    {
        const char* name;
        int extent, records;
        std::vector<int> blocks;
    } entries[] = {
        {"A       BIN", 0, 128, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"A       BIN", 1, 9, {18, 19}},
        {"B       TXT", 0, 8, {20}},
    };
    for (int i = 0; i < 3; ++i) {
        const Expected& want = entries[i];
        const std::size_t at = entryAt(image, i);
        EXPECT_EQ(bytes[at], 0) << i;
        EXPECT_EQ(std::string(bytes.begin() + std::ptrdiff_t(at) + 1,
                              bytes.begin() + std::ptrdiff_t(at) + 12),
                  want.name);
        EXPECT_EQ(bytes[at + 12], want.extent) << i;
        // Byte 13 counts the bytes used in the last record, and 0 means that it is full. The exact
        // length is therefore not kept, which is why B.TXT reads back below as 1024 bytes.
        EXPECT_EQ(bytes[at + 13], 0) << i;
        EXPECT_EQ(bytes[at + 14], 0) << i;
        EXPECT_EQ(bytes[at + 15], want.records) << i;
        for (std::size_t b = 0; b < 16; ++b)
            EXPECT_EQ(bytes[at + 16 + b], b < want.blocks.size() ? want.blocks[b] : 0)
                << i << " " << b;
    }
    EXPECT_EQ(bytes[entryAt(image, 3)], 0xE5);
    // B.TXT's last record is padded with &1A, and so is the rest of its block 20, logical
    // sectors 40 and 41.
    const std::size_t padStart = sectorAt(image, 4, 0xC6) + 1000 - 512;
    EXPECT_TRUE(std::all_of(bytes.begin() + std::ptrdiff_t(padStart),
                            bytes.begin() + std::ptrdiff_t(padStart) + 24,
                            [](std::uint8_t b) { return b == 0x1A; }));

    const auto read = readDataDisk(bytes);
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_EQ(read.value->files().size(), 2u);
    auto b = counting(1000, 3);
    b.resize(1024, 0x1A);
    EXPECT_EQ(read.value->contents(read.value->files()[0]), a);
    EXPECT_EQ(read.value->contents(read.value->files()[1]), b);
    EXPECT_EQ(read.value->files()[1].name.text(), "B.TXT");
    EXPECT_EQ(read.value->freeBlocks(), 178 - 19);
    EXPECT_EQ(read.value->freeEntries(), 61);
}

// Edits the image as another program might have left it, adds a file, and checks that the foreign
// parts survive both the read and the write.
TEST(DataDisk, AddingToADiskReadKeepsWhatItHeld)
{
    DataDisk first = goodDisk();
    std::vector<std::uint8_t> bytes = first.image().bytes();
    std::copy_n("OTHER TOOL", 10, bytes.begin() + 0x22);
    bytes[entryAt(first.image(), 3)] = 0x20; // a disk label: not free, not a file
    auto read = readDataDisk(bytes);
    ASSERT_TRUE(read.value) << read.error;
    // 61 entries were free and the label uses up one, so the new file must skip entry 3 and take
    // entry 4.
    EXPECT_EQ(read.value->freeEntries(), 60);
    ASSERT_EQ(read.value->add({file("C", "", counting(300, 5))}), "");
    const auto& after = read.value->image().bytes();
    EXPECT_EQ(std::string(after.begin() + 0x22, after.begin() + 0x2C), "OTHER TOOL");
    EXPECT_EQ(after[entryAt(read.value->image(), 3)], 0x20);
    EXPECT_EQ(after[entryAt(read.value->image(), 4)], 0);

    const auto again = readDataDisk(after);
    ASSERT_TRUE(again.value) << again.error;
    ASSERT_EQ(again.value->files().size(), 3u);
    EXPECT_EQ(again.value->contents(again.value->files()[0]), counting(17 * 1024 + 128));
    EXPECT_EQ(again.value->files()[2].name.text(), "C");
    // Block 20 was the last in use, so the new file begins in the next one.
    EXPECT_EQ(again.value->files()[2].blocks, std::vector<int>{21});
}

TEST(DataDisk, RefusesWhatDoesNotFitAndChangesNothing)
{
    std::vector<NewFile> sixtyFour;
    for (int i = 0; i < 64; ++i)
        sixtyFour.push_back(file(("F" + std::to_string(i)).c_str(), "", counting(10)));
    auto sixtyFive = sixtyFour;
    // An empty file needs no block but still needs an entry, so this one is the sixty-fifth on a
    // disk with room for 64.
    sixtyFive.push_back(file("LAST", "", {}));
    // reason is a piece of the expected message, not the whole of it. The sizes sit on both sides
    // of the limit: 159 KiB fit and one byte more needs a 160th block. The files of 100 and 60 KiB
    // would each fit alone, so the total has to be checked before anything is written.
    struct Case
    {
        const char* what;
        std::vector<NewFile> files;
        const char* reason; // nullptr: added
    } cases[] = {
        {"a name the disk holds", {file("B", "TXT", {1})}, "the disk already holds B.TXT"},
        {"a name given twice", {file("C", "", {1}), file("C", "", {2})}, "C is given twice"},
        {"exactly the free space", {file("BIG", "", counting((178 - 19) * 1024))}, nullptr},
        {"a byte more",
         {file("BIG", "", counting((178 - 19) * 1024 + 1))},
         "the disk is full: the files need 160 KiB, 159 KiB are free"},
        {"the free space over two files",
         {file("X", "", counting(100 * 1024)), file("Y", "", counting(60 * 1024))},
         "the disk is full"},
        {"every free entry", std::vector<NewFile>(sixtyFour.begin(), sixtyFour.begin() + 61),
         nullptr},
        {"one entry more", std::vector<NewFile>(sixtyFour.begin(), sixtyFour.begin() + 62),
         "the disk's directory is full: the files need 62 of its entries, 61 are free"},
    };
    for (const Case& c : cases) {
        // A new disk for each case, since a successful add would use up the space that the next
        // one counts on.
        DataDisk disk = goodDisk();
        const auto before = disk.image().bytes();
        const std::string reason = disk.add(c.files);
        if (!c.reason) {
            EXPECT_EQ(reason, "") << c.what;
            continue;
        }
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        // Comparing the whole image shows that a refused add leaves nothing behind, neither data
        // blocks nor directory entries.
        EXPECT_EQ(disk.image().bytes(), before) << c.what;
        EXPECT_EQ(disk.files().size(), 2u) << c.what;
    }
    DataDisk blank = DataDisk::blank();
    // Sixty-four files of ten bytes take one block and one entry each, so on a blank disk the
    // entries run out long before the blocks.
    EXPECT_EQ(blank.add(sixtyFour), "");
    EXPECT_NE(DataDisk::blank().add(sixtyFive).find("directory is full"), std::string::npos);
}

// A good disk damaged one way, and the reason it must be refused for.
struct Damage
{
    const char* what;
    // Receives a copy of the bytes to change and the undamaged image, which serves to find where
    // the sectors and entries are.
    std::function<void(std::vector<std::uint8_t>&, const DiskImage&)> damage;
    const char* reason;
};

TEST(DataDisk, RefusesDamagedDisksWithTheReason)
{
    // Start of track 3's information block: its track number is at &10, the sector count at &15,
    // and the sector list from &18 in steps of 8, with the id at 2 and the size code at 3.
    const std::size_t track3 = 256 + 3 * (256 + 9 * 512);
    // Within an entry, 0 is the user or kind, 1 the name, 12 the extent, 13 the bytes in the last
    // record, 15 the records and 16 onwards the blocks.
    auto entry = [](const DiskImage& image, int i) { return entryAt(image, i); };
    // Each damage should trip one particular check, so some edits come in pairs. Making track 3
    // &100 smaller and track 4 &100 larger keeps the total size, and the image is not simply "cut
    // short". Dropping to eight sectors loses &C5, the last in the list. B.TXT owns one block of 8
    // records, so 9 are too many, and 180 is the first block number past the disk.
    const Damage cases[] = {
        {"too short for its header", [](auto& b, auto&) { b.resize(100); }, "too short"},
        {"not a disk image", [](auto& b, auto&) { b[0] = 'X'; }, "not a CPC disk image"},
        {"cut short", [](auto& b, auto&) { b.pop_back(); }, "is cut short"},
        {"bytes past its tracks", [](auto& b, auto&) { b.push_back(0); }, "past the tracks"},
        {"two sides", [](auto& b, auto&) { b[0x31] = 2; }, "2 sides"},
        {"too few tracks", [](auto& b, auto&) { b[0x30] = 39; }, "39 tracks"},
        {"a track table that gives more than the file", [](auto& b, auto&) { b[0x34 + 7] = 0x14; },
         "cut short"},
        {"a track smaller than its sectors",
         [](auto& b, auto&) { b[0x34 + 3] = 0x12, b[0x34 + 4] = 0x14; },
         "track 3 does not hold its sectors"},
        {"a track table that moves a track",
         [](auto& b, auto&) { b[0x34 + 3] = 0x14, b[0x34 + 4] = 0x12; },
         "track 4 has no track information block"},
        {"an unformatted track",
         [](auto& b, auto&) { b[0x34 + 39] = 0, b.resize(b.size() - 0x1300); },
         "track 39 is not formatted"},
        {"the block of another track", [=](auto& b, auto&) { b[track3 + 0x10] = 8; },
         "is that of track 8"},
        {"a sector id out of range", [=](auto& b, auto&) { b[track3 + 0x18 + 2] = 0xCA; },
         "a sector &CA"},
        {"a sector id twice", [=](auto& b, auto&) { b[track3 + 0x18 + 8 + 2] = 0xC1; },
         "sector &C1 twice"},
        {"a sector missing", [=](auto& b, auto&) { b[track3 + 0x15] = 8; },
         "track 3 has no sector &C5"},
        {"a sector of 1 KiB", [=](auto& b, auto&) { b[track3 + 0x18 + 3] = 3; },
         "is not of 512 bytes"},
        {"more sectors than the list holds", [=](auto& b, auto&) { b[track3 + 0x15] = 30; },
         "lists 30 sectors"},
        {"a block past the disk", [=](auto& b, auto& i) { b[entry(i, 2) + 16] = 180; },
         "points past the disk"},
        {"a block in the directory", [=](auto& b, auto& i) { b[entry(i, 2) + 16] = 1; },
         "points into the directory"},
        {"a block used twice", [=](auto& b, auto& i) { b[entry(i, 2) + 16] = 5; },
         "block 5 is used twice"},
        {"a block used twice in one entry", [=](auto& b, auto& i) { b[entry(i, 1) + 17] = 18; },
         "block 18 is used twice"},
        {"a gap in the blocks", [=](auto& b, auto& i) { b[entry(i, 1) + 16] = 0; },
         "a gap in its block list"},
        {"more records than an entry holds", [=](auto& b, auto& i) { b[entry(i, 2) + 15] = 129; },
         "more than an entry holds"},
        {"more records than its blocks", [=](auto& b, auto& i) { b[entry(i, 2) + 15] = 9; },
         "more than its blocks hold"},
        {"the first part lost", [=](auto& b, auto& i) { b[entry(i, 0)] = 0xE5; },
         "A.BIN lacks its extent 0"},
        {"a part twice", [=](auto& b, auto& i) { b[entry(i, 1) + 12] = 0; },
         "A.BIN has its extent 0 twice"},
        {"a part number past CP/M's", [=](auto& b, auto& i) { b[entry(i, 1) + 12] = 32; },
         "extent number"},
        {"a short part before the last", [=](auto& b, auto& i) { b[entry(i, 0) + 15] = 100; },
         "not full"},
        {"a last record of 200 bytes", [=](auto& b, auto& i) { b[entry(i, 2) + 13] = 200; },
         "200 bytes"},
        {"an entry of no kind", [=](auto& b, auto& i) { b[entry(i, 2)] = 0x40; }, "of no kind"},
        {"a name that is not text", [=](auto& b, auto& i) { b[entry(i, 2) + 1] = 0x07; },
         "no file name"},
        {"an empty name",
         [=](auto& b, auto& i) {
             // Blanks the eight name characters but leaves the extension TXT, which is not enough
             // to make a file name.
             std::fill_n(b.begin() + std::ptrdiff_t(entry(i, 2)) + 1, 8, ' ');
         },
         "no file name"},
    };
    const DataDisk good = goodDisk();
    // The undamaged image must read well first, so that a refusal below can be put down to the
    // damage.
    ASSERT_TRUE(readDataDisk(good.image().bytes()).value);
    for (const Damage& c : cases) {
        auto bytes = good.image().bytes();
        c.damage(bytes, good.image());
        const auto read = readDataDisk(bytes);
        EXPECT_FALSE(read.value) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

// Variations that must be accepted, with both files still found. In this table reason is not an
// error message but the name the second file should have; an empty one skips that check.
TEST(DataDisk, ReadsWhatOtherWritersDoDifferently)
{
    const DataDisk good = goodDisk();
    const std::size_t track3 = 256 + 3 * (256 + 9 * 512);
    const Damage cases[] = {
        {"a sector length left 0",
         [=](auto& b, auto&) { b[track3 + 0x18 + 6] = b[track3 + 0x18 + 7] = 0; }, ""},
        {"attribute bits on the name",
         [=](auto& b, auto& i) { b[entryAt(i, 2) + 9] |= 0x80, b[entryAt(i, 2) + 10] |= 0x80; },
         "B.TXT"},
        {"a user other than 0", [=](auto& b, auto& i) { b[entryAt(i, 2)] = 3; }, "B.TXT"},
        {"CP/M 3's count of bytes in the last record",
         [=](auto& b, auto& i) { b[entryAt(i, 2) + 13] = 104; }, "B.TXT"},
        {"date stamps", [=](auto& b, auto& i) { b[entryAt(i, 5)] = 0x21; }, ""},
    };
    for (const Damage& c : cases) {
        auto bytes = good.image().bytes();
        c.damage(bytes, good.image());
        const auto read = readDataDisk(bytes);
        ASSERT_TRUE(read.value) << c.what << ": " << read.error;
        ASSERT_EQ(read.value->files().size(), 2u) << c.what;
        if (*c.reason) {
            EXPECT_EQ(read.value->files()[1].name.text(), c.reason) << c.what;
        }
    }
    // The user and the exact length come through.
    auto bytes = good.image().bytes();
    bytes[entryAt(good.image(), 2)] = 3;
    // B.TXT has 8 records, so 104 bytes in the last one make 7 * 128 + 104 = 1000, its exact
    // length, and the padding is no longer part of the contents.
    bytes[entryAt(good.image(), 2) + 13] = 104;
    const auto read = readDataDisk(bytes);
    ASSERT_TRUE(read.value);
    const DiskFile& b = read.value->files()[1];
    EXPECT_EQ(b.user, 3);
    EXPECT_EQ(b.bytes(), 1000u);
    EXPECT_EQ(read.value->contents(b), counting(1000, 3));
    // The user number is part of the key: the same name under user 0 is a different file.
    EXPECT_FALSE(read.value->find(0, {"B", "TXT"}));
    EXPECT_TRUE(read.value->find(3, {"B", "TXT"}));
}

} // namespace
} // namespace tarvo::dsk
