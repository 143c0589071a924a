#pragma once
// The nearest of a list of colours, as every search of the picture import finds it: the
// candidates are tried in index order and one is taken only when strictly nearer (by
// CIEDE2000) than the best so far, so the lowest index wins a tie.

#include "core/import/cielab.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvo {

class NearestColour
{
public:
    explicit NearestColour(std::span<const Colour> candidates);

    // The index of the candidate nearest to c (its top byte ignored); -1 without any.
    int nearest(Colour c) const;
    // The same, remembering each colour's answer for the next time it comes.
    int find(Colour c);

    int candidateCount() const { return m_count; }

private:
    int m_count = 0;
    // Only the first of equal colours (a later one is never strictly nearer), side by
    // side by quantity so that the bounds of all of them are worked out in one sweep.
    std::vector<int> m_index;
    std::vector<PreparedLab> m_lab;
    std::vector<double> m_l, m_a, m_b, m_chroma, m_hue;
    // Colours already answered, so a picture of few colours costs few searches.
    std::vector<std::uint32_t> m_memo;
    int m_memoBits = 0;
    int m_memoUsed = 0;
};

// The nearest candidate of each colour, in order. A list of thousands of colours (a
// photograph) is shared out between a few threads; every answer is the one nearest()
// gives, whichever thread finds it.
std::vector<int> nearestOfEach(const NearestColour& nearest, std::span<const Colour> colours);

// The same search, once.
int nearestIndex(Colour c, std::span<const Colour> candidates);

// The firmware colour (0..26) whose display colour is nearest to c.
int nearestFirmwareColour(Colour c);

} // namespace tarvo
