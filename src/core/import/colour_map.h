#pragma once
// The import window's colour map: 16 entries that a palette search fills from a palette
// picture, and that the transfer by colour map and the ASIC export read back exactly.

#include "core/base/pixel_source.h"
#include "core/sprite/pen_table.h"

#include <array>
#include <optional>
#include <string>

namespace tarvo {

// Left alone by the nearest-pen transfer: a cell of this colour keeps it. Shown as the
// map's fixed 17th entry.
constexpr Colour kReservedColour = 0x00C68EBD;

struct MapEntry
{
    // Nothing until a search or a copy sets it; a palette picture narrower than 16
    // pixels puts -1 here (the point read outside it).
    std::optional<PixelValue> colour;
    std::string caption;
    bool operator==(const MapEntry&) const = default;
};

class ColourMap
{
public:
    static constexpr int kEntries = 16;
    // The map index of a value in no entry: the mask pen's number.
    static constexpr int kNoEntry = 16;

    const MapEntry& entry(int i) const { return m_entries.at(std::size_t(i)); }
    // Entry i takes the value as its colour and its decimal text as caption.
    void setEntry(int i, PixelValue colour);
    // How many entries the last palette search filled.
    int count() const { return m_count; }

    // The first entry whose colour is exactly c, or kNoEntry. A point outside the
    // picture (-1) is never a map colour, even where an entry holds -1.
    int index(PixelValue c) const;

    // The palette searches. Both set every caption to "0" first, keeping the colours,
    // then give each value not yet in an entry (a kept colour counts) the next entry:
    // the row search reads (0..15, 0), the square search the 16 x 16 square row by row.
    void searchRow(const PixelSource& palette);
    void searchSquare(const PixelSource& palette);

    // "Copiar Paleta": entries 0..3 in mode 1, 0..15 otherwise, take the pens' colours.
    void copyPens(const PenTable& pens, int mode);

    bool operator==(const ColourMap&) const = default;

private:
    bool holds(PixelValue c) const;
    void startSearch();
    void offer(PixelValue c);

    std::array<MapEntry, kEntries> m_entries{};
    int m_count = 0;
};

} // namespace tarvo
