#pragma once
// The nearest of a list of colours by a chosen distance. In every distance the
// candidates are tried in index order and one is taken only when strictly nearer, so
// the lowest index wins a tie.

#include "core/import/nearest_colour.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvo {

enum class ColourDistance
{
    Ciede2000, // how far apart colours look (the default)
    OkLab,     // straight-line distance in OKLab
    Rgb,       // straight-line distance of the 8-bit channels
};

// "ciede2000", "oklab", "rgb"; nothing for any other name.
std::optional<ColourDistance> colourDistanceFromName(std::string_view name);
std::string_view colourDistanceName(ColourDistance distance);

struct OkLab
{
    double l = 0;
    double a = 0;
    double b = 0;
};
OkLab okLabFromColour(Colour c);

// The distance between two colours in the given measure (squared for OKLab and RGB,
// which keeps the order and saves the roots).
double colourDifference(ColourDistance distance, Colour first, Colour second);

class ColourMatcher
{
public:
    ColourMatcher(std::span<const Colour> candidates, ColourDistance distance);

    // The index of the candidate nearest to c (its top byte ignored); -1 without any.
    // Each colour's answer is remembered for the next time it comes.
    int nearest(Colour c);
    // The same answer, found afresh and remembered nowhere: safe from several threads.
    int search(Colour c) const;
    // The nearest of each, in order: a long list of CIEDE2000 searches on a few threads.
    std::vector<int> nearestOfEach(std::span<const Colour> colours);

    int candidateCount() const { return int(m_colours.size()); }
    Colour candidate(int index) const { return m_colours[std::size_t(index)]; }

private:
    ColourDistance m_distance;
    std::vector<Colour> m_colours;
    std::optional<NearestColour> m_ciede;
    std::vector<OkLab> m_ok;
    // A 24-bit colour's answer plus one (0 not yet known), for OKLab and RGB.
    // Taken from calloc, whose untouched pages cost nothing until a colour lands there.
    struct FreeMemo
    {
        void operator()(std::int8_t* p) const;
    };
    std::unique_ptr<std::int8_t[], FreeMemo> m_memo;
};

} // namespace tarvo
