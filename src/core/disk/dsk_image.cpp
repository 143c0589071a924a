/*
 * Builds blank CPC data disks and checks existing DSK files, in both cases ending with the
 * container's raw bytes plus a table of where the data of the sectors starts. blank() lays the
 * container out and fills that table as it goes; readDiskImage() walks the file's tracks in order,
 * stops at the first fault with a reason, and copies the bytes in once the walk has passed. The
 * sector() accessors then need just a table lookup, and a write through their span changes the
 * container bytes directly.
 */
#include "core/disk/dsk_image.h"

#include <algorithm>
#include <string_view>

namespace tarvo::dsk {
namespace {

constexpr std::string_view kExtendedSignature = "EXTENDED CPC DSK File\r\nDisk-Info\r\n";
// Writers differ in what follows these; readers go by them alone.
constexpr std::string_view kExtendedStart = "EXTENDED";
constexpr std::string_view kStandardStart = "MV - CPC";
constexpr std::string_view kTrackSignature = "Track-Info\r\n";
constexpr std::string_view kCreator = "TARVO";

constexpr std::size_t kTracksAt = 0x30;
constexpr std::size_t kSidesAt = 0x31;
constexpr std::size_t kStandardTrackSizeAt = 0x32;
constexpr std::size_t kTrackTableAt = 0x34;
// One byte per track from 0x34 to the end of the 256-byte block: 204 entries.
constexpr std::size_t kMostTrackEntries = kInfoBytes - kTrackTableAt;

constexpr std::size_t kTrackNumberAt = 0x10;
constexpr std::size_t kSideAt = 0x11;
constexpr std::size_t kSizeCodeAt = 0x14;
constexpr std::size_t kSectorCountAt = 0x15;
constexpr std::size_t kGapAt = 0x16;
constexpr std::size_t kFillerAt = 0x17;
constexpr std::size_t kSectorListAt = 0x18;
constexpr std::size_t kSectorInfoBytes = 8;
// (256 - 24) / 8 = 29 entries of 8 bytes fill the block exactly.
constexpr std::size_t kMostSectors = (kInfoBytes - kSectorListAt) / kSectorInfoBytes;

// A size code n stands for 128 << n bytes, so 2 gives 512.
constexpr std::uint8_t kSizeCode512 = 2;
constexpr std::uint8_t kFormatGap = 0x4E;
constexpr std::uint8_t kFiller = 0xE5;
// Two sectors apart, as the CPC's formatter lays them, so that the next one has not
// passed the head yet when the last one has been dealt with.
constexpr std::array<std::uint8_t, kSectorsPerTrack> kInterleave = {0xC1, 0xC6, 0xC2, 0xC7, 0xC3,
                                                                    0xC8, 0xC4, 0xC9, 0xC5};

std::string hexByte(unsigned value)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return std::string("&") + digits[(value >> 4) & 0xF] + digits[value & 0xF];
}

// Low byte first: 00 02 reads as 512. The caller must make sure that at + 1 is within the span.
std::size_t word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::size_t(bytes[at]) | (std::size_t(bytes[at + 1]) << 8);
}

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text)
{
    // The length test comes first, so bytes too short for the text give false and are never read
    // past their end.
    return bytes.size() >= at + text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin() + std::ptrdiff_t(at),
                      [](char c, std::uint8_t b) { return std::uint8_t(c) == b; });
}

Result<DiskImage> refused(std::string why)
{
    return Result<DiskImage>::failure(std::move(why));
}

std::string trackText(std::size_t track)
{
    return "track " + std::to_string(track);
}

} // namespace

DiskImage DiskImage::blank()
{
    DiskImage disk;
    std::vector<std::uint8_t>& b = disk.m_bytes;
    // The zero fill also supplies the fields not set below, such as side numbers and the table
    // entries past track 39. The size is final here, so the pointers taken into the buffer further
    // down stay valid.
    b.assign(kBlankImageBytes, 0);
    std::copy(kExtendedSignature.begin(), kExtendedSignature.end(), b.begin());
    std::copy(kCreator.begin(), kCreator.end(),
              b.begin() + std::ptrdiff_t(kExtendedSignature.size()));
    b[kTracksAt] = kTracks;
    b[kSidesAt] = 1;
    for (int t = 0; t < kTracks; ++t) {
        // The table holds sizes in units of 256 bytes: 4864 is 0x1300, stored as 0x13. This loses
        // nothing only while kTrackBytes is a multiple of 256.
        b[kTrackTableAt + std::size_t(t)] = std::uint8_t(kTrackBytes >> 8);
        const std::size_t at = kInfoBytes + std::size_t(t) * kTrackBytes;
        std::copy(kTrackSignature.begin(), kTrackSignature.end(), b.begin() + std::ptrdiff_t(at));
        b[at + kTrackNumberAt] = std::uint8_t(t);
        b[at + kSizeCodeAt] = kSizeCode512;
        b[at + kSectorCountAt] = kSectorsPerTrack;
        b[at + kGapAt] = kFormatGap;
        b[at + kFillerAt] = kFiller;
        for (std::size_t s = 0; s < kSectorsPerTrack; ++s) {
            std::uint8_t* info = &b[at + kSectorListAt + s * kSectorInfoBytes];
            info[0] = std::uint8_t(t);
            info[2] = kInterleave[s];
            info[3] = kSizeCode512;
            // The stored length is low byte first, as word() reads it back: 512 becomes 00 02.
            info[6] = std::uint8_t(kSectorBytes & 0xFF);
            info[7] = std::uint8_t(kSectorBytes >> 8);
            const std::size_t data = at + kInfoBytes + s * kSectorBytes;
            std::fill_n(b.begin() + std::ptrdiff_t(data), kSectorBytes, kFiller);
            // Indexed by id, not by position on the track: on track 0 the second sector laid down
            // is &C6, so entry 5 gets 256 + 256 + 512 = 1024.
            disk.m_sectorAt[std::size_t(t)][kInterleave[s] - kFirstSectorId] = data;
        }
    }
    return disk;
}

// The span points into m_bytes, so it must not outlive the image. A track or id out of range
// throws std::out_of_range from at(); an id below &C1 does too, since the negative difference
// turns into a huge index.
std::span<std::uint8_t> DiskImage::sector(int track, int id)
{
    return std::span(m_bytes).subspan(
        m_sectorAt.at(std::size_t(track)).at(std::size_t(id - kFirstSectorId)), kSectorBytes);
}

std::span<const std::uint8_t> DiskImage::sector(int track, int id) const
{
    return std::span(m_bytes).subspan(
        m_sectorAt.at(std::size_t(track)).at(std::size_t(id - kFirstSectorId)), kSectorBytes);
}

Result<DiskImage> readDiskImage(std::span<const std::uint8_t> bytes)
{
    // With the whole first block present, the fixed header offsets below can be read without
    // further checks.
    if (bytes.size() < kInfoBytes)
        return refused("is too short for a disk image (" + std::to_string(bytes.size()) +
                       " bytes)");
    const bool extended = startsWith(bytes, 0, kExtendedStart);
    if (!extended && !startsWith(bytes, 0, kStandardStart))
        return refused("is not a CPC disk image (it does not start \"EXTENDED CPC DSK File\")");
    const std::size_t tracks = bytes[kTracksAt];
    const std::size_t sides = bytes[kSidesAt];
    if (sides != 1)
        return refused("has " + std::to_string(sides) + " sides; a CPC data disk has one");
    if (tracks < std::size_t(kTracks))
        return refused("has " + std::to_string(tracks) + " tracks; a CPC data disk has " +
                       std::to_string(kTracks));
    // Keeps the table reads below inside the first block. A standard image has one size for all
    // tracks and no table, so the limit does not apply to it.
    if (extended && tracks > kMostTrackEntries)
        return refused("has " + std::to_string(tracks) +
                       " tracks, more than its track size table holds");

    std::vector<std::size_t> sizes(tracks);
    std::size_t total = kInfoBytes;
    for (std::size_t t = 0; t < tracks; ++t) {
        sizes[t] = extended ? std::size_t(bytes[kTrackTableAt + t]) << 8
                            : word(bytes, kStandardTrackSizeAt);
        total += sizes[t];
    }
    // Together with the next test this makes the sizes add up to the file length exactly, which is
    // what keeps the track slices taken below inside the file.
    if (total > bytes.size())
        return refused("is cut short: its track size table gives " + std::to_string(total) +
                       " bytes, the file has " + std::to_string(bytes.size()));
    if (total < bytes.size())
        return refused("goes on past the tracks its track size table gives (" +
                       std::to_string(bytes.size()) + " bytes, not " + std::to_string(total) + ")");

    DiskImage disk;
    std::size_t at = kInfoBytes;
    // The offset moves on before t does, so it grows by the size of the track just handled, also
    // after a continue.
    for (std::size_t t = 0; t < tracks; at += sizes[t], ++t) {
        const bool dataTrack = t < std::size_t(kTracks);
        // Size 0 marks a track without any bytes in the file, so skipping one past the 40th leaves
        // the offset right.
        if (sizes[t] == 0) {
            if (dataTrack)
                return refused(trackText(t) + " is not formatted");
            continue;
        }
        // The signature is compared without its CR LF, so a block that ends the text differently
        // is still accepted.
        if (sizes[t] < kInfoBytes || !startsWith(bytes, at, kTrackSignature.substr(0, 10)))
            return refused(trackText(t) +
                           " has no track information block where the table puts it");
        const auto info = bytes.subspan(at, kInfoBytes);
        if (info[kTrackNumberAt] != t || info[kSideAt] != 0)
            return refused("the block of " + trackText(t) + " is that of track " +
                           std::to_string(info[kTrackNumberAt]) + ", side " +
                           std::to_string(info[kSideAt]));
        const std::size_t count = info[kSectorCountAt];
        // Keeps the sector entries read below within the 256-byte block.
        if (count > kMostSectors)
            return refused(trackText(t) + " lists " + std::to_string(count) +
                           " sectors, more than its information block holds");
        std::array<bool, kSectorsPerTrack> seen{};
        std::size_t dataAt = at + kInfoBytes;
        for (std::size_t s = 0; s < count; ++s) {
            const auto sector =
                info.subspan(kSectorListAt + s * kSectorInfoBytes, kSectorInfoBytes);
            const std::uint8_t id = sector[2];
            const std::uint8_t code = sector[3];
            // Older extended images leave the stored length 0: the size code gives it.
            std::size_t length = extended ? word(sector, 6) : 0;
            // A standard image always comes this way and takes the track's size code, not the
            // sector's. The code is capped at 6, so the length is at most 128 << 6 = 8192.
            if (length == 0)
                length = std::size_t(128)
                         << std::min<std::uint8_t>(extended ? code : info[kSizeCodeAt], 6);
            if (dataAt + length > at + sizes[t])
                return refused(trackText(t) +
                               " does not hold its sectors: they need more than the " +
                               std::to_string(sizes[t]) + " bytes the table gives it");
            // Tracks past the 40th need only fit their size; their ids and sector lengths are
            // free.
            if (dataTrack) {
                if (id < kFirstSectorId || id >= kFirstSectorId + kSectorsPerTrack)
                    return refused(trackText(t) + " has a sector " + hexByte(id) +
                                   ", not one of &C1 to &C9");
                if (seen[id - kFirstSectorId])
                    return refused(trackText(t) + " has sector " + hexByte(id) + " twice");
                // Both must agree: a sector with code 2 but a stored length of 1024 is refused, as
                // sector() hands out exactly 512 bytes.
                if (code != kSizeCode512 || length != kSectorBytes)
                    return refused(trackText(t) + " sector " + hexByte(id) +
                                   " is not of 512 bytes");
                seen[id - kFirstSectorId] = true;
                // An offset into the file, which holds for m_bytes too because the file is copied
                // whole at the end.
                disk.m_sectorAt[t][id - kFirstSectorId] = dataAt;
            }
            dataAt += length;
        }
        // Foreign ids and repeats are already refused, so a full set here means exactly nine
        // sectors, in whatever order they lie.
        if (dataTrack)
            for (std::size_t s = 0; s < kSectorsPerTrack; ++s)
                if (!seen[s])
                    return refused(trackText(t) + " has no sector " +
                                   hexByte(unsigned(kFirstSectorId + s)));
    }
    disk.m_bytes.assign(bytes.begin(), bytes.end());
    return Result<DiskImage>::success(std::move(disk));
}

} // namespace tarvo::dsk
