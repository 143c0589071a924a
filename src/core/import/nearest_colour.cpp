#include "core/import/nearest_colour.h"

#include "core/import/shares.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace tarvo {

namespace {

// The memo starts small, so a sprite's few thousand colours cost no large table to
// clear, and doubles as it fills up to room for every colour of a dithered screen.
constexpr int kMemoFirstBits = 10;
constexpr int kMemoMostBits = 16;
constexpr std::uint32_t kMemoFilled = 0x80000000u;
constexpr int kMemoMaxIndex = 0x7F; // an answer is kept in 7 bits beside the colour

std::uint32_t memoSlot(Colour c, int bits)
{
    return (c * 2654435761u) >> (32 - bits);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

int memoLimit(int bits)
{
    return (1 << bits) * 3 / 4;
}

double squared(double v)
{
    return v * v;
}

// CIEDE2000's G for a mean chroma of m / 4: it falls as chroma grows, so a mean chroma
// from m / 4 up to (m + 1) / 4 has its G between entries m + 1 and m (each moved a little
// outwards from the exact value for the bounds).
constexpr int kGSteps = 4;
constexpr std::size_t kGEntries = 256 * kGSteps + 2;
struct GBounds
{
    std::array<double, kGEntries> most{};
    std::array<double, kGEntries> least{};
};
const GBounds& gBounds()
{
    static const GBounds table = [] {
        GBounds t;
        for (std::size_t m = 0; m < kGEntries; ++m) {
            const double m7 = std::pow(double(m) / kGSteps, 7.0);
            const double g = 0.5 * (1.0 - std::sqrt(m7 / (m7 + 6103515625.0)));
            t.most[m] = g + 1e-12;
            t.least[m] = std::max(0.0, g - 1e-12);
        }
        t.least.back() = 0; // past the table
        return t;
    }();
    return table;
}

// CIEDE2000's hue weight T, at most, over every hue.
constexpr double kMostHueWeight = 1.5725 + 1e-3;

// The hue within 0.1°, for the bounds (which allow for that): much quicker than atan2.
double roughHueOf(const Lab& lab)
{
    const double ax = std::abs(lab.a), ay = std::abs(lab.b);
    if (ax == 0 && ay == 0)
        return 0;
    const double z = std::min(ax, ay) / std::max(ax, ay);
    // atan z on 0..1, off by less than 0.00002 rad (0.001°).
    const double z2 = z * z;
    double h =
        z *
        (0.9998660 + z2 * (-0.3302995 + z2 * (0.1801410 + z2 * (-0.0851330 + z2 * 0.0208351)))) *
        (180.0 / 3.14159265358979323846);
    if (ay > ax)
        h = 90.0 - h;
    if (lab.a < 0)
        h = 180.0 - h;
    if (lab.b < 0)
        h = 360.0 - h;
    return h;
}

double hueOf(const Lab& lab)
{
    const double h = std::atan2(lab.b, lab.a) * 180.0 / 3.14159265358979323846;
    return h < 0 ? h + 360.0 : h;
}

// How much of the chroma and hue terms the blue region's cross term may take away at
// most, by how far the mean hue may lie from 275°, in whole degrees: sin(2 dTheta) of
// them, as the cross term is at most that times their sum.
const std::array<double, 182>& rotationLeft()
{
    static const std::array<double, 182> left = [] {
        std::array<double, 182> f{};
        for (std::size_t d = 0; d < f.size(); ++d) {
            const double dTheta = 30.0 * std::exp(-squared(double(d) / 25.0));
            f[d] = (1.0 - std::sin(2.0 * dTheta * 3.14159265358979323846 / 180.0)) * (1.0 - 1e-9);
        }
        return f;
    }();
    return left;
}

// How far the mean hue of two colours of hues h1 and h2 may lie from 275°: the mean hue
// is the middle of the shorter arc between them, once each hue is turned by the a axis'
// adjustment (always less than 11.6°).
double distanceFromBlue(double h1, double h2)
{
    constexpr double kTurn = 12.0 + 0.1; // the adjustment's turn, and the rough hue's error
    double d = h2 - h1;
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    if (std::abs(d) > 180.0 - 2 * kTurn) // nearly opposite: the arc may go either way
        return 0;
    const double from = (d >= 0 ? h1 : h1 + d) - kTurn;
    const double length = std::abs(d) + 2 * kTurn;
    double t = 275.0 - from;
    while (t < 0)
        t += 360.0;
    while (t >= 360.0)
        t -= 360.0;
    if (t <= length)
        return 0;
    return std::min(t - length, 360.0 - t);
}

} // namespace

NearestColour::NearestColour(std::span<const Colour> candidates) : m_count(int(candidates.size()))
{
    struct Entry
    {
        int index;
        Lab lab;
    };
    std::vector<Entry> entries;
    std::vector<Colour> seen;
    for (int i = 0; i < m_count; ++i) {
        const Colour c = candidates[std::size_t(i)] & 0x00FFFFFF;
        if (std::find(seen.begin(), seen.end(), c) != seen.end())
            continue;
        seen.push_back(c);
        entries.push_back({i, labFromColour(c)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.lab.l < y.lab.l; });
    for (const Entry& e : entries) {
        m_index.push_back(e.index);
        m_lab.push_back(prepareLab(e.lab));
        m_l.push_back(e.lab.l);
        m_a.push_back(e.lab.a);
        m_b.push_back(e.lab.b);
        m_chroma.push_back(m_lab.back().chroma);
        m_hue.push_back(hueOf(e.lab));
    }
}

int NearestColour::find(Colour c)
{
    c &= 0x00FFFFFF;
    if (m_count > kMemoMaxIndex + 1)
        return nearest(c);
    if (m_memo.empty()) {
        m_memoBits = kMemoFirstBits;
        m_memo.assign(std::size_t(1) << m_memoBits, 0);
    }
    const auto slotOf = [this](Colour colour) {
        const std::uint32_t mask = (1u << m_memoBits) - 1;
        std::uint32_t slot = memoSlot(colour, m_memoBits);
        while (m_memo[slot] != 0 && (m_memo[slot] & 0x00FFFFFF) != colour)
            slot = (slot + 1) & mask;
        return slot;
    };
    std::uint32_t slot = slotOf(c);
    if (m_memo[slot] != 0)
        return int((m_memo[slot] >> 24) & kMemoMaxIndex);
    const int found = nearest(c);
    if (found < 0)
        return found;
    if (m_memoUsed >= memoLimit(m_memoBits)) {
        if (m_memoBits == kMemoMostBits)
            return found;
        std::vector<std::uint32_t> old(std::size_t(2) << m_memoBits, 0);
        old.swap(m_memo);
        ++m_memoBits;
        for (std::uint32_t entry : old)
            if (entry != 0)
                m_memo[slotOf(entry & 0x00FFFFFF)] = entry;
        slot = slotOf(c);
    }
    m_memo[slot] = kMemoFilled | (std::uint32_t(found) << 24) | c;
    ++m_memoUsed;
    return found;
}

int NearestColour::nearest(Colour c) const
{
    c &= 0x00FFFFFF;
    const std::size_t count = m_index.size();
    if (count == 0)
        return -1;
    const Lab plain = labFromColour(c);
    const PreparedLab lab = prepareLab(plain);

    // Start from the candidate nearest in plain Lab, most often the answer: its distance
    // then rules out most others by their bounds alone.
    std::size_t start = 0;
    double nearestLab = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < count; ++k) {
        const double e =
            squared(m_l[k] - plain.l) + squared(m_a[k] - plain.a) + squared(m_b[k] - plain.b);
        if (e < nearestLab) {
            nearestLab = e;
            start = k;
        }
    }
    // Each candidate still in the running, with bounds on its difference (squared); the
    // least of their upper bounds rules out any whose lower bound is above it. A room for
    // most lists, a vector past it.
    struct Runner
    {
        std::size_t k;
        Ciede2000Part part;
    };
    constexpr std::size_t kRoom = 32;
    std::array<Runner, kRoom> room;
    std::vector<Runner> more;
    std::size_t runners = 0;
    const auto enter = [&](std::size_t k, const Ciede2000Part& part) {
        if (runners < kRoom)
            room[runners] = {k, part};
        else
            more.push_back({k, part});
        ++runners;
    };
    const auto runner = [&](std::size_t i) -> Runner& {
        return i < kRoom ? room[i] : more[i - kRoom];
    };
    const Ciede2000Part first = ciede2000Part(lab, m_lab[start], kInfinity);
    enter(start, first);
    double least = first.high;
    double hue = -1; // worked out when a bound needs it

    // Taking only what is strictly nearer, in index order, ends on the lowest index of
    // the least distance; so may the order of the work. A candidate whose lower bound is
    // above another's upper bound can be neither nearer nor as near. Lightness is
    // weighed by at most 1 + 0.015 |L - 50|, which grows more slowly than the lightness
    // difference: outwards from the colour's own lightness, each way ends where
    // lightness alone is too far. The adjusted chroma is at most (1 + G) times the plain
    // one, which bounds both weights of chroma and hue, the hue's the smaller; the
    // adjusted a, b distance (the chord that the chroma and hue differences stand on) is
    // at least the plain one with a grown by the least G; the blue region's cross term
    // takes at most its share of their sum, by hue.
    const GBounds& g = gBounds();
    const auto& leftTable = rotationLeft();
    const auto consider = [&](std::size_t k) {
        const double limit = least * (1.0 + 1e-9); // rounding never rules out a tie
        const double sl = 1.0 + 0.015 * std::abs((m_l[k] + plain.l) * 0.5 - 50.0);
        const double light = squared(m_l[k] - plain.l);
        if (light > limit * squared(sl))
            return false;
        const double meanC = (m_chroma[k] + lab.chroma) * 0.5;
        const std::size_t step = std::size_t(std::min(meanC * kGSteps, 256.0 * kGSteps));
        const double grow = 1.0 + g.most[step];
        const double shrink = 1.0 + g.least[step + 1];
        // The adjusted chroma's mean and difference at most, the weights squared at most,
        // the chord squared at least.
        const double meanCp = grow * meanC;
        const double sc = squared(1.0 + 0.045 * meanCp);
        const double sh = squared(1.0 + 0.015 * kMostHueWeight * meanCp);
        const double dCp = std::max(grow * m_chroma[k] - lab.chroma, grow * lab.chroma - m_chroma[k]);
        const double chord = squared(shrink * (m_a[k] - plain.a)) + squared(m_b[k] - plain.b);
        // Chroma and hue weighed apart: the hue weight is the smaller, and the more of the
        // chord is chroma, the less the whole.
        const double rest =
            std::max(chord / sc, chord / sh - squared(dCp) * (1.0 / sh - 1.0 / sc));
        // The least share the cross term leaves, at any hue, before working out the hue's.
        const double room = limit - light / squared(sl);
        if (leftTable[0] * rest > room)
            return true;
        if (hue < 0)
            hue = roughHueOf(plain);
        const double left =
            leftTable[std::size_t(std::min(distanceFromBlue(hue, m_hue[k]), 181.0))];
        if (left * rest > room)
            return true;
        const Ciede2000Part part = ciede2000Part(lab, m_lab[k], limit);
        if (part.tooFar)
            return true;
        enter(k, part);
        least = std::min(least, part.high);
        return true;
    };
    std::size_t middle = 0;
    while (middle < count && m_l[middle] < plain.l)
        ++middle;
    for (std::size_t k = middle; k < count && (k == start || consider(k)); ++k) {
    }
    for (std::size_t k = middle; k-- > 0 && (k == start || consider(k));) {
    }

    // Most often one is left; where the bounds leave several, their whole differences.
    const double limit = least * (1.0 + 1e-9);
    int bestIndex = -1;
    double best = kInfinity;
    int left = 0;
    for (std::size_t i = 0; i < runners; ++i)
        if (runner(i).part.low <= limit) {
            ++left;
            bestIndex = m_index[runner(i).k];
        }
    if (left == 1)
        return bestIndex;
    bestIndex = -1;
    for (std::size_t i = 0; i < runners; ++i) {
        const Runner& r = runner(i);
        if (r.part.low > limit)
            continue;
        const double d = ciede2000Rest(r.part);
        if (d < best || (d == best && m_index[r.k] < bestIndex)) {
            best = d;
            bestIndex = m_index[r.k];
        }
    }
    return bestIndex;
}

std::vector<int> nearestOfEach(const NearestColour& nearest, std::span<const Colour> colours)
{
    std::vector<int> answers(colours.size());
    inShares(colours.size(), 512, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            answers[i] = nearest.nearest(colours[i]);
    });
    return answers;
}

int nearestIndex(Colour c, std::span<const Colour> candidates)
{
    return NearestColour(candidates).nearest(c);
}

int nearestFirmwareColour(Colour c)
{
    static const NearestColour firmware{std::span<const Colour>(kFirmwareColours)};
    return firmware.nearest(c);
}

} // namespace tarvo
