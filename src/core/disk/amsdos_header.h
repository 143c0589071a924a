#pragma once
// The 128-byte header AMSDOS puts in front of a binary file: the CPC reads a file's type,
// load and run addresses from it, and takes a file without a valid one as plain text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo::amsdos {

inline constexpr std::size_t kHeaderBytes = 128;

enum class FileType : std::uint8_t
{
    Basic = 0,
    ProtectedBasic = 1,
    Binary = 2,
};

// A file name as AMSDOS keeps it: up to 8 characters, a dot, up to 3, upper case.
struct FileName
{
    std::string name;      // 1 to 8 characters
    std::string extension; // 0 to 3 characters
    // "NAME.EXT", or "NAME" without an extension.
    std::string text() const;
};

// NAME or NAME.EXT made upper case, or nothing when it does not fit 8.3 or holds a
// character AMSDOS refuses (spaces, control characters and < > . , ; : = [ ] * ? / \ | ").
std::optional<FileName> parseFileName(std::string_view text);

struct Header
{
    std::uint8_t user = 0;
    FileName fileName;
    FileType type = FileType::Binary;
    std::uint16_t load = 0;
    std::uint16_t exec = 0;
    std::uint32_t length = 0; // the bytes after the header; 24 bits
};

// The 16-bit sum of bytes 0 to 66, as AMSDOS checks it.
std::uint16_t checksum(std::span<const std::uint8_t> header);

// The header's bytes: names padded with spaces, the length in the logical (16-bit) and
// the real (24-bit) fields, the checksum at 67-68.
std::array<std::uint8_t, kHeaderBytes> makeHeader(const Header& header);

// The header at the start of BYTES, or nothing when there are fewer than 128 bytes or the
// checksum does not match (which is how AMSDOS tells a headed file from a plain one).
std::optional<Header> readHeader(std::span<const std::uint8_t> bytes);

// True when BYTES start with a header whose checksum matches.
bool hasHeader(std::span<const std::uint8_t> bytes);

} // namespace tarvo::amsdos
