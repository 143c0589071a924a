#pragma once
// ZX0 streams (version 2, forward): what the standard Z80 decompressors read unchanged.
// The compressor finds the smallest stream the format allows; the decompressor checks
// every step, so that a damaged file is refused with its reason and never read past.

#include "core/base/result.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvo::zx0 {

// The farthest back a copy can reach: an offset's high part is at most 255 groups of 128.
inline constexpr std::size_t kMaxOffset = 32640;
// More than any CPC program can hold; a stream that says more is damaged or hostile.
inline constexpr std::size_t kMaxOutput = std::size_t(16) << 20;

struct Compressed
{
    std::vector<std::uint8_t> stream;
    // How many bytes past the decompressed data's end the stream's end must lie for the
    // data to be decompressed over the stream itself.
    std::size_t delta = 0;
};

// The smallest stream of data. The format has no stream of nothing (its first block is a
// literal of at least one byte), so empty data gives an empty stream, which decompress
// takes back as empty data; no Z80 routine is to be called on it.
Compressed compress(std::span<const std::uint8_t> data);

struct Decompressed
{
    std::vector<std::uint8_t> data;
    std::size_t delta = 0; // as Compressed::delta, for this stream
};

// The data of a stream, or why it is none: truncated, a bad Elias code, a copy from
// before the start, more than limit bytes out, bytes after the end marker.
Result<Decompressed> decompress(std::span<const std::uint8_t> stream, std::size_t limit = kMaxOutput);

// What a stream is made of, in bits: the parse's cost model, shared with the tests.
inline constexpr int eliasBits(std::uint32_t value)
{
    return 2 * std::bit_width(value | 1) - 1;
}
inline constexpr int literalBits(std::uint32_t length, bool first)
{
    return (first ? 0 : 1) + eliasBits(length) + 8 * int(length);
}
inline constexpr int repBits(std::uint32_t length)
{
    return 1 + eliasBits(length);
}
inline constexpr int newOffsetBits(std::uint32_t offset, std::uint32_t length)
{
    // The low byte carries the length code's first bit.
    return 1 + eliasBits((offset - 1) / 128 + 1) + 8 + eliasBits(length - 1) - 1;
}
inline constexpr int kEndBits = 1 + eliasBits(256);

// One block of a parse: a literal (offset 0), a copy from the last offset (rep) or a copy
// from a new offset.
struct Block
{
    enum Kind : std::uint8_t
    {
        Literal,
        Rep,
        NewOffset
    };
    Kind kind = Literal;
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
};

// The stream of a parse of data; the parse must be one the format allows.
std::vector<std::uint8_t> encodeBlocks(std::span<const std::uint8_t> data,
                                       std::span<const Block> blocks);

} // namespace tarvo::zx0
