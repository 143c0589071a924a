#pragma once
// The transfers from a picture into the sprite grid. Each reads the top-left width x
// height pixels row by row and gives cell (x, y) its colour; the result is the list of
// cells to set, which the caller applies as one edit (one undo step in the editor).

#include "core/import/colour_map.h"
#include "core/base/pixel_source.h"
#include "core/import/transfer_size.h"
#include "core/sprite/pen_table.h"
#include "core/sprite/sprite.h"

#include <vector>

namespace tarvo {

struct CellWrite
{
    int cell; // x + 70 y
    Colour colour;
    bool operator==(const CellWrite&) const = default;
};

// "Transferir Sprite": from the source picture at its own size, each pixel takes the
// colour of the pen numbered by its map index; a colour in no entry, or a point outside
// the picture, takes the mask pen's.
std::vector<CellWrite> transferByColourMap(const PixelSource& source, const ColourMap& map,
                                           const PenTable& pens, TransferSize size);

// The pink "Transferir a TARVO": from the working picture, the reserved colour 0xC68EBD
// stays as it is; every other colour takes the nearest pen's colour, of pens 0..3 in
// mode 1 and 0..15 in mode 0. A point that is no colour leaves its cell alone.
std::vector<CellWrite> transferNearestKeepingReserved(const PixelSource& working,
                                                      const PenTable& pens, int mode,
                                                      TransferSize size);

// The plain "Transferir a TARVO": every pixel of the working picture takes the nearest
// of all 17 pens, the mask pen included, in either mode. A point that is no colour
// leaves its cell alone.
std::vector<CellWrite> transferNearestAllPens(const PixelSource& working, const PenTable& pens,
                                              TransferSize size);

void applyCellWrites(const std::vector<CellWrite>& writes, CellArray& cells);

} // namespace tarvo
