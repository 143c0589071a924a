#include "core/encoding/mode1_pens.h"

#include <algorithm>

namespace tarvo {

namespace {

bool isPenColour(Colour c, const PenTable& pens, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (pens.colour(i) == c)
            return true;
    return false;
}

} // namespace

PensBeyondMode1 pensBeyondMode1(const Sprite& sprite, const PenTable& pens)
{
    PensBeyondMode1 found;
    const int width = std::min(sprite.size().width(), kGridColumns);
    const int height = std::min(sprite.size().height(), kGridRows);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const Colour colour = sprite.cell(cellIndex(r, c));
            if (colour == pens.colour(PenTable::kMaskPen) || isPenColour(colour, pens, 0, 3) ||
                !isPenColour(colour, pens, 4, PenTable::kDrawingPens - 1))
                continue;
            if (found.count++ == 0) {
                found.firstColumn = c;
                found.firstRow = r;
            }
        }
    return found;
}

} // namespace tarvo
