#include "core/zx0/zx0.h"

#include <algorithm>

namespace tarvo::zx0 {

namespace {

// Bits go most significant first into bytes that sit in the stream where the decoder
// first needs a bit of them, between the literal bytes and offset bytes.
class BitWriter
{
public:
    void bit(bool value)
    {
        if (m_mask == 0) {
            m_at = m_out.size();
            m_out.push_back(0);
            m_mask = 0x80;
        }
        if (value)
            m_out[m_at] |= m_mask;
        m_mask >>= 1;
    }
    void byte(std::uint8_t value) { m_out.push_back(value); }
    // Interlaced Elias gamma: a 0 before each bit below the leading one, a 1 to end.
    // skipFirst leaves out the first control bit, which the offset's low byte holds.
    void elias(std::uint32_t value, bool invert, bool skipFirst = false)
    {
        int top = 31;
        while (top > 0 && !(value >> top & 1))
            --top;
        bool first = true;
        for (int b = top - 1; b >= 0; --b) {
            if (!(first && skipFirst))
                bit(false);
            first = false;
            bit(bool(value >> b & 1) != invert);
        }
        if (!(first && skipFirst))
            bit(true);
    }
    std::vector<std::uint8_t> take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
    std::size_t m_at = 0;
    std::uint8_t m_mask = 0;
};

class BitReader
{
public:
    explicit BitReader(std::span<const std::uint8_t> in) : m_in(in) {}

    bool byte(std::uint8_t& value)
    {
        if (m_pos >= m_in.size())
            return false;
        value = m_in[m_pos++];
        return true;
    }
    bool bit(bool& value)
    {
        if (m_backtrack) {
            m_backtrack = false;
            value = m_in[m_pos - 1] & 1;
            return true;
        }
        if (m_mask == 0) {
            if (!byte(m_bits))
                return false;
            m_mask = 0x80;
        }
        value = m_bits & m_mask;
        m_mask >>= 1;
        return true;
    }
    void backtrack() { m_backtrack = true; }
    std::size_t consumed() const { return m_pos; }

private:
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    std::uint8_t m_bits = 0;
    std::uint8_t m_mask = 0;
    bool m_backtrack = false;
};

enum class EliasRead
{
    Ok,
    Truncated,
    TooLong
};

// maxBits data bits at most: past them the code is no value this format writes.
EliasRead readElias(BitReader& in, bool invert, int maxBits, std::uint32_t& value)
{
    value = 1;
    for (int bits = 0;; ++bits) {
        bool stop = false;
        if (!in.bit(stop))
            return EliasRead::Truncated;
        if (stop)
            return EliasRead::Ok;
        if (bits == maxBits)
            return EliasRead::TooLong;
        bool b = false;
        if (!in.bit(b))
            return EliasRead::Truncated;
        value = value << 1 | std::uint32_t(b != invert);
    }
}

std::string at(std::size_t position)
{
    return " (at byte " + std::to_string(position) + " of the stream)";
}

} // namespace

std::vector<std::uint8_t> encodeBlocks(std::span<const std::uint8_t> data,
                                       std::span<const Block> blocks)
{
    BitWriter out;
    std::size_t pos = 0;
    bool first = true;
    for (const Block& b : blocks) {
        switch (b.kind) {
        case Block::Literal:
            if (!first)
                out.bit(false);
            out.elias(b.length, false);
            for (std::uint32_t i = 0; i < b.length; ++i)
                out.byte(data[pos + i]);
            break;
        case Block::Rep:
            out.bit(false);
            out.elias(b.length, false);
            break;
        case Block::NewOffset: {
            out.bit(true);
            const std::uint32_t high = (b.offset - 1) / 128 + 1;
            out.elias(high, true);
            const std::uint32_t low = 127 - (b.offset - 1) % 128;
            out.byte(std::uint8_t(low << 1 | (b.length - 1 == 1 ? 1 : 0)));
            out.elias(b.length - 1, false, true);
            break;
        }
        }
        first = false;
        pos += b.length;
    }
    if (!first) {
        out.bit(true);
        out.elias(256, true);
    }
    return out.take();
}

Result<Decompressed> decompress(std::span<const std::uint8_t> stream, std::size_t limit)
{
    Decompressed result;
    if (stream.empty())
        return Result<Decompressed>::success(std::move(result));
    BitReader in(stream);
    std::vector<std::uint8_t>& out = result.data;
    // The most the writes ever ran ahead of the reads: the in-place margin follows.
    std::ptrdiff_t ahead = 0;
    const auto wrote = [&] {
        ahead = std::max(ahead, std::ptrdiff_t(out.size()) - std::ptrdiff_t(in.consumed()));
    };
    const auto fail = [](std::string why) { return Result<Decompressed>::failure(std::move(why)); };
    const auto length = [&](bool invert, int maxBits, std::uint32_t& value) -> std::string {
        switch (readElias(in, invert, maxBits, value)) {
        case EliasRead::Truncated:
            return "the stream ends in the middle of a block" + at(in.consumed());
        case EliasRead::TooLong:
            return "bad Elias code: more than " + std::to_string(maxBits) + " bits" +
                   at(in.consumed());
        case EliasRead::Ok:
            break;
        }
        return {};
    };
    // A length of 2^25 is already past any limit we take; more bits are no length at all.
    constexpr int kLengthBits = 25;
    std::uint32_t lastOffset = 1;
    bool afterLiteral = false;
    bool first = true;
    for (;;) {
        bool newOffset = false;
        if (!first && !in.bit(newOffset))
            return fail("the stream ends before its end marker" + at(in.consumed()));
        first = false;
        std::uint32_t n = 0;
        if (!newOffset) {
            if (auto why = length(false, kLengthBits, n); !why.empty())
                return fail(why);
            if (n > limit - out.size())
                return fail("the data would be longer than " + std::to_string(limit) + " bytes");
            if (!afterLiteral) {
                for (std::uint32_t i = 0; i < n; ++i) {
                    std::uint8_t value = 0;
                    if (!in.byte(value))
                        return fail("the stream ends in the middle of a literal" +
                                    at(in.consumed()));
                    out.push_back(value);
                    wrote();
                }
                afterLiteral = true;
                continue;
            }
        } else {
            std::uint32_t high = 0;
            if (auto why = length(true, 8, high); !why.empty())
                return fail(why);
            if (high == 256)
                break;
            if (high > 256)
                return fail("bad Elias code: an offset past 32640" + at(in.consumed()));
            std::uint8_t low = 0;
            if (!in.byte(low))
                return fail("the stream ends in the middle of an offset" + at(in.consumed()));
            lastOffset = high * 128 - (low >> 1);
            in.backtrack();
            if (auto why = length(false, kLengthBits, n); !why.empty())
                return fail(why);
            ++n;
            if (n > limit - out.size())
                return fail("the data would be longer than " + std::to_string(limit) + " bytes");
        }
        if (lastOffset > out.size())
            return fail("a copy from " + std::to_string(lastOffset) + " bytes back, before the start" +
                        at(in.consumed()));
        for (std::uint32_t i = 0; i < n; ++i) {
            out.push_back(out[out.size() - lastOffset]);
            wrote();
        }
        afterLiteral = false;
    }
    if (in.consumed() != stream.size())
        return fail(std::to_string(stream.size() - in.consumed()) +
                    " bytes after the end marker" + at(in.consumed()));
    result.delta = std::size_t(std::max<std::ptrdiff_t>(
        0, ahead + std::ptrdiff_t(stream.size()) - std::ptrdiff_t(out.size())));
    return Result<Decompressed>::success(std::move(result));
}

} // namespace tarvo::zx0
