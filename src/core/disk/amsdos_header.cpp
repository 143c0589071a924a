/*
 * Checks and normalises 8.3 file names, and builds, recognises and decodes the 128-byte header.
 * makeHeader and readHeader share the offsets below, so a change to one of these moves the field
 * for both; words are stored low byte first. hasHeader is the gate: readHeader decodes nothing
 * until it has confirmed the size and the checksum.
 */
#include "core/disk/amsdos_header.h"

#include <algorithm>

namespace tarvo::amsdos {
namespace {

constexpr std::size_t kNameAt = 1;
constexpr std::size_t kExtensionAt = 9;
constexpr std::size_t kTypeAt = 18;
constexpr std::size_t kLoadAt = 21;
constexpr std::size_t kLogicalLengthAt = 24;
constexpr std::size_t kExecAt = 26;
constexpr std::size_t kRealLengthAt = 64;
constexpr std::size_t kChecksumAt = 67;

// Bytes above 126 are refused whether char is signed or not: they are either negative, so below
// the space, or past '~'.
bool acceptedCharacter(char c)
{
    if (c <= ' ' || c > '~')
        return false;
    return std::string_view("<>.,;:=[]*?/\\|\"").find(c) == std::string_view::npos;
}

// An empty text passes and gives an empty string, which is how a name without an extension gets
// through.
std::optional<std::string> part(std::string_view text, std::size_t most)
{
    if (text.size() > most)
        return std::nullopt;
    std::string upper;
    for (char c : text) {
        if (!acceptedCharacter(c))
            return std::nullopt;
        upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return upper;
}

void putWord(std::array<std::uint8_t, kHeaderBytes>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = std::uint8_t(value & 0xFF);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

std::uint16_t word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

std::string trimmed(std::span<const std::uint8_t> bytes)
{
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

} // namespace

std::string FileName::text() const
{
    return extension.empty() ? name : name + "." + extension;
}

std::optional<FileName> parseFileName(std::string_view text)
{
    // The split is at the first dot, so "A.B.C" leaves "B.C" as the ending, and the dot in it
    // makes part refuse it.
    const std::size_t dot = text.find('.');
    const std::string_view stem = text.substr(0, dot);
    const std::string_view ending = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // ".EXT" and "NAME." stop here, while "NAME" has no dot and goes on with an empty ending.
    if (stem.empty() || (dot != std::string_view::npos && ending.empty()))
        return std::nullopt;
    auto name = part(stem, 8);
    auto extension = part(ending, 3);
    if (!name || !extension)
        return std::nullopt;
    return FileName{*name, *extension};
}

std::uint16_t checksum(std::span<const std::uint8_t> header)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < kChecksumAt && i < header.size(); ++i)
        sum = std::uint16_t(sum + header[i]);
    return sum;
}

// The name and extension must already fit 8 and 3 characters, as parseFileName gives them; longer
// ones would be copied over the fields that follow.
std::array<std::uint8_t, kHeaderBytes> makeHeader(const Header& header)
{
    std::array<std::uint8_t, kHeaderBytes> bytes{};
    bytes[0] = header.user;
    std::fill(bytes.begin() + kNameAt, bytes.begin() + kExtensionAt + 3, std::uint8_t(' '));
    std::copy(header.fileName.name.begin(), header.fileName.name.end(), bytes.begin() + kNameAt);
    std::copy(header.fileName.extension.begin(), header.fileName.extension.end(), bytes.begin() + kExtensionAt);
    bytes[kTypeAt] = std::uint8_t(header.type);
    putWord(bytes, kLoadAt, header.load);
    // This field keeps the low 16 bits only: a length of 70000 is 4464 here, and whole in the
    // three bytes at kRealLengthAt.
    putWord(bytes, kLogicalLengthAt, std::uint16_t(header.length & 0xFFFF));
    putWord(bytes, kExecAt, header.exec);
    bytes[kRealLengthAt] = std::uint8_t(header.length & 0xFF);
    bytes[kRealLengthAt + 1] = std::uint8_t((header.length >> 8) & 0xFF);
    bytes[kRealLengthAt + 2] = std::uint8_t((header.length >> 16) & 0xFF);
    // This comes last because it sums the bytes filled in above; changing one of them afterwards
    // would make hasHeader refuse the result.
    putWord(bytes, kChecksumAt, checksum(bytes));
    return bytes;
}

std::optional<Header> readHeader(std::span<const std::uint8_t> bytes)
{
    if (!hasHeader(bytes))
        return std::nullopt;
    Header header;
    header.user = bytes[0];
    header.fileName.name = trimmed(bytes.subspan(kNameAt, 8));
    header.fileName.extension = trimmed(bytes.subspan(kExtensionAt, 3));
    // The byte is taken as it is, so type can hold a value that has no name in FileType.
    header.type = FileType(bytes[kTypeAt]);
    header.load = word(bytes, kLoadAt);
    header.exec = word(bytes, kExecAt);
    // The length is not compared with the bytes present; storedFile does that for itself.
    header.length = std::uint32_t(bytes[kRealLengthAt]) | (std::uint32_t(bytes[kRealLengthAt + 1]) << 8) |
                    (std::uint32_t(bytes[kRealLengthAt + 2]) << 16);
    return header;
}

bool hasHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderBytes)
        return false;
    // A run of zeros sums to zero too; no file AMSDOS wrote has an empty name.
    if (std::all_of(bytes.begin(), bytes.begin() + kChecksumAt + 2, [](std::uint8_t b) { return b == 0; }))
        return false;
    return word(bytes, kChecksumAt) == checksum(bytes);
}

} // namespace tarvo::amsdos
