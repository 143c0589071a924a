// The optimal parse. A state is (position, last offset, whether the last block was a
// literal); its cost is the bits of the stream so far. A copy from a new offset needs
// only the cheapest state at its start, but a copy from the last offset needs the
// cheapest literal state with that offset, so offsets are followed one by one - not at
// every position, but by the runs in which each one matches (data[p] == data[p - o] for
// p in [s, e)). Within a run two things are all that matter, since any other choice
// costs more than running a copy on (a copy's code grows by a few bits where a literal
// costs eight a byte):
//  - a copy from the last offset starts at the run's start s, if at all;
//  - for what follows, the state at the run's end e, where every copy that runs through
//    the run ends.
// So each run is handled twice, at s and at e, and between them only the cheapest
// state at each position is kept. Every cut below loses nothing but one, kRepSlack.

#include "core/zx0/zx0.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <deque>
#include <limits>

namespace tarvo::zx0 {

namespace {

using Cost = std::int32_t;
constexpr Cost kNone = std::numeric_limits<Cost>::max() / 2;
constexpr std::int32_t kUnbuilt = -2;
// A state that may only come back through copies from its last offset is dropped once
// it lies this far behind the cheapest state at the same place. It is the one cut that
// can lose bits: a chain of one-byte copies from that offset, each between literals,
// wins back at most 8 bits a copy and only where nothing else compresses, so to come
// back from here it needs several in a row. On noise with such copies a slack of 24
// lost a byte now and then, 32 never did: 48 leaves room.
constexpr Cost kRepSlack = 48;

struct Node
{
    std::int32_t prev;
    std::uint32_t length;
    std::uint32_t offset;
    Block::Kind kind;
};

// A state others may build on. node is its place in the parse, kUnbuilt until something
// does, which most never see: the block that made it waits in block.
struct State
{
    std::int32_t pos = 0;
    Cost cost = kNone;
    std::int32_t node = kUnbuilt;
    Node block{-1, 0, 0, Block::Literal};
};

inline Cost literalFrom(const State& s, std::int32_t q)
{
    return s.cost + literalBits(std::uint32_t(q - s.pos), false);
}

// The most a literal from an older state can cost more than one from a state d bytes
// later, at any later end, beyond the eight bits a byte: its Elias code grows by at most
// this.
inline Cost eliasSpread(std::int32_t d)
{
    return 2 * Cost(std::bit_width(std::uint32_t(d) + 1));
}

// States literals start from, in order of position: one is dropped only when another is
// no dearer at every later end.
void addLiteralSource(std::vector<State>& list, const State& s)
{
    for (const State& older : list) {
        const std::int32_t d = s.pos - older.pos;
        if (older.cost + 8 * d + eliasSpread(d) <= s.cost)
            return;
    }
    std::erase_if(list, [&](const State& older) {
        return s.cost <= older.cost + 8 * (s.pos - older.pos);
    });
    list.push_back(s);
}

// Offsets by what their high part costs: every offset up to 128 the same, then each
// doubling of the high part two bits more.
constexpr int kClasses = 8;
constexpr int offsetClass(std::uint32_t offset)
{
    return std::bit_width((offset - 1) / 128 + 1) - 1;
}
// A copy from a new offset of class k and length L: classBits(k) + Elias(L - 1).
constexpr Cost classBits(int k)
{
    const std::uint32_t firstOffset = 128 * ((1u << k) - 1) + 1;
    return newOffsetBits(firstOffset, 2) - eliasBits(1);
}
static_assert(classBits(offsetClass(kMaxOffset)) == newOffsetBits(kMaxOffset, 2) - eliasBits(1));

// How far data from p on repeats the data offset bytes before, at most to the end.
std::int32_t matchLength(std::span<const std::uint8_t> data, std::int32_t p, std::int32_t offset)
{
    const std::int32_t n = std::int32_t(data.size());
    const std::uint8_t* a = data.data() + p;
    const std::uint8_t* b = a - offset;
    std::int32_t length = 0;
    while (length + 8 <= n - p) {
        std::uint64_t x, y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        if (x != y) {
            // The first byte that differs, in memory order.
            const std::uint64_t diff = x ^ y;
            if constexpr (std::endian::native == std::endian::little)
                return length + std::countr_zero(diff) / 8;
            else
                return length + std::countl_zero(diff) / 8;
        }
        length += 8;
    }
    while (length < n - p && a[length] == b[length])
        ++length;
    return length;
}

} // namespace

Compressed compress(std::span<const std::uint8_t> data)
{
    Compressed result;
    const std::int32_t n = std::int32_t(data.size());
    if (n == 0)
        return result;
    const std::int32_t window = std::min(n, std::int32_t(kMaxOffset));

    std::vector<Node> nodes;
    nodes.reserve(std::size_t(n) * 3);
    const auto node = [&](const Node& b) {
        nodes.push_back(b);
        return std::int32_t(nodes.size() - 1);
    };
    const auto built = [&](State& s) {
        if (s.node == kUnbuilt)
            s.node = node(s.block);
        return s.node;
    };

    // The cheapest state at each position, and a table of its minima over spans of 2^k
    // positions ending at each place, for the cheapest start of a copy from a new offset.
    std::vector<Cost> best(std::size_t(n) + 1, kNone);
    std::vector<std::int32_t> bestNode(std::size_t(n) + 1, -1);
    const int levels = std::bit_width(std::uint32_t(n) + 1);
    // Each entry the cost (moved up by one, so that the start's -1 fits) over the
    // position, so that one comparison finds both.
    std::vector<std::vector<std::uint64_t>> minAt(std::size_t(levels),
                                                  std::vector<std::uint64_t>(std::size_t(n) + 1));
    const auto keyOf = [&](std::int32_t i) { return std::uint64_t(best[std::size_t(i)] + 1) << 32 | std::uint32_t(i); };
    // The cheapest state over [lo, hi].
    const auto cheapest = [&](std::int32_t lo, std::int32_t hi) {
        const int k = std::bit_width(std::uint32_t(hi - lo + 1)) - 1;
        return std::min(minAt[std::size_t(k)][std::size_t(hi)],
                        minAt[std::size_t(k)][std::size_t(lo + (1 << k) - 1)]);
    };
    // The cheapest copy from a new offset ending at j that may start anywhere in
    // [s, j - 2], less its offset's part: the Elias code of the length changes at each
    // power of two, and between them the cheapest start is the one to take. The spans
    // that lie wholly after s are the same for every s, so they are looked at once for j.
    struct Pick
    {
        Cost cost;
        std::int32_t from;
    };
    std::vector<Pick> shorter(std::size_t(levels) + 1); // over the lengths below 2^w + 1
    // A copy from the state a key names whose length less one is 2^w .. 2^(w+1) - 1.
    const auto copyCost = [](std::uint64_t key, int w) {
        return Cost(key >> 32) - 1 + eliasBits(1u << w);
    };
    const auto spansEndingAt = [&](std::int32_t j) {
        Pick pick{kNone, 0};
        int w = 0;
        for (; j - 1 - (1 << w) >= 0; ++w) {
            shorter[std::size_t(w)] = pick;
            const std::uint64_t key = cheapest(std::max(0, j - (2 << w)), j - 1 - (1 << w));
            const Cost v = copyCost(key, w);
            if (v < pick.cost)
                pick = {v, std::int32_t(std::uint32_t(key))};
        }
        shorter[std::size_t(w)] = pick;
    };
    const auto newCopy = [&](std::int32_t s, std::int32_t j, std::int32_t& from) {
        const int w = std::bit_width(std::uint32_t(j - 1 - s)) - 1;
        const std::uint64_t key = cheapest(s, j - 1 - (1 << w));
        const Cost v = copyCost(key, w);
        const Pick& other = shorter[std::size_t(w)];
        if (other.cost <= v) {
            from = other.from;
            return other.cost;
        }
        from = std::int32_t(std::uint32_t(key));
        return v;
    };

    // The start is a state after a copy from offset 1 whose literal has no leading bit.
    State start;
    start.pos = 0;
    start.cost = -1;
    start.node = -1;
    best[0] = -1;
    for (int k = 0; k < levels; ++k)
        minAt[std::size_t(k)][0] = keyOf(0);
    std::vector<State> literalSources{start};

    // Whether an offset has any, apart: most starts of runs of one byte ask only this.
    std::vector<std::uint8_t> hasSources(std::size_t(window) + 1, 0);
    hasSources[1] = 1;
    // Per offset: the run it is in, and the states after its runs,
    // which a literal and a copy from it again may follow.
    struct Run
    {
        std::int32_t start = -1, end = -1;
        // The copy from this offset at the run's start: its cost before the length, and
        // which source its literal came from; kNone when a copy from a new offset is
        // never dearer.
        Cost rep = kNone;
        std::int32_t source = -1;
        std::int32_t literal = -1; // its node, once made
        std::int32_t nextEnding = -1; // the next offset whose run ends at the same place
        std::vector<State> sources;
    };
    std::vector<Run> runs(std::size_t(window) + 1);
    // Made in order, the lists lie in order too, as the offsets are visited.
    for (Run& r : runs)
        r.sources.reserve(2);
    runs[1].sources.push_back(start);
    std::vector<std::int32_t> endingAt(std::size_t(n) + 1, -1);

    // The copies from the last offset that may be the cheapest state somewhere inside
    // their run, as offset, start, end and cost before the length.
    struct RepCopy
    {
        std::uint32_t offset;
        std::int32_t start, end;
        Cost cost;
    };
    std::vector<RepCopy> repCopies;

    // Per class, the runs under way that a copy from a new offset can use, oldest first:
    // one that starts later and ends no later than another is never the longest.
    struct Span
    {
        std::int32_t start, end;
        std::uint32_t offset;
    };
    std::deque<Span> spans[kClasses];

    // Where each byte value lies, one bit a place, over the places copies may reach from
    // [windowBase, windowBase + window) and one word before them (the run starts look a
    // place back); filled anew each window bytes.
    std::vector<std::vector<std::uint64_t>> at(256);
    std::int32_t windowBase = 0, bitsBase = 0;
    const auto fillWindow = [&](std::int32_t base) {
        windowBase = base;
        bitsBase = base == 0 ? 0 : base - 64;
        const std::int32_t end = std::min(n, base + 2 * window);
        for (auto& bits : at)
            bits.assign(std::size_t((end - bitsBase) / 64 + 1), 0);
        for (std::int32_t p = bitsBase; p < end; ++p)
            at[data[std::size_t(p)]][std::size_t((p - bitsBase) / 64)] |= std::uint64_t(1) << ((p - bitsBase) % 64);
    };
    fillWindow(0);

    // Most states of a dense stretch are dropped before anything builds on them for long,
    // but the nodes of those that were built stay behind: now and then the nodes nothing
    // live reaches are cleared out, and the rest renumbered.
    std::size_t collectAt = std::size_t(n) * 4 + (1 << 16);
    std::vector<std::int32_t> renumber;
    const auto collect = [&] {
        renumber.assign(nodes.size(), -1);
        const auto mark = [&](std::int32_t id) {
            for (; id >= 0 && renumber[std::size_t(id)] < 0; id = nodes[std::size_t(id)].prev)
                renumber[std::size_t(id)] = 0;
        };
        const auto markState = [&](const State& s) { mark(s.node >= 0 ? s.node : s.block.prev); };
        for (const std::int32_t id : bestNode)
            mark(id);
        for (const State& s : literalSources)
            markState(s);
        for (const Run& r : runs) {
            mark(r.literal);
            for (const State& s : r.sources)
                markState(s);
        }
        std::int32_t next = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (renumber[i] < 0)
                continue;
            renumber[i] = next;
            Node moved = nodes[i];
            if (moved.prev >= 0)
                moved.prev = renumber[std::size_t(moved.prev)];
            nodes[std::size_t(next++)] = moved;
        }
        nodes.resize(std::size_t(next));
        const auto renumbered = [&](std::int32_t& id) {
            if (id >= 0)
                id = renumber[std::size_t(id)];
        };
        const auto renumberState = [&](State& s) {
            renumbered(s.node);
            renumbered(s.block.prev);
        };
        for (std::int32_t& id : bestNode)
            renumbered(id);
        for (State& s : literalSources)
            renumberState(s);
        for (Run& r : runs) {
            renumbered(r.literal);
            for (State& s : r.sources)
                renumberState(s);
        }
        collectAt = std::max(collectAt, nodes.size() * 2 + (1 << 16));
    };

    for (std::int32_t j = 1; j <= n; ++j) {
        if (nodes.size() >= collectAt)
            collect();
        // The cheapest state ending a copy here.
        Cost bestMatch = kNone;
        Node matchBlock{};
        // A copy from the last offset gets its literal's node only if it is taken.
        std::int32_t matchRun = -1;
        const auto offer = [&](Cost c, const Node& b, std::int32_t run = -1) {
            if (c < bestMatch) {
                bestMatch = c;
                matchBlock = b;
                matchRun = run;
            }
        };
        const auto repLiteral = [&](std::int32_t o) {
            Run& run = runs[std::size_t(o)];
            if (run.literal < 0) {
                State& from = run.sources[std::size_t(run.source)];
                run.literal = node({built(from), std::uint32_t(run.start - from.pos), 0, Block::Literal});
            }
            return run.literal;
        };
        for (std::size_t i = 0; i < repCopies.size();) {
            const RepCopy& r = repCopies[i];
            if (r.end < j) {
                repCopies[i] = repCopies.back();
                repCopies.pop_back();
                continue;
            }
            offer(r.cost + eliasBits(std::uint32_t(j - r.start)),
                  {-1, std::uint32_t(j - r.start), r.offset, Block::Rep}, std::int32_t(r.offset));
            ++i;
        }
        spansEndingAt(j);
        for (int k = 0; k < kClasses; ++k) {
            auto& q = spans[k];
            while (!q.empty() && q.front().end < j)
                q.pop_front();
            if (q.empty() || q.front().start > j - 2)
                continue;
            std::int32_t from = 0;
            const Cost c = newCopy(q.front().start, j, from) + classBits(k);
            offer(c, {bestNode[std::size_t(from)], std::uint32_t(j - from), q.front().offset,
                      Block::NewOffset});
        }
        // The cheapest state here: a copy's end or a literal's.
        Cost bestLiteral = kNone;
        State* literalFromState = nullptr;
        for (State& s : literalSources) {
            const Cost v = literalFrom(s, j);
            if (v < bestLiteral) {
                bestLiteral = v;
                literalFromState = &s;
            }
        }
        std::int32_t matchNode = -1;
        if (bestMatch < kNone) {
            if (matchRun >= 0)
                matchBlock.prev = repLiteral(matchRun);
            matchNode = node(matchBlock);
        }
        if (bestLiteral <= bestMatch) {
            best[std::size_t(j)] = bestLiteral;
            bestNode[std::size_t(j)] = node({built(*literalFromState),
                                             std::uint32_t(j - literalFromState->pos), 0,
                                             Block::Literal});
        } else {
            best[std::size_t(j)] = bestMatch;
            bestNode[std::size_t(j)] = matchNode;
        }
        if (bestMatch < kNone) {
            State s;
            s.pos = j;
            s.cost = bestMatch;
            s.node = matchNode;
            addLiteralSource(literalSources, s);
        }
        minAt[0][std::size_t(j)] = keyOf(j);
        for (int k = 1; k < levels && j - (1 << k) + 1 >= 0; ++k)
            minAt[std::size_t(k)][std::size_t(j)] = std::min(minAt[std::size_t(k - 1)][std::size_t(j)],
                                                             minAt[std::size_t(k - 1)][std::size_t(j - (1 << (k - 1)))]);
        // Runs that end here leave a state their offset's later copies may start from.
        for (std::int32_t o = endingAt[std::size_t(j)]; o >= 0; o = runs[std::size_t(o)].nextEnding) {
            Run& run = runs[std::size_t(o)];
            const std::int32_t length = j - run.start;
            State after;
            after.pos = j;
            if (length >= 2) {
                std::int32_t from = 0;
                after.cost = newCopy(run.start, j, from) + classBits(offsetClass(std::uint32_t(o)));
                after.block = {bestNode[std::size_t(from)], std::uint32_t(j - from), std::uint32_t(o),
                               Block::NewOffset};
            }
            auto& mine = run.sources;
            if (run.rep < kNone) {
                const Cost c = run.rep + eliasBits(std::uint32_t(length));
                if (c < after.cost && c - best[std::size_t(j)] < kRepSlack) {
                    after.cost = c;
                    after.block = {repLiteral(o), std::uint32_t(length), std::uint32_t(o), Block::Rep};
                }
            }
            // Every copy ending here was counted in best already.
            assert(after.cost >= best[std::size_t(j)]);
            if (after.cost - best[std::size_t(j)] < kRepSlack) {
                addLiteralSource(mine, after);
                hasSources[std::size_t(o)] = 1;
            }
            run.start = -1;
            run.literal = -1;
        }

        if (j == n)
            break;

        // Runs that start here: data[j] repeats the byte o back, data[j - 1] does not.
        const Cost here = best[std::size_t(j)];
        const auto startRun = [&](std::int32_t o) {
            Run& run = runs[std::size_t(o)];
            auto& mine = run.sources;
            const std::int32_t length = matchLength(data, j, o);
            const int k = offsetClass(std::uint32_t(o));
            run.start = j;
            run.end = j + length;
            run.rep = kNone;
            run.source = -1;
            run.literal = -1;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < mine.size(); ++i) {
                const Cost c = literalFrom(mine[i], j) + 1;
                if (c - here >= kRepSlack)
                    continue;
                if (c < run.rep) {
                    run.rep = c;
                    run.source = std::int32_t(kept);
                }
                if (kept != i)
                    mine[kept] = mine[i];
                ++kept;
            }
            mine.resize(kept);
            hasSources[std::size_t(o)] = kept > 0;
            // Against a copy from a new offset at the same start, a copy from the last
            // offset saves at most the offset's part less one bit: past that it only
            // counts as a copy of one byte, which is one at the run's end.
            if (run.rep < kNone && run.rep >= here + classBits(k)) {
                if (length >= 2)
                    run.rep = kNone;
            } else if (run.rep < kNone) {
                repCopies.push_back({std::uint32_t(o), j, run.end, run.rep});
            }
            if (length >= 2) {
                auto& q = spans[k];
                if (q.empty() || q.back().end < run.end)
                    q.push_back({j, run.end, std::uint32_t(o)});
            }
            if (run.rep == kNone && length < 2) {
                run.start = -1;
                return;
            }
            run.nextEnding = endingAt[std::size_t(run.end)];
            endingAt[std::size_t(run.end)] = o;
        };
        const std::int32_t reach = std::min(j, window);
        if (j >= windowBase + 2 * window)
            fillWindow(j - window);
        // In place space: p = j - o starts a run if data[p] is data[j] and data[p - 1]
        // is not data[j - 1], sixty-four places a word.
        const auto& now = at[data[std::size_t(j)]];
        const auto& before = at[data[std::size_t(j - 1)]];
        const std::int32_t lo = j - reach - bitsBase, hi = j - 1 - bitsBase;
        for (std::int32_t w = lo / 64; w <= hi / 64; ++w) {
            const std::uint64_t follows = before[std::size_t(w)] << 1 |
                                          (w > 0 ? before[std::size_t(w - 1)] >> 63 : 0);
            std::uint64_t mask = now[std::size_t(w)] & ~follows;
            if (w == lo / 64)
                mask &= ~std::uint64_t(0) << (lo % 64);
            if (w == hi / 64 && hi % 64 != 63)
                mask &= (std::uint64_t(1) << (hi % 64 + 1)) - 1;
            // A run of one byte only matters to an offset a copy can come back to.
            std::uint64_t longer = 0;
            if (j + 1 < n) {
                const auto& next = at[data[std::size_t(j + 1)]];
                longer = next[std::size_t(w)] >> 1 |
                         (std::size_t(w + 1) < next.size() ? next[std::size_t(w + 1)] << 63 : 0);
            }
            const std::int32_t p0 = bitsBase + 64 * w;
            for (std::uint64_t m = mask & longer; m; m &= m - 1)
                startRun(j - (p0 + std::countr_zero(m)));
            for (std::uint64_t m = mask & ~longer; m; m &= m - 1) {
                const std::int32_t o = j - (p0 + std::countr_zero(m));
                if (hasSources[std::size_t(o)])
                    startRun(o);
            }
        }
    }

    std::vector<Block> blocks;
    for (std::int32_t id = bestNode[std::size_t(n)]; id >= 0; id = nodes[std::size_t(id)].prev)
        blocks.push_back({nodes[std::size_t(id)].kind, nodes[std::size_t(id)].length,
                          nodes[std::size_t(id)].offset});
    std::reverse(blocks.begin(), blocks.end());
    result.stream = encodeBlocks(data, blocks);
    result.delta = decompress(result.stream).value->delta;
    return result;
}

} // namespace tarvo::zx0
