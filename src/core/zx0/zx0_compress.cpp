// The optimal parse. A state is (position, last offset, whether the last block was a
// literal); its cost is the bits of the stream so far. A copy from a new offset needs
// only the cheapest state at its start, but a copy from the last offset needs the
// cheapest literal state with that offset, so every offset in use keeps a track of its
// own: the match states it ended in and the copies it is still running. Within a track,
// and in the one list of match states literals start from, a state is dropped only when
// another one is at least as cheap for every later position, so the parse stays exact;
// a track whose best state falls far behind the cheapest one at the same position, and
// the far candidates of a hash chain, are the only things left out.

#include "core/zx0/zx0.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tarvo::zx0 {

namespace {

using Cost = std::int32_t;
constexpr Cost kNone = std::numeric_limits<Cost>::max() / 2;

// How far behind the cheapest state a track may fall before it is dropped, and how many
// earlier places with the same two bytes a position looks at for new offsets.
constexpr Cost kTrackSlack = 32;
constexpr int kChainDepth = 2048;
// Past this many tracks, those with no copy running go at a smaller lag: in the flat
// areas of a picture thousands of offsets match at once.
constexpr std::size_t kMaxTracks = 256;
constexpr Cost kCrowdedSlack = 16;
// And no new track past this many: a long run of one byte would open one per offset.
constexpr std::size_t kTrackLimit = 2048;

struct Node
{
    std::int32_t prev;
    std::uint32_t length;
    std::uint32_t offset;
    Block::Kind kind;
};

// node is the state's place in the parse; -2 until something builds on the state, which
// most states of a long run never see: the block that made it waits in prev, length,
// offset and kind.
struct State
{
    std::int32_t pos;
    Cost cost;
    std::int32_t node;
    std::int32_t prev = -1;
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
    Block::Kind kind = Block::Literal;
};
constexpr std::int32_t kUnbuilt = -2;

// The most a block starting at an older state can cost more than one starting d bytes
// later, at any later end, beyond what the byte counts say: the Elias code of the
// longer block grows by at most this.
inline Cost eliasSpread(std::int32_t d)
{
    return 2 * Cost(std::bit_width(std::uint32_t(d) + 1));
}

// States that start literals (cost at q: cost + 1 + Elias(q - pos) + 8 (q - pos)), in
// order of position.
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

inline Cost literalFrom(const State& s, std::int32_t q)
{
    return s.cost + literalBits(std::uint32_t(q - s.pos), false);
}

struct Track
{
    std::uint32_t offset = 0;
    std::vector<State> matches;   // match states that ended with this offset
    std::vector<State> newStarts; // copies from a new offset running since pos
    std::vector<State> repStarts; // copies from this offset after a literal, since pos
    State pending{-1, kNone, -1};  // the match state ending here, added after the reps
};

// The copies a track is running, oldest first. Once a start can end, every older one
// that is no cheaper is gone (the newer copy is shorter, so never dearer), so among those
// that can end the older are the cheaper: within one width of Elias code the oldest is
// the best, and a copy's cheapest start is found with one search per width.
// A start beaten at its worst by an older one (the longer copy's code grows by at most
// eliasSpread) is never kept.
std::size_t firstFrom(const std::vector<State>& starts, std::int32_t pos)
{
    return std::size_t(std::partition_point(starts.begin(), starts.end(),
                                            [pos](const State& s) { return s.pos < pos; }) -
                       starts.begin());
}

bool startWanted(const std::vector<State>& starts, std::int32_t pos, Cost cost)
{
    // eliasSpread(d) only changes where d + 1 reaches a power of two.
    for (std::int32_t width = 1; !starts.empty(); width *= 2) {
        const std::int32_t lo = pos - (2 * width - 1), hi = pos - width;
        const std::size_t i = firstFrom(starts, lo);
        if (i < starts.size() && starts[i].pos <= hi &&
            starts[i].cost + eliasSpread(pos - starts[i].pos) <= cost)
            return false;
        if (lo <= starts.front().pos)
            break;
    }
    return true;
}

// The start that has just become able to end (it began minLength before q) takes the
// place of the older ones that are no cheaper.
void startCanEnd(std::vector<State>& starts, std::int32_t q, std::int32_t minLength)
{
    std::size_t i = starts.size();
    while (i > 0 && starts[i - 1].pos > q - minLength)
        --i;
    if (i == 0 || starts[i - 1].pos != q - minLength)
        return;
    const std::size_t newest = i - 1;
    std::size_t from = newest;
    while (from > 0 && starts[from - 1].cost >= starts[newest].cost)
        --from;
    starts.erase(starts.begin() + std::ptrdiff_t(from), starts.begin() + std::ptrdiff_t(newest));
}

// The cheapest copy ending at q from the starts at least minLength back, its cost
// base + the Elias code of (length - minLength + 1); nullptr when none can end.
const State* cheapestCopy(const std::vector<State>& starts, std::int32_t q, std::int32_t minLength,
                          Cost base, Cost& cost)
{
    const State* from = nullptr;
    cost = kNone;
    const std::int32_t shift = minLength - 1;
    for (std::int32_t width = 1; !starts.empty(); width *= 2) {
        // Elias arguments width .. 2 width - 1.
        const std::int32_t lo = q - shift - (2 * width - 1), hi = q - shift - width;
        const std::size_t i = firstFrom(starts, lo);
        if (i < starts.size() && starts[i].pos <= hi) {
            const Cost v = starts[i].cost + base + eliasBits(std::uint32_t(q - shift - starts[i].pos));
            if (v < cost) {
                cost = v;
                from = &starts[i];
            }
        }
        if (lo <= starts.front().pos)
            break;
    }
    return from;
}

} // namespace

Compressed compress(std::span<const std::uint8_t> data)
{
    Compressed result;
    const std::int32_t n = std::int32_t(data.size());
    if (n == 0)
        return result;

    std::vector<Node> nodes;
    nodes.reserve(std::size_t(n) * 4);
    const auto node = [&](std::int32_t prev, std::uint32_t length, std::uint32_t offset,
                          Block::Kind kind) {
        nodes.push_back({prev, length, offset, kind});
        return std::int32_t(nodes.size() - 1);
    };
    const auto built = [&](State& s) {
        if (s.node == kUnbuilt)
            s.node = node(s.prev, s.length, s.offset, s.kind);
        return s.node;
    };

    std::vector<Cost> best(std::size_t(n) + 1, kNone);
    std::vector<std::int32_t> bestNode(std::size_t(n) + 1, -1);
    // The start is a match state with offset 1 whose literal has no leading bit.
    const State start{0, -1, -1};
    std::vector<State> literalSources{start};

    std::vector<Track> tracks;
    std::vector<std::int32_t> trackOf(kMaxOffset + 1, -1);
    const auto openTrack = [&](std::uint32_t offset) {
        trackOf[offset] = std::int32_t(tracks.size());
        tracks.push_back(Track{});
        tracks.back().offset = offset;
        return std::int32_t(tracks.size() - 1);
    };
    tracks.reserve(256);
    tracks[std::size_t(openTrack(1))].matches.push_back(start);

    std::vector<std::int32_t> head(65536, -1), chain(std::size_t(n), -1);
    const auto pairAt = [&](std::int32_t p) { return std::size_t(data[p]) << 8 | data[p + 1]; };
    const auto hit = [&](std::int32_t p, std::uint32_t offset) {
        return std::uint32_t(p) >= offset && data[std::size_t(p)] == data[std::size_t(p) - offset];
    };
    if (n > 1) {
        head[pairAt(0)] = 0;
    }

    for (std::int32_t j = 1; j <= n; ++j) {
        // Copies running through j - 1 end here.
        Cost bestMatch = kNone;
        Track* bestMatchTrack = nullptr;
        for (Track& t : tracks) {
            t.pending = {-1, kNone, -1};
            if (!hit(j - 1, t.offset)) {
                t.newStarts.clear();
                t.repStarts.clear();
                continue;
            }
            startCanEnd(t.newStarts, j, 2);
            startCanEnd(t.repStarts, j, 1);
            Cost c = kNone, rep = kNone;
            const State* from = cheapestCopy(t.newStarts, j, 2, newOffsetBits(t.offset, 2) - eliasBits(1), c);
            Block::Kind kind = Block::NewOffset;
            if (const State* r = cheapestCopy(t.repStarts, j, 1, repBits(1) - eliasBits(1), rep);
                r && rep < c) {
                c = rep;
                from = r;
                kind = Block::Rep;
            }
            if (from) {
                t.pending = {j, c, kUnbuilt, from->node, std::uint32_t(j - from->pos), t.offset, kind};
                if (c < bestMatch) {
                    bestMatch = c;
                    bestMatchTrack = &t;
                }
            }
        }

        // The cheapest state here, a literal's end or a match's.
        Cost bestLiteral = kNone;
        State* literalFromState = nullptr;
        for (State& s : literalSources) {
            const Cost v = literalFrom(s, j);
            if (v < bestLiteral) {
                bestLiteral = v;
                literalFromState = &s;
            }
        }
        if (bestLiteral <= bestMatch) {
            best[std::size_t(j)] = bestLiteral;
            bestNode[std::size_t(j)] = node(built(*literalFromState),
                                            std::uint32_t(j - literalFromState->pos), 0,
                                            Block::Literal);
        } else {
            best[std::size_t(j)] = bestMatch;
            bestNode[std::size_t(j)] = built(bestMatchTrack->pending);
        }
        if (bestMatchTrack)
            addLiteralSource(literalSources, bestMatchTrack->pending);
        if (j == n)
            break;

        const Cost here = best[std::size_t(j)];
        const State bestHere{j, here, bestNode[std::size_t(j)]};
        // Copies that start here, and tracks that fell too far behind.
        for (std::size_t i = 0; i < tracks.size();) {
            Track& t = tracks[i];
            Cost reach = kNone;
            if (hit(j, t.offset)) {
                if (startWanted(t.newStarts, j, here))
                    t.newStarts.push_back(bestHere);
                Cost lit = kNone;
                State* from = nullptr;
                for (State& s : t.matches) {
                    const Cost v = literalFrom(s, j);
                    if (v < lit) {
                        lit = v;
                        from = &s;
                    }
                }
                if (from && startWanted(t.repStarts, j, lit))
                    t.repStarts.push_back(
                        {j, lit, node(built(*from), std::uint32_t(j - from->pos), 0, Block::Literal)});
            }
            if (t.pending.cost < kNone)
                addLiteralSource(t.matches, t.pending);
            std::erase_if(t.matches, [&](const State& s) {
                return s.cost + 8 * (j - s.pos) > here + kTrackSlack;
            });
            for (const State& s : t.matches)
                reach = std::min(reach, s.cost + 8 * (j - s.pos));
            if (t.newStarts.empty() && t.repStarts.empty() && (reach == kNone || (tracks.size() > kMaxTracks && reach > here + kCrowdedSlack))) {
                trackOf[t.offset] = -1;
                if (i + 1 != tracks.size()) {
                    t = std::move(tracks.back());
                    trackOf[t.offset] = std::int32_t(i);
                }
                tracks.pop_back();
                continue;
            }
            ++i;
        }

        // New offsets where the next two bytes were seen before.
        if (j + 1 < n) {
            const std::size_t pair = pairAt(j);
            int depth = 0;
            for (std::int32_t p = head[pair]; p >= 0 && depth < kChainDepth; p = chain[std::size_t(p)], ++depth) {
                const std::uint32_t offset = std::uint32_t(j - p);
                if (offset > kMaxOffset)
                    break;
                // A match that reaches back past j began earlier: its track, if any, is open.
                if (trackOf[offset] >= 0 || (p > 0 && data[std::size_t(p - 1)] == data[std::size_t(j - 1)]))
                    continue;
                if (tracks.size() >= kTrackLimit)
                    break;
                tracks[std::size_t(openTrack(offset))].newStarts.push_back(bestHere);
            }
            chain[std::size_t(j)] = head[pair];
            head[pair] = j;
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
