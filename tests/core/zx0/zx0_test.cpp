#include "core/zx0/zx0.h"
#include "cpc_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>

using namespace tarvo;
using namespace tarvo::zx0;

namespace {

std::vector<std::uint8_t> randomBytes(std::size_t n, std::uint32_t seed)
{
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = std::uint8_t(seed >> 23);
    }
    return out;
}

// Bytes in which no two-byte pair comes twice (a de Bruijn sequence of pairs), so that
// the only matches are the ones a case puts in.
std::vector<std::uint8_t> noRepeats(std::size_t n)
{
    std::vector<std::uint8_t> out;
    std::vector<int> a(3, 0);
    // The words of a de Bruijn sequence, in order (Fredricksen, Kessler, Maiorana).
    const auto visit = [&](auto&& self, int t, int p) -> void {
        if (out.size() >= n)
            return;
        if (t > 2) {
            if (2 % p == 0)
                for (int i = 1; i <= p; ++i)
                    out.push_back(std::uint8_t(a[std::size_t(i)]));
            return;
        }
        a[std::size_t(t)] = a[std::size_t(t - p)];
        self(self, t + 1, p);
        for (int j = a[std::size_t(t - p)] + 1; j < 256; ++j) {
            a[std::size_t(t)] = j;
            self(self, t + 1, t);
        }
    };
    visit(visit, 1, 1);
    out.resize(n);
    return out;
}

// Bytes without repeats, then the run at 2 again `offset` bytes later, `length` long.
std::vector<std::uint8_t> repeatAt(std::size_t offset, std::size_t length)
{
    std::vector<std::uint8_t> data = noRepeats(offset + length + 5);
    for (std::size_t i = 0; i < length; ++i)
        data[offset + 2 + i] = data[2 + i];
    return data;
}

// A row of random bytes, then rows whose even bytes repeat the row above.
std::vector<std::uint8_t> alternateRows(std::size_t width, std::size_t rows)
{
    std::vector<std::uint8_t> data = randomBytes(width * (rows + 1), 7);
    for (std::size_t i = width; i < data.size(); i += 2)
        data[i] = data[i - width];
    return data;
}

// The smallest stream in bits, over every state (position, last offset, last block a
// literal or not) and every block from it: slow, for small data only.
long long exhaustiveBits(const std::vector<std::uint8_t>& data)
{
    const int n = int(data.size());
    if (n == 0)
        return 0;
    const int w = std::min(n, int(kMaxOffset));
    constexpr long long none = std::numeric_limits<long long>::max() / 4;
    const auto at = [w](int pos, int offset) { return std::size_t(pos) * std::size_t(w + 1) + std::size_t(offset); };
    std::vector<long long> match(std::size_t(n + 1) * std::size_t(w + 1), none);
    std::vector<long long> literal(match.size(), none); // only where a rep can start
    std::vector<long long> best(std::size_t(n + 1), none), bestMatch(std::size_t(n + 1), none);
    match[at(0, 1)] = -1; // the first literal has no leading bit
    bestMatch[0] = -1;
    const auto same = [&](int p, int offset) { return p >= offset && data[std::size_t(p)] == data[std::size_t(p - offset)]; };
    for (int j = 1; j <= n; ++j) {
        for (int o = 1; o <= std::min(w, j - 1); ++o) {
            long long c = none;
            // Blocks copying i .. j - 1 from o back.
            for (int i = j - 1; i >= 1 && same(i, o); --i) {
                if (literal[at(i, o)] < none)
                    c = std::min(c, literal[at(i, o)] + repBits(std::uint32_t(j - i)));
                if (j - i >= 2 && best[std::size_t(i)] < none)
                    c = std::min(c, best[std::size_t(i)] + newOffsetBits(std::uint32_t(o), std::uint32_t(j - i)));
            }
            match[at(j, o)] = c;
            bestMatch[std::size_t(j)] = std::min(bestMatch[std::size_t(j)], c);
        }
        long long b = bestMatch[std::size_t(j)];
        for (int i = 0; i < j; ++i)
            if (bestMatch[std::size_t(i)] < none)
                b = std::min(b, bestMatch[std::size_t(i)] + literalBits(std::uint32_t(j - i), false));
        best[std::size_t(j)] = b;
        if (j < n)
            for (int o = 1; o <= std::min(w, j); ++o) {
                if (!same(j, o))
                    continue;
                long long c = none;
                for (int i = 0; i < j; ++i)
                    if (match[at(i, o)] < none)
                        c = std::min(c, match[at(i, o)] + literalBits(std::uint32_t(j - i), false));
                literal[at(j, o)] = c;
            }
    }
    return best[std::size_t(n)] + kEndBits;
}

std::size_t exhaustiveSize(const std::vector<std::uint8_t>& data)
{
    return std::size_t((exhaustiveBits(data) + 7) / 8);
}

void expectRoundTrip(const std::vector<std::uint8_t>& data, const std::string& what)
{
    const Compressed c = compress(data);
    const Result<Decompressed> d = decompress(c.stream);
    ASSERT_TRUE(d.ok()) << what << ": " << d.error;
    EXPECT_EQ(d.value->data, data) << what;
    EXPECT_EQ(d.value->delta, c.delta) << what;
}

std::string fixtures()
{
    return TARVO_FIXTURES_DIR;
}

// Made once: converting a picture is slow in a checked build.
const std::vector<std::uint8_t>& photo()
{
    static const std::vector<std::uint8_t> screen = samples::photoScreen();
    return screen;
}
const std::vector<std::uint8_t>& art()
{
    static const std::vector<std::uint8_t> screen = samples::artScreen();
    return screen;
}

std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& v, std::size_t from, std::size_t n)
{
    from = std::min(from, v.size());
    return std::vector<std::uint8_t>(v.begin() + std::ptrdiff_t(from),
                                     v.begin() + std::ptrdiff_t(std::min(v.size(), from + n)));
}

// Noise in which now and then a byte repeats the one `offset` (or offset + 17) bytes
// back: single bytes copied from the last offset between literals, the one kind of copy
// a copy from a new offset (two bytes at least) cannot stand in for.
std::vector<std::uint8_t> singleRepeats(std::size_t n, std::size_t offset, std::uint32_t every,
                                        std::uint32_t seed)
{
    std::vector<std::uint8_t> data = randomBytes(n, seed);
    for (std::size_t i = offset + 17; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % every == 0)
            data[i] = data[i - offset - ((seed >> 8) % 2) * 17];
    }
    return data;
}

} // namespace

TEST(Zx0, RoundTripsEdgeCases)
{
    struct Case
    {
        std::string what;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"two equal bytes", {7, 7}},
        {"256 equal bytes", std::vector<std::uint8_t>(256, 0xAA)},
        {"offset 1", repeatAt(1, 40)},
        {"offset 127", repeatAt(127, 9)},
        {"offset 128", repeatAt(128, 9)},
        {"offset 129", repeatAt(129, 9)},
        {"offset 32640", repeatAt(32640, 30)},
        {"offset 32641, too far", repeatAt(32641, 30)},
        {"incompressible", randomBytes(5000, 99)},
        {"photo screen", photo()},
        // Its flat areas are the compressor's slowest input: a third of it here.
        {"art screen, the top", slice(art(), 0, 5000)},
    };
    // Run and literal lengths at each side of the Elias code's steps.
    for (const std::size_t length : {2u, 3u, 4u, 7u, 8u, 255u, 256u, 257u, 1023u, 1024u, 1025u}) {
        std::vector<std::uint8_t> run(length + 1, 0x11);
        run[0] = 0x22;
        cases.push_back({"run of " + std::to_string(length), run});
    }
    for (const std::size_t length : {1u, 2u, 3u, 255u, 256u, 257u, 1023u, 1024u, 1025u}) {
        std::vector<std::uint8_t> literal = randomBytes(length, std::uint32_t(length));
        literal.insert(literal.end(), 20, 0x33);
        cases.push_back({"literal of " + std::to_string(length), literal});
    }
    for (const Case& c : cases)
        expectRoundTrip(c.data, c.what);
}

TEST(Zx0, EmptyDataIsAnEmptyStream)
{
    EXPECT_TRUE(compress({}).stream.empty());
    const Result<Decompressed> d = decompress({});
    ASSERT_TRUE(d.ok());
    EXPECT_TRUE(d.value->data.empty());
}

// Known streams, worked out by hand from the format.
TEST(Zx0, WritesTheFormatBitForBit)
{
    // Literal of 1 ("1"), new offset ("1"), the offset's high 256 inverted: "01010101 01010101 1".
    EXPECT_EQ(compress(std::vector<std::uint8_t>{0x5A}).stream,
              (std::vector<std::uint8_t>{0xD5, 0x5A, 0x55, 0x60}));
    // A literal of one, then a rep of 3 from the first offset, 1 ("0", Elias 3 "011").
    const auto rep = compress(std::vector<std::uint8_t>{1, 1, 1, 1}).stream;
    EXPECT_EQ(decompress(rep).value->data, (std::vector<std::uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(rep, (std::vector<std::uint8_t>{0x9D, 0x01, 0x55, 0x56}));
}

TEST(Zx0, FarOffsetsCostMoreHighBits)
{
    // Offset 128 still takes one group, 129 a second: one Elias step, two bits more.
    EXPECT_EQ(newOffsetBits(128, 4) + 2, newOffsetBits(129, 4));
    EXPECT_EQ(newOffsetBits(1, 2), 1 + 1 + 8); // "1", high "1", the byte with the length
    // The farthest copy is taken; one byte farther it cannot be.
    const std::size_t plain = compress(noRepeats(32640 + 35)).stream.size();
    EXPECT_LT(compress(repeatAt(32640, 30)).stream.size() + 20, plain);
    EXPECT_GE(compress(repeatAt(32641, 30)).stream.size() + 1, compress(noRepeats(32641 + 35)).stream.size());
}

TEST(Zx0, FindsCopiesInLongData)
{
    // The compressor looks at the places a copy may reach a window at a time: a copy
    // that runs across the change of window is still found whole.
    std::vector<std::uint8_t> data = randomBytes(70000, 3);
    const std::vector<std::uint8_t> plain = data;
    std::copy_n(data.begin() + 35000, 300, data.begin() + 65100);
    const Compressed c = compress(data);
    EXPECT_EQ(decompress(c.stream).value->data, data);
    EXPECT_LT(c.stream.size() + 250, compress(plain).stream.size());
}

TEST(Zx0, IsAsSmallAsTheExhaustiveParse)
{
    const auto bank = samples::bankBytes(fixtures());
    const auto map = samples::mapBytes();
    ASSERT_FALSE(bank.empty());
    ASSERT_FALSE(map.empty());
    const struct
    {
        std::string what;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"photo, first lines", slice(photo(), 0, 1200)},
        {"photo, the ground", slice(photo(), 2048 * 3 + 1100, 900)},
        {"art, first lines", slice(art(), 0, 1200)},
        {"art, the sprite", slice(art(), 2048 * 5 + 400, 1200)},
        // A flat ground running into outlines: copies of one run from many starts.
        {"art, ground to the sprite", slice(art(), 2048 * 4 + 1900, 900)},
        // Every other byte as the row above: a chain of one-byte copies from the last
        // offset, which no new-offset copy (two bytes at least) can stand in for.
        {"dither, alternate bytes repeat", alternateRows(80, 12)},
        {"bank listing", slice(bank, 0, 1500)},
        {"map", slice(map, 0, 1500)},
        {"runs at every offset", repeatAt(300, 200)},
        {"short repeats", {1, 2, 1, 3, 1, 2, 1, 3, 4, 1, 2, 1, 3, 2, 1, 3, 1, 2}},
    };
    for (const auto& c : cases) {
        const Compressed ours = compress(c.data);
        EXPECT_EQ(ours.stream.size(), exhaustiveSize(c.data)) << c.what;
        EXPECT_EQ(decompress(ours.stream).value->data, c.data) << c.what;
    }
}

// A second decoder working in one buffer, as a Z80 does in place: the stream at its end
// delta bytes past the data's end; true when every byte came out right and no write
// landed on a stream byte not yet read.
bool decompressesInPlace(const std::vector<std::uint8_t>& data, const Compressed& c, std::size_t delta)
{
    const std::size_t size = data.size() + delta;
    if (c.stream.size() > size)
        return false;
    std::vector<std::uint8_t> memory(size, 0);
    std::size_t in = size - c.stream.size(), out = 0;
    std::copy(c.stream.begin(), c.stream.end(), memory.begin() + std::ptrdiff_t(in));
    // Once a write lands on the stream, what follows is garbage: stop at anything odd.
    bool clobbered = false, broken = false;
    std::uint8_t bits = 0, mask = 0;
    bool backtrack = false;
    const auto next = [&]() -> std::uint8_t {
        if (in >= size) {
            broken = true;
            return 0xFF;
        }
        return memory[in++];
    };
    const auto put = [&](std::uint8_t v) {
        if (out >= data.size()) {
            broken = true;
            return;
        }
        if (out >= in)
            clobbered = true;
        memory[out++] = v;
    };
    const auto copy = [&](std::uint32_t offset, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n && !broken; ++i) {
            if (offset > out) {
                broken = true;
                return;
            }
            put(memory[out - offset]);
        }
    };
    const auto bit = [&]() -> int {
        if (backtrack) {
            backtrack = false;
            return memory[in - 1] & 1;
        }
        if (mask == 0) {
            bits = next();
            mask = 0x80;
        }
        const int b = (bits & mask) ? 1 : 0;
        mask >>= 1;
        return b;
    };
    const auto elias = [&](int invert) {
        std::uint32_t v = 1;
        while (!broken && !bit() && v < (1u << 24))
            v = v << 1 | std::uint32_t(bit() ^ invert);
        return v;
    };
    std::uint32_t offset = 1;
    for (bool literalNext = true, first = true; !broken; first = false) {
        if (!first && bit()) {
            const std::uint32_t high = elias(1);
            if (high == 256)
                break;
            offset = high * 128 - (next() >> 1);
            backtrack = true;
            copy(offset, elias(0) + 1);
            literalNext = true;
        } else if (literalNext) {
            for (std::uint32_t n = elias(0); n > 0 && !broken; --n)
                put(next());
            literalNext = false;
        } else {
            copy(offset, elias(0));
            literalNext = true;
        }
    }
    if (broken)
        return false;
    return !clobbered && std::equal(data.begin(), data.end(), memory.begin());
}

TEST(Zx0, DeltaIsTheLeastInPlaceMargin)
{
    const std::vector<std::vector<std::uint8_t>> cases = {
        slice(art(), 2048 * 5, 3000), randomBytes(700, 5), repeatAt(200, 300), {9}};
    for (const auto& data : cases) {
        const Compressed c = compress(data);
        EXPECT_TRUE(decompressesInPlace(data, c, c.delta)) << data.size();
        if (c.delta > 0) {
            EXPECT_FALSE(decompressesInPlace(data, c, c.delta - 1)) << data.size();
        }
    }
}

TEST(Zx0, RefusesDamagedStreams)
{
    const std::vector<std::uint8_t> data = repeatAt(40, 30);
    const std::vector<std::uint8_t> good = compress(data).stream;
    struct Case
    {
        std::string what;
        std::vector<std::uint8_t> stream;
        std::string reason;
        std::size_t limit = kMaxOutput;
    };
    std::vector<Case> cases;
    for (std::size_t cut = 1; cut < good.size(); ++cut)
        cases.push_back({"cut to " + std::to_string(cut),
                         std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut)),
                         "ends"});
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    cases.push_back({"a byte after the end", trailing, "after the end marker"});
    // Literal of 1, then a new offset whose high part has nine bits: past 256.
    cases.push_back({"offset high part past 256", {0xD5, 0x41, 0x55, 0x55, 0x40}, "bad Elias code"});
    // Literal of 1, then offset 2 (high 1, low byte 126 << 1 | length 2): one byte out so far.
    cases.push_back({"copy from before the start", {0xE0, 0x41, 0xFD},
                     "before the start"});
    // Literal whose length code never stops.
    cases.push_back({"endless length code", std::vector<std::uint8_t>(16, 0x00), "bad Elias code"});
    // A run of 2^24 bytes from offset 1, past a limit of 16 MiB less one.
    {
        std::vector<std::uint8_t> big = compress(std::vector<std::uint8_t>(300, 0)).stream;
        cases.push_back({"output past the limit", big, "longer than 299", 299});
    }
    for (const Case& c : cases) {
        const Result<Decompressed> d = decompress(c.stream, c.limit);
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
    }
}

TEST(Zx0, RefusesMoreThanSixteenMebibytes)
{
    // Literal 1, then a copy from offset 1 of 2^24 bytes: the whole stream a few bytes.
    std::vector<Block> blocks = {{Block::Literal, 1, 0}, {Block::NewOffset, std::uint32_t(kMaxOutput), 1}};
    const std::vector<std::uint8_t> data(1, 0);
    const auto stream = encodeBlocks(data, blocks);
    const Result<Decompressed> d = decompress(stream);
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.error.find("longer than 16777216"), std::string::npos) << d.error;
}

// Where thousands of offsets match at once: runs of one byte and short periods.
TEST(Zx0, IsAsSmallAsTheExhaustiveParseOnFlatAndPeriodicData)
{
    const auto periodic = [](std::size_t n, std::vector<std::uint8_t> period) {
        std::vector<std::uint8_t> out(n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = period[i % period.size()];
        return out;
    };
    std::vector<std::uint8_t> afterByte(300, 0);
    afterByte[0] = 0x42;
    std::vector<std::uint8_t> rows(400), dots(500, 0), growing;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = (i / 12) % 2 ? 0x55 : 0;
    for (const std::size_t at : {37u, 38u, 161u, 290u, 291u, 292u, 433u})
        dots[at] = 0x88;
    for (std::uint8_t length = 1; length <= 24; ++length)
        growing.insert(growing.end(), length, std::uint8_t(length % 2 ? 0x0F : 0xF0));
    const struct
    {
        std::string what;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"zeros", std::vector<std::uint8_t>(300, 0)},
        {"a byte, then zeros", afterByte},
        {"period 2", periodic(300, {1, 2})},
        {"period 3", periodic(300, {1, 2, 3})},
        {"period 7", periodic(300, {9, 0, 0, 4, 9, 9, 0})},
        {"rows of 12", rows},
        {"dots on a blank", dots},
        {"runs growing by one", growing},
    };
    for (const auto& c : cases) {
        const Compressed ours = compress(c.data);
        EXPECT_EQ(ours.stream.size(), exhaustiveSize(c.data)) << c.what;
        EXPECT_EQ(decompress(ours.stream).value->data, c.data) << c.what;
    }
}

// Chains of one-byte copies from the last offset through noise: a state that fell far
// behind can come back this way, so a compressor that drops such states too soon loses
// a byte on some of these.
TEST(Zx0, IsAsSmallAsTheExhaustiveParseOnSingleByteCopies)
{
    const struct
    {
        std::size_t n, offset;
        std::uint32_t every, seed;
    } cases[] = {{320, 22, 2, 20}, {340, 21, 2, 40}, {385, 21, 3, 85}, {450, 20, 5, 7}, {200, 1, 2, 3}};
    for (const auto& c : cases) {
        const auto data = singleRepeats(c.n, c.offset, c.every, c.seed);
        const Compressed ours = compress(data);
        EXPECT_EQ(ours.stream.size(), exhaustiveSize(data)) << "seed " << c.seed;
        EXPECT_EQ(decompress(ours.stream).value->data, data) << "seed " << c.seed;
    }
}

// Whole screens, too large for the exhaustive parse: no larger than the smallest streams
// found for them so far.
TEST(Zx0, ScreensAreAsSmallAsFoundBefore)
{
    EXPECT_LE(compress(art()).stream.size(), 378u);
    EXPECT_LE(compress(photo()).stream.size(), 10911u);
}

// Dense data, where many offsets match everywhere: enough states are made and dropped
// that the parse clears out the old ones while it runs, and the stream must come through.
TEST(Zx0, RoundTripsDenseData)
{
    std::vector<std::uint8_t> data(4096);
    std::uint32_t seed = 5;
    for (auto& b : data) {
        seed = seed * 1103515245u + 12345u;
        b = std::uint8_t("\0\0\0\x0f\xf0"[(seed >> 16) % 5]);
    }
    expectRoundTrip(data, "five values");
}
