/*
 * Fills the 16 entries and looks values up in them. Both searches reset the captions and the
 * count, then pass each point to offer, which writes the next entry through setEntry unless the
 * value is already held. Copying pens writes entries directly and leaves the count alone.
 */
#include "core/import/colour_map.h"

namespace tarvo {

void ColourMap::setEntry(int i, PixelValue colour)
{
    MapEntry& e = m_entries.at(std::size_t(i));
    e.colour = colour;
    e.caption = std::to_string(colour);
}

int ColourMap::index(PixelValue c) const
{
    if (c == kOutside)
        return kNoEntry;
    for (int i = 0; i < kEntries; ++i)
        if (m_entries[std::size_t(i)].colour == c)
            return i;
    return kNoEntry;
}

// Matches kOutside too, unlike index, so the points outside a narrow picture take at most one
// entry in a search. An entry not yet set equals no value.
bool ColourMap::holds(PixelValue c) const
{
    for (const MapEntry& e : m_entries)
        if (e.colour == c)
            return true;
    return false;
}

void ColourMap::startSearch()
{
    for (MapEntry& e : m_entries)
        e.caption = "0";
    m_count = 0;
}

void ColourMap::offer(PixelValue c)
{
    if (m_count >= kEntries || holds(c))
        return;
    setEntry(m_count, c);
    ++m_count;
}

void ColourMap::searchRow(const PixelSource& palette)
{
    startSearch();
    for (int x = 0; x < kEntries; ++x)
        offer(palette.at(x, 0));
}

void ColourMap::searchSquare(const PixelSource& palette)
{
    startSearch();
    for (int y = 0; y < kEntries; ++y)
        for (int x = 0; x < kEntries; ++x)
            offer(palette.at(x, y));
}

void ColourMap::copyPens(const PenTable& pens, int mode)
{
    const int last = mode == 1 ? 4 : kEntries;
    for (int i = 0; i < last; ++i)
        setEntry(i, pens.colour(i));
}

} // namespace tarvo
