#include "core/import/automatic_palette.h"

#include "core/import/cielab.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

namespace tarvo {

namespace {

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
std::vector<Weighted> histogram(const Picture& picture, bool maskAlpha)
{
    std::vector<double> count(std::size_t(1) << 15, 0);
    for (std::uint32_t rgba : picture.pixels) {
        if (maskedPixel(rgba, maskAlpha))
            continue;
        count[((rgba >> 3) & 0x1F) | ((rgba >> 6) & 0x3E0) | ((rgba >> 9) & 0x7C00)] += 1;
    }
    std::vector<Weighted> result;
    for (std::size_t key = 0; key < count.size(); ++key) {
        if (count[key] == 0)
            continue;
        const Colour c = Colour(((key & 0x1F) << 3) | 4) |
                         Colour((((key >> 5) & 0x1F) << 3) | 4) << 8 |
                         Colour((((key >> 10) & 0x1F) << 3) | 4) << 16;
        result.push_back({labFromColour(c), c, count[key]});
    }
    return result;
}

} // namespace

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
    auto finish = [&]() {
        // Pens short of an ink take the lowest unused ones.
        for (int n = 0; int(chosen.size()) < freePens && n < kFirmwareColourCount; ++n)
            if (!taken.count(n) && std::find(chosen.begin(), chosen.end(), n) == chosen.end())
                chosen.push_back(n);
        std::sort(chosen.begin(), chosen.end());
        std::vector<int> inks;
        std::size_t next = 0;
        for (const auto& f : fixed)
            inks.push_back(f ? *f : chosen[next++]);
        return inks;
    };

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

    const std::vector<Weighted> colours = histogram(picture, settings.maskAlpha);
    const FirmwareColours& table = firmwareColours(settings.table);
    std::array<Lab, kFirmwareColourCount> inkLab;
    for (int n = 0; n < kFirmwareColourCount; ++n)
        inkLab[std::size_t(n)] = labFromColour(table[std::size_t(n)]);

    // The fixed start: the inks the picture's colours fall nearest to, most used first.
    std::vector<Colour> tableColours(table.begin(), table.end());
    ColourMatcher matcher(tableColours, settings.distance);
    std::array<double, kFirmwareColourCount> use{};
    for (const Weighted& w : colours)
        use[std::size_t(matcher.nearest(w.colour))] += w.weight;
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

    // Colours a locked ink already serves pull no freePens centre towards them.
    std::vector<double> weight(centres.size());
    for (int round = 0; round < 12 && !centres.empty(); ++round) {
        std::vector<Lab> sum(centres.size());
        std::fill(weight.begin(), weight.end(), 0.0);
        for (const Weighted& w : colours) {
            std::size_t best = 0;
            double bestDistance = squared(w.lab, centres[0]);
            for (std::size_t k = 1; k < centres.size(); ++k)
                if (const double d = squared(w.lab, centres[k]); d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            bool byLocked = false;
            for (const Lab& l : lockedLab)
                byLocked = byLocked || squared(w.lab, l) < bestDistance;
            if (byLocked)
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
    return finish();
}

} // namespace tarvo
