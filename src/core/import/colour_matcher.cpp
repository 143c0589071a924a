/*
 * Finds the candidate nearest to a colour by one of three distances. CIEDE2000 goes wholly to
 * NearestColour, while OKLab and RGB share a plain scan of the candidates with a table of
 * remembered answers in front of it. The constructor sets up one path or the other, and whether
 * m_ciede holds a value tells the methods which to take. For OKLab and RGB, nearest writes to the
 * table and so needs one thread at a time, while search only reads what the constructor set.
 */
#include "core/import/colour_matcher.h"

#include "core/import/cielab.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tarvo {

namespace {

// In the order of ColourDistance: both name functions convert between a position here and the
// enum's value.
constexpr std::string_view kNames[] = {"ciede2000", "oklab", "rgb"};

double squaredOk(const OkLab& x, const OkLab& y)
{
    const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

double squaredRgb(Colour x, Colour y)
{
    const double dr = red(x) - red(y), dg = green(x) - green(y), db = blue(x) - blue(y);
    return dr * dr + dg * dg + db * db;
}

} // namespace

std::optional<ColourDistance> colourDistanceFromName(std::string_view name)
{
    for (int i = 0; i < 3; ++i)
        if (name == kNames[i])
            return ColourDistance(i);
    return std::nullopt;
}

std::string_view colourDistanceName(ColourDistance distance)
{
    return kNames[int(distance)];
}

// The matrices expect linear light, so the sRGB curve is undone first; the cube roots must come
// between the two mixes.
OkLab okLabFromColour(Colour c)
{
    const double r = linearFromSrgb(red(c)), g = linearFromSrgb(green(c)),
                 b = linearFromSrgb(blue(c));
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// CIEDE2000 comes back unsquared and the other two squared, so figures are comparable only within
// one measure.
double colourDifference(ColourDistance distance, Colour first, Colour second)
{
    switch (distance) {
    case ColourDistance::OkLab:
        return squaredOk(okLabFromColour(first), okLabFromColour(second));
    case ColourDistance::Rgb:
        return squaredRgb(first, second);
    case ColourDistance::Ciede2000:
        break;
    }
    return colourDistance(first, second);
}

// Memory from calloc must go back through free, not the delete[] that unique_ptr would use by
// default.
void ColourMatcher::FreeMemo::operator()(std::int8_t* p) const
{
    std::free(p);
}

ColourMatcher::ColourMatcher(std::span<const Colour> candidates, ColourDistance distance)
    : m_distance(distance)
{
    for (Colour c : candidates)
        m_colours.push_back(c & 0x00FFFFFF);
    if (distance == ColourDistance::Ciede2000) {
        m_ciede.emplace(m_colours);
        return;
    }
    for (Colour c : m_colours)
        m_ok.push_back(okLabFromColour(c));
    // A palette has at most 27 colours, so an answer fits a byte.
    m_memo.reset(static_cast<std::int8_t*>(std::calloc(std::size_t(1) << 24, 1)));
}

int ColourMatcher::nearest(Colour c)
{
    c &= 0x00FFFFFF;
    if (m_ciede)
        return m_ciede->find(c);
    if (m_colours.empty())
        return -1;
    // If calloc gave nothing, known refers to dummy: its 0 sends each call on to the search, and
    // the answer stored in it is dropped.
    std::int8_t dummy = 0;
    std::int8_t& known = m_memo ? m_memo[c] : dummy;
    // Index 0 is stored as 1 and index 26 as 27, which leaves 0 to mean not yet searched.
    if (known > 0)
        return known - 1;
    const int best = search(c);
    // The byte ends at 127. With 126 candidates the largest value stored is 126; longer lists are
    // searched again on each call.
    if (m_colours.size() < 127)
        known = std::int8_t(best + 1);
    return best;
}

int ColourMatcher::search(Colour c) const
{
    c &= 0x00FFFFFF;
    if (m_ciede)
        return m_ciede->nearest(c);
    if (m_colours.empty())
        return -1;
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    const OkLab ok = m_distance == ColourDistance::OkLab ? okLabFromColour(c) : OkLab{};
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        const double d = m_distance == ColourDistance::OkLab ? squaredOk(ok, m_ok[i])
                                                             : squaredRgb(c, m_colours[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

std::vector<int> ColourMatcher::nearestOfEach(std::span<const Colour> colours)
{
    if (m_ciede)
        return tarvo::nearestOfEach(*m_ciede, colours);
    std::vector<int> answers;
    answers.reserve(colours.size());
    for (Colour c : colours)
        answers.push_back(nearest(c));
    return answers;
}

} // namespace tarvo
