#include "core/import/automatic_palette.h"

#include "core/import/cielab.h"
#include "core/import/conversion_quality.h"
#include "core/import/shares.h"
#include "core/sprite/pen_table.h"

#include <algorithm>
#include <array>
#include <exception>
#include <future>
#include <limits>
#include <set>
#include <thread>

namespace tarvo {

namespace {

// Below this, judging the candidates one after another costs less than threads.
constexpr std::size_t kPixelsForThreads = 4096;
// Pixels times inks tried up to which the greedy search may convert for each ink: a
// 32 x 32 sprite in mode 0, a 64 x 64 one in mode 1.
constexpr std::size_t kGreedyConversionBudget = std::size_t(32 * 32) * 16 * 27;

struct Weighted
{
    Lab lab;
    Colour colour;
    double weight;
};

double squared(const Lab& x, const Lab& y)
{
    const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// The picture's colours with how often each comes, to 5 bits a channel: a large
// picture costs no more than its colours.
std::vector<Weighted> histogram(const Picture& picture, bool maskAlpha, int bits = 5)
{
    const int drop = 8 - bits;
    const std::uint32_t mask = (1u << bits) - 1;
    std::vector<double> count(std::size_t(1) << (3 * bits), 0);
    for (std::uint32_t rgba : picture.pixels) {
        if (maskedPixel(rgba, maskAlpha))
            continue;
        count[((rgba >> drop) & mask) | ((rgba >> (8 + drop)) & mask) << bits |
              ((rgba >> (16 + drop)) & mask) << (2 * bits)] += 1;
    }
    std::vector<Weighted> result;
    const Colour middle = Colour(1) << (drop - 1);
    for (std::size_t key = 0; key < count.size(); ++key) {
        if (count[key] == 0)
            continue;
        const Colour c = Colour(((key & mask) << drop) | middle) |
                         Colour((((key >> bits) & mask) << drop) | middle) << 8 |
                         Colour((((key >> (2 * bits)) & mask) << drop) | middle) << 16;
        result.push_back({labFromColour(c), c, count[key]});
    }
    return result;
}

// Whether the picture has no more than most colours, found without sorting them all.
bool fewColours(const Picture& picture, bool maskAlpha, std::size_t most)
{
    constexpr std::uint32_t kFilled = 0x01000000;
    std::vector<std::uint32_t> seen(std::size_t(1) << 10, 0);
    const std::uint32_t mask = std::uint32_t(seen.size()) - 1;
    std::size_t found = 0;
    for (std::uint32_t rgba : picture.pixels) {
        if (maskedPixel(rgba, maskAlpha))
            continue;
        const std::uint32_t entry = (rgba & 0x00FFFFFF) | kFilled;
        std::uint32_t slot = (entry * 2654435761u) >> 22;
        while (seen[slot] != 0 && seen[slot] != entry)
            slot = (slot + 1) & mask;
        if (seen[slot] == 0) {
            if (++found > most)
                return false;
            seen[slot] = entry;
        }
    }
    return true;
}

// The exact colours of the picture with their counts while they are few, else the
// histogram (of which fiveBits is the finest): what the greedy search tries its inks on.
std::vector<Weighted> searchColours(const Picture& picture, bool maskAlpha,
                                    const std::vector<Weighted>& fiveBits)
{
    // Each colour costs a difference from every ink.
    constexpr std::size_t kMostColours = 256;
    if (!fewColours(picture, maskAlpha, kMostColours)) {
        std::vector<Weighted> result = fiveBits;
        for (int bits = 4; result.size() > kMostColours && bits > 2; --bits)
            result = histogram(picture, maskAlpha, bits);
        return result;
    }
    std::vector<Colour> colours;
    for (std::uint32_t rgba : picture.pixels)
        if (!maskedPixel(rgba, maskAlpha))
            colours.push_back(rgba & 0x00FFFFFF);
    std::sort(colours.begin(), colours.end());
    std::vector<Weighted> result;
    for (std::size_t i = 0; i < colours.size();) {
        std::size_t j = i;
        while (j < colours.size() && colours[j] == colours[i])
            ++j;
        result.push_back({labFromColour(colours[i]), colours[i], double(j - i)});
        i = j;
    }
    return result;
}

} // namespace

// The undithered conversion's error over a list of colours, ink by ink: each colour
// takes the nearest ink of a set by the chosen distance (the lower ink on a tie, as the
// conversion's pens are in ink order) and costs its CIEDE2000 difference from it.
class InkCosts
{
public:
    InkCosts(const std::vector<Weighted>& colours, const ConversionSettings& settings)
        : m_colours(colours)
    {
        const FirmwareColours& table = firmwareColours(settings.table);
        std::array<PreparedLab, kFirmwareColourCount> inkLab;
        for (int n = 0; n < kFirmwareColourCount; ++n)
            inkLab[std::size_t(n)] = prepareLab(labFromColour(table[std::size_t(n)]));
        m_distance.resize(colours.size() * kFirmwareColourCount);
        m_error.resize(colours.size() * kFirmwareColourCount);
        inShares(colours.size(), 32, [&](std::size_t begin, std::size_t end) {
            for (std::size_t c = begin; c < end; ++c) {
                const PreparedLab lab = prepareLab(colours[c].lab);
                for (int n = 0; n < kFirmwareColourCount; ++n) {
                    const std::size_t at = c * kFirmwareColourCount + std::size_t(n);
                    m_error[at] = ciede2000(lab, inkLab[std::size_t(n)]);
                    m_distance[at] = settings.distance == ColourDistance::Ciede2000
                                         ? m_error[at]
                                         : colourDifference(settings.distance, colours[c].colour,
                                                            table[std::size_t(n)]);
                }
            }
        });
    }

    std::size_t size() const { return m_colours.size(); }
    double distance(std::size_t c, int ink) const
    {
        return m_distance[c * kFirmwareColourCount + std::size_t(ink)];
    }
    double error(std::size_t c, int ink) const
    {
        return m_error[c * kFirmwareColourCount + std::size_t(ink)];
    }
    double weight(std::size_t c) const { return m_colours[c].weight; }

    // Each colour's ink in the set (sorted, not empty).
    int inkOf(std::size_t c, const std::vector<int>& inks) const
    {
        int best = inks[0];
        for (int n : inks)
            if (distance(c, n) < distance(c, best))
                best = n;
        return best;
    }
    double cost(const std::vector<int>& inks) const
    {
        double total = 0;
        for (std::size_t c = 0; c < size(); ++c)
            total += weight(c) * error(c, inkOf(c, inks));
        return total;
    }

private:
    const std::vector<Weighted>& m_colours;
    std::vector<double> m_distance;
    std::vector<double> m_error;
};

// From the inks given, one ink at a time: the one that lowers the cost most (the lowest
// on a tie), until there are count.
std::vector<int> greedyInks(const InkCosts& costs, std::vector<int> inks, int count)
{
    std::sort(inks.begin(), inks.end());
    const std::size_t colours = costs.size();
    // Each colour's ink so far, or -1.
    std::vector<int> current(colours, -1);
    if (!inks.empty())
        for (std::size_t c = 0; c < colours; ++c)
            current[c] = costs.inkOf(c, inks);
    while (int(inks.size()) < count) {
        int pick = -1;
        double pickCost = 0;
        for (int n = 0; n < kFirmwareColourCount; ++n) {
            if (std::binary_search(inks.begin(), inks.end(), n))
                continue;
            double total = 0;
            for (std::size_t c = 0; c < colours; ++c) {
                const int was = current[c];
                const bool takes = was < 0 || costs.distance(c, n) < costs.distance(c, was) ||
                                   (costs.distance(c, n) == costs.distance(c, was) && n < was);
                total += costs.weight(c) * costs.error(c, takes ? n : was);
            }
            if (pick < 0 || total < pickCost) {
                pick = n;
                pickCost = total;
            }
        }
        if (pick < 0)
            break;
        for (std::size_t c = 0; c < colours; ++c) {
            const int was = current[c];
            if (was < 0 || costs.distance(c, pick) < costs.distance(c, was) ||
                (costs.distance(c, pick) == costs.distance(c, was) && pick < was))
                current[c] = pick;
        }
        inks.insert(std::upper_bound(inks.begin(), inks.end(), pick), pick);
    }
    return inks;
}

// The set with each of the wanted inks in it: a missing one takes the place of the ink
// (neither wanted nor kept) whose loss costs least.
std::vector<int> withInks(const InkCosts& costs, std::vector<int> inks,
                          const std::vector<int>& wanted, const std::set<int>& kept)
{
    for (int w : wanted) {
        if (std::find(inks.begin(), inks.end(), w) != inks.end())
            continue;
        std::size_t drop = inks.size();
        double dropCost = 0;
        for (std::size_t i = 0; i < inks.size(); ++i) {
            if (kept.count(inks[i]) ||
                std::find(wanted.begin(), wanted.end(), inks[i]) != wanted.end())
                continue;
            std::vector<int> trial = inks;
            trial[i] = w;
            std::sort(trial.begin(), trial.end());
            const double c = costs.cost(trial);
            if (drop == inks.size() || c < dropCost) {
                drop = i;
                dropCost = c;
            }
        }
        if (drop < inks.size())
            inks[drop] = w;
    }
    std::sort(inks.begin(), inks.end());
    return inks;
}

std::vector<int> automaticInks(const Picture& picture, int count,
                               const ConversionSettings& settings,
                               const std::vector<std::optional<int>>& locked)
{
    count = std::clamp(count, 1, kFirmwareColourCount);
    std::vector<std::optional<int>> fixed(static_cast<std::size_t>(count));
    std::set<int> taken;
    for (std::size_t p = 0; p < locked.size() && p < fixed.size(); ++p)
        if (locked[p] && *locked[p] >= 0 && *locked[p] < kFirmwareColourCount) {
            fixed[p] = *locked[p];
            taken.insert(*locked[p]);
        }
    const int freePens = int(std::count(fixed.begin(), fixed.end(), std::nullopt));

    std::vector<int> chosen;
    // The free pens' inks, in ink order, around the locked ones.
    auto arranged = [&](std::vector<int> free) {
        // Pens short of an ink take the lowest unused ones.
        for (int n = 0; int(free.size()) < freePens && n < kFirmwareColourCount; ++n)
            if (!taken.count(n) && std::find(free.begin(), free.end(), n) == free.end())
                free.push_back(n);
        std::sort(free.begin(), free.end());
        std::vector<int> inks;
        std::size_t next = 0;
        for (const auto& f : fixed)
            inks.push_back(f ? *f : free[next++]);
        return inks;
    };
    auto finish = [&]() { return arranged(chosen); };

    if (const auto exact = exactInks(picture, settings.maskAlpha)) {
        std::set<int> used;
        for (int ink : *exact)
            if (ink != kMaskPixel && !taken.count(ink))
                used.insert(ink);
        if (int(used.size()) <= freePens) {
            chosen.assign(used.begin(), used.end());
            return finish();
        }
    }

    // The picture's own side of the measure, worked out while the candidates are found.
    const bool sideBySide = picture.pixels.size() >= kPixelsForThreads;
    std::shared_future<quality::ConversionMeasure> measureSoon;
    if (sideBySide)
        measureSoon = std::async(std::launch::async, [&picture, &settings] {
                          return quality::ConversionMeasure(picture, settings);
                      }).share();
    // The starting pens are a candidate whenever no pen is locked: most often the slowest
    // to convert, they start first.
    std::vector<int> start;
    if (taken.empty() && std::size_t(count) <= PenTable::kInitialInks.size())
        start.assign(PenTable::kInitialInks.begin(), PenTable::kInitialInks.begin() + count);
    // Candidates known early are converted and measured at once, beside the search for
    // the others; any later candidate of the same inks takes their result.
    struct Judged
    {
        std::vector<int> pens;
        double error = 0;
    };
    // One thread a candidate: the candidates never wait on one another, where the rows of
    // one conversion do, and side by side they kept the machine as busy for less work.
    const auto judge = [&picture, &settings, &measureSoon](const std::vector<int>& inks) {
        Judged judged{convertToPens(picture, inks, settings, 1), 0};
        judged.error = measureSoon.get().figure(inks, judged.pens);
        return judged;
    };
    std::vector<std::pair<std::vector<int>, std::future<Judged>>> early;
    early.reserve(2);
    const auto judgeSoon = [&](const std::vector<int>& inks) {
        if (!sideBySide)
            return;
        for (const auto& e : early)
            if (e.first == inks)
                return;
        early.emplace_back(inks, std::async(std::launch::async, judge, inks));
    };
    const std::vector<int> startArranged = start.empty() ? start : arranged(start);
    if (!start.empty())
        judgeSoon(startArranged);

    const std::vector<Weighted> colours = histogram(picture, settings.maskAlpha);
    // The greedy search's candidate needs no k-means, so it is judged while that runs. A
    // dithered picture needs its darkest and lightest colours within reach of its inks,
    // or the error it carries can never come back.
    const std::vector<Weighted> searched = searchColours(picture, settings.maskAlpha, colours);
    const InkCosts costs(searched, settings);
    const std::vector<int> lockedInks(taken.begin(), taken.end());
    auto freeOf = [&](const std::vector<int>& all) {
        std::vector<int> free;
        for (int n : all)
            if (!taken.count(n))
                free.push_back(n);
        return free;
    };
    const bool dithered = quality::dithers(settings);
    std::vector<int> span;
    if (dithered && !searched.empty()) {
        std::size_t darkest = 0, lightest = 0;
        for (std::size_t c = 0; c < searched.size(); ++c) {
            if (searched[c].lab.l < searched[darkest].lab.l)
                darkest = c;
            if (searched[c].lab.l > searched[lightest].lab.l)
                lightest = c;
        }
        std::vector<int> all(kFirmwareColourCount);
        for (int n = 0; n < kFirmwareColourCount; ++n)
            all[std::size_t(n)] = n;
        for (std::size_t c : {darkest, lightest})
            if (const int n = costs.inkOf(c, all);
                !taken.count(n) && std::find(span.begin(), span.end(), n) == span.end())
                span.push_back(n);
        if (int(span.size()) > freePens)
            span.resize(std::size_t(freePens));
    }
    auto spanned = [&](const std::vector<int>& all) {
        std::vector<int> withLocked = all;
        return arranged(freeOf(withInks(costs, withLocked, span, taken)));
    };
    std::vector<int> seed = lockedInks;
    seed.insert(seed.end(), span.begin(), span.end());
    std::vector<int> greedy;
    if (!searched.empty()) {
        greedy = arranged(freeOf(greedyInks(costs, seed, int(taken.size()) + freePens)));
        judgeSoon(greedy);
    }

    const FirmwareColours& table = firmwareColours(settings.table);
    std::array<Lab, kFirmwareColourCount> inkLab;
    for (int n = 0; n < kFirmwareColourCount; ++n)
        inkLab[std::size_t(n)] = labFromColour(table[std::size_t(n)]);

    // The fixed start: the inks the picture's colours fall nearest to, most used first.
    std::vector<Colour> tableColours(table.begin(), table.end());
    ColourMatcher matcher(tableColours, settings.distance);
    std::vector<Colour> histogramColours;
    for (const Weighted& w : colours)
        histogramColours.push_back(w.colour);
    const std::vector<int> nearestInk = matcher.nearestOfEach(histogramColours);
    std::array<double, kFirmwareColourCount> use{};
    for (std::size_t c = 0; c < colours.size(); ++c)
        use[std::size_t(nearestInk[c])] += colours[c].weight;
    std::vector<int> order;
    for (int n = 0; n < kFirmwareColourCount; ++n)
        if (!taken.count(n))
            order.push_back(n);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return use[std::size_t(x)] > use[std::size_t(y)]; });
    std::vector<Lab> centres;
    for (int i = 0; i < freePens && i < int(order.size()); ++i)
        if (use[std::size_t(order[std::size_t(i)])] > 0)
            centres.push_back(inkLab[std::size_t(order[std::size_t(i)])]);
    // Pens to spare go to the colours farthest from every centre so far, weighed by use.
    while (int(centres.size()) < freePens) {
        double farthest = 0;
        const Weighted* pick = nullptr;
        for (const Weighted& w : colours) {
            double d = std::numeric_limits<double>::infinity();
            for (const Lab& c : centres)
                d = std::min(d, squared(w.lab, c));
            if (d * w.weight > farthest) {
                farthest = d * w.weight;
                pick = &w;
            }
        }
        if (!pick)
            break;
        centres.push_back(pick->lab);
    }
    std::vector<Lab> lockedLab;
    for (int n : taken)
        lockedLab.push_back(inkLab[std::size_t(n)]);

    // Colours a locked ink already serves pull no freePens centre towards them. Each
    // colour's centre is found side by side; the sums are made in the colours' order.
    std::vector<double> weight(centres.size());
    constexpr std::size_t kServedByLocked = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> centreOf(colours.size());
    std::vector<double> centreL(centres.size()), centreA(centres.size()), centreB(centres.size());
    for (int round = 0; round < 12 && !centres.empty(); ++round) {
        for (std::size_t k = 0; k < centres.size(); ++k) {
            centreL[k] = centres[k].l;
            centreA[k] = centres[k].a;
            centreB[k] = centres[k].b;
        }
        inShares(colours.size(), 8192, [&](std::size_t begin, std::size_t end) {
            // Every centre's distance in one sweep, then the first of the least.
            std::vector<double> distance(centres.size());
            for (std::size_t c = begin; c < end; ++c) {
                const Weighted& w = colours[c];
                for (std::size_t k = 0; k < centres.size(); ++k) {
                    const double dl = w.lab.l - centreL[k], da = w.lab.a - centreA[k],
                                 db = w.lab.b - centreB[k];
                    distance[k] = dl * dl + da * da + db * db;
                }
                std::size_t best = 0;
                double bestDistance = distance[0];
                for (std::size_t k = 1; k < centres.size(); ++k)
                    if (distance[k] < bestDistance) {
                        bestDistance = distance[k];
                        best = k;
                    }
                bool byLocked = false;
                for (const Lab& l : lockedLab)
                    byLocked = byLocked || squared(w.lab, l) < bestDistance;
                centreOf[c] = byLocked ? kServedByLocked : best;
            }
        });
        std::vector<Lab> sum(centres.size());
        std::fill(weight.begin(), weight.end(), 0.0);
        for (std::size_t c = 0; c < colours.size(); ++c) {
            const Weighted& w = colours[c];
            const std::size_t best = centreOf[c];
            if (best == kServedByLocked)
                continue;
            sum[best].l += w.lab.l * w.weight;
            sum[best].a += w.lab.a * w.weight;
            sum[best].b += w.lab.b * w.weight;
            weight[best] += w.weight;
        }
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (weight[k] > 0)
                centres[k] = {sum[k].l / weight[k], sum[k].a / weight[k], sum[k].b / weight[k]};
    }

    // Heaviest centre first takes its nearest ink not yet taken.
    std::vector<std::size_t> byWeight(centres.size(), 0);
    for (std::size_t k = 0; k < byWeight.size(); ++k)
        byWeight[k] = k;
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [&](std::size_t x, std::size_t y) { return weight[x] > weight[y]; });
    for (std::size_t k : byWeight) {
        int best = -1;
        double bestDistance = 0;
        for (int n = 0; n < kFirmwareColourCount; ++n) {
            if (taken.count(n) || std::find(chosen.begin(), chosen.end(), n) != chosen.end())
                continue;
            const double d = ciede2000(centres[k], inkLab[std::size_t(n)]);
            if (best < 0 || d < bestDistance) {
                best = n;
                bestDistance = d;
            }
        }
        if (best >= 0)
            chosen.push_back(best);
    }

    // The k-means inks against the greedy search's and the starting pens, each judged by
    // the conversion itself: a cluster's mean may sit between inks where a plain search
    // keeps black and white.
    if (searched.empty())
        return finish();
    std::vector<std::vector<int>> candidates;
    if (!dithered)
        candidates.push_back(arranged(chosen));
    else
        candidates.push_back(spanned(arranged(chosen)));
    candidates.push_back(greedy);
    if (!start.empty()) {
        candidates.push_back(startArranged);
        if (dithered)
            candidates.push_back(spanned(start));
    }

    // A small dithered picture also gets the greedy search on the measure itself, one
    // whole conversion for each ink tried.
    std::optional<quality::ConversionMeasure> measure;
    const std::size_t tries = std::size_t(freePens) * std::size_t(kFirmwareColourCount);
    if (dithered && picture.pixels.size() * tries <= kGreedyConversionBudget) {
        if (!sideBySide)
            measure.emplace(picture, settings);
        // The one under way, when there is one: a picture is measured once.
        const quality::ConversionMeasure& judgeBy = sideBySide ? measureSoon.get() : *measure;
        std::vector<int> inks = lockedInks;
        for (int step = 0; step < freePens; ++step) {
            int pick = -1;
            double pickError = 0;
            for (int n = 0; n < kFirmwareColourCount; ++n) {
                if (std::find(inks.begin(), inks.end(), n) != inks.end())
                    continue;
                std::vector<int> trial = inks;
                trial.insert(std::upper_bound(trial.begin(), trial.end(), n), n);
                if (const double e = judgeBy(trial); pick < 0 || e < pickError) {
                    pick = n;
                    pickError = e;
                }
            }
            if (pick < 0)
                break;
            inks.insert(std::upper_bound(inks.begin(), inks.end(), pick), pick);
        }
        candidates.push_back(arranged(freeOf(inks)));
    }
    // Each candidate is a whole conversion: side by side they go.
    std::vector<double> error(candidates.size(), std::numeric_limits<double>::infinity());
    std::vector<std::vector<int>> pens(candidates.size());
    std::vector<std::size_t> distinct;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (std::find(candidates.begin(), candidates.end(), candidates[i]) ==
            candidates.begin() + std::ptrdiff_t(i))
            distinct.push_back(i);
    if (!sideBySide) {
        if (!measure)
            measure.emplace(picture, settings);
        for (std::size_t i : distinct) {
            pens[i] = convertToPens(picture, candidates[i], settings);
            error[i] = measure->figure(candidates[i], pens[i]);
        }
    } else {
        std::vector<std::exception_ptr> failed(candidates.size());
        std::vector<std::pair<std::size_t, std::future<Judged>*>> judged;
        {
            std::vector<std::jthread> workers;
            for (std::size_t i : distinct) {
                const auto soon = std::find_if(early.begin(), early.end(),
                                               [&](const auto& e) { return e.first == candidates[i]; });
                if (soon != early.end()) {
                    judged.emplace_back(i, &soon->second);
                    continue;
                }
                workers.emplace_back([&, i] {
                    try {
                        Judged result = judge(candidates[i]);
                        pens[i] = std::move(result.pens);
                        error[i] = result.error;
                    } catch (...) {
                        failed[i] = std::current_exception();
                    }
                });
            }
        }
        for (const std::exception_ptr& f : failed)
            if (f)
                std::rethrow_exception(f);
        for (auto& [i, soon] : judged) {
            Judged result = soon->get();
            pens[i] = std::move(result.pens);
            error[i] = result.error;
        }
    }
    // The first of the least, so the same picture always gives the same inks; its
    // conversion is the one the caller makes next.
    const std::size_t best = std::size_t(std::min_element(error.begin(), error.end()) - error.begin());
    rememberConversion(picture, candidates[best], settings, std::move(pens[best]));
    return candidates[best];
}

} // namespace tarvo
