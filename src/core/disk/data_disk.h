#pragma once
// The CP/M directory of a CPC data-format disk: 64 entries in its first two 1 KiB blocks,
// 178 blocks for files, one byte a block number and 16 of them (16 KiB) an entry.

#include "core/disk/amsdos_header.h"
#include "core/disk/dsk_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvo::dsk {

inline constexpr std::size_t kBlockBytes = 1024;
inline constexpr int kBlocks = 180;
inline constexpr int kDirectoryBlocks = 2;
inline constexpr int kDirectoryEntries = 64;
inline constexpr std::size_t kRecordBytes = 128;
inline constexpr std::size_t kEntryBlocks = 16;
inline constexpr std::size_t kFileSpaceBytes = (kBlocks - kDirectoryBlocks) * kBlockBytes;
// What CP/M pads a file's last record with.
inline constexpr std::uint8_t kEndOfText = 0x1A;

struct DiskFile
{
    int user = 0;
    amsdos::FileName name;   // its attribute bits left out
    std::size_t records = 0; // of 128 bytes
    // The bytes its last record holds, where CP/M 3 keeps that count; 0 where the file
    // fills its records (AMSDOS counts records only).
    std::size_t lastRecordBytes = 0;
    std::vector<int> blocks; // in the file's order
    bool wholeRecords() const { return lastRecordBytes == 0; }
    std::size_t bytes() const
    {
        return records * kRecordBytes -
               (wholeRecords() || records == 0 ? 0 : kRecordBytes - lastRecordBytes);
    }
};

// A file to put on a disk; its last record is padded with &1A.
struct NewFile
{
    amsdos::FileName name;
    std::vector<std::uint8_t> bytes;
};

class DataDisk
{
public:
    // A freshly formatted disk, with an empty directory.
    static DataDisk blank();

    const DiskImage& image() const { return m_image; }
    // In the directory's order of their first entries.
    const std::vector<DiskFile>& files() const { return m_files; }
    const DiskFile* find(int user, const amsdos::FileName& name) const;
    // The file's records, or its bytes where the disk counts them.
    std::vector<std::uint8_t> contents(const DiskFile& file) const;

    int freeBlocks() const;
    int freeEntries() const;

    // Puts the files on the disk, in user 0, all of them or none: on a refusal (a name
    // the disk holds or given twice, no room for the data or in the directory) the disk
    // is as it was and the reason comes back; empty when they were all added.
    std::string add(const std::vector<NewFile>& files);

private:
    friend Result<DataDisk> readDataDisk(std::span<const std::uint8_t> bytes);
    explicit DataDisk(DiskImage image) : m_image(std::move(image)) {}

    std::span<std::uint8_t> blockPart(int block, int half);
    std::span<const std::uint8_t> blockPart(int block, int half) const;
    std::span<std::uint8_t> entry(int index);

    DiskImage m_image;
    std::vector<DiskFile> m_files;
    std::vector<bool> m_usedBlocks = std::vector<bool>(kBlocks, false);
    std::vector<bool> m_usedEntries = std::vector<bool>(kDirectoryEntries, false);
};

// Reads a disk image and its directory, refusing with the reason anything that does not
// hold together: a block past the disk or in the directory, a block used twice, a file
// with a part missing or given twice, a record count its blocks do not hold.
Result<DataDisk> readDataDisk(std::span<const std::uint8_t> bytes);

} // namespace tarvo::dsk
