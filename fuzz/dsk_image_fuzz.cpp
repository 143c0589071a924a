#include "core/disk/amsdos_file.h"
#include "core/disk/data_disk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tarvo;

namespace {

// A disk that reads, with a file of two directory entries and a small one.
const std::vector<std::uint8_t>& goodDisk()
{
    static const std::vector<std::uint8_t> bytes = [] {
        dsk::DataDisk disk = dsk::DataDisk::blank();
        disk.add({{{"A", "BIN"}, std::vector<std::uint8_t>(17000, 0x41)},
                  {{"B", "BAS"}, {'1', '0', '\r', '\n'}}});
        return disk.image().bytes();
    }();
    return bytes;
}

// What a disk read must hold to: its blocks on the disk and each used once, its counts
// adding up, and files put on it reading back beside the others.
void check(const dsk::DataDisk& disk)
{
    std::vector<bool> used(dsk::kBlocks, false);
    std::size_t usedCount = 0;
    for (const dsk::DiskFile& f : disk.files()) {
        for (int b : f.blocks) {
            if (b < dsk::kDirectoryBlocks || b >= dsk::kBlocks || used[std::size_t(b)])
                __builtin_trap();
            used[std::size_t(b)] = true;
            ++usedCount;
        }
        const auto bytes = disk.contents(f);
        if (bytes.size() != f.bytes() || f.bytes() > f.blocks.size() * dsk::kBlockBytes)
            __builtin_trap();
        if (amsdos::storedFile(bytes, f.wholeRecords()).size() > bytes.size())
            __builtin_trap();
    }
    if (disk.freeBlocks() != int(dsk::kBlocks - dsk::kDirectoryBlocks - usedCount) ||
        disk.freeEntries() < 0 || disk.freeEntries() > dsk::kDirectoryEntries)
        __builtin_trap();

    dsk::DataDisk more = disk;
    const std::vector<std::uint8_t> added(3000, 0x5A);
    if (!more.add({{{"ADDED", "ZZZ"}, added}}).empty()) {
        if (more.image().bytes() != disk.image().bytes())
            __builtin_trap();
        return;
    }
    const auto again = dsk::readDataDisk(more.image().bytes());
    if (!again.value || again.value->files().size() != disk.files().size() + 1)
        __builtin_trap();
    for (const dsk::DiskFile& f : disk.files()) {
        const dsk::DiskFile* kept = again.value->find(f.user, f.name);
        if (!kept || again.value->contents(*kept) != disk.contents(f))
            __builtin_trap();
    }
    std::vector<std::uint8_t> padded = added;
    padded.resize(3072, dsk::kEndOfText);
    const dsk::DiskFile* back = again.value->find(0, {"ADDED", "ZZZ"});
    if (!back || again.value->contents(*back) != padded)
        __builtin_trap();
}

} // namespace

// An odd first byte: the rest is the whole image. An even one: the rest is laid over the
// start of a good disk, which holds its information block, track 0's and the directory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> image;
    if (data[0] & 1) {
        image.assign(data + 1, data + size);
    } else {
        image = goodDisk();
        std::copy_n(data + 1, std::min(size - 1, image.size()), image.begin());
    }
    const auto read = dsk::readDataDisk(image);
    if (read.value == std::nullopt && read.error.empty())
        __builtin_trap();
    if (read.value)
        check(*read.value);
    return 0;
}
