#pragma once
// A CPC data-format disk in the extended DSK container an emulator reads: 40 tracks of
// one side, each of 9 sectors of 512 bytes numbered &C1 to &C9.

#include "core/base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvo::dsk {

inline constexpr int kTracks = 40;
inline constexpr int kSectorsPerTrack = 9;
inline constexpr std::size_t kSectorBytes = 512;
inline constexpr std::uint8_t kFirstSectorId = 0xC1;
inline constexpr std::size_t kInfoBytes = 256; // the disk's and each track's information block
inline constexpr std::size_t kTrackBytes = kInfoBytes + kSectorsPerTrack * kSectorBytes;
inline constexpr std::size_t kBlankImageBytes = kInfoBytes + kTracks * kTrackBytes;
// Larger than any image of a double-sided disk of 84 tracks of 6 KiB sectors.
inline constexpr std::size_t kMaxImageBytes = std::size_t(1) << 20;

// The sectors of a data-format disk, kept as the container's bytes so that a disk read
// and written again keeps everything this program does not change.
class DiskImage
{
public:
    // A disk as the CPC's formatter leaves it: every sector filled with &E5, the sectors
    // of a track in the order &C1 &C6 &C2 &C7 &C3 &C8 &C4 &C9 &C5.
    static DiskImage blank();

    // Track 0 to 39, sector id &C1 to &C9.
    std::span<std::uint8_t> sector(int track, int id);
    std::span<const std::uint8_t> sector(int track, int id) const;

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    friend Result<DiskImage> readDiskImage(std::span<const std::uint8_t> bytes);
    DiskImage() = default;

    std::vector<std::uint8_t> m_bytes;
    // Where each sector's 512 bytes start, by track and by id less &C1.
    std::array<std::array<std::size_t, kSectorsPerTrack>, kTracks> m_sectorAt{};
};

// Reads an extended DSK image (or the older standard one, whose tracks are all one size)
// holding a data-format disk. Everything is checked against the file: the track size
// table against its length, each track's information block against its place and its
// sectors, and the 9 sectors of every one of the first 40 tracks. Tracks past the 40th
// are allowed and kept.
// The image, or why not ("track 3 has no sector &C5").
Result<DiskImage> readDiskImage(std::span<const std::uint8_t> bytes);

} // namespace tarvo::dsk
