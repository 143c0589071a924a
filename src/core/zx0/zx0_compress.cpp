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
// state at each position is kept. Every cut below is one that loses nothing.

#include "core/zx0/zx0.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>

namespace tarvo::zx0 {

namespace {

using Cost = std::int32_t;
constexpr Cost kNone = std::numeric_limits<Cost>::max() / 2;
constexpr std::int32_t kUnbuilt = -2;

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
inline int offsetClass(std::uint32_t offset)
{
    return std::bit_width((offset - 1) / 128 + 1) - 1;
}
// A copy from a new offset of class k and length L: classBits(k) + Elias(L - 1).
inline Cost classBits(int k)
{
    return 2 * k + 9;
}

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
    std::vector<std::vector<std::int32_t>> minAt(std::size_t(levels),
                                                 std::vector<std::int32_t>(std::size_t(n) + 1));
    // Where best is least over [lo, hi].
    const auto argmin = [&](std::int32_t lo, std::int32_t hi) {
        const int k = std::bit_width(std::uint32_t(hi - lo + 1)) - 1;
        const std::int32_t a = minAt[std::size_t(k)][std::size_t(hi)];
        const std::int32_t b = minAt[std::size_t(k)][std::size_t(lo + (1 << k) - 1)];
        return best[std::size_t(b)] < best[std::size_t(a)] ? b : a;
    };
    // The cheapest copy from a new offset ending at j that may start anywhere in
    // [s, j - 2], less its offset's part: the Elias code of the length changes at each
    // power of two, and between them the cheapest start is the one to take.
    const auto newCopy = [&](std::int32_t s, std::int32_t j, std::int32_t& from) {
        Cost cost = kNone;
        for (int w = 0;; ++w) {
            const std::int32_t hi = j - 1 - (1 << w);
            if (hi < s)
                break;
            const std::int32_t lo = std::max(s, j - (2 << w));
            const std::int32_t i = argmin(lo, hi);
            const Cost v = best[std::size_t(i)] + 2 * w + 1;
            if (v < cost) {
                cost = v;
                from = i;
            }
        }
        return cost;
    };

    // The start is a state after a copy from offset 1 whose literal has no leading bit.
    State start;
    start.pos = 0;
    start.cost = -1;
    start.node = -1;
    best[0] = -1;
    for (int k = 0; k < levels; ++k)
        minAt[std::size_t(k)][0] = 0;
    std::vector<State> literalSources{start};

    // Per offset: the states after its runs, which a literal and a copy from it again
    // may follow; and the run it is in.
    std::vector<std::vector<State>> sources(std::size_t(window) + 1);
    sources[1].push_back(start);
    struct Run
    {
        std::int32_t start = -1, end = -1;
        // The copy from this offset at the run's start: its cost before the length, and
        // which source its literal came from; kNone when a copy from a new offset is
        // never dearer.
        Cost rep = kNone;
        std::int32_t source = -1;
        std::int32_t nextEnding = -1; // the next offset whose run ends at the same place
    };
    std::vector<Run> runs(std::size_t(window) + 1);
    std::vector<std::int32_t> endingAt(std::size_t(n) + 1, -1);

    // The copies from the last offset that may be the cheapest state somewhere inside
    // their run, as literal node, offset, start, end and cost before the length.
    struct RepCopy
    {
        std::int32_t literal;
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

    // The data backwards, so that data[j - o] for o = 1, 2, ... lies in order.
    std::vector<std::uint8_t> backwards(data.rbegin(), data.rend());
    std::vector<std::uint8_t> starts(std::size_t(window) + 2);

    for (std::int32_t j = 1; j <= n; ++j) {
        // The cheapest state ending a copy here.
        Cost bestMatch = kNone;
        Node matchBlock{};
        const auto offer = [&](Cost c, const Node& b) {
            if (c < bestMatch) {
                bestMatch = c;
                matchBlock = b;
            }
        };
        for (std::size_t i = 0; i < repCopies.size();) {
            const RepCopy& r = repCopies[i];
            if (r.end < j) {
                repCopies[i] = repCopies.back();
                repCopies.pop_back();
                continue;
            }
            offer(r.cost + eliasBits(std::uint32_t(j - r.start)),
                  {r.literal, std::uint32_t(j - r.start), r.offset, Block::Rep});
            ++i;
        }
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
            auto& mine = sources[std::size_t(o)];
            if (run.rep < kNone) {
                const Cost c = run.rep + eliasBits(std::uint32_t(length));
                if (c < after.cost) {
                    State& from = mine[std::size_t(run.source)];
                    const std::int32_t literal =
                        node({built(from), std::uint32_t(run.start - from.pos), 0, Block::Literal});
                    after.cost = c;
                    after.block = {literal, std::uint32_t(length), std::uint32_t(o), Block::Rep};
                }
            }
            if (after.cost < kNone) {
                offer(after.cost, after.block);
                addLiteralSource(mine, after);
            }
            run.start = -1;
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
        if (bestMatch < kNone)
            matchNode = node(matchBlock);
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
        minAt[0][std::size_t(j)] = j;
        for (int k = 1; k < levels && j - (1 << k) + 1 >= 0; ++k) {
            const std::int32_t a = minAt[std::size_t(k - 1)][std::size_t(j)];
            const std::int32_t b = minAt[std::size_t(k - 1)][std::size_t(j - (1 << (k - 1)))];
            minAt[std::size_t(k)][std::size_t(j)] = best[std::size_t(b)] < best[std::size_t(a)] ? b : a;
        }
        if (j == n)
            break;

        // Runs that start here: data[j] repeats the byte o back, data[j - 1] does not.
        const std::int32_t reach = std::min(j, window);
        const std::uint8_t* back = backwards.data() + (n - 1 - j); // back[o] = data[j - o]
        const std::uint8_t now = data[std::size_t(j)], before = data[std::size_t(j - 1)];
        const std::int32_t inner = std::min(j - 1, window); // offsets with a byte before
        for (std::int32_t o = 1; o <= inner; ++o)
            starts[std::size_t(o)] = std::uint8_t((back[o] == now) & (back[o + 1] != before));
        if (reach == j)
            starts[std::size_t(j)] = back[j] == now;
        const Cost here = best[std::size_t(j)];
        for (std::int32_t o0 = 1; o0 <= reach; o0 += 8) {
            std::uint64_t word = 0;
            const std::int32_t count = std::min(8, reach - o0 + 1);
            std::memcpy(&word, starts.data() + o0, std::size_t(count));
            if (word == 0)
                continue;
            for (std::int32_t o = o0; o < o0 + count; ++o) {
                if (!starts[std::size_t(o)])
                    continue;
                auto& mine = sources[std::size_t(o)];
                // A run of one byte only matters to an offset a copy can come back to.
                if (mine.empty() && (j + 1 >= n || data[std::size_t(j + 1)] != data[std::size_t(j + 1 - o)]))
                    continue;
                const std::int32_t length = matchLength(data, j, o);
                const int k = offsetClass(std::uint32_t(o));
                Run& run = runs[std::size_t(o)];
                run.start = j;
                run.end = j + length;
                run.rep = kNone;
                run.source = -1;
                for (std::size_t i = 0; i < mine.size(); ++i) {
                    const Cost c = literalFrom(mine[i], j) + 1;
                    if (c < run.rep) {
                        run.rep = c;
                        run.source = std::int32_t(i);
                    }
                }
                // Against a copy from a new offset at the same start, a copy from the last
                // offset saves at most the offset's part less one bit: past that it only
                // counts as a copy of one byte, which is one at the run's end.
                if (run.rep < kNone && run.rep >= here + classBits(k)) {
                    if (length >= 2)
                        run.rep = kNone;
                } else if (run.rep < kNone && length >= 2) {
                    State& from = mine[std::size_t(run.source)];
                    const std::int32_t literal =
                        node({built(from), std::uint32_t(j - from.pos), 0, Block::Literal});
                    repCopies.push_back({literal, std::uint32_t(o), j, run.end, run.rep});
                }
                if (length >= 2) {
                    auto& q = spans[k];
                    if (q.empty() || q.back().end < run.end)
                        q.push_back({j, run.end, std::uint32_t(o)});
                }
                if (run.rep == kNone && length < 2) {
                    run.start = -1;
                    continue;
                }
                run.nextEnding = endingAt[std::size_t(run.end)];
                endingAt[std::size_t(run.end)] = o;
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
