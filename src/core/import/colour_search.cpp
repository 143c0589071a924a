/*
 * Collects the distinct colours in the top left of a picture, pairs each with its nearest firmware
 * colour, and writes the pairs out. Both applyColourSearch functions put entry k at position k, so
 * one result given to both keeps map and pens in step.
 */
#include "core/import/colour_search.h"

#include "core/import/nearest_colour.h"
#include "core/sprite/sprite.h"

#include <algorithm>

namespace tarvo {

ColourSearchResult searchColours(const PixelSource& source)
{
    constexpr int kMaxColours = PenTable::kDrawingPens;
    std::vector<Colour> found;
    found.reserve(kMaxColours);
    // Both loops test the count, so a full list ends the whole scan and not just the current
    // column.
    for (int x = 0; x < kGridColumns && int(found.size()) < kMaxColours; ++x) {
        for (int y = 0; y < kGridRows && int(found.size()) < kMaxColours; ++y) {
            const PixelValue v = source.at(x, y);
            // Black stands first in the list from the start, so it is never taken.
            if (!isColourValue(v) || v == 0 || v == kReservedColour)
                continue;
            if (std::find(found.begin(), found.end(), Colour(v)) == found.end())
                found.push_back(Colour(v));
        }
    }

    ColourSearchResult result;
    result.found = int(found.size());
    for (Colour c : found)
        result.entries.push_back({c, nearestFirmwareColour(c)});
    // Three colours found make four entries, the last black, and pens from 4 on keep their inks. A
    // full list has no room for it.
    if (result.found < kMaxColours)
        result.entries.push_back({0, 0});
    return result;
}

void applyColourSearch(const ColourSearchResult& result, ColourMap& map)
{
    for (std::size_t k = 0; k < result.entries.size() && k < std::size_t(ColourMap::kEntries); ++k)
        map.setEntry(int(k), result.entries[k].colour);
}

void applyColourSearch(const ColourSearchResult& result, PenTable& pens)
{
    for (std::size_t k = 0; k < result.entries.size() && k < std::size_t(PenTable::kDrawingPens);
         ++k)
        pens.setInk(int(k), result.entries[k].firmware);
}

} // namespace tarvo
