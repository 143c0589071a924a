/*
 * Reads, checks and extends the directory of a disk held in memory. readDataDisk turns the raw
 * entries into a list of files and marks the blocks and entries in use; add writes new data and
 * entries into the same image and updates the list and both maps with them. These three must agree
 * with the image, since lookups and free space are answered from them without reading the
 * directory again. The block and entry accessors do the translation to tracks and sectors for both
 * directions.
 */
#include "core/disk/data_disk.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tarvo::dsk {
namespace {

constexpr std::size_t kEntryBytes = 32;
constexpr std::size_t kSectorsPerBlock = kBlockBytes / kSectorBytes;
// 16 blocks of 1024 bytes make 128 records, so the count of a full entry still fits its single
// byte.
constexpr std::size_t kRecordsPerEntry = kEntryBlocks * kBlockBytes / kRecordBytes;
constexpr std::uint8_t kFreeEntry = 0xE5;
constexpr std::uint8_t kLastUser = 15;
// CP/M 3's password entries (users 16 to 31), its disk label and its date stamps: they
// hold no blocks, and are kept as they are.
constexpr std::uint8_t kFirstKeptStatus = 0x10;
// With kLastUser this sorts the first byte of an entry: 0 to 15 is a file, 16 to 33 is kept, 0xE5
// is free, and readDataDisk refuses the rest.
constexpr std::uint8_t kLastKeptStatus = 0x21;

constexpr std::size_t kExtentLowAt = 12;
constexpr std::size_t kLastRecordBytesAt = 13;
constexpr std::size_t kExtentHighAt = 14;
constexpr std::size_t kRecordCountAt = 15;
constexpr std::size_t kBlocksAt = 16;
// An extent number is split over two bytes: the low one runs from 0 to 31 and the high one counts
// 32s, so low 1 and high 1 give 33.
constexpr unsigned kExtentLowCount = 32;

// A file's directory entry as read, held until the entries of that file can be sorted and joined;
// index is its place in the directory, kept for the messages.
struct Entry
{
    int index = 0;
    unsigned extent = 0;
    std::size_t records = 0;
    std::size_t lastRecordBytes = 0;
    std::vector<int> blocks;
};

std::string entryText(int index)
{
    return "directory entry " + std::to_string(index + 1);
}

// The top bit of a name byte carries an attribute and is masked off; otherwise a file with one set
// would not compare equal to its plain name.
amsdos::FileName nameOf(std::span<const std::uint8_t> entry)
{
    auto part = [&](std::size_t from, std::size_t count) {
        std::string text;
        for (std::size_t i = from; i < from + count; ++i)
            text += char(entry[i] & 0x7F);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    return {part(1, 8), part(9, 3)};
}

bool printable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::string kibText(std::size_t bytes)
{
    return std::to_string(bytes / 1024) + " KiB";
}

std::size_t blocksFor(std::size_t bytes)
{
    return (bytes + kBlockBytes - 1) / kBlockBytes;
}

// The minimum of 1 gives an empty file its entry though it has no block. 16384 bytes fill 16
// blocks and take one entry; 16385 need 17 blocks and take two.
std::size_t entriesFor(std::size_t bytes)
{
    return std::max<std::size_t>(1, (blocksFor(bytes) + kEntryBlocks - 1) / kEntryBlocks);
}

} // namespace

DataDisk DataDisk::blank()
{
    DataDisk disk(DiskImage::blank());
    // Blocks 0 and 1 hold the directory; marking them used keeps add from handing them to a file.
    disk.m_usedBlocks[0] = disk.m_usedBlocks[1] = true;
    return disk;
}

// Blocks follow the sectors in order without regard to track ends, so one block can span two
// tracks. With two sectors a block and nine a track, block 4, half 1 is logical sector 9, the
// first of track 1.
std::span<std::uint8_t> DataDisk::blockPart(int block, int half)
{
    const std::size_t logical = std::size_t(block) * kSectorsPerBlock + std::size_t(half);
    return m_image.sector(int(logical / kSectorsPerTrack),
                          kFirstSectorId + int(logical % kSectorsPerTrack));
}

std::span<const std::uint8_t> DataDisk::blockPart(int block, int half) const
{
    const std::size_t logical = std::size_t(block) * kSectorsPerBlock + std::size_t(half);
    return m_image.sector(int(logical / kSectorsPerTrack),
                          kFirstSectorId + int(logical % kSectorsPerTrack));
}

// Entry 40 starts at byte 1280, which is offset 256 in block 1. The span views the image itself,
// so writing to it changes the disk.
std::span<std::uint8_t> DataDisk::entry(int index)
{
    const std::size_t at = std::size_t(index) * kEntryBytes;
    return blockPart(int(at / kBlockBytes), int(at % kBlockBytes / kSectorBytes))
        .subspan(at % kSectorBytes, kEntryBytes);
}

// The pointer goes into m_files, so it must not be kept across an add, which appends there.
const DiskFile* DataDisk::find(int user, const amsdos::FileName& name) const
{
    for (const DiskFile& f : m_files)
        if (f.user == user && f.name.text() == name.text())
            return &f;
    return nullptr;
}

std::vector<std::uint8_t> DataDisk::contents(const DiskFile& file) const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(file.blocks.size() * kBlockBytes);
    for (int block : file.blocks)
        for (int half = 0; half < int(kSectorsPerBlock); ++half) {
            const auto part = blockPart(block, half);
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
    // Whole blocks were gathered, so the tail is cut here: 3 records with 10 bytes in the last
    // give 266 bytes. The min keeps resize from adding bytes.
    bytes.resize(std::min(bytes.size(), file.bytes()));
    return bytes;
}

int DataDisk::freeBlocks() const
{
    return int(std::count(m_usedBlocks.begin(), m_usedBlocks.end(), false));
}

int DataDisk::freeEntries() const
{
    return int(std::count(m_usedEntries.begin(), m_usedEntries.end(), false));
}

// The first pass only checks and totals; the second writes and has no refusal in it. That split is
// what makes it all or none, so a new check belongs before the first write.
std::string DataDisk::add(const std::vector<NewFile>& files)
{
    std::size_t blocks = 0;
    std::size_t entries = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = files[i].name.text();
        // Only user 0 is searched, so the same name under another user is no clash.
        if (find(0, files[i].name))
            return "the disk already holds " + name;
        for (std::size_t j = 0; j < i; ++j)
            if (files[j].name.text() == name)
                return name + " is given twice";
        blocks += blocksFor(files[i].bytes.size());
        entries += entriesFor(files[i].bytes.size());
    }
    if (blocks > std::size_t(freeBlocks()))
        return "the disk is full: the files need " + kibText(blocks * kBlockBytes) + ", " +
               kibText(std::size_t(freeBlocks()) * kBlockBytes) + " are free";
    if (entries > std::size_t(freeEntries()))
        return "the disk's directory is full: the files need " + std::to_string(entries) +
               " of its entries, " + std::to_string(freeEntries()) + " are free";

    int nextBlock = 0;
    int nextEntry = 0;
    for (const NewFile& file : files) {
        std::vector<std::uint8_t> bytes = file.bytes;
        // This cannot raise the block total taken from the unpadded size, since 128 divides 1024.
        // An empty file stays empty and gets no block.
        bytes.resize((bytes.size() + kRecordBytes - 1) / kRecordBytes * kRecordBytes, kEndOfText);
        DiskFile added{0, file.name, bytes.size() / kRecordBytes, 0, {}};
        for (std::size_t at = 0; at < bytes.size(); at += kBlockBytes) {
            // The search needs no end test because the totals above left enough free blocks.
            // nextBlock carries on from file to file, as the blocks before it are all in use.
            while (m_usedBlocks[std::size_t(nextBlock)])
                ++nextBlock;
            m_usedBlocks[std::size_t(nextBlock)] = true;
            for (std::size_t half = 0; half < kSectorsPerBlock; ++half) {
                const auto sector = blockPart(nextBlock, int(half));
                const std::size_t from = at + half * kSectorBytes;
                // A last block can end before its second sector; testing from first keeps the
                // unsigned subtraction from wrapping, and a count of 0 leaves the sector to the
                // filler.
                const std::size_t count =
                    from < bytes.size() ? std::min(kSectorBytes, bytes.size() - from) : 0;
                std::copy_n(bytes.begin() + std::ptrdiff_t(from), count, sector.begin());
                std::fill(sector.begin() + std::ptrdiff_t(count), sector.end(), kEndOfText);
            }
            added.blocks.push_back(nextBlock);
        }
        // A file of 20000 bytes has 157 records in 20 blocks: its first entry gets 128 records and
        // 16 blocks, its second 29 records and 4 blocks.
        for (std::size_t extent = 0; extent < entriesFor(bytes.size()); ++extent) {
            while (m_usedEntries[std::size_t(nextEntry)])
                ++nextEntry;
            m_usedEntries[std::size_t(nextEntry)] = true;
            const auto e = entry(nextEntry);
            // The zeros also set user 0, a last record without a byte count, and block slots that
            // read as unused.
            std::fill(e.begin(), e.end(), std::uint8_t(0));
            std::fill(e.begin() + 1, e.begin() + 12, std::uint8_t(' '));
            std::copy(file.name.name.begin(), file.name.name.end(), e.begin() + 1);
            std::copy(file.name.extension.begin(), file.name.extension.end(), e.begin() + 9);
            e[kExtentLowAt] = std::uint8_t(extent % kExtentLowCount);
            e[kExtentHighAt] = std::uint8_t(extent / kExtentLowCount);
            const std::size_t records = added.records - extent * kRecordsPerEntry;
            e[kRecordCountAt] = std::uint8_t(std::min(records, kRecordsPerEntry));
            for (std::size_t b = 0;
                 b < kEntryBlocks && extent * kEntryBlocks + b < added.blocks.size(); ++b)
                e[kBlocksAt + b] = std::uint8_t(added.blocks[extent * kEntryBlocks + b]);
        }
        m_files.push_back(std::move(added));
    }
    return {};
}

// The first pass checks each entry by itself and groups the files' entries by user and name; the
// second orders each group and joins it. The disk is a local value, so a refusal hands out nothing
// half read.
Result<DataDisk> readDataDisk(std::span<const std::uint8_t> bytes)
{
    Result<DiskImage> read = readDiskImage(bytes);
    if (!read.value)
        return Result<DataDisk>::failure(std::move(read.error));
    DataDisk disk(std::move(*read.value));
    auto refused = [](std::string why) { return Result<DataDisk>::failure(std::move(why)); };

    disk.m_usedBlocks[0] = disk.m_usedBlocks[1] = true;
    std::vector<int> blockOwner(kBlocks, -1);
    // By user and name, in the order of their first entries.
    std::vector<std::tuple<int, amsdos::FileName, std::vector<Entry>>> files;
    for (int i = 0; i < kDirectoryEntries; ++i) {
        const auto e = disk.entry(i);
        const std::uint8_t status = e[0];
        if (status == kFreeEntry)
            continue;
        // Set before the kept kinds are skipped, so that add does not take their entries for a
        // file.
        disk.m_usedEntries[std::size_t(i)] = true;
        if (status >= kFirstKeptStatus && status <= kLastKeptStatus)
            continue;
        if (status > kLastUser)
            return refused(entryText(i) + " is of no kind CP/M knows (its first byte is " +
                           std::to_string(status) + ")");
        const amsdos::FileName fileName = nameOf(e);
        const std::string name = fileName.text();
        if (fileName.name.empty() || !printable(name))
            return refused(entryText(i) + " has no file name that can be read");
        const std::string who = entryText(i) + " (" + name + ")";
        Entry entry{i,
                    e[kExtentLowAt] + kExtentLowCount * e[kExtentHighAt],
                    e[kRecordCountAt],
                    e[kLastRecordBytesAt],
                    {}};
        if (e[kExtentLowAt] >= kExtentLowCount)
            return refused(who + " has an extent number past the largest CP/M has");
        if (entry.records > kRecordsPerEntry)
            return refused(who + " counts " + std::to_string(entry.records) +
                           " records, more than an entry holds");
        for (std::size_t b = 0; b < kEntryBlocks; ++b) {
            const int block = e[kBlocksAt + b];
            if (block == 0)
                continue;
            // Zeros after the last block are accepted, but not a block after a zero: in 5, 0, 7
            // the 7 comes at b = 2 with one block gathered.
            if (b > entry.blocks.size())
                return refused(who + " has a gap in its block list");
            if (block >= kBlocks)
                return refused(who + " points past the disk (block " + std::to_string(block) +
                               " of " + std::to_string(kBlocks) + ")");
            if (block < kDirectoryBlocks)
                return refused(who + " points into the directory (block " + std::to_string(block) +
                               ")");
            if (blockOwner[std::size_t(block)] >= 0)
                return refused("block " + std::to_string(block) + " is used twice, by " +
                               entryText(blockOwner[std::size_t(block)]) + " and " + entryText(i));
            blockOwner[std::size_t(block)] = i;
            disk.m_usedBlocks[std::size_t(block)] = true;
            entry.blocks.push_back(block);
        }
        // 9 records are 1152 bytes and need two blocks; blocks beyond what the count needs are
        // accepted.
        if (entry.blocks.size() * kBlockBytes < entry.records * kRecordBytes)
            return refused(who + " counts " + std::to_string(entry.records) +
                           " records, more than its blocks hold");
        auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) {
            return std::get<0>(f) == status && std::get<1>(f).text() == name;
        });
        if (it == files.end()) {
            files.emplace_back(int(status), fileName, std::vector<Entry>{});
            it = files.end() - 1;
        }
        std::get<2>(*it).push_back(std::move(entry));
    }

    for (auto& [user, name, entries] : files) {
        // A file's entries can lie in the directory in any order. The stable sort keeps that order
        // between equal extents, so the message about a repeat names the earlier entry first.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.extent < b.extent; });
        const std::string who = (user ? std::to_string(user) + ":" : std::string()) + name.text();
        DiskFile file{user, name, 0, 0, {}};
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const Entry& part = entries[k];
            // Everything before k has matched its position, so a smaller extent can only repeat
            // the previous one: 0, 1, 1 stops at k = 2. A larger one shows a gap: 0, 2 stops at k
            // = 1.
            if (part.extent < k)
                return refused(who + " has its extent " + std::to_string(part.extent) +
                               " twice, in " + entryText(entries[k - 1].index) + " and " +
                               entryText(part.index));
            if (part.extent > k)
                return refused(who + " lacks its extent " + std::to_string(k) +
                               ": the file is cut short");
            const bool last = k + 1 == entries.size();
            // The parts' blocks are joined end to end, so a short part in the middle would put its
            // unused tail inside the file's data.
            if (!last && part.records != kRecordsPerEntry)
                return refused(who + " has an extent " + std::to_string(k) +
                               " that is not full, before its last");
            if (last && part.lastRecordBytes > kRecordBytes)
                return refused(who + " counts " + std::to_string(part.lastRecordBytes) +
                               " bytes in its last record, which holds 128");
            file.records += part.records;
            // A count of 128 means a full record and is left as 0, the value wholeRecords tests
            // for.
            if (last && part.lastRecordBytes < kRecordBytes)
                file.lastRecordBytes = part.lastRecordBytes;
            file.blocks.insert(file.blocks.end(), part.blocks.begin(), part.blocks.end());
        }
        disk.m_files.push_back(std::move(file));
    }
    return Result<DataDisk>::success(std::move(disk));
}

} // namespace tarvo::dsk
