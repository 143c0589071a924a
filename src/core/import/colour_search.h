#pragma once
// "Buscar Colores": the drawing's own colours become the sprite editor's pens, each as the
// nearest of the 27 firmware colours, and the colour map shows the colours found.

#include "core/import/colour_map.h"
#include "core/base/pixel_source.h"
#include "core/sprite/pen_table.h"

#include <vector>

namespace tarvo {

struct ColourSearchEntry
{
    Colour colour; // as found in the picture
    int firmware;  // the nearest firmware colour, 0..26
    bool operator==(const ColourSearchEntry&) const = default;
};

struct ColourSearchResult
{
    // Map entry and pen k take entry k. The colours found come first, at most 16, in
    // the order met; black never among them. Fewer than 16 are followed by one black
    // entry (firmware 0), so the pen after the last colour found becomes black.
    std::vector<ColourSearchEntry> entries;
    int found = 0; // how many of the entries were found in the picture
    bool operator==(const ColourSearchResult&) const = default;
};

// Reads the 70 x 40 area from (0, 0), column by column; points outside the picture,
// the reserved colour and black are passed over.
ColourSearchResult searchColours(const PixelSource& source);

// Map entries 0.. take the colours with their decimal captions; the rest keep theirs.
void applyColourSearch(const ColourSearchResult& result, ColourMap& map);
// Pens 0.. take the firmware colours, both their display colour and their number; the
// rest, and the mask pen, keep theirs.
void applyColourSearch(const ColourSearchResult& result, PenTable& pens);

} // namespace tarvo
