#include "core/import/picture_conversion.h"

#include "core/import/cielab.h"
#include "core/import/shares.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace tarvo {

namespace {

constexpr std::string_view kDitherNames[] = {
    "none", "floyd-steinberg", "atkinson", "sierra-lite", "bayer2", "bayer4", "bayer8",
};

// Linear light back to an 8-bit channel, through a table fine enough that every byte
// comes back to itself.
struct Encoder
{
    static constexpr int kSteps = 1 << 14;
    std::array<std::uint8_t, kSteps + 1> byte{};
    std::array<float, 256> linear{};

    Encoder()
    {
        for (int c = 0; c < 256; ++c)
            linear[std::size_t(c)] = float(linearFromSrgb(c));
        for (int i = 0; i <= kSteps; ++i)
            byte[std::size_t(i)] = std::uint8_t(srgbFromLinear(double(i) / kSteps));
    }
    std::uint32_t encode(float v) const
    {
        // A half added in double and cut rounds as lround does, for every float from 0 to
        // kSteps (in float the sum would round up just below a half).
        const float c = std::clamp(v, 0.0f, 1.0f);
        return byte[std::size_t(double(c * kSteps) + 0.5)];
    }
    std::array<float, 3> linearOf(Colour c) const
    {
        return {linear[std::size_t(red(c))], linear[std::size_t(green(c))],
                linear[std::size_t(blue(c))]};
    }
    Colour colourOf(const std::array<float, 3>& v) const
    {
        return encode(v[0]) | encode(v[1]) << 8 | encode(v[2]) << 16;
    }
};

const Encoder& encoder()
{
    static const Encoder e;
    return e;
}

struct Spread
{
    int dx;
    int dy;
    float share;
};

std::span<const Spread> spreadOf(Dither dither)
{
    static constexpr Spread kFloyd[] = {
        {1, 0, 7 / 16.f}, {-1, 1, 3 / 16.f}, {0, 1, 5 / 16.f}, {1, 1, 1 / 16.f}};
    // Atkinson lets a quarter of the error go, which keeps flat areas calm.
    static constexpr Spread kAtkinson[] = {{1, 0, 1 / 8.f}, {2, 0, 1 / 8.f}, {-1, 1, 1 / 8.f},
                                           {0, 1, 1 / 8.f}, {1, 1, 1 / 8.f}, {0, 2, 1 / 8.f}};
    static constexpr Spread kSierraLite[] = {{1, 0, 2 / 4.f}, {-1, 1, 1 / 4.f}, {0, 1, 1 / 4.f}};
    switch (dither) {
    case Dither::FloydSteinberg:
        return kFloyd;
    case Dither::Atkinson:
        return kAtkinson;
    case Dither::SierraLite:
        return kSierraLite;
    default:
        return {};
    }
}

int bayerSide(Dither dither)
{
    switch (dither) {
    case Dither::Bayer2:
        return 2;
    case Dither::Bayer4:
        return 4;
    case Dither::Bayer8:
        return 8;
    default:
        return 0;
    }
}

// The threshold of (x, y) in a side x side Bayer matrix, 0..side*side-1.
int bayerValue(int x, int y, int side)
{
    // Each doubling puts the smaller matrix four times over as 0 2 / 3 1.
    static constexpr int kStep[2][2] = {{0, 2}, {3, 1}};
    int v = 0;
    for (int bit = side / 2; bit > 0; bit /= 2)
        v = v * 4 + kStep[(y & bit) ? 1 : 0][(x & bit) ? 1 : 0];
    return v;
}

// The colour to six bits a channel, the top two bits repeated below.
constexpr Colour sixBits(Colour c)
{
    return (c & 0xFCFCFC) | ((c >> 6) & 0x030303);
}

bool near(Colour a, Colour b)
{
    return std::abs(red(a) - red(b)) <= 16 && std::abs(green(a) - green(b)) <= 16 &&
           std::abs(blue(a) - blue(b)) <= 16;
}

// Ordered dithering over any set of inks: for each colour a plan of up to 16 inks whose
// mean light is the colour's (each ink the nearest to the colour plus the error so far,
// in linear light), darkest first; the pattern's threshold picks one. A colour met
// before reuses its plan.
class MixPlans
{
public:
    static constexpr int kPlanSize = 16;

    MixPlans(ColourMatcher& matcher, const std::vector<std::array<float, 3>>& inks, float strength)
        : m_matcher(matcher), m_inks(inks), m_strength(strength)
    {
    }

    int pen(Colour c, const std::array<float, 3>& wanted, int threshold, int cells)
    {
        auto [it, added] = m_plans.try_emplace(c);
        const int size = std::min(cells, kPlanSize);
        if (added)
            it->second = plan(wanted, size);
        return it->second[std::size_t(threshold * size / cells)];
    }

private:
    std::array<std::uint8_t, kPlanSize> plan(const std::array<float, 3>& wanted, int size)
    {
        const Encoder& enc = encoder();
        std::array<std::uint8_t, kPlanSize> result{};
        std::array<float, 3> error{};
        for (int n = 0; n < size; ++n) {
            std::array<float, 3> attempt{};
            for (std::size_t k = 0; k < 3; ++k)
                attempt[k] = wanted[k] + error[k] * m_strength;
            const int pen = m_matcher.nearest(enc.colourOf(attempt));
            result[std::size_t(n)] = std::uint8_t(pen);
            for (std::size_t k = 0; k < 3; ++k)
                error[k] += wanted[k] - m_inks[std::size_t(pen)][k];
        }
        std::stable_sort(result.begin(), result.begin() + size,
                         [&](std::uint8_t x, std::uint8_t y) { return light(x) < light(y); });
        return result;
    }
    float light(int pen) const
    {
        const auto& v = m_inks[std::size_t(pen)];
        return 0.2126f * v[0] + 0.7152f * v[1] + 0.0722f * v[2];
    }

    ColourMatcher& m_matcher;
    const std::vector<std::array<float, 3>>& m_inks;
    float m_strength;
    std::unordered_map<Colour, std::array<std::uint8_t, kPlanSize>> m_plans;
};

} // namespace

std::optional<Dither> ditherFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kDitherNames); ++i)
        if (name == kDitherNames[i])
            return Dither(i);
    return std::nullopt;
}

std::string_view ditherName(Dither dither)
{
    return kDitherNames[int(dither)];
}

namespace {

// exactInks into inks, which it sizes: the pens of a conversion are made in the same
// room, so the largest picture costs no third picture-sized vector.
bool exactInksInto(const Picture& picture, bool maskAlpha, std::vector<int>& inks)
{
    inks.resize(picture.pixels.size());
    for (ColourTable table : allColourTables()) {
        const FirmwareColours& colours = firmwareColours(table);
        std::fill(inks.begin(), inks.end(), kMaskPixel);
        // A picture of few colours asks the same few questions again and again.
        Colour lastColour = 0xFFFFFFFFu;
        int lastInk = -1;
        bool all = true;
        for (std::size_t i = 0; i < picture.pixels.size() && all; ++i) {
            const std::uint32_t rgba = picture.pixels[i];
            if (maskedPixel(rgba, maskAlpha))
                continue;
            const Colour c = rgba & 0x00FFFFFF;
            if (c != lastColour) {
                lastColour = c;
                lastInk = -1;
                // The levels are far apart (more than 32), so at most one ink is near.
                for (int n = 0; n < kFirmwareColourCount && lastInk < 0; ++n)
                    if (near(c, colours[std::size_t(n)]))
                        lastInk = n;
            }
            if (lastInk < 0)
                all = false;
            inks[i] = lastInk;
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::vector<int>> exactInks(const Picture& picture, bool maskAlpha)
{
    std::vector<int> inks;
    if (exactInksInto(picture, maskAlpha, inks))
        return inks;
    return std::nullopt;
}

namespace {

struct RememberedConversion
{
    std::mutex lock;
    Picture picture;
    std::vector<int> inks;
    ConversionSettings settings;
    std::vector<int> pens;
    bool held = false;
};

RememberedConversion& remembered()
{
    static RememberedConversion r;
    return r;
}

std::optional<std::vector<int>> takeRemembered(const Picture& picture, std::span<const int> inks,
                                               const ConversionSettings& settings)
{
    RememberedConversion& r = remembered();
    const std::lock_guard guard(r.lock);
    if (!r.held || !(r.settings == settings) || r.picture.width != picture.width ||
        r.picture.height != picture.height || !std::ranges::equal(r.inks, inks) ||
        r.picture.pixels != picture.pixels)
        return std::nullopt;
    r.held = false;
    r.picture = {};
    return std::move(r.pens);
}

// The six-bit colours' pens as found, shared by the threads of one conversion: every
// thread would find the same pen, so a relaxed byte serves (0 while unknown).
class SixBitPens
{
public:
    explicit SixBitPens(const ColourMatcher& matcher)
        : m_matcher(matcher), m_known(matcher.candidateCount() < 255 ? std::size_t(1) << 18 : 0)
    {
    }
    int pen(Colour c)
    {
        if (m_known.empty())
            return m_matcher.search(c);
        std::atomic<std::uint8_t>& known =
            m_known[((c >> 2) & 0x3F) | ((c >> 4) & 0xFC0) | ((c >> 6) & 0x3F000)];
        if (const int k = known.load(std::memory_order_relaxed))
            return k - 1;
        const int found = m_matcher.search(c);
        known.store(std::uint8_t(found + 1), std::memory_order_relaxed);
        return found;
    }

private:
    const ColourMatcher& m_matcher;
    std::vector<std::atomic<std::uint8_t>> m_known;
};

// A hint to the processor that this thread is waiting on another.
inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Error diffusion, row by row. Rows go to threads in turn, each row kept far enough
// behind the one above that every pixel has taken all the error it would in a single
// pass, added in the same order: the pens are the same for any number of threads.
void diffuse(const Picture& picture, const ConversionSettings& settings,
             std::span<const Colour> colours, const std::vector<std::array<float, 3>>& inkLinear,
             std::span<const Spread> spread, float strength, std::vector<int>& pens, int threads)
{
    const Encoder& enc = encoder();
    const ColourMatcher matcher(colours, settings.distance);
    SixBitPens known(matcher);
    const int w = picture.width;
    const int h = picture.height;
    // A pixel may add its error into the row above's reach only once that row is done
    // there: as far ahead as this row spreads, plus as far back as the rows below take.
    int ahead = 0, back = 0, down = 0;
    for (const Spread& s : spread) {
        if (s.dy == 0)
            ahead = std::max(ahead, s.dx);
        else
            back = std::max(back, -s.dx);
        down = std::max(down, s.dy);
    }
    // Beyond that, a few cache lines between the rows' pixels spare them fighting over one.
    const int lag = ahead + back + 1 + 12;
    threads = std::clamp(threads, 1, std::max(1, h));
    // Errors of the rows under way and those they spread to, each row with a margin of two
    // on both sides; a row's slot is clear again once it is done.
    const std::size_t stride = std::size_t(w) + 4;
    const int slots = threads + down + 1;
    std::vector<std::array<float, 3>> error(stride * std::size_t(slots), {0, 0, 0});
    auto errorAt = [&](int x, int row) -> std::array<float, 3>& {
        return error[std::size_t(row % slots) * stride + std::size_t(x + 2)];
    };
    // Pixels done in each row, told a few at a time, each count on a line of its own; a
    // row that has waited long sleeps until the row above wakes it.
    constexpr int kTold = 8;
    struct alignas(64) Done
    {
        std::atomic<int> pixels{0};
        std::atomic<bool> sleeper{false};
        void tell(int count)
        {
            pixels.store(count, std::memory_order_seq_cst);
            if (sleeper.load(std::memory_order_seq_cst))
                pixels.notify_all();
        }
        int await(int need)
        {
            int seen = pixels.load(std::memory_order_acquire);
            for (int spins = 0; seen < need && spins < 2048; ++spins) {
                pause();
                seen = pixels.load(std::memory_order_acquire);
            }
            while (seen < need) {
                sleeper.store(true, std::memory_order_seq_cst);
                seen = pixels.load(std::memory_order_seq_cst);
                if (seen < need)
                    pixels.wait(seen, std::memory_order_acquire);
                seen = pixels.load(std::memory_order_acquire);
            }
            return seen;
        }
    };
    std::vector<Done> done(threads > 1 ? std::size_t(h) : 0);
    const auto row = [&](int y) {
        int above = y > 0 ? 0 : w;
        for (int x = 0; x < w; ++x) {
            if (threads > 1) {
                if (const int need = std::min(w, x + lag); above < need)
                    above = done[std::size_t(y - 1)].await(need);
                if (x % kTold == 0 && x > 0)
                    done[std::size_t(y)].tell(x);
            }
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const std::uint32_t rgba = picture.pixels[i];
            std::array<float, 3>& carried = errorAt(x, y);
            if (maskedPixel(rgba, settings.maskAlpha)) {
                carried = {0, 0, 0};
                continue;
            }
            std::array<float, 3> wanted = enc.linearOf(rgba & 0x00FFFFFF);
            for (int k = 0; k < 3; ++k)
                wanted[std::size_t(k)] += carried[std::size_t(k)];
            carried = {0, 0, 0};
            // Six bits a channel choose as well here, where the error travels on anyway,
            // and a picture of a million colours asks far fewer questions.
            const int pen = known.pen(sixBits(enc.colourOf(wanted)));
            pens[i] = pen;
            for (int k = 0; k < 3; ++k) {
                // All of the error travels, or a row of light beyond white would bias
                // the rest; a bound keeps a colour no ink reaches from piling it up.
                const float e = (std::clamp(wanted[std::size_t(k)], -0.5f, 1.5f) -
                                 inkLinear[std::size_t(pen)][std::size_t(k)]) *
                                strength;
                for (const Spread& s : spread)
                    if (x + s.dx >= 0 && x + s.dx < w)
                        errorAt(x + s.dx, y + s.dy)[std::size_t(k)] += e * s.share;
            }
        }
        if (threads > 1)
            done[std::size_t(y)].tell(w);
        // Each pixel took its error away, so the slot is clear for a row further down.
    };
    // A thread that fails tells its rows done, so that none waits on them for ever; the
    // failure is thrown once every thread has stopped.
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(threads));
    const auto rowsOf = [&](int first) {
        int y = first;
        try {
            for (; y < h; y += threads)
                row(y);
        } catch (...) {
            failed[std::size_t(first)] = std::current_exception();
            for (; y < h && threads > 1; y += threads)
                done[std::size_t(y)].tell(w);
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(rowsOf, t);
        rowsOf(0);
    }
    for (const std::exception_ptr& f : failed)
        if (f)
            std::rethrow_exception(f);
}

} // namespace

void rememberConversion(const Picture& picture, std::span<const int> inks,
                        const ConversionSettings& settings, std::vector<int> pens)
{
    RememberedConversion& r = remembered();
    const std::lock_guard guard(r.lock);
    r.picture = picture;
    r.inks.assign(inks.begin(), inks.end());
    r.settings = settings;
    r.pens = std::move(pens);
    r.held = true;
}

int diffusionThreads(const Picture& picture)
{
    // A sprite costs less than starting a thread.
    constexpr std::size_t kPixelsForThreads = 4096;
    if (picture.pixels.size() < kPixelsForThreads)
        return 1;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

std::vector<int> convertToPens(const Picture& picture, std::span<const int> inks,
                               const ConversionSettings& settings)
{
    return convertToPens(picture, inks, settings, diffusionThreads(picture));
}

std::vector<int> convertToPens(const Picture& picture, std::span<const int> inks,
                               const ConversionSettings& settings, int threads)
{
    if (auto known = takeRemembered(picture, inks, settings))
        return std::move(*known);
    const std::size_t count = picture.pixels.size();
    std::vector<int> pens(count, kMaskPixel);
    if (inks.empty())
        return pens;

    if (exactInksInto(picture, settings.maskAlpha, pens)) {
        std::array<int, kFirmwareColourCount> penOfInk;
        penOfInk.fill(-1);
        for (int p = int(inks.size()) - 1; p >= 0; --p)
            if (inks[std::size_t(p)] >= 0 && inks[std::size_t(p)] < kFirmwareColourCount)
                penOfInk[std::size_t(inks[std::size_t(p)])] = p;
        bool all = true;
        for (std::size_t i = 0; i < count && all; ++i) {
            const int ink = pens[i];
            if (ink == kMaskPixel)
                continue;
            pens[i] = penOfInk[std::size_t(ink)];
            all = pens[i] >= 0;
        }
        if (all)
            return pens;
    }
    std::fill(pens.begin(), pens.end(), kMaskPixel);

    const FirmwareColours& table = firmwareColours(settings.table);
    std::vector<Colour> colours;
    for (int ink : inks)
        colours.push_back(table[std::size_t(std::clamp(ink, 0, kFirmwareColourCount - 1))]);
    const Encoder& enc = encoder();
    std::vector<std::array<float, 3>> inkLinear;
    for (Colour c : colours)
        inkLinear.push_back(enc.linearOf(c));

    const float strength = float(std::clamp(settings.strength, 0, 100)) / 100.f;
    // At no strength nothing is spread, so the picture takes the plain, exact match.
    const Dither dither = strength > 0 ? settings.dither : Dither::None;
    const std::span<const Spread> spread = spreadOf(dither);
    const int side = bayerSide(dither);
    if (spread.empty() && !side) {
        // Undithered, each pixel stands alone: rows side by side, each share with its own
        // matcher (the answers are the same whichever finds them).
        const auto plain = [&](std::size_t begin, std::size_t end) {
            ColourMatcher own(colours, settings.distance);
            for (std::size_t i = begin; i < end; ++i) {
                const std::uint32_t rgba = picture.pixels[i];
                if (!maskedPixel(rgba, settings.maskAlpha))
                    pens[i] = own.nearest(enc.colourOf(enc.linearOf(rgba & 0x00FFFFFF)));
            }
        };
        inShares(count, 2048, plain);
        return pens;
    }
    if (!spread.empty()) {
        diffuse(picture, settings, colours, inkLinear, spread, strength, pens, threads);
        return pens;
    }

    ColourMatcher matcher(colours, settings.distance);
    MixPlans plans(matcher, inkLinear, strength);
    const int w = picture.width;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const std::uint32_t rgba = picture.pixels[i];
            if (maskedPixel(rgba, settings.maskAlpha))
                continue;
            // Plans by six bits a channel: one plan serves a whole patch of a photo.
            const Colour q = sixBits(rgba & 0x00FFFFFF);
            pens[i] = plans.pen(q, enc.linearOf(q), bayerValue(x % side, y % side, side),
                                side * side);
        }
    return pens;
}

} // namespace tarvo
